#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/BluetoothSettings.h"
#include "camera/CameraRig.h"
#include "base/Clay.h"
#include "core/Game.h"
#include "base/LaunchOptions.h"
#include "controllers/PadReader.h"
#include "save/SaveHandOver.h"
#include "save/SaveStore.h"
#include "core/SceneLook.h"
#include "core/Switches.h"
#include "core/WorldCheck.h"
#include "engine/app/MainQueue.h"
#include "engine/pads/PadRegistry.h"
#include "engine/scene/Scene.h"
#include "sound/AudioOut.h"
#include "sound/Voice.h"
#include "hud/HUD.h"
#include "controllers/Pads.h"

namespace {

// The time of a screen shown without play (a notice alone, the last picture), from its first
// frame: counted as the game counts its frames (DOVIDU_CUADROS), else as the clock goes.
class ScreenClock {
public:
  explicit ScreenClock(std::optional<double> frameTime) : frameTime(frameTime) {}
  // The time since the last frame, at a frame the loop says is at `time`.
  double step(double time) {
    if (frameTime) time = double(frames++) * *frameTime;
    if (!first) first = time;
    const double dt = last ? time - *last : 0.0;
    last = time;
    return dt;
  }
  // How long the screen has been shown, as of the last step.
  double shown() const { return last ? *last - *first : 0.0; }

private:
  std::optional<double> frameTime;
  std::optional<double> first, last;
  std::size_t frames = 0;
};

// A second start whose save's game did not answer (stopped, hung): one line on screen for three
// seconds that says so and what to do, then the end, without playing (a game that cannot save its
// progress is never played).
int showSaveBusy(const LaunchOptions& options, const std::vector<std::string>& args, const Switches& switches) {
  std::printf("el otro juego no responde; este se cierra\n");
  std::fflush(stdout);
  App app(options, args, switches.render);
  if (!app.ok()) return 1;
  HUD hud;
  hud.showPlay(false);
  app.fitOverlay(*hud.scene);  // the notice's text is sized for the window's density
  hud.popNotice("Dovidu ya está abierto pero no responde: cerralo y abrilo de nuevo");
  ScreenClock clock(switches.frameTime);
  std::size_t shots = 0;
  app.onFrame = [&](double time, eng::FrameContent& content) {
    app.fitOverlay(*hud.scene);
    hud.scene->update(clock.step(time));
    const double shown = clock.shown();
    // Three seconds, and no frame drawn after them shows the line.
    if (shown >= 3.0) {
      app.engine().terminate();
      return;
    }
    for (; shots < options.shots.size() && options.shots[shots].time <= shown; ++shots)
      eng::MainQueue::shared().post([&app, path = options.shots[shots].path] { app.takeShot(path, false); });
    content.overlay = &hud.scene->drawList();
  };
  app.run();
  return 1;
}

// How long the last picture says what became of progress that was not saved.
constexpr double lastPictureTime = 2.5;

}  // namespace

int main(int argc, char** argv) {
  settleSignals();
  const std::vector<std::string> args(argv, argv + argc);
  const LaunchOptions options = LaunchOptions::parse(args);
  // As other command-line programs do: these print and end, before anything starts.
  if (options.help) {
    std::fputs(LaunchOptions::helpText, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("Dovidu %s\n", DOVIDU_VERSION);
    return 0;
  }
  // The checker needs no window, sound or controller: it runs before any of them starts.
  if (options.check) return runWorldCheck() == 0 ? 0 : 1;

  const Switches switches = Switches::fromEnvironment();

  // A save that another game holds is that game's: this start brings it to the front instead. A
  // game going away, gone or not listening yet is asked again until the deadline; a save let go
  // meanwhile is this start's to play.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  const auto saves = std::make_shared<SaveStore>(options.save);
  SaveStore::Holder holder;
  while ((holder = saves->claim()) == SaveStore::Holder::otherGame) {
    if (SaveHandOver::ask(saves->sockets(), deadline)) {
      std::printf("se pasó al juego que ya tenía la partida abierta\n");
      return 0;
    }
    if (std::chrono::steady_clock::now() >= deadline) return showSaveBusy(options, args, switches);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  Clay::useSurfaceHook(switches.clay);
  App app(options, args, switches.render);
  if (!app.ok()) {
    std::printf("no se pudo abrir la ventana: %s\n", app.error().c_str());
    return 1;
  }
  // Without a socket the game still plays and saves: the lock is what guards the save.
  std::optional<SaveHandOver> handOver;
  const auto listen = [&] {
    handOver.reset();
    handOver.emplace(
        saves->sockets(), [&app] { app.engine().raise(); }, [&app] { return !app.engine().isEnding(); });
  };
  if (holder == SaveStore::Holder::thisGame) listen();

  auto pads = std::make_shared<PadReader>(eng::PadRegistry::shared());
  // The controller service lives for the whole process.
  Pads::shared().hides = !switches.pads;
  const std::shared_ptr<PadOut> padOut(std::shared_ptr<PadOut>(), &Pads::shared());
  Game game(Services{std::make_shared<AudioOut>(Audio::shared(), padOut), Voice::shared(),
                     std::make_shared<SystemRandom>(), pads, padOut, saves},
            switches);
  pads->watch(game.input);
  // Shots and quitting wait for the main queue, after the frame has been drawn and shown.
  game.host.shoot = [&app](const std::string& path, bool last) {
    eng::MainQueue::shared().post([&app, path, last] { app.takeShot(path, last); });
  };
  game.host.quit = [&app] { eng::MainQueue::shared().post([&app] { app.engine().terminate(); }); };
  game.host.bluetoothSettings = [](std::function<void()> failed) {
    eng::MainQueue::shared().post([failed = std::move(failed)] {
      if (!openBluetoothSettings()) failed();
    });
  };
  app.fitOverlay(*game.hud->scene);
  game.start(options);
  SceneLook::applySwitches(switches.render, *game.cam->camera, *game.sun().light);

  app.setInput(game.input);
  app.onFrame = [&](double time, eng::FrameContent& content) {
    // The save's folder taken away in play is made again and locked at once, and later starts
    // find this game at the new folder's socket.
    if (saves->keepFolder()) listen();
    app.fitOverlay(*game.hud->scene);
    game.renderer(time);
    content.scene = game.scene.get();
    content.pointOfView = game.cam->node.get();
    content.overlay = &game.hud->scene->drawList();
    content.showsStatistics = options.stats;
  };
  // Controller events and this save both run on the loop's thread between two frames. A later
  // start finds the save free right after this last write, and no answer before it.
  std::optional<std::string> unsaved;
  app.onTerminate = [&game, &handOver, &saves, &unsaved] {
    handOver.reset();
    unsaved = game.writeLastSave();
    saves->release();
  };
  const int status = app.run();
  // Progress that could not be saved where it belongs is said on the last picture, before the
  // window closes, for a while however the game was ended.
  if (unsaved) {
    ScreenClock clock(switches.frameTime);
    app.onFrame = [&](double time, eng::FrameContent& content) {
      app.fitOverlay(*game.hud->scene);
      game.lastFrame(clock.step(time), *unsaved);
      content.scene = game.scene.get();
      content.pointOfView = game.cam->node.get();
      content.overlay = &game.hud->scene->drawList();
    };
    while (clock.shown() < lastPictureTime) app.engine().step(app);
  }
  return status;
}
