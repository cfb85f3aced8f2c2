#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/draw/Image.h"

struct SDL_Window;

namespace eng {

// Drawable pixels per point along x (2 on a HiDPI screen); 1 while the window has no width.
double pixelsPerPoint(glm::ivec2 drawable, glm::ivec2 points);

// An area of the screen in points: its top left corner and its size.
struct ScreenArea {
  glm::ivec2 corner{0};
  glm::ivec2 size{0};
};

// What the window manager draws around a window (title bar and borders), in points.
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// Where a window of the asked size goes on a screen whose usable part is `room`: grown to `least`
// where smaller, no larger than what the room leaves inside the frame, centred there with its
// frame. The corner is the window's own, inside the frame.
ScreenArea placedWindow(glm::ivec2 asked, glm::ivec2 least, ScreenArea room, WindowFrame frame);

struct WindowOptions {
  std::string title;
  // The desktop entry's id: the window's class on X11 and its app id on Wayland, so the desktop
  // puts the entry's name and icon on the window. Empty: SDL's own choice.
  std::string appID;
  // Shown where the desktop takes the window's own picture (X11); empty for none.
  Image icon;
  // Points. On a screen the window is never larger than the display's usable area less the
  // window manager's frame; a side larger than SDL makes asks for the largest window there is.
  int width = 1280;
  int height = 800;
  int minWidth = 800;
  int minHeight = 500;
  // False: the window opens without taking the focus from the active application.
  bool takeFocus = true;
};

// The one resizable, full-screen capable window with its OpenGL 3.3 core context, centred on
// the display's usable area and within it, with a drawable at the display's pixel density. Needs
// SDL's video subsystem.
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
  // The window manager tells the frame it draws around the window only after the window is
  // shown: the first time it has, the window is placed again to fit the screen with it. The app
  // calls this at every window event.
  void fitFrame();

private:
  // Within the room with this frame, its smallest size too.
  void place(WindowFrame frame);

  SDL_Window* window = nullptr;
  void* context = nullptr;
  std::string failure;
  // The display's usable area the window is placed in; none off screen.
  std::optional<ScreenArea> room;
  glm::ivec2 asked{0};
  glm::ivec2 smallest{0};
  bool framed = false;
};

}  // namespace eng
