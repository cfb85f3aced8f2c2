#pragma once
// A group of ghosted, non-solid blocks (stepping stones of a bridge) that, once shown, become
// solid one after another with a pop and a sparkle. The group's node stays at the world origin,
// so block positions are world positions.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Collider;

class Reveal : public Actor {
public:
  // A block centred at p of the given full size; ghosted and not solid until its turn comes.
  void addBlock(glm::vec3 p, glm::vec3 size, std::uint32_t color, std::uint32_t top);
  // The blocks' colliders in order, for the builder to register.
  std::vector<std::shared_ptr<Collider>> colliders() const;
  // Starts the sequence once; a second call does nothing.
  void show();

  void update(float dt, ActorServices& game) override;

  std::vector<std::pair<std::shared_ptr<Collider>, std::shared_ptr<eng::Node>>> blocks;
  bool shown = false;
  float t = 0.0f;
};
