#pragma once
// A cracked boulder that blocks the way until the hammer breaks it: a solid sphere that shatters
// into rock cubes and two coins with a camera shake. Spins, pellets and water only clonk on it.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Collider;

class CrackedRock : public Actor, public Target {
public:
  // The spot is the ground point; the sphere's bottom sinks 0.15 r below it. The cracks are drawn
  // from the spot's text, so the same spot always gives the same cracks.
  CrackedRock(glm::vec3 spot, float r, std::uint32_t color);

  void update(float dt, ActorServices& game) override;

  glm::vec3 aim() const override { return center; }
  float aimRadius() const override { return r; }
  bool aimable() const override { return false; }
  bool struck(Blow blow, glm::vec3 from, ActorServices& game) override;

  std::shared_ptr<Collider> collider;
  glm::vec3 center;
  float r;
  float clonkT = 0.0f;  // may go negative
  std::uint32_t color;
};
