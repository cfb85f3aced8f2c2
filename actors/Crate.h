#pragma once
// A clay gift box with two crossing ribbons and a bow. A spin nearby, a hard landing on top, the
// hammer or a pellet breaks it into cubes of its colour and three coins pop out. Solid until then;
// a weapon target that auto-aim never picks.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Collider;
class RandomSource;

class Crate : public Actor, public Target {
public:
  // p is the ground point under the crate; the model takes a small random turn, the collider none.
  Crate(glm::vec3 p, std::uint32_t color, std::uint32_t ribbon, RandomSource& random);

  void update(float dt, ActorServices& game) override;

  glm::vec3 aim() const override { return center; }
  float aimRadius() const override { return 0.65f; }
  bool aimable() const override { return false; }
  bool struck(Blow blow, glm::vec3 from, ActorServices& game) override;

  std::shared_ptr<Collider> collider;
  glm::vec3 center;
  std::uint32_t color;

private:
  void smash(ActorServices& game);
};
