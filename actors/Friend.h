#pragma once
// A clay friend waiting to be rescued: it turns to the player and waves under a floating "!",
// and is rescued by walking into it, then hops, spins, rises and shrinks away. One rescued on an
// earlier visit stands faded and only waves; a caged one waits until its cage opens.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Doll;

class Friend : public Actor {
public:
  bool figure() const override { return true; }
  Friend(glm::vec3 pos, std::string id, bool already);
  void update(float dt, ActorServices& game) override;

  std::string id;
  std::shared_ptr<Doll> doll;
  std::shared_ptr<eng::Node> bubble = eng::Node::make();
  bool already = false;
  glm::vec3 home;
  float t = 0.0f;
  float rescuedT = -1.0f;  // below 0 while waiting
  bool locked = false;     // set by its cage while closed
};
