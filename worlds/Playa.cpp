/*
 * Builds a beach course into the Level it is given: a start island, stones and a raft across the
 * sea, climbing pillars, and a lighthouse with the goal on top. The lighthouse's tower, posts and
 * roof are drawn and made solid in separate calls, so their two descriptions have to agree. The
 * course runs toward negative z and is then written down a second time, by hand, as route stops.
 * Props and clouds share level.rng, so adding, removing or reordering a rock, starfish or cloud
 * changes the random details drawn after it.
 */
#include "worlds/Playa.h"

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/Bouncer.h"
#include "actors/Challenge.h"
#include "actors/Checkpoint.h"
#include "actors/Goal.h"
#include "actors/HeartPickup.h"
#include "actors/Hint.h"
#include "actors/Mover.h"
#include "actors/Spiky.h"
#include "actors/Walker.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "worlds/Level.h"
#include "worlds/NextPortal.h"
#include "worlds/Sea.h"

namespace Worlds {

namespace {

constexpr std::uint32_t wood = 0x9C6B3A;
constexpr std::uint32_t plank = 0xC68B59;
constexpr std::uint32_t lighthouseRed = 0xFF3D5A;
// Ground point on the tower's centre line. The tower, the goal on its top and the stops on its
// steps are all measured from it, so they move together; the last pillar at z -90.5 does not
// follow.
const glm::vec3 lighthouseAxis{4.0f, 0.0f, -100.0f};
constexpr float towerRadius = 3.0f;
// How far from the lighthouse's axis its steps reach, and where on them the route stops.
constexpr float stepReach = 6.9f;
// A stop here has radius 1.1, so it covers 4.4 to 6.6 m from the axis and stays on a step that
// runs from 3.0 to 6.9.
constexpr float stepStop = 5.5f;

const Cue jumpCue{"⬆️", Cue::Button::jump, false};

// Both ends should lie on the same island, as nothing here checks them. The empty list hands over
// no collider with the walker, unlike the raft and the bouncer further down.
void crab(Level& level, glm::vec3 a, glm::vec3 b, float speed) {
  level.add(std::make_shared<Walker>(a, b, Walker::Style::crab, speed), {});
}

void spiky(Level& level, glm::vec3 a, glm::vec3 b) {
  level.add(std::make_shared<Spiky>(a, b, 0x6A4C93, 0xFFB3C6, 2.2f), {});
}

void palm(Level& level, glm::vec3 p, float s) { level.palm(p, s, 0.25f); }
// With no colour given the rock takes the theme's, and the last argument makes it solid.
void rock(Level& level, glm::vec3 p, float s) { level.rock(p, s, std::nullopt, true); }

void coin(Level& level, glm::vec3 p) { level.coinLine(p, p, 1); }

// A pillar of the beach's rock with a grass cap.
void pillar(Level& level, glm::vec3 top, float r, float h) {
  level.pillar(top, r, h, level.theme.rock, level.theme.grass);
}

// Replaces the geometry's whole material list, so each call needs a geometry of its own. The node
// comes back without a position or a parent; the caller sets both.
std::shared_ptr<eng::Node> clay(std::shared_ptr<eng::Geometry> g, std::uint32_t color, float rough, float bump) {
  g->materials = {Clay::mat(color, rough, bump, 0.0f)};
  return eng::Node::make(std::move(g));
}

// Registers a collider that draws nothing. The point is the shape's centre, not its foot, and a
// cylinder takes half its height where eng::makeCylinder takes all of it: the tower's 7.0 below
// stands for 14 m.
void solid(Level& level, Collider::Shape shape, glm::vec3 at) {
  level.world->add(std::make_shared<Collider>(shape, glm::translate(glm::mat4(1.0f), at)));
}

// The striped tower, its white top, its spiral steps, the lantern posts and the roof.
void lighthouse(Level& level) {
  const glm::vec3 c = lighthouseAxis;
  // Seven bands of 2 m, centred at 1, 3 and so on up to 13, fill the heights 0 to 14, the same
  // span as the single tower collider below.
  for (int i = 0; i < 7; ++i) {
    auto stripe = clay(eng::makeCylinder(towerRadius, 2.0f, 48), i % 2 == 0 ? 0xFFFFFFu : lighthouseRed, 0.6f, 1.2f);
    stripe->setPosition({c.x, 1.0f + 2.0f * static_cast<float>(i), c.z});
    level.staticRoot->addChild(stripe);
  }
  eng::Path2D outline = eng::Path2D::oval({{-3.25, -3.25}, {6.5, 6.5}});
  outline.flatness = 0.01;
  auto top = clay(eng::makeShape(outline, 0.4f, 0.15f, &Geo::roundProfile()), 0xFFFFFF, 0.62f, 1.0f);
  top->setPosition({c.x, 13.8f, c.z});
  // The outline lies in the x-y plane; a quarter turn about x lays it flat as a floor.
  top->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});
  level.staticRoot->addChild(top);
  solid(level, Collider::Shape::cylinder(towerRadius, 7.0f), {c.x, 7.0f, c.z});

