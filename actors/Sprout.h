#pragma once
// A flower pot with a bud that the water jet makes bloom: the fifth drop opens a giant flower
// whose pad is a platform. While the player stands on the pad the stem grows and carries the
// player up to the set height; once the player leaves it waits, then sinks back down.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Collider;

class Sprout : public Actor, public Target {
public:
  // At full growth the pad's upper surface is height - 0.1 above the foot of the pot.
  Sprout(glm::vec3 pos, float height, std::uint32_t color);

  bool isPlatform() const override { return true; }
  void update(float dt, ActorServices& game) override;

  glm::vec3 aim() const override { return pos + glm::vec3(0.0f, 0.7f, 0.0f); }
  float aimRadius() const override { return 1.1f; }
  bool aimable() const override { return false; }
  bool struck(Blow blow, glm::vec3 from, ActorServices& game) override;

  std::shared_ptr<Collider> collider;
  glm::vec3 pos;
  float height;
  std::shared_ptr<eng::Node> stem = eng::Node::make();
  std::shared_ptr<eng::Node> top = eng::Node::make();
  int water = 0;
  float bloom = 0.0f;
  float lift = 0.0f;
  float waitTop = 0.0f;
  float t = 0.0f;
  bool bloomed = false;

private:
  void grow(float dt, ActorServices& game);
};
