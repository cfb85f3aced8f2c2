#pragma once
// A rescued friend back on the hub: strolls between points around its home, rests at each,
// follows the ground, and greets the player who comes close. Look and stroll come from its id.

#include <string>

#include <glm/vec3.hpp>

#include "actors/Actor.h"
#include "base/RNG.h"
#include "doll/Doll.h"

class Buddy : public Actor {
public:
  bool figure() const override { return true; }
  Buddy(const std::string& id, glm::vec3 home, float area);
  void update(float dt, ActorServices& game) override;

  Doll doll;
  glm::vec3 home;
  float area;
  glm::vec3 target{0.0f};
  glm::vec3 pos{0.0f};
  float wait = 0.0f;
  float phase = 0.0f;
  float hop = 0.0f;
  float hopV = 0.0f;
  RNG rng;

private:
  glm::vec3 strollPoint();
  void turnTowards(glm::vec3 v, float rate, float dt);
};
