#pragma once
// The single game object: it owns every long-lived object of a run, turns the renderer's frame
// calls into sub-steps of the state machine, loads and leaves worlds, presents each frame on the
// HUD, and offers the services actors call. It builds headless: sound, voice, the controllers and
// the system's random source come in as services, and the app hands in how to take a shot and
// how to quit. Its concerns live in files of their own: the start and the gameplay step here;
// the frame clock in GameClock.cpp, the states in GameStates.h (a file each), travel in
// GameTravel.cpp, the controllers in GamePads.cpp, each frame's presentation in GamePresent.cpp,
// the services for actors in GameActorServices.cpp and the weapons' in GameWeapons.cpp, the
// guide's in GameGuideServices.cpp.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/ActorServices.h"
#include "base/LaunchOptions.h"
#include "base/RawEnum.h"
#include "save/Save.h"
#include "base/Services.h"
#include "core/Switches.h"
#include "base/Weapon.h"
#include "base/WorldID.h"
#include "doll/Look.h"
#include "base/Cue.h"
#include "worlds/Theme.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

struct InputFrame;
class Bits;
class CameraRig;
class Coach;
class Coin;
class CollisionWorld;
class Creator;
class GameState;
class GuideServices;
class HUD;
class Input;
class Level;
class Player;

class Game : public ActorServices {
public:
  // The states, in the order of their names (RawNames<Game::State>).
  enum class State { title, playing, paused, transition, celebrate, creator, story, control };

  // The frame clock: the renderer's time and the game's own.
  struct Clock {
    double time = 0.0;              // the game's seconds, the frames' clamped intervals summed
    double last = 0.0;              // the renderer's time at the last frame; 0 before the first
    double interval = 0.0;          // renderer's time since the last frame, unclamped
    std::optional<double> counted;  // the frame switch's: the time every frame counts as
  };

  // The way to another world: the fade out, the load at its darkest, the fade in; and the
  // dance that leads there when a world is completed.
  struct Travel {
    std::optional<WorldID> pending;   // loaded when the fade is dark
    float t = 0.0f;                   // seconds into the fade
    std::optional<WorldID> cameFrom;  // for the guide's word on arrival
    bool cameFinished = false;        // arriving from a completed world
    float celebrateT = 0.0f;          // seconds into the completed world's dance
  };

  // What the hint box is asked for this frame; asked again every frame it should stay.
  struct HintRequest {
    std::optional<std::string> text;
    std::optional<Cue> cue;
  };

  // A weapon just given: its tip shows for a while.
  struct WeaponTip {
    std::optional<Weapon> weapon;
    float t = 0.0f;  // seconds left
  };

  // What the app does for the game between frames.
  struct Host {
    // Snapshot of the drawn view written to the path; prints "captura: " and quits after the last.
    std::function<void(const std::string& path, bool last)> shoot;
    // Ends the application (the save is written again during termination).
    std::function<void()> quit;
    // Opens the desktop's Bluetooth settings, when it has a program for them; calls `failed` on
    // the loop's thread when it has none or the program would not start.
    std::function<void(std::function<void()> failed)> bluetoothSettings;
  };

  explicit Game(Services services = {}, Switches switches = {});
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Reads or resets the save, dresses and arms the player, sets up the scene and the
  // controllers, loads the first world and applies the launch options.
  void start(const LaunchOptions& options);

  // Equal sub-steps of at most 1/120 s for a frame interval.
  static int subSteps(double dt);

  // The frame clock: once per displayed frame with the renderer's time in seconds. A frame
  // counts as the time since the last one, at most 0.1 s, or as fixed by DOVIDU_CUADROS.
  void renderer(double time);

  // One gameplay step of the current world.
  void play(float dt, const InputFrame& frame);

  // Travel to another world through the fade; a second request while one is pending is ignored.
  void go(WorldID id) override;

  // Controller events, run by the controller service between two frames.
  void padConnected(PadLink link);
  void padDisconnected(bool anyLeft);

  // Services for actors (ActorServices.h; the weapons' in GameWeapons.cpp).
  void collectCoin(Coin& coin, glm::vec3 at) override;
  void rescue(const std::string& id, glm::vec3 at) override;
  bool completeWorld(glm::vec3 at) override;
  bool isRescued(const std::string& id) const override;
  int rescuedCount() const override;
  void setCheckpoint(glm::vec3 at) override;
  EnemyContact touchEnemy(glm::vec3 at, float radius, float height, bool stompable) const override;
  void hurtPlayer(glm::vec3 from) override;
  void bouncePlayer() override;
  void spawnCoins(glm::vec3 at, int count) override;
  void needs(Weapon weapon, const std::string& phrase, const std::string& voice) override;
  bool inBeam(glm::vec3 p) const override;
  std::optional<glm::vec3> aimTarget(glm::vec3 from, glm::vec3 dir, float range) const override;
  void giveWeapon(Weapon weapon) override;
  void chooseWeapon(Weapon weapon) override;
  void requestHint(const std::string& text, std::optional<Cue> cue = std::nullopt) override;
  static std::optional<Cue> cueFor(const std::string& text);
  void popMessage(const std::string& text, std::uint32_t color) override;
  void showChallengeTime(std::optional<float> seconds) override;
  void shakeCamera(float seconds) override;
  void sound(Sfx effect, float volume) override { services.sound->play(effect, volume); }
  // With "--log" a line the voice takes is traced.
  bool say(const std::string& id, VoicePrio prio, float cooldown) override;
  void stopVoice() override;
  void friendNear(const std::string& id) override;
  void portalNear(const Portal& portal) override;
  void spawn(std::shared_ptr<Actor> actor) override;
  const std::vector<std::shared_ptr<Actor>>& levelActors() const override;
  void addToLevel(std::shared_ptr<eng::Node> node) override;
  float killHeight() const override;
  Player& hero() override;
  const CollisionWorld& collisions() const override;
  Bits& bits() override;
  RandomSource& random() override;

