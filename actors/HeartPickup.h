#pragma once
// A red clay heart floating above a spot; it gives back one heart while the player has fewer
// than three, and otherwise stays for later.

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class HeartPickup : public Actor {
public:
  bool figure() const override { return true; }
  explicit HeartPickup(glm::vec3 p);
  void update(float dt, ActorServices& game) override;

  float t = 0.0f;
  glm::vec3 home;
};
