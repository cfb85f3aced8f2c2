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
  if (!mergeScenery) {
    root->addChild(staticRoot);
    return;
  }
  root->addChild(eng::flattenedClone(*staticRoot));
}
