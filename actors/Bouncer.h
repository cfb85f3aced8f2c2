#pragma once
// A big clay mushroom that works as a trampoline: its cap is a bouncy cylinder collider. The
// player launches itself from it and kicks the cap's squash spring, which flattens and wobbles back.

#include <cstdint>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Collider;

class Bouncer : public Actor {
public:
  // Only through make(): the collider keeps a weak link to its bouncer as owner.
  static std::shared_ptr<Bouncer> make(glm::vec3 p, std::uint32_t cap, std::uint32_t spots);

  void update(float dt, ActorServices& game) override;

  std::shared_ptr<Collider> collider;
  std::shared_ptr<eng::Node> cap = eng::Node::make();
  float sq = 0.0f;
  float sqv = 0.0f;

private:
  Bouncer(glm::vec3 p, std::uint32_t capColor, std::uint32_t spots);
};
