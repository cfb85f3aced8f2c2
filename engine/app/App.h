#pragma once
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/app/AppEvents.h"
#include "engine/app/Window.h"
#include "engine/draw/Image.h"
#include "engine/render/FrameStats.h"

namespace eng {

class Renderer;
class StatsOverlay;

// The SDL application: one window, its renderer and the game loop on the main thread. Each
// turn polls the events into the delegate, runs its frame with the renderer's time, draws what
// it handed over (scene, then overlay), shows the frame and runs the main-queue jobs. It also
// starts the controller registry and hands it every event.
class App {
public:
  // Starts SDL's video subsystem and opens the window; check ok() before running.
  // samples: 4 for antialiasing (multisampling, or the edge filter on a software rasteriser), 1 for none;
  // a fixed `scale` holds the 3D view's render scale.
  App(const WindowOptions& options, int samples, std::optional<float> scale = std::nullopt);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  bool ok() const { return window && window->ok(); }
  const std::string& error() const { return failure; }

  // Runs until terminate(), the quit shortcut or the window's closing; then tells the delegate.
  void run(AppDelegate& delegate);
  // One turn of the loop; false once the app is ending.
  bool step(AppDelegate& delegate);
  // Ends the loop after the current turn.
  void terminate() { ending = true; }
  // Whether the loop is ending: terminate() was asked, or a quit (the window closed, a signal)
  // waits among the events that have come in.
  bool isEnding();
  // Whether text is wanted: the input method and the text events are on only while it is.
  void wantText(bool wanted);
  // The window to the front, for a second start that hands over to this one.
  void raise() { window->raise(); }

  // The last drawn frame (scene and overlay), rows top to bottom.
  Image snapshot() const;
  glm::dvec2 viewSize() const;  // points
  double pixelScale() const;    // drawable pixels per point
  const FrameStats& stats() const;

private:
  void dispatch(AppDelegate& delegate);

  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<StatsOverlay> statsOverlay;
  std::string failure;
  bool ending = false;
  bool videoStarted = false;
  bool padsStarted = false;
};

}  // namespace eng