  // The steps reach out from the tower far enough that the child stands on them with room for
  // the camera between it and the tower.
  for (int i = 0; i < 9; ++i) {
    // Each step turns 0.72 rad, about 41 degrees, and rises 0.85 m. The ninth has its top at 13.4,
    // which leaves 0.6 m to the tower's top at 14. buildPlaya repeats both formulas for the route,
    // so change them together.
    const float a = 0.72f * static_cast<float>(i);
    const float stepTop = 6.6f + 0.85f * static_cast<float>(i);
    // A block is placed by its centre: 4.95 m from the axis, with a length of 3.9 m, it reaches
    // exactly from the wall at 3.0 to 6.9.
    const float mid = 0.5f * (towerRadius + stepReach);
    // Taking off half the thickness of 0.5 makes stepTop the surface that is walked on.
    const glm::vec3 at{c.x + mid * std::sin(a), stepTop - 0.25f, c.z + mid * std::cos(a)};
    level.block(at, {2.6f, 0.5f, stepReach - towerRadius}, wood, plank, {0.0f, a, 0.0f});
    if (i % 2 == 1) coin(level, at + glm::vec3(0.0f, 1.0f, 0.0f));
  }

  for (int k = 0; k < 4; ++k) {
    const float b = static_cast<float>(k) * math::shortPi * 0.5f + 0.7853981f;
    // Centred at 16.3 and 4.6 m high, a post runs from the tower's top at 14.0 to 18.6, which
    // sinks it 0.1 m into the roof.
    const glm::vec3 at{c.x + 2.7f * std::cos(b), 16.3f, c.z + 2.7f * std::sin(b)};
    auto post = clay(eng::makeCylinder(0.14f, 4.6f, 10), 0xFFFFFF, 0.62f, 1.0f);
    post->setPosition(at);
    level.staticRoot->addChild(post);
    // A little wider than the post, so the player does not slip between post and roof.
    solid(level, Collider::Shape::cylinder(0.18f, 2.3f), at);
  }
  constexpr float roofBase = 18.5f, roofHigh = 2.2f, roofWide = 3.3f, roofTip = 0.2f;
  auto roof = clay(eng::makeCone(roofTip, roofWide, roofHigh, 40), lighthouseRed, 0.6f, 1.0f);
  roof->setPosition({c.x, roofBase + 0.5f * roofHigh, c.z});
  level.staticRoot->addChild(roof);
  // The cone as a stack of discs, each as wide as the cone halfway up it: what it leaves out at
  // the edges is thinner than the room the camera keeps.
  constexpr int layers = 4;
  for (int k = 0; k < layers; ++k) {
    // For the lowest disc f is 0.125, giving a radius of 3.3 - 3.1 * 0.125 = 2.91 and a centre at
    // 18.775. With a half height of 0.275 it spans 18.5 to 19.05, where the next disc begins.
    const float f = (static_cast<float>(k) + 0.5f) / static_cast<float>(layers);
    solid(level,
          Collider::Shape::cylinder(roofWide + (roofTip - roofWide) * f, 0.5f * roofHigh / static_cast<float>(layers)),
          {c.x, roofBase + roofHigh * f, c.z});
  }
}

}  // namespace

