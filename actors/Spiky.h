#pragma once
// The rolling ground foe: a clay ball with eighteen spikes and eyes that look ahead, rolling back
// and forth on a straight segment. It cannot be stomped; a spin, the hammer or a pellet sends it
// flying (three coins), water is swallowed without effect.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "actors/Patrol.h"
#include "actors/Actor.h"

class Spiky : public Actor, public Target {
public:
  bool figure() const override { return true; }
  enum class State { rolling, defeated };

  // The outward direction of spike i of 18: a golden-angle spiral over the sphere.
  static glm::vec3 spikeDirection(int i);

  Spiky(glm::vec3 a, glm::vec3 b, std::uint32_t color, std::uint32_t spikes, float speed);

  void update(float dt, ActorServices& game) override;

  glm::vec3 aim() const override { return pos + glm::vec3(0.0f, 0.6f, 0.0f); }
  float aimRadius() const override { return 0.7f; }
  bool aimable() const override { return state == State::rolling; }
  bool struck(Blow blow, glm::vec3 from, ActorServices& game) override;

  Patrol patrol;
  std::shared_ptr<eng::Node> ball = eng::Node::make();
  std::shared_ptr<eng::Node> face = eng::Node::make();
  State state = State::rolling;
  float timer = 0.0f;
  glm::vec3 kv{0.0f};
  std::uint32_t color;
  glm::vec3 pos;
  static constexpr float r = 0.5f;

private:
  void roll(float dt, ActorServices& game);
  void defeat(ActorServices& game, glm::vec3 from);
};
