#pragma once
// The application shell around the game: the window "Dovidu" at the size option, the game loop
// of the engine, and the view's events turned into the input hub's recordings. Everything here
// runs on the main thread, the game loop's one thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/LaunchOptions.h"
#include "engine/app/App.h"
#include "engine/render/RenderSwitches.h"
#include "hud/OverlayPoints.h"

class Input;
namespace eng {
class OverlayScene;
}

// The platform's virtual key code of a key (by its USB HID usage), as the input hub records it;
// none for keys the game never reads, Shift and the other modifiers included.
std::optional<std::uint16_t> virtualKeyCode(int usage);
// The code of a Shift key (56 left, 60 right); none for any other key.
std::optional<std::uint16_t> shiftKeyCode(int usage);

// Called once, first thing in main. A file-size limit (SIGXFSZ) or a closed reader of the output
// (SIGPIPE) fails the write instead of ending the game; a closed terminal (SIGHUP) ends it as
// SIGTERM does, through the loop's end and so the termination save.
void settleSignals();

class App final : public eng::AppDelegate {
public:
  // A capture run (screenshots scheduled) opens without taking the focus unless the raw
  // arguments hold "--front".
  static eng::WindowOptions windowOptions(const LaunchOptions& options, const std::vector<std::string>& args);

  // Opens the window with the switches' antialiasing and render scale; check ok().
  App(const LaunchOptions& options, const std::vector<std::string>& args, const eng::RenderSwitches& switches);

  bool ok() const { return shell.ok(); }
  const std::string& error() const { return shell.error(); }
  eng::App& engine() { return shell; }

  // Events are recorded into this hub while it exists; before and after, they are dropped.
  void setInput(std::weak_ptr<Input> hub) { input = std::move(hub); }
  // The game's frame: the renderer's time in, what to draw out.
  std::function<void(double time, eng::FrameContent& content)> onFrame;
  // Runs once as the application ends (closing the window, Ctrl+Q, the last screenshot).
  std::function<void()> onTerminate;

  // The overlay in its own points (hud/OverlayPoints.h), rastered at the drawable's pixels;
  // called before every frame, so a resize or a move to another screen follows.
  void fitOverlay(eng::OverlayScene& scene) const;

  // Runs the loop until the application ends; the process's exit status: 1 when any
  // screenshot could not be written, else 0.
  int run();

  // The screenshot job: the drawn frame as PNG at the path (relative to the working folder),
  // then the line "captura: " and the path, or a failure line when it could not be written.
  // After the last shot the application ends.
  void takeShot(const std::string& path, bool last);

  // eng::AppDelegate
  void frame(double time, eng::FrameContent& content) override;
  void keyDown(const eng::KeyEvent& key) override;
  void keyUp(int usage) override;
  void textTyped(const std::string& text) override;
  void leftClick(glm::dvec2 point) override;
  void drag(glm::vec2 delta) override;
  void scrolled(double deltaY, bool precise) override;
  void focusLost() override;
  void willTerminate() override;

private:
  OverlayPoints overlayPoints() const;

  eng::App shell;
  std::weak_ptr<Input> input;
  bool shotFailed = false;
};
