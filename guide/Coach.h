#pragma once
// The guide's brain: the tutorial on the hub, the button cue the HUD shows and where the fairy
// flies. Story scenes end as soon as they are advanced; the route help, hub guidance and the
// reactions to game events are not built yet and do nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/RawEnum.h"
#include "core/Weapon.h"
#include "core/WorldID.h"
#include "guide/Rozi.h"
#include "hud/Cue.h"

struct InputFrame;
class Game;
class Portal;

class Coach {
public:
  enum class Scene { intro, ending };
  // The tutorial's steps in their order; the raw value is the "--paso" number.
  enum class Step { walk, jump, spin, glide, camera, coins, portal };
  static std::optional<Step> stepFrom(std::int64_t raw);

  explicit Coach(Game& game) : g(game) {}

  void play(Scene s, std::function<void()> done);
  void finishScene();
  void update(float dt, const InputFrame& frame);
  void updateScene(float) { finishScene(); }
  void arrived(std::optional<WorldID> from, bool finished);
  void fell() {}
  void rescued() {}
  void completed() {}
  void weapon(Weapon) {}
  void weaponHelp(Weapon, const std::string&, bool) {}
  void friendNear(const std::string&) {}
  void portalNear(const Portal&) {}

  void start(Step s);
  void updateTutorial(float dt, const InputFrame& frame);
  void succeed(const std::string& line);
  void finishTutorial();
  // A "rozi: " trace line with "--log".
  void log(const std::string& text) const;

  Rozi rozi;
  std::optional<Cue> cue;
  float cueT = 0.0f;
  std::optional<Scene> scene;
  std::optional<Step> step;
  float stepT = 0.0f;
  std::string stepLine;
  int reminders = 0;
  bool stepDone = false;
  std::int64_t coinsAtStart = 0;
  float camTurn = 0.0f;
  float lastYaw = 0.0f;
  float glideT = 0.0f;
  bool wasGrounded = true;
  bool carrying = false;

private:
  // No line but the step's own explanation is playing.
  bool voiceFree() const;

  Game& g;
  std::function<void()> done;
};

template <>
struct RawNames<Coach::Step> {
  static constexpr std::array<std::string_view, 7> value{"walk", "jump", "spin", "glide", "camera", "coins", "portal"};
};
