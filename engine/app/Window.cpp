#include "engine/app/Window.h"

#include "engine/render/GL.h"  // before SDL's GL headers

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace eng {

namespace {

// SDL refuses a window wider or taller than this ("Window is too large.").
constexpr int largestWindow = 16384;

// The first display's area less the desktop's panels, when SDL knows a display.
std::optional<ScreenArea> usableArea() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return std::nullopt;
  return ScreenArea{{usable.x, usable.y}, {usable.w, usable.h}};
}

// The offscreen driver draws into memory: its display is a stand-in of a fixed size, and a
// window there is as large as asked.
bool onScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) != "offscreen";
}

// Off screen, a side SDL would refuse stands for the largest window there is: the stand-in
// display's, when SDL knows one, within what SDL makes.
glm::ivec2 offscreenSize(glm::ivec2 asked, const std::optional<ScreenArea>& display) {
  const glm::ivec2 largest = display ? glm::min(display->size, glm::ivec2(largestWindow)) : glm::ivec2(largestWindow);
  return {asked.x <= largestWindow ? asked.x : largest.x, asked.y <= largestWindow ? asked.y : largest.y};
}

// What the window manager reports of its frame once the window is shown; nothing where it
// reports none.
WindowFrame frameOf(SDL_Window* window) {
  WindowFrame f;
  if (SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right) != 0) return {};
  return f;
}

}  // namespace

ScreenArea placedWindow(glm::ivec2 asked, glm::ivec2 least, ScreenArea room, WindowFrame frame) {
  const glm::ivec2 before{frame.left, frame.top};
  const glm::ivec2 around = before + glm::ivec2(frame.right, frame.bottom);
  const glm::ivec2 size =
      glm::clamp(glm::max(asked, least), glm::ivec2(1), glm::max(room.size - around, glm::ivec2(1)));
  return {room.corner + (room.size - size - around) / 2 + before, size};
}

Window::Window(const WindowOptions& options) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own targets
  SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, options.takeFocus ? "0" : "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  asked = {options.width, options.height};
  smallest = {options.minWidth, options.minHeight};
  const std::optional<ScreenArea> display = usableArea();
  if (onScreen()) room = display;
  const ScreenArea first =
      room ? placedWindow(asked, smallest, *room, {})
           : ScreenArea{{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED}, offscreenSize(asked, display)};
  window = SDL_CreateWindow(options.title.c_str(), first.corner.x, first.corner.y, first.size.x, first.size.y,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    failure = SDL_GetError();
    return;
  }
  if (room) {
    place({});
    fitFrame();
  } else {
    SDL_SetWindowMinimumSize(window, smallest.x, smallest.y);
  }
  if (!options.icon.empty()) {
    std::vector<std::uint8_t> pixels = straightAlpha(options.icon);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), options.icon.width, options.icon.height, 32,
                                                           options.icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
    }
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    failure = SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(1);
  if (options.takeFocus) SDL_RaiseWindow(window);
}

Window::~Window() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
}

double pixelsPerPoint(glm::ivec2 drawable, glm::ivec2 points) {
  if (points.x <= 0 || drawable.x <= 0) return 1.0;
  return double(drawable.x) / double(points.x);
}

glm::ivec2 Window::sizeInPoints() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return {w, h};
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  return {w, h};
}

void Window::swap() { SDL_GL_SwapWindow(window); }

void Window::toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::minimise() { SDL_MinimizeWindow(window); }

void Window::raise() {
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
  SDL_RaiseWindow(window);
}

std::uint32_t Window::id() const { return SDL_GetWindowID(window); }

void Window::fitFrame() {
  if (!room || framed) return;
  const WindowFrame frame = frameOf(window);
  framed = frame.top || frame.left || frame.bottom || frame.right;
  if (framed) place(frame);
}

void Window::place(WindowFrame frame) {
  // Even the smallest window fits a small screen.
  const glm::ivec2 least = glm::min(smallest, placedWindow(glm::ivec2(largestWindow), smallest, *room, frame).size);
  SDL_SetWindowMinimumSize(window, least.x, least.y);
  // SDL waits a moment for the window manager after each change: only what differs is asked.
  const ScreenArea placed = placedWindow(asked, smallest, *room, frame);
  if (placed.size != sizeInPoints()) SDL_SetWindowSize(window, placed.size.x, placed.size.y);
  glm::ivec2 corner{0};
  SDL_GetWindowPosition(window, &corner.x, &corner.y);
  if (placed.corner != corner) SDL_SetWindowPosition(window, placed.corner.x, placed.corner.y);
}

}  // namespace eng
