#pragma once
// A whole headless game started with launch options, its save in a fresh temporary folder,
// driven through its frame entry with chosen renderer times and keys.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "base/Input.h"
#include "base/LaunchOptions.h"
#include "save/Save.h"
#include "save/SaveStore.h"
#include "tests/core/PlayWorld.h"
#include "worlds/Level.h"

namespace gamerun {

// A test game's switches: the game as played, but seeing and rumbling none of the machine's
// controllers.
inline Switches withoutPads() {
  Switches s;
  s.pads = false;
  return s;
}

inline std::filesystem::path freshFolder() {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("dovidu-game-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The progress in the save file as it stands: what a next start would read.
inline SaveData savedAt(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return SaveData::fromText(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The game's save in the folder, as main hands it one.
inline void saveIn(Game& game, const std::filesystem::path& folder) {
  game.services.saves = std::make_shared<SaveStore>(folder / "partida.json");
}

inline LaunchOptions options(std::vector<std::string> args) {
  args.insert(args.begin(), "dovidu");
  return LaunchOptions::parse(args);
}

// A voice that never falls idle.
class BusyVoice final : public VoiceOut {
public:
  bool say(const std::string&, VoicePrio, float) override { return true; }
  bool idle() const override { return false; }
};

class GameRun {
public:
  // `beforeStart` may put anything at the save's path before the game reads it.
  explicit GameRun(std::vector<std::string> args = {"--play", "--world", "pradera"},
                   std::shared_ptr<VoiceOut> voiceOut = nullptr, const SaveData* saved = nullptr,
                   std::shared_ptr<PadSource> pads = nullptr,
                   const std::function<void(const std::filesystem::path&)>& beforeStart = nullptr)
      : folder(freshFolder()),
        sound(std::make_shared<play::RecordingSound>()),
        voice(std::make_shared<play::RecordingVoice>()),
        padOut(std::make_shared<play::RecordingPads>()),
        game(Services{sound, voiceOut ? voiceOut : voice, std::make_shared<play::ScriptedRandom>(), std::move(pads),
                      padOut},
             withoutPads()) {
    if (saved) std::ofstream(folder / "partida.json", std::ios::binary) << saved->text();
    if (beforeStart) beforeStart(folder / "partida.json");
    gamerun::saveIn(game, folder);
    game.host.shoot = [this](const std::string& path, bool last) { shots.push_back({path, last}); };
    game.host.quit = [this] { quitAsked = true; };
    game.start(options(std::move(args)));
  }
  ~GameRun() { std::filesystem::remove_all(folder); }

  // One frame dt seconds after the previous one.
  void frame(double dt = 1.0 / 60.0) {
    t += dt;
    game.renderer(t);
  }
  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  // A key pressed for one frame, released after it.
  void tap(std::uint16_t key, double dt = 1.0 / 60.0) {
    game.input->keyDown(key, false);
    frame(dt);
    game.input->keyUp(key);
  }
  // Runs frames until the condition holds or the seconds run out; true when it held.
  template <class F>
  bool until(F done, double seconds, double dt = 1.0 / 60.0) {
    for (double s = 0.0; s < seconds; s += dt) {
      if (done()) return true;
      frame(dt);
    }
    return done();
  }
  SaveData onDisk() const { return gamerun::savedAt(folder / "partida.json"); }

  struct Shot {
    std::string path;
    bool last;
  };

  std::filesystem::path folder;
  std::shared_ptr<play::RecordingSound> sound;
  std::shared_ptr<play::RecordingVoice> voice;
  std::shared_ptr<play::RecordingPads> padOut;
  Game game;
  double t = 10.0;
  std::vector<Shot> shots;
  bool quitAsked = false;
};

// Counts the steps it is given and their lengths.
class StepSpy final : public Actor {
public:
  void update(float dt, ActorServices&) override { dts.push_back(dt); }
  std::vector<float> dts;
};

}  // namespace gamerun
