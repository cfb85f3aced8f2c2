#pragma once
// A weapon found in a world: a white pedestal ringed in the weapon's colour, the weapon's model
// turning and bobbing above it inside an upright glowing halo with six sparkles. Near it the game
// shows a hint and the guide speaks; touching it gives the weapon and it bursts into confetti.

#include <memory>

#include <glm/vec3.hpp>

#include "actors/Actor.h"
#include "base/Weapon.h"

class WeaponPickup : public Actor {
public:
  WeaponPickup(glm::vec3 at, Weapon weapon);

  void update(float dt, ActorServices& game) override;

  Weapon weapon;
  glm::vec3 pos;                                        // the pedestal's base point
  std::shared_ptr<eng::Node> spin = eng::Node::make();  // holds the model, turned and bobbed
  std::shared_ptr<eng::Node> halo = eng::Node::make();  // holds the ring and the sparkles, swayed
  float t = 0.0f;
};
