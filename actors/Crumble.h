#pragma once
// A cracked clay block that gives way: the first time the player stands on it, it shakes for
// 0.65 s, breaks into a few pieces, drops and fades, and then grows back in place. The collider
// stays put and is off while the block is gone; only the visible block moves.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Collider;

class Crumble : public Actor {
public:
  enum class State { idle, shaking, falling, regrowing };

  // p is the block's centre.
  Crumble(glm::vec3 p, glm::vec3 size, std::uint32_t color);

  void update(float dt, ActorServices& game) override;

  std::shared_ptr<Collider> collider;
  std::shared_ptr<eng::Node> vis = eng::Node::make();
  State state = State::idle;
  float timer = 0.0f;
  float fallV = 0.0f;
  std::uint32_t color;
};
