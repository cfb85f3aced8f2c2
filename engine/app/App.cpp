#include "engine/app/App.h"

#include <cmath>
#include <cstdlib>

#include "engine/app/MainQueue.h"
#include "engine/app/Shortcuts.h"
#include "engine/pads/PadRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/StatsOverlay.h"

#include <SDL.h>

namespace eng {

App::App(const WindowOptions& options, int samples, std::optional<float> scale) {
  // SDL reads the class when its video starts; a class the user set stays.
  if (!options.appID.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", options.appID.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appID.c_str(), 0);
  }
  // Mesa's drivers then run the GL calls on a thread of their own, so that the frame's game and
  // draws are built while the driver transforms and bins the triangles drawn before them: on a
  // software rasteriser that work was most of this thread's frame. A value the user set stays;
  // "silent" keeps Mesa from printing that its option was set (it prints nothing else unasked).
  if (!getenv("mesa_glthread")) {
    setenv("mesa_glthread", "true", 1);
    setenv("MESA_DEBUG", "silent", 0);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    failure = SDL_GetError();
    return;
  }
  videoStarted = true;
  window = std::make_unique<Window>(options);
  if (!window->ok()) {
    failure = window->error();
    return;
  }
  renderer = std::make_unique<Renderer>(samples, true, scale);
  statsOverlay = std::make_unique<StatsOverlay>();
  padsStarted = PadRegistry::shared().start();
  // SDL starts desktops with text input on; it stays off until something wants text.
  SDL_StopTextInput();
}

App::~App() {
  if (padsStarted) PadRegistry::shared().stop();
  statsOverlay.reset();
  renderer.reset();
  window.reset();
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void App::run(AppDelegate& delegate) {
  while (step(delegate)) {
  }
  delegate.willTerminate();
}

void App::dispatch(AppDelegate& delegate) {
  SDL_Event e;
  const glm::ivec2 points = window->sizeInPoints();
  while (SDL_PollEvent(&e)) {
    PadRegistry::shared().handle(e);
    switch (e.type) {
      case SDL_QUIT: ending = true; break;
      case SDL_WINDOWEVENT:
        window->fitFrame();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) delegate.focusLost();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) ending = true;
        break;
      case SDL_KEYDOWN: {
        const int usage = static_cast<int>(e.key.keysym.scancode);
        const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (!e.key.repeat) {
          switch (shortcutFor(usage, ctrl, alt)) {
            case Shortcut::quit: ending = true; break;
            case Shortcut::minimise:
            case Shortcut::hide: window->minimise(); break;
            case Shortcut::fullScreen: window->toggleFullScreen(); break;
            case Shortcut::none: break;
          }
        }
        if (!ctrl) delegate.keyDown(KeyEvent{usage, e.key.repeat != 0});
        break;
      }
      case SDL_KEYUP: delegate.keyUp(static_cast<int>(e.key.keysym.scancode)); break;
      // Text comes apart from its keys: a modifier, a dead key or an input method may stand
      // between them, and a letter of the layout may have no key code of ours.
      case SDL_TEXTINPUT:
        if (SDL_IsTextInputActive()) delegate.textTyped(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          delegate.leftClick({double(e.button.x), double(points.y) - double(e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.state & ~SDL_BUTTON_LMASK) delegate.drag({float(e.motion.xrel), float(e.motion.yrel)});
        break;
      case SDL_MOUSEWHEEL: {
        const double dy = double(e.wheel.preciseY) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0);
        // Wheels move in whole notches; trackpads report fractions.
        delegate.scrolled(dy, dy != std::round(dy));
        break;
      }
      default: break;
    }
  }
}

bool App::isEnding() {
  SDL_PumpEvents();
  return ending || SDL_HasEvent(SDL_QUIT);
}

bool App::step(AppDelegate& delegate) {
  dispatch(delegate);
  const double time = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
  FrameContent content;
  delegate.frame(time, content);
  static const Scene empty;
  const glm::ivec2 drawable = window->drawableSize();
  const glm::ivec2 points = window->sizeInPoints();
  const OverlayDrawList* overlay = content.overlay;
  OverlayDrawList withStats;
  if (content.showsStatistics) {
    // The line joins the overlay in the overlay's own points, whatever their size.
    if (overlay) {
      withStats = *overlay;
    } else {
      withStats.width = points.x;
      withStats.height = points.y;
    }
    const double density = withStats.width > 0.0 && drawable.x > 0 ? double(drawable.x) / withStats.width : 1.0;
    statsOverlay->add(renderer->stats(), withStats, density);
    overlay = &withStats;
  }
  renderer->render(content.scene ? *content.scene : empty, content.pointOfView, drawable.x, drawable.y, overlay);
  renderer->present(drawable.x, drawable.y);
  window->swap();
  MainQueue::shared().run();
  return !ending;
}

void App::wantText(bool wanted) {
  if (wanted == bool(SDL_IsTextInputActive())) return;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

Image App::snapshot() const { return renderer->snapshot(); }

glm::dvec2 App::viewSize() const { return glm::dvec2(window->sizeInPoints()); }

double App::pixelScale() const { return window->pixelScale(); }

const FrameStats& App::stats() const { return renderer->stats(); }

}  // namespace eng
