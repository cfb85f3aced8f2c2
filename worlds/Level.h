#pragma once
// One loaded world: its scene roots, the game's collision world, a copy of the progress, the
// start point and heading, kill height, gravity scale, length, live actors, friend ids, the hub's
// arrival points, its own seeded generator, and the guide's route, marks and side paths.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/RNG.h"
#include "core/Save.h"
#include "core/WorldID.h"
#include "engine/scene/Node.h"

class Actor;
class Collider;
class CollisionWorld;

class Level {
public:
  struct Stop {
    glm::vec3 p{0.0f};
    std::string kind;
    float r = 0.0f;
  };

  Level(WorldID id, std::shared_ptr<CollisionWorld> world, SaveData save);

  // The actor joins the list, its node goes under root and its colliders are registered.
  void add(std::shared_ptr<Actor> actor, const std::vector<std::shared_ptr<Collider>>& colliders);
  // Merges the static scenery into one node under root (kept whole with DOVIDU_NOFLAT).
  void finish();

  WorldID id;
  std::shared_ptr<eng::Node> root = eng::Node::make();
  std::shared_ptr<eng::Node> staticRoot = eng::Node::make();
  std::shared_ptr<CollisionWorld> world;
  SaveData save;
  glm::vec3 spawn{0.0f};
  float spawnYaw = 0.0f;
  float killY = -8.0f;
  float gravity = 1.0f;
  float length = 130.0f;
  std::vector<std::shared_ptr<Actor>> actors;
  std::vector<std::string> friendIDs;
  std::map<WorldID, glm::vec3> arrivals;
  RNG rng;
  std::vector<Stop> route;
  std::map<std::string, glm::vec3> marks;
  std::map<std::string, std::vector<Stop>> paths;
};