// The theme must be filled in before this call, since its colours are read here and in pillar().
void buildPlaya(Level& level) {
  const Theme& t = level.theme;
  addSea(level, 0.0f, 0x1FB5C9, 0.25f, 2.5f, 0.0f);
  level.killY = -0.5f;
  // This is 2 m from the first hint, whose radius is 5, so the player starts inside it.
  level.spawn = {0.0f, 0.6f, 5.0f};

  level.island({0.0f, 0.6f, 0.0f}, 8.0f, {}, {}, 2.5f);
  palm(level, {-5.2f, 0.6f, -1.0f}, 1.0f);
  palm(level, {5.6f, 0.6f, 2.4f}, 0.9f);
  level.umbrella({3.0f, 0.6f, 4.6f}, 0xFF5D73);
  for (glm::vec3 p : {glm::vec3(-2.0f, 0.6f, 6.0f), glm::vec3(6.0f, 0.6f, -2.5f), glm::vec3(-6.0f, 0.6f, 3.0f),
                      glm::vec3(1.5f, 0.6f, -6.0f)})
    level.starfish(p, 0xFF8C42);
  rock(level, {-6.2f, 0.6f, -4.2f}, 1.1f);
  plaza(level, {-4.6f, 0.6f, 3.2f}, 0.9f);
  level.add(std::make_shared<Hint>(glm::vec3(0.0f, 0.6f, 3.0f), 5.0f, "¡El agua no se toca! Saltá de piedra en piedra",
                                   "agua.no", jumpCue),
            {});
  // Blue coins over the stepping stones, then on the second island; the reward waits at home.
  level.add(Challenge::make(glm::vec3(-4.5f, 0.6f, -4.5f),
                            std::vector<glm::vec3>{{0.0f, 1.4f, -11.0f},
                                                   {2.5f, 1.4f, -15.0f},
                                                   {-0.5f, 1.6f, -19.0f},
                                                   {2.0f, 1.8f, -23.0f},
                                                   {2.0f, 1.3f, -29.0f},
                                                   {-1.0f, 1.3f, -33.0f},
                                                   {5.0f, 1.3f, -32.0f}},
                            16.0f, level.friendID(3), glm::vec3(-4.5f, 0.6f, -2.2f)),
            {});

  // Stepping stones standing in the sea.
  for (glm::vec3 top : {glm::vec3(0.0f, 0.6f, -11.0f), glm::vec3(2.5f, 0.6f, -15.0f), glm::vec3(-0.5f, 0.8f, -19.0f),
                        glm::vec3(2.0f, 1.0f, -23.0f)})
    pillar(level, top, 1.4f, 4.0f);
  // These two lead off the island's edge at z -8 and onto the first stone, whose near edge is at
  // -9.6.
  coin(level, {0.0f, 1.3f, -8.5f});
  coin(level, {0.0f, 1.3f, -10.0f});

  // Second island: crabs; an arc of coins leads off to a side island with a friend.
  level.island({2.0f, 0.6f, -31.0f}, 5.0f, {}, {}, 2.5f);
  level.add(std::make_shared<Checkpoint>(glm::vec3(0.0f, 0.6f, -28.0f), t.accent), {});
  // Both ends are 3.8 m from the island's centre, inside its radius of 5. The next crab's path
  // crosses this one at x 4.2.
  crab(level, {-1.5f, 0.6f, -32.5f}, {5.5f, 0.6f, -32.5f}, 2.0f);
  crab(level, {4.2f, 0.6f, -29.0f}, {4.2f, 0.6f, -34.6f}, 1.6f);
  level.crate({-1.6f, 0.6f, -34.0f});
  palm(level, {5.6f, 0.6f, -34.8f}, 0.85f);
  level.add(std::make_shared<Hint>(glm::vec3(2.0f, 0.6f, -28.5f), 3.0f,
                                   "Los cangrejos caminan de costado. ¡Aplastalos!", "cangrejos", jumpCue),
            {});
  level.island({13.0f, 0.6f, -33.0f}, 2.2f, {}, {}, 2.0f);
  // Friend numbers must not repeat within a world: 2 is used here, 0 and 1 farther on, and 3 is
  // the challenge's reward.
  level.friendAt({13.2f, 0.6f, -33.4f}, 2);
  palm(level, {14.3f, 0.6f, -32.0f}, 0.7f);
  level.coinArc({7.5f, 1.3f, -32.5f}, {10.5f, 1.3f, -33.0f}, 1.5f, 3);

  // The raft across the long stretch of sea.
  auto raft = std::make_shared<Mover>(glm::vec3(2.0f, 0.35f, -38.5f), glm::vec3(2.0f, 0.35f, -50.5f),
                                      glm::vec3(3.0f, 0.5f, 3.0f), 6.0f, wood, plank, 0.0f);
  // The raft's collider is handed over with it. Centred at 0.35 and 0.5 thick, its deck is at 0.6,
  // level with the islands; at the far end its edge reaches z -52, just where the next island
  // begins.
  level.add(raft, {raft->collider});
  level.coinLine({2.0f, 1.6f, -40.0f}, {2.0f, 1.6f, -49.0f}, 4);

  level.island({2.0f, 0.6f, -57.0f}, 5.0f, {}, {}, 2.5f);
  rock(level, {-0.4f, 0.6f, -58.2f}, 1.2f);
  level.friendAt({-1.4f, 0.6f, -59.6f}, 0);
  spiky(level, {4.2f, 0.6f, -54.5f}, {4.2f, 0.6f, -60.0f});
  level.umbrella({5.2f, 0.6f, -58.8f}, 0x2EC4B6);
  level.starfish({1.0f, 0.6f, -54.0f}, 0xFF5D8F);

  // From 0.6 the tops climb 1.6, 1.4 and 1.4 m, leaving 1.2 m up to the island at 6.2. The route
  // below repeats these three points.
  for (glm::vec3 top : {glm::vec3(6.0f, 2.2f, -63.0f), glm::vec3(9.5f, 3.6f, -66.5f), glm::vec3(7.0f, 5.0f, -70.5f)}) {
    pillar(level, top, 1.5f, 9.0f);
    coin(level, top + glm::vec3(0.0f, 0.8f, 0.0f));
  }

  // Fourth island: the bouncer up to a high friend.
  level.island({4.0f, 6.2f, -78.0f}, 5.0f, {}, {}, 5.0f);
  level.add(std::make_shared<Checkpoint>(glm::vec3(5.5f, 6.2f, -74.5f), t.accent), {});
  spiky(level, {1.0f, 6.2f, -77.5f}, {7.5f, 6.2f, -80.0f});
  level.add(std::make_shared<HeartPickup>(glm::vec3(7.5f, 7.1f, -76.5f)), {});
  palm(level, {7.8f, 6.2f, -81.0f}, 1.0f);
  auto bouncer = Bouncer::make({0.5f, 6.2f, -80.5f}, 0xFF5D73, 0xFFFFFF);
  level.add(bouncer, {bouncer->collider});
  level.island({-5.0f, 12.2f, -84.5f}, 2.5f, {}, {}, 2.0f);
  level.friendAt({-5.3f, 12.2f, -85.0f}, 1);
  level.coinRing({-5.0f, 12.9f, -84.5f}, 1.6f, 6);

  pillar(level, {4.0f, 6.2f, -86.5f}, 1.3f, 10.0f);
  pillar(level, {4.0f, 6.4f, -90.5f}, 1.3f, 10.0f);
  lighthouse(level);
  // The tower collider ends at 14.0, so the goal stands on it.
  const glm::vec3 star = lighthouseAxis + glm::vec3(0.0f, 14.0f, 0.0f);
  level.add(std::make_shared<Goal>(star), {});
  level.marks[Mark::meta] = star;

  // Assigning drops any stops the level already had. The stops run from start to goal, each at the
  // height of the surface stood on, and their radii repeat those of the islands and pillars above;
  // the raft's is half its side.
  level.route = {
      {{0.0f, 0.6f, 0.0f}, StopKind::inicio, 8.0f},    {{0.0f, 0.6f, -11.0f}, StopKind::salto, 1.4f},
      {{2.5f, 0.6f, -15.0f}, StopKind::salto, 1.4f},   {{-0.5f, 0.8f, -19.0f}, StopKind::salto, 1.4f},
      {{2.0f, 1.0f, -23.0f}, StopKind::salto, 1.4f},   {{2.0f, 0.6f, -31.0f}, StopKind::salto, 5.0f},
      {{2.0f, 0.6f, -38.5f}, StopKind::movil, 1.5f},   {{2.0f, 0.6f, -57.0f}, StopKind::salto, 5.0f},
      {{6.0f, 2.2f, -63.0f}, StopKind::escalon, 1.5f}, {{9.5f, 3.6f, -66.5f}, StopKind::escalon, 1.5f},
      {{7.0f, 5.0f, -70.5f}, StopKind::escalon, 1.5f}, {{4.0f, 6.2f, -78.0f}, StopKind::salto, 5.0f},
      {{4.0f, 6.2f, -86.5f}, StopKind::salto, 1.3f},   {{4.0f, 6.4f, -90.5f}, StopKind::salto, 1.3f},
  };
  // For i = 1 this gives x 7.63, y 7.45, z -95.87: the second step's top, slightly outward of its
  // middle.
  for (int i = 0; i < 9; ++i) {
    const float a = 0.72f * static_cast<float>(i);
    level.route.push_back({{lighthouseAxis.x + stepStop * std::sin(a), 6.6f + 0.85f * static_cast<float>(i),
                            lighthouseAxis.z + stepStop * std::cos(a)},
                           StopKind::escalon,
                           1.1f});
  }
  level.route.push_back({star, StopKind::meta, 2.8f});

  // Clouds high over the beach, alternating sides, one every 16 m.
  for (int i = 0; i < 8; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    // Named variables fix the order of the draws. Written inside the call, the arguments could be
    // evaluated in another order and give different clouds.
    const float x = side * level.rng.r(20.0f, 40.0f);
    const float y = level.rng.r(14.0f, 26.0f);
    const float scale = level.rng.r(1.6f, 2.6f);
    level.cloud({x, y, -16.0f * static_cast<float>(i)}, scale, 0.5f, 50.0f);
  }
  level.farIsland({-40.0f, 1.0f, -30.0f}, 7.0f, 2, true);
  level.farIsland({45.0f, 1.0f, -70.0f}, 9.0f, 3, true);
  level.farIsland({-30.0f, 1.0f, -130.0f}, 8.0f, 2, true);
}

}  // namespace Worlds
