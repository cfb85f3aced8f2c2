/*
 * Assembles the pedestal, star and ring, animates them from one clock and tests whether the player
 * has reached the star. The test uses the fixed starPos, so the bobbing does not move the reach.
 */
#include "actors/Goal.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "actors/ActorServices.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "player/Player.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"

namespace {

// The outline comes in by value, so setting its flatness leaves the caller's path alone.
std::shared_ptr<eng::Node> extruded(eng::Path2D outline, float depth, float chamfer, std::uint32_t color, float rough,
                                    float bump, float glow) {
  outline.flatness = 0.01;
  auto g = eng::makeShape(outline, depth, chamfer, &Geo::roundProfile());
  g->materials = {Clay::mat(color, rough, bump, glow)};
  return eng::Node::make(g);
}

}  // namespace

Goal::Goal(glm::vec3 pos) : starPos(pos + glm::vec3(0.0f, 1.5f, 0.0f)) {
  // The box from -1.4 with size 2.8 makes a circle of radius 1.4 about the origin. It is turned a
  // quarter about x so that the extrusion's depth points up.
  auto pedestal = extruded(eng::Path2D::oval({{-1.4, -1.4}, {2.8, 2.8}}), 0.35f, 0.12f, 0xFFF1C1, 0.5f, 1.0f, 0.0f);
  pedestal->setPosition({0.0f, 0.12f, 0.0f});
  pedestal->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});
  node->addChild(pedestal);

  star->setPosition({0.0f, 1.5f, 0.0f});
  star->addChild(extruded(Geo::starPath(5, 1.05, 0.48), 0.4f, 0.14f, 0xFFC12E, 0.3f, 0.4f, 0.6f));
  node->addChild(star);

  ring->setPosition({0.0f, 1.5f, 0.0f});
  auto torus = eng::makeTorus(1.45f, 0.07f, 48, 16);
  torus->materials = {Clay::mat(0xFFF6D8, 0.3f, 0.2f, 0.8f)};
  auto torusNode = eng::Node::make(torus);
  // The quarter turn sits on a child node because update overwrites the ring's own angles.
  torusNode->setEulerAngles({math::pi / 2.0f, 0.0f, 0.0f});
  ring->addChild(torusNode);
  node->addChild(ring);

  node->setPosition(pos);
}

void Goal::update(float dt, ActorServices& game) {
  t += dt;
  // Angles and height are worked out from t rather than added up, so they do not drift.
  star->setEulerY(1.6f * t);
  const glm::vec3 s = star->position();
  star->setPosition({s.x, 1.5f + 0.12f * std::sin(2.0f * t), s.z});
  ring->setEulerAngles({0.3f * std::sin(t), 0.7f * t, 0.0f});
  // Latch only a completion the game took: one refused outside play keeps the star reachable.
  if (!reached && glm::distance(game.hero().pos + glm::vec3(0.0f, 0.42f, 0.0f), starPos) < 1.8f)
    reached = game.completeWorld(starPos);
}
