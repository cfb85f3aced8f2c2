#pragma once
// The flying foe: it patrols at a fixed height, bobbing and flapping (the saucer spins), faces a
// player who comes near and drops bombs on one who walks underneath. A pellet, the hammer, a stomp
// or a spin brings it down: it pops, drops two coins, hops up and tumbles away. Its blob shadow
// lies on the nearest ground below.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/Patrol.h"
#include "actors/Actor.h"

class RandomSource;

class Flyer : public Actor, public Target {
public:
  bool figure() const override { return true; }
  enum class Style { bee, bat, bird, ufo };
  enum class State { flying, falling };

  static std::uint32_t styleColor(Style style);

  // The patrol runs on the ground from a to b; the flyer keeps height above it. Its place on the
  // patrol and its clock start at random, so flyers flap out of step.
  Flyer(glm::vec3 a, glm::vec3 b, Style style, float height, float speed, RandomSource& random);

  void update(float dt, ActorServices& game) override;

  glm::vec3 aim() const override { return pos; }
  float aimRadius() const override { return 0.75f; }
  bool aimable() const override { return state == State::flying; }
  bool struck(Blow blow, glm::vec3 from, ActorServices& game) override;

  Patrol patrol;
  float height;
  std::shared_ptr<eng::Node> body = eng::Node::make();
  std::vector<std::shared_ptr<eng::Node>> wings;  // left first; none for the saucer
  // Not under the flyer's node: it lies under the level's root while shown.
  std::shared_ptr<eng::Node> shadow;
  State state = State::flying;
  float timer = 0.0f;
  float t;
  float dropT = 1.5f;
  glm::vec3 kv{0.0f};
  std::uint32_t color;
  glm::vec3 pos;

private:
  void fly(float dt, ActorServices& game);
  void placeShadow(ActorServices& game);
  void bomb(float dt, ActorServices& game);
  void defeat(ActorServices& game);
};
