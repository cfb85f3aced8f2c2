#include "core/App.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <limits>
#include <utility>

#include "base/Input.h"
#include "engine/app/MainQueue.h"
#include "engine/draw/SvgImage.h"
#include "engine/overlay/OverlayScene.h"
#include "engine/render/PngWriter.h"
#include "sound/Audio.h"
#include "base/Recursos.h"

namespace {

// HID usages 4-29 are the letters A-Z; their virtual key codes follow the keyboard's layout.
constexpr std::array<std::uint16_t, 26> letterCodes = {0,  11, 8,  2,  14, 3, 5,  4,  34, 38, 40, 37, 46,
                                                       45, 31, 35, 12, 15, 1, 17, 32, 9,  13, 7,  16, 6};
// Usages 30-39: the number row 1-9, 0.
constexpr std::array<std::uint16_t, 10> digitCodes = {18, 19, 20, 21, 23, 22, 26, 28, 25, 29};

// SDL turns SIGTERM into the loop's end once video starts; before that its default ends the process.
void hangUpAsTerminate(int) {
  const int saved = errno;
  std::raise(SIGTERM);
  errno = saved;
}

// A size option beyond what an int holds asks for the largest window there is.
int windowPixels(double points) {
  return static_cast<int>(std::min(points, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

std::optional<std::uint16_t> virtualKeyCode(int usage) {
  if (usage >= 4 && usage <= 29) return letterCodes[static_cast<size_t>(usage - 4)];
  if (usage >= 30 && usage <= 39) return digitCodes[static_cast<size_t>(usage - 30)];
  switch (usage) {
    case 40: return 36;   // Return
    case 41: return 53;   // Escape
    case 42: return 51;   // Backspace (Delete)
    case 43: return 48;   // Tab
    case 44: return 49;   // Space
    case 45: return 27;   // -
    case 46: return 24;   // =
    case 47: return 33;   // [
    case 48: return 30;   // ]
    case 49: return 42;   // backslash
    case 51: return 41;   // ;
    case 52: return 39;   // '
    case 53: return 50;   // `
    case 54: return 43;   // ,
    case 55: return 47;   // .
    case 56: return 44;   // /
    case 58: return 122;  // F1
    case 79: return 124;  // right arrow
    case 80: return 123;  // left arrow
    case 81: return 125;  // down arrow
    case 82: return 126;  // up arrow
    case 88: return 76;   // keypad Enter
    default: return std::nullopt;
  }
}

std::optional<std::uint16_t> shiftKeyCode(int usage) {
  if (usage == eng::KeyUsage::leftShift) return Input::Key::leftShift;
  if (usage == eng::KeyUsage::rightShift) return Input::Key::rightShift;
  return std::nullopt;
}

void settleSignals() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  // A game started under nohup keeps ignoring the hang-up.
  struct sigaction hangUp {};
  if (sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN) std::signal(SIGHUP, hangUpAsTerminate);
}

eng::WindowOptions App::windowOptions(const LaunchOptions& options, const std::vector<std::string>& args) {
  eng::WindowOptions w;
  w.title = "Dovidu";
  w.appID = DOVIDU_APP_ID;
  if (const auto file = Recursos::url("Imagenes/icono.svg"))
    if (const auto svg = eng::SvgImage::load(file->string())) w.icon = svg->render(128, 128);
  w.width = windowPixels(options.size.width);
  w.height = windowPixels(options.size.height);
  w.minWidth = 800;
  w.minHeight = 500;
  const bool front = std::find(args.begin(), args.end(), "--front") != args.end();
  w.takeFocus = options.shots.empty() || front;
  return w;
}

App::App(const LaunchOptions& options, const std::vector<std::string>& args, const eng::RenderSwitches& switches)
    : shell(windowOptions(options, args), switches.multisampling ? 4 : 1, switches.scale) {
  Audio::shared().mainQueue = [](std::function<void()> job) { eng::MainQueue::shared().post(std::move(job)); };
}

OverlayPoints App::overlayPoints() const { return OverlayPoints::of(shell.viewSize() * shell.pixelScale()); }

void App::fitOverlay(eng::OverlayScene& scene) const { overlayPoints().apply(scene); }

int App::run() {
  shell.run(*this);
  return shotFailed ? 1 : 0;
}

void App::takeShot(const std::string& path, bool last) {
  if (eng::writePNG(shell.snapshot(), path)) {
    std::printf("captura: %s\n", path.c_str());
  } else {
    std::printf("no se pudo guardar la captura: %s\n", path.c_str());
    shotFailed = true;
  }
  std::fflush(stdout);
  if (last) shell.terminate();
}

void App::frame(double time, eng::FrameContent& content) {
  if (onFrame) onFrame(time, content);
  // The frame has just decided whether its next events are text.
  if (auto hub = input.lock()) shell.wantText(hub->wantsText());
}

// Shift is recorded from its own key events, never from a snapshot of the modifier flags, so a
// released Shift cannot stay held.
void App::keyDown(const eng::KeyEvent& key) {
  auto hub = input.lock();
  if (!hub) return;
  if (auto shift = shiftKeyCode(key.usage)) {
    if (!key.repeat) hub->shiftChanged(*shift, true);
    return;
  }
  if (auto code = virtualKeyCode(key.usage)) hub->keyDown(*code, key.repeat);
}

void App::textTyped(const std::string& text) {
  if (auto hub = input.lock()) hub->textTyped(text);
}

void App::keyUp(int usage) {
  auto hub = input.lock();
  if (!hub) return;
  if (auto shift = shiftKeyCode(usage)) {
    hub->shiftChanged(*shift, false);
    return;
  }
  if (auto code = virtualKeyCode(usage)) hub->keyUp(*code);
}

void App::leftClick(glm::dvec2 point) {
  // The window reports points of its own; the overlay's points are s drawable pixels each.
  if (auto hub = input.lock()) hub->click(point * shell.pixelScale() / overlayPoints().pixels);
}

void App::drag(glm::vec2 delta) {
  if (auto hub = input.lock()) hub->drag(delta);
}

void App::scrolled(double deltaY, bool precise) {
  if (auto hub = input.lock()) hub->scrolled(deltaY, precise);
}

void App::focusLost() {
  if (auto hub = input.lock()) hub->focusLost();
}

void App::willTerminate() {
  if (onTerminate) onTerminate();
}
