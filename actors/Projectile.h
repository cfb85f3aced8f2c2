#pragma once
// What flies through a world under gravity: the slingshot's clay pellets, the water jet's drops
// and the bombs of flying foes. A pellet or drop delivers its blow to the first target that takes
// it; a bomb hurts the player. All pop on solid ground, below the kill height or when their time
// is up, with a small splash. Every projectile of one kind and colour shares one geometry.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

namespace eng {
struct Geometry;
}

class Projectile : public Actor {
public:
  bool figure() const override { return true; }
  enum class Kind { clay, water, bomb };

  static constexpr std::uint32_t defaultColor = 0x5E3BB5;

  // Water ignores the colour: drops are always the same blue.
  Projectile(Kind kind, glm::vec3 at, glm::vec3 vel, std::uint32_t color = defaultColor);

  void update(float dt, ActorServices& game) override;

  Kind kind;
  glm::vec3 p;
  glm::vec3 v;
  float life;
  glm::vec3 origin;  // passed as `from` with every blow

private:
  static std::shared_ptr<eng::Geometry> geo(Kind kind, std::uint32_t color);
  bool strikeTargets(ActorServices& game);
  bool touchesSolid(const ActorServices& game) const;
  void pop(ActorServices& game);

  // Touched only from the gameplay step; never emptied.
  static std::map<std::string, std::shared_ptr<eng::Geometry>> geos;
};
