#include "worlds/Level.h"

#include "core/Actor.h"
#include "core/CollisionWorld.h"
#include "core/Services.h"
#include "engine/scene/Flatten.h"

Level::Level(WorldID id, std::shared_ptr<CollisionWorld> world, SaveData save, std::shared_ptr<RandomSource> random)
    : id(id),
      world(std::move(world)),
      save(std::move(save)),
      rng(stableHash(rawValue(id))),
      random(random ? std::move(random) : std::make_shared<SystemRandom>()) {}

void Level::add(std::shared_ptr<Actor> actor, const std::vector<std::shared_ptr<Collider>>& colliders) {
  actors.push_back(actor);
  root->addChild(actor->node);
  for (const auto& c : colliders) world->add(c);
}

void Level::finish(bool mergeScenery) {
  auto scenery = mergeScenery ? eng::flattenedClone(*staticRoot) : staticRoot;
  // Drawn see-through where it stands between the eye and the doll.
  scenery->seeThrough = true;
  root->addChild(scenery);
}
