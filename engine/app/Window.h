#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/draw/Image.h"

struct SDL_Window;

namespace eng {

// Drawable pixels per point along x (2 on a HiDPI screen); 1 while the window has no width.
double pixelsPerPoint(glm::ivec2 drawable, glm::ivec2 points);

struct WindowOptions {
  std::string title;
  // The desktop entry's id: the window's class on X11 and its app id on Wayland, so the desktop
  // puts the entry's name and icon on the window. Empty: SDL's own choice.
  std::string appID;
  // Shown where the desktop takes the window's own picture (X11); empty for none.
  Image icon;
  // Points. A side larger than SDL makes asks for the largest window there is: the display's
  // usable width or height.
  int width = 1280;
  int height = 800;
  int minWidth = 800;
  int minHeight = 500;
  // False: the window opens without taking the focus from the active application.
  bool takeFocus = true;
};

// The one resizable, full-screen capable window with its OpenGL 3.3 core context, centred on
// the screen, with a drawable at the display's pixel density. Needs SDL's video subsystem.
class Window {
public:
  // Fails only when no GL 3.3 context can be made; check ok().
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool ok() const { return context != nullptr; }
  const std::string& error() const { return failure; }

  glm::ivec2 sizeInPoints() const;
  glm::ivec2 drawableSize() const;
  double pixelScale() const { return pixelsPerPoint(drawableSize(), sizeInPoints()); }
  void swap();
  void toggleFullScreen();
  void minimise();
  // Brought to the front (and out of its minimised state), as far as the window manager lets it.
  void raise();
  std::uint32_t id() const;

private:
  SDL_Window* window = nullptr;
  void* context = nullptr;
  std::string failure;
};

}  // namespace eng
