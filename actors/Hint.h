#pragma once
// An invisible zone on the ground: while the player stands in it, it asks every step for its
// hint text and cue, and for its spoken line (which the voice's cooldown keeps from repeating).

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "actors/Actor.h"
#include "base/Cue.h"

class Hint : public Actor {
public:
  Hint(glm::vec3 pos, float r, std::string text, std::optional<std::string> voice, std::optional<Cue> cue);
  void update(float dt, ActorServices& game) override;

  glm::vec3 pos;
  float r;
  std::string text;
  std::optional<std::string> voice;
  std::optional<Cue> cue;
};
