#pragma once
// A row of flames on a log across the way: solid until the water jet puts it out. Each drop
// takes one hit point and the flames shrink with them; at zero the wall goes out with steam and
// three coins and stops being solid. Pellets are swallowed, the hammer passes through, and the
// flames burn a player who comes too close.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Collider;

class FireWall : public Actor, public Target {
public:
  enum class State { burning, goingOut };

  // c is the foot of the wall, the middle of the log on the ground; the wall runs along its own x.
  FireWall(glm::vec3 c, float width, float yaw);

  void update(float dt, ActorServices& game) override;

  glm::vec3 aim() const override { return c + glm::vec3(0.0f, 1.0f, 0.0f); }
  float aimRadius() const override { return width * 0.5f + 0.3f; }
  bool aimable() const override { return false; }
  bool struck(Blow blow, glm::vec3 from, ActorServices& game) override;

  std::shared_ptr<Collider> collider;
  glm::vec3 c;
  float width;
  float yaw;
  int hp;
  int maxHP;
  std::vector<std::shared_ptr<eng::Node>> flames;
  float t = 0.0f;
  State state = State::burning;
  float timer = 0.0f;

private:
  void burn(ActorServices& game);
  // A point of the wall's own axes in the world, relative to c.
  glm::vec3 along(glm::vec3 local) const;
};
