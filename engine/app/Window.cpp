#include "engine/app/Window.h"

#include "engine/render/GL.h"  // before SDL's GL headers

#include <SDL.h>

#include <algorithm>

namespace eng {

namespace {

// SDL refuses a window wider or taller than this ("Window is too large.").
constexpr int largestWindow = 16384;

// A side SDL would refuse stands for the largest window there is: the display's usable room, when
// SDL knows a display, within what SDL makes.
glm::ivec2 fittedSize(int width, int height) {
  SDL_Rect usable{};
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
  const auto side = [&](int asked, int room) {
    return asked <= largestWindow ? asked : known ? std::min(room, largestWindow) : largestWindow;
  };
  return {side(width, usable.w), side(height, usable.h)};
}

}  // namespace

Window::Window(const WindowOptions& options) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own targets
  SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, options.takeFocus ? "0" : "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  const glm::ivec2 size = fittedSize(options.width, options.height);
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    failure = SDL_GetError();
    return;
  }
  SDL_SetWindowMinimumSize(window, options.minWidth, options.minHeight);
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

}  // namespace eng
