/*
 * Lays a 1200-unit plane flat at height y and leaves an endless action running on it.
 */
#include "worlds/Sea.h"

#include "base/Clay.h"
#include "engine/scene/Action.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "worlds/Level.h"

void addSea(Level& level, float y, std::uint32_t color, float rough, float bump, float glow) {
  auto plane = eng::makePlane(1200.0f, 1200.0f, 1, 1);
  plane->materials = {Clay::mat(color, rough, bump, glow)};
  auto sea = eng::Node::make(std::move(plane));
  // The quarter turn about x tips the upright plane to face up.
  sea->setEulerAngles({-1.5707963f, 0.0f, 0.0f});
  sea->setPosition({0.0f, y, 0.0f});
  sea->castsShadow = false;
  const auto rise = eng::Action::moveBy({0.0f, 0.12f, 0.0f}, 2.4f)->withTiming(eng::Timing::easeInEaseOut);
  // Rise plus its reverse returns to y every 4.8 seconds, so nothing drifts.
  sea->runAction(eng::Action::repeatForever(eng::Action::sequence({rise, rise->reversed()})));
  level.root->addChild(sea);
}
