#pragma once
// Bars around a friend that stay shut while any of its guards lives. Near it the player reads how
// many guards are left; when the last one is gone the collider switches off, the friend is free
// and the bars float up and fade.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Collider;
class Friend;

class Cage : public Actor {
public:
  // With alreadyOpen only the base shows and nothing is ever said.
  Cage(glm::vec3 pos, std::shared_ptr<Friend> friend_, std::vector<std::shared_ptr<Actor>> guards, bool alreadyOpen);

  void update(float dt, ActorServices& game) override;

  std::shared_ptr<Collider> collider;
  std::shared_ptr<Friend> friend_;
  std::vector<std::shared_ptr<Actor>> guards;
  glm::vec3 pos;
  std::shared_ptr<eng::Node> bars = eng::Node::make();
  bool open = false;
  float openT = 0.0f;

private:
  void unlock(ActorServices& game);
};
