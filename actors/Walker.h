#pragma once
// The plain ground foe: a small clay creature in one of eight looks that walks back and forth on
// a straight segment, bobbing and waddling. A stomp squashes it (one coin), a spin or any weapon
// knocks it flying (two coins); any other touch hurts.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "actors/Patrol.h"
#include "actors/Actor.h"

class Walker : public Actor, public Target {
public:
  bool figure() const override { return true; }
  enum class Style { blob, crab, penguin, frog, ladybug, pig, alien, gummy };
  enum class State { walking, squashed, knocked };

  static std::uint32_t styleColor(Style style);
  // The style's look under body: ground at y = 0, front towards +z.
  static void buildModel(eng::Node& body, Style style);

  Walker(glm::vec3 a, glm::vec3 b, Style style, float speed);

  void update(float dt, ActorServices& game) override;

  glm::vec3 aim() const override { return pos + glm::vec3(0.0f, 0.45f, 0.0f); }
  float aimRadius() const override { return 0.6f; }
  bool aimable() const override { return state == State::walking; }
  bool struck(Blow blow, glm::vec3 from, ActorServices& game) override;

  Patrol patrol;
  State state = State::walking;
  float timer = 0.0f;
  glm::vec3 kv{0.0f};
  std::shared_ptr<eng::Node> body = eng::Node::make();
  float phase = 0.0f;
  std::uint32_t color;
  glm::vec3 pos;
  static constexpr float radius = 0.55f;
  static constexpr float height = 0.9f;

private:
  void walk(float dt, ActorServices& game);
  void knock(ActorServices& game);
};