  // The save file as it stands now.
  bool writeSave() const;
  // The termination save: none where it saved, else the words for the last picture.
  std::optional<std::string> writeLastSave() const;
  // A frame of the last picture, as the game ends without its progress saved where it belongs:
  // the world stands still, the HUD shows `words` (HUD::showLast), and game time runs on for the
  // shots still due.
  void lastFrame(double dt, const std::string& words);

  // The state the game is in, and the one way to another: it logs the change with "--log",
  // calls the state left's `leave` and the new one's `enter`. Entering the state the game is in
  // leaves it and enters it again.
  State state() const { return state_; }
  void enter(State next);

  // The labels of the pause menu's lines for the current world, and of the controller screen's.
  std::vector<std::string> pauseItems() const;
  std::vector<std::string> controlItems() const;

  // The guide and the workshop, made on first use.
  Coach& coach();
  Creator& creator();

  const LaunchOptions& options() const { return opts; }
  const Switches& switches() const { return switches_; }
  eng::Node& sun() const { return *sun_; }

  Services services;
  Host host;
  std::shared_ptr<eng::Scene> scene;
  std::shared_ptr<Input> input;
  std::shared_ptr<HUD> hud;
  std::shared_ptr<CameraRig> cam;
  std::shared_ptr<Player> player;
  std::shared_ptr<CollisionWorld> world;
  SaveData save;
  std::shared_ptr<Level> level;
  Clock clock;
  Travel travel;
  glm::vec3 checkpoint{0.0f};
  float respawnT = 0.0f;
  HintRequest hint;
  WeaponTip weaponTip;
  std::optional<float> challengeTime;
  std::vector<std::shared_ptr<Actor>> spawned;

private:
  // The states are the game's own steps.
  friend class TitleState;
  friend class PlayingState;
  friend class PausedState;
  friend class ControlState;
  friend class TransitionState;
  friend class CelebrateState;
  friend class CreatorState;
  friend class StoryState;

  // What the log prints once a second and every 0.05 s.
  struct FrameLog {
    float t = 0.0f;
    int frames = 0;
    double time = 0.0;
  };

  void setupScene();
  void setupPads();
  // Opens and closes the About panel; true when it takes this frame's input.
  bool aboutTakes(const InputFrame& frame);
  // The pause menu on its first line.
  void pause();
  // The workshop on the player's look, greeting the child the first time.
  void openCreator(bool firstTime);
  void load(WorldID id, std::optional<WorldID> arrivingFrom);
  void apply(const Theme& theme);
  void showBanner();
  void arrive();
  void frame(float dt);
  void followGuide(float dt, VoiceStyle style);
  void showCounters(VoiceStyle style);
  void showHint(float dt, VoiceStyle style);
  void showLayers(VoiceStyle style);
  void logFrame(float dt);
  void takeShots();
  void checkBattery(float dt);
  void settleColliders();
  void fell();
  void defeated();
  void respawn();
  void idleWeapons();
  void hidePlayer(bool hide);
  std::uint32_t dollColor(DollLook::Part part) const;
  std::string friendsText() const;

  std::shared_ptr<Bits> bits_;
  Switches switches_;
  LaunchOptions opts;
  std::shared_ptr<eng::Node> sun_;
  bool refillHearts = false;
  State state_ = State::title;
  // One per state, at its case's index; `current_` is none until the start enters the first.
  std::array<std::unique_ptr<GameState>, 8> states_;
  GameState* current_ = nullptr;
  float batteryT = 20.0f;
  std::size_t shotIndex = 0;
  FrameLog log;
  bool padsWired = false;
  // What the guide sees of the game: it outlives the guide.
  std::unique_ptr<GuideServices> guide_;
  std::unique_ptr<Coach> coach_;
  std::unique_ptr<Creator> creator_;
};

template <>
struct RawNames<Game::State> {
  static constexpr std::array<std::string_view, 8> value{"title",     "playing", "paused", "transition",
                                                         "celebrate", "creator", "story",  "control"};
};
