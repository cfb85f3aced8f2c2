#pragma once
// The guide's brain: what the fairy says and where she flies, the button cue the HUD shows, the
// hub tutorial, the lead along the world's route with help, weapon advice and carrying for a
// stuck child, the hub guidance, the reactions to game events, and the two story scenes.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/RawEnum.h"
#include "base/Weapon.h"
#include "base/WorldID.h"
#include "guide/Rozi.h"
#include "guide/Ventarron.h"
#include "base/Cue.h"
#include "worlds/Level.h"

struct InputFrame;
class CollisionWorld;
class GuideServices;
class Portal;

class Coach {
public:
  enum class Scene { intro, ending };
  // The tutorial's steps in their order; the raw value is the "--paso" number.
  enum class Step { walk, jump, spin, glide, camera, coins, portal };
  static std::optional<Step> stepFrom(std::int64_t raw);

  // A flight carrying the child from where it was lifted to its landing.
  struct Carry {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float t = 0.0f;  // starts below 0 while the fairy flies to the child
    float dur = 0.0f;
    int index = 0;  // the route stop it counts as reached
  };

  // Where a carry sets the child down: a point of the route stop it counts as reached.
  struct Landing {
    int index = 0;
    glm::vec3 at{0.0f};
  };

  // Stop kinds a carry never lands on: moving, turning, growing, falling or blocked ground.
  static const std::set<StopKind> unsafe;
  // Stop kinds the child has to work or play through: the weapon gates, the target board and the
  // timed challenge. A carry never sets the child down beyond one its chosen stop leaves ahead.
  static const std::set<StopKind> hurdles;
  // How far beside a stop's point a carry may set the doll down and still be at that stop.
  static constexpr float nearby = 1.0f;
  // Where a carry from stop `reached` lands: the first wide safe stop of the five after the unsafe
  // ones (else the first of them), at its point, else on free ground within `nearby` of it; only
  // where there is none, the next safe stop of those five that has it, never past a hurdle; else the
  // nearest free ground further round the chosen stop. None at the route's end.
  static std::optional<Landing> landing(const std::vector<Level::Stop>& route, int reached,
                                        const CollisionWorld& world);
  // The colour of the fairy's sparkles.
  static constexpr std::uint32_t sparkle = 0xFFC93C;

  Coach(GuideServices& services, bool roziLit);

  // Game events (CoachHub.cpp).
  void arrived(std::optional<WorldID> from, bool finished);
  void guideHub();
  void rescued();
  void completed();
  void weapon(Weapon w);
  void friendNear(const std::string& id);
  void portalNear(const Portal& portal);

  // The per-step entry and the route machinery (CoachRoute.cpp).
  void update(float dt, const InputFrame& frame);
  void advance(int i);
  void help(const Level::Stop& next);
  void weaponHelp(Weapon w, const std::string& key, bool force);
  void startCarry();
  void updateCarry(float dt, Carry c);
  void fell();

  // Story scenes (StoryScene.cpp).
  void play(Scene s, std::function<void()> done);
  void updateScene(float dt);
  void finishScene();

  // The hub tutorial (Coach.cpp).
  void start(Step s);
  void updateTutorial(float dt, const InputFrame& frame);
  void succeed(const std::string& line);
  void finishTutorial();

  // A "rozi: " trace line with "--log".
  void log(const std::string& text) const;
  // Sends the fairy ahead to a stop and, when the voice is idle, says so.
  void guide(const Level::Stop& stop);
  // The child stands within the stop's radius + extra horizontally and 6 vertically.
  bool near(const Level::Stop& stop, float extra) const;

  bool carrying() const { return carry.has_value(); }

  Rozi rozi;
  Ventarron ventarron;
  std::optional<Cue> cue;
  float cueT = 0.0f;
  std::optional<Scene> scene;
  std::vector<std::string> sceneLines;
  float sceneT = 0.0f;
  std::function<void()> sceneEnd;
  float confettiT = 0.0f;
  float blowT = 0.0f;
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
  std::vector<Level::Stop> route;
  int reached = 0;  // -1 before the first stop of a hub path
  int falls = 0;
  float timeHere = 0.0f;
  int helped = 0;
  float helpT = 99.0f;
  glm::vec3 lastGround{0.0f};
  float guideT = 0.0f;
  float idleT = 0.0f;
  int totalFalls = 0;
  int carries = 0;
  bool saidGoal = false;
  std::set<std::string> seen;
  std::optional<glm::vec3> hubTarget;
  std::optional<Carry> carry;

private:
  // No line but the step's own explanation is playing.
  bool voiceFree() const;
  // The stop after the last one reached, if any.
  const Level::Stop* nextStop() const;

  GuideServices& g;
};

// Horizontal distance from q to the segment ab (to a when the segment is shorter than 0.01).
float distToSegment(glm::vec3 q, glm::vec3 a, glm::vec3 b);

template <>
struct RawNames<Coach::Step> {
  static constexpr std::array<std::string_view, 7> value{"walk", "jump", "spin", "glide", "camera", "coins", "portal"};
};
