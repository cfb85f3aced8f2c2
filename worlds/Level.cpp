#include "worlds/Level.h"

#include "actors/Actor.h"
#include "collision/CollisionWorld.h"
#include "base/Services.h"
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
  // What stands in the level, solid or not (a moving platform the child rides, a mushroom's cap,
  // a cage, a portal and its sign, the clock's pedestal, a flag), is cut away where it hides the
  // doll, as the still scenery is; the floor of the cut keeps whole what the doll stands on. A
  // figure with nothing solid (a friend, a foe, a coin) is only cleared away right before the
  // eye, where it would fill the picture.
  actor->node->seeThrough = !colliders.empty() || !actor->figure();
  actor->node->clearedNearEye = !actor->node->seeThrough;
  for (const auto& c : colliders) {
    if (c->owner.expired()) c->owner = actor;
    world->add(c);
  }
}

void Level::finish(bool mergeScenery) {
  auto scenery = mergeScenery ? eng::flattenedClone(*staticRoot) : staticRoot;
  // Drawn see-through where it stands between the eye and the doll.
  scenery->seeThrough = true;
  root->addChild(scenery);
}
