/*
 * Builds the home island, where the save decides what the player finds: which world each portal
 * leads to, which stars are gold and which rescued friends stroll about. buildHub lays the ground
 * and sea first, samples a few ground heights and hands them to the helpers, which all add to the
 * same Level. The scatter helpers and the sky share the level's random source, so their order is
 * part of the layout. Three courses each hold one friend, and the guide's paths repeat their
 * coordinates. hubTrees and plazaStars take the ground as a function, so they can work on other
 * terrain than this island's.
 */
#include "worlds/Hub.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "actors/Bouncer.h"
#include "actors/Buddy.h"
#include "actors/Challenge.h"
#include "actors/Disc.h"
#include "actors/Hint.h"
#include "actors/Portal.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Action.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Primitives.h"
#include "worlds/Level.h"
#include "worlds/SceneryPiece.h"
#include "worlds/Sea.h"
#include "worlds/TerrainHub.h"
#include "worlds/Worlds.h"

namespace Worlds {

namespace {

using HubTerrain::height;

// head names a whole branch: portals looks the branch up from it and then chooses which of its
// worlds the portal opens.
struct PortalSpot {
  WorldID head;
  glm::vec2 at;  // (x, z)
};

// Also the order of the portal pads in the hub's ground.
constexpr std::array<PortalSpot, 3> portalSpots{{
    {WorldID::pradera, {-13.0f, -20.0f}},
    {WorldID::playa, {0.0f, -25.0f}},
    {WorldID::nieve, {13.0f, -20.0f}},
}};

constexpr glm::vec2 pond{-21.0f, 15.0f};
// hillCourse and guideMarks write the same 24 and 12 as literals, so moving the hilltop means
// changing them as well.
constexpr glm::vec2 hilltop{24.0f, 12.0f};
// hubTrees draws its index with a literal 4, which has to match this length.
constexpr std::array<std::uint32_t, 4> leafColors{0x3FA34D, 0x4CB050, 0x2E8B3E, 0x5DBB4F};
constexpr std::array<std::uint32_t, 4> ballColors{0xFF7A2F, 0xFFC12E, 0x4CC9F0, 0xF72585};
constexpr std::size_t mostBuddies = 24;
// A goal rather than a promise: hubTrees stops earlier when its tries run out.
constexpr int treeCount = 24;
constexpr float twoPi = 2.0f * math::pi;

glm::vec3 onGround(float x, float z, float above = 0.0f) { return {x, height(x, z) + above, z}; }

float distance(glm::vec2 a, glm::vec2 b) { return glm::length(a - b); }

// A scatter try drawn x first, then z, from the square of that half size.
glm::vec2 drawPoint(RNG& rng, float half) {
  const float x = rng.r(-half, half);
  const float z = rng.r(-half, half);
  return {x, z};
}

// The inner bound clears the plaza, whose star pads reach 7.6 + 0.72 = 8.32 from the centre. The
// outer one cuts off the corners of the square the tries are drawn from.
bool inWideRing(glm::vec2 p) {
  const float d = glm::length(p);
  return d >= 9.0f && d <= 41.0f;
}

// Keeps scenery off the portals, the pond, the view of the title and the hilltop.
bool excluded(glm::vec2 p) {
  // The radius also covers the arrival point, which portals puts 4.5 in front of each portal.
  for (const PortalSpot& s : portalSpots)
    if (distance(p, s.at) < 7.5f) return true;
  if (distance(p, pond) < 6.0f) return true;
  // p.y holds the world's z here. The title stands at z -36, so a strip 18 wide is kept open
  // before and behind it.
  if (p.y < -28.0f && std::abs(p.x) < 9.0f) return true;
  return distance(p, hilltop) < 4.0f;
}

// Adds only the collider, no visible piece. The shape takes half the height, so 0.3 makes a
// cylinder 0.6 tall round centre.
void solidCylinder(Level& level, float r, float halfHeight, glm::vec3 centre) {
  level.world->add(
      std::make_shared<Collider>(Collider::Shape::cylinder(r, halfHeight), glm::translate(glm::mat4(1.0f), centre)));
}

// h0 is the ground height at the centre, and every piece is stacked from it. The two stone discs
// are turned a quarter round x to lie flat.
void fountain(Level& level, float h0) {
  eng::Node& under = *level.staticRoot;
  const auto stone = Clay::mat(0xE3DCCB, 0.75f, 1.2f, 0.0f);
  addPiece(under, roundDisc(3.0f, 0.8f, 0.3f), stone, {0.0f, h0 + 0.2f, 0.0f})
      ->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});
  // The water stands a hair above the basin's rim height: level with it, the two faces flicker.
  addPiece(under, eng::makeCylinder(2.55f, 0.1f, 40), Clay::mat(0x4DB8F0, 0.2f, 1.5f, 0.1f), {0.0f, h0 + 0.57f, 0.0f});
  addPiece(under, eng::makeCylinder(0.45f, 2.2f, 40), stone, {0.0f, h0 + 1.5f, 0.0f});
  addPiece(under, roundDisc(1.3f, 0.4f, 0.15f), stone, {0.0f, h0 + 2.6f, 0.0f})
      ->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});
  addPiece(under, eng::makeSphere(0.5f, 20), Clay::mat(0x4DB8F0, 0.2f, 1.5f, 0.2f), {0.0f, h0 + 3.0f, 0.0f})
      ->setScale({1.0f, 0.6f, 1.0f});

  // The colliders follow the stone shapes, not the water: the basin's ends at h0 + 0.6, its rim,
  // and the upper bowl's spans h0 + 2.4 to h0 + 2.8. Resizing a visible piece means changing its
  // collider here too.
  solidCylinder(level, 3.0f, 0.3f, {0.0f, h0 + 0.3f, 0.0f});
  solidCylinder(level, 0.45f, 1.2f, {0.0f, h0 + 1.5f, 0.0f});
  solidCylinder(level, 1.3f, 0.2f, {0.0f, h0 + 2.6f, 0.0f});
  level.coinRing({0.0f, h0 + 3.6f, 0.0f}, 0.9f, 4);
}

void title(Level& level) {
  auto name = clayText("ISLA DOVIDUINA", 1.7, 0.5, 0xFFFFFF);
  name->setPosition(onGround(0.0f, -36.0f, 9.0f));
  level.root->addChild(name);
  for (std::size_t i = 0; i < ballColors.size(); ++i) {
    // Gives -9, -3, 3 and 9, which is centred for four colours only.
    const float x = -9.0f + 6.0f * static_cast<float>(i);
    addPiece(*level.staticRoot, eng::makeSphere(0.6f, 20), Clay::mat(ballColors[i], 0.62f, 1.0f, 0.0f),
             onGround(x, -37.0f, 7.2f));
  }
}

// Each portal leads to the first world of its branch not yet completed, and its lock, colour and
// arrival point stay tied to the branch's head.
void portals(Level& level) {
  const auto& completed = level.save.completed;
  for (const PortalSpot& spot : portalSpots) {
    const float x = spot.at.x, z = spot.at.y;
    const float y = height(x, z);
    const auto req = required.find(spot.head);
    // A head without an entry needs 0 friends, so the comparison below finds it open from the
    // start.
    const int need = req == required.end() ? 0 : req->second;
    const int b = place(spot.head).value_or(Place{}).branch;
    const auto& worlds = branches[static_cast<std::size_t>(b)];
    const auto isDone = [&](WorldID w) { return completed.contains(std::string(rawValue(w))); };
    const auto done = static_cast<int>(std::count_if(worlds.begin(), worlds.end(), isDone));
    // Looks for the first gap, not the world after the last one done: with the first and third
    // completed, the portal leads to the second while the progress text counts 2.
    const auto open = std::find_if_not(worlds.begin(), worlds.end(), isDone);
    // Once the whole branch is done the portal leads back to its head.
    const WorldID target = open == worlds.end() ? spot.head : *open;
    // Points from the portal to the centre, so no portal may stand at the origin, where there is
    // no direction to normalise. For the one at (0, -25) this gives (0, 0, 1) and a yaw of 0.
    const glm::vec3 dir = glm::normalize(glm::vec3(-x, 0.0f, -z));
    const float yaw = std::atan2(dir.x, dir.z);
    // The 10 is written out, whereas the check for a finished branch below uses the branch's real
    // size.
    const std::string progress = branchNames[static_cast<std::size_t>(b)] + " · ★ " + std::to_string(done) + "/10";
    level.add(std::make_shared<Portal>(glm::vec3(x, y, z), target, theme(target).name, color(spot.head), need,
                                       static_cast<int>(level.save.rescued.size()) >= need,
                                       done == static_cast<int>(worlds.size()), yaw, 1.0f, std::nullopt, std::nullopt,
                                       progress),
              {});
    // Puts the returning player 4.5 nearer the centre, at the portal's own ground height: the
    // portal at (0, -25) gives (0, y, -20.5). The key is the head, whichever world of the branch
    // the portal opens.
    level.arrivals[spot.head] = {x + 4.5f * dir.x, y, z + 4.5f * dir.z};
    level.marks[portalMark(static_cast<std::size_t>(b))] = {x, y, z};
  }
}

// Ninety tries, not ninety flowers: those on the plaza's middle, beyond 38 or on ground at 0.1 or
// lower are dropped. Unlike bushes and mushrooms, flowers may grow near portals and on the
// hilltop.
void flowers(Level& level) {
  for (int k = 0; k < 90; ++k) {
    const glm::vec2 q = drawPoint(level.rng, 38.0f);
    const float d = glm::length(q);
    if (!(d > 4.0f && d < 38.0f)) continue;
    const float h = height(q.x, q.y);
    if (!(h > 0.1f)) continue;
    level.flower({q.x, h, q.y});
  }
}

void bushes(Level& level) {
  for (int k = 0; k < 12; ++k) {
    const glm::vec2 q = drawPoint(level.rng, 36.0f);
    // A refused try skips the size draw, so changing inWideRing or excluded shifts the random
    // sequence for everything scattered afterwards.
    if (!inWideRing(q) || excluded(q)) continue;
    const float s = level.rng.r(0.8f, 1.3f);
    level.bush(onGround(q.x, q.y), s, 0x4CAF50);
  }
}

void mushrooms(Level& level) {
  for (int k = 0; k < 10; ++k) {
    const glm::vec2 q = drawPoint(level.rng, 34.0f);
    if (!inWideRing(q) || excluded(q)) continue;
    const float s = level.rng.r(0.8f, 1.6f);
    level.mushroom(onGround(q.x, q.y), s);
  }
}

// A ring of boulders along the shore.
void rocks(Level& level) {
  for (int k = 0; k < 16; ++k) {
    const float jitter = level.rng.r(-0.1f, 0.1f);
    // The boulders sit about 0.39 radians apart and move by 0.1 at most, so neighbours cannot
    // change places.
    const float a = twoPi * static_cast<float>(k) / 16.0f + jitter;
    const float q = level.rng.r(41.0f, 45.0f);
    const float x = q * std::cos(a), z = q * std::sin(a);
    const float h = height(x, z);
    // The sea lies at -0.6, so a boulder may stand in water up to 0.2 deep, but not farther out.
    if (!(h > -0.8f)) continue;
    const float s = level.rng.r(0.7f, 1.5f);
    level.rock({x, h, z}, s, std::nullopt, true);
  }
}

// The line starts at (8, 6) and t ends at 5/6, so the last coin is near (21.3, 11), short of the
// hilltop where hillCourse sets its ring.
void coinsToTheHill(Level& level) {
  for (int k = 0; k < 6; ++k) {
    const float t = static_cast<float>(k) / 6.0f;
    level.coin(onGround(8.0f + 16.0f * t, 6.0f + 6.0f * t, 0.8f));
  }
}

// The blocks are 0.8 high, so their tops lie 0.4 over the given centres: 1.3, 2.6 and 3.9 above
// the hill. The island at 4.6 then needs a last rise of only 0.7. guideMarks lists these tops and
// must follow any change.
void hillCourse(Level& level, float hH) {
  level.coinRing({24.0f, hH + 0.8f, 12.0f}, 2.2f, 8);
  for (glm::vec3 step :
       {glm::vec3(29.5f, hH + 0.9f, 17.0f), glm::vec3(33.0f, hH + 2.2f, 21.5f), glm::vec3(31.0f, hH + 3.5f, 26.0f)})
    level.block(step, {2.4f, 0.8f, 2.4f}, std::nullopt, level.theme.grass, glm::vec3(0.0f), SurfaceKind::normal);
  level.island({26.5f, hH + 4.6f, 29.5f}, 2.4f, std::nullopt, std::nullopt, 2.0f, SurfaceKind::normal);
  level.friendAt({26.2f, hH + 4.6f, 30.0f}, 0);
  level.coinRing({26.5f, hH + 5.3f, 29.5f}, 1.5f, 5);
  for (glm::vec3 above :
       {glm::vec3(29.5f, hH + 2.0f, 17.0f), glm::vec3(33.0f, hH + 3.3f, 21.5f), glm::vec3(31.0f, hH + 4.6f, 26.0f)})
    level.coin(above);
}

// hB is the ground height under the bouncer at (-22, 4), and the island hangs 6.6 above it. The
// hint is centred on the bouncer itself.
void bouncerCourse(Level& level, float hB) {
  auto bouncer = Bouncer::make({-22.0f, hB, 4.0f}, 0xFF3D5A, 0xFFFFFF);
  level.add(bouncer, {bouncer->collider});
  level.island({-27.5f, hB + 6.6f, -1.5f}, 2.6f, std::nullopt, std::nullopt, 2.0f, SurfaceKind::normal);
  level.friendAt({-28.0f, hB + 6.6f, -2.0f}, 1);
  level.coinRing({-27.5f, hB + 7.3f, -1.5f}, 1.6f, 5);
  level.add(std::make_shared<Hint>(glm::vec3(-22.0f, hB, 4.0f), 3.0f,
                                   "¡Hongo saltarín! Pisalo y mantené {jump} para planear", "hongo", std::nullopt),
            {});
}

// Ten blue coins in a loop round the plaza.
void challenge(Level& level) {
  static constexpr std::array<glm::vec2, 10> spots{{{-4.0f, 15.0f},
                                                    {3.0f, 16.0f},
                                                    {9.0f, 12.0f},
                                                    {12.0f, 5.0f},
                                                    {10.0f, -4.0f},
                                                    {4.0f, -9.0f},
                                                    {-4.0f, -9.0f},
                                                    {-11.0f, -3.0f},
                                                    {-13.0f, 5.0f},
                                                    {-6.0f, 7.0f}}};
  std::vector<glm::vec3> coins;
  for (glm::vec2 s : spots) coins.push_back(onGround(s.x, s.y, 0.8f));
  // The friends' indices match the guide's paths: 0 on the hill, 1 above the bouncer and 2 here,
  // as in hub-0 to hub-2.
  const std::string reward = level.friendID(2);
  level.add(Challenge::make(onGround(-9.0f, 11.0f), std::move(coins), 22.0f, reward, onGround(-9.0f, 13.5f)), {});
}

void guideMarks(Level& level, float hH, float hB) {
  level.marks[Mark::tutoCaminar] = onGround(-4.5f, 4.5f);
  level.marks[Mark::tutoMonedas] = onGround(0.0f, 4.6f);
  // Each stop is a point to stand on, how it is reached and the radius of the ground there. The
  // blocks are 2.4 wide, hence 1.2.
  level.paths["hub-0"] = {{{24.0f, hH, 12.0f}, StopKind::salto, 3.0f},
                          {{29.5f, hH + 1.3f, 17.0f}, StopKind::salto, 1.2f},
                          {{33.0f, hH + 2.6f, 21.5f}, StopKind::salto, 1.2f},
                          {{31.0f, hH + 3.9f, 26.0f}, StopKind::salto, 1.2f},
                          {{26.5f, hH + 4.6f, 29.5f}, StopKind::salto, 2.4f}};
  level.paths["hub-1"] = {{{-22.0f, hB, 4.0f}, StopKind::salto, 1.2f},
                          {{-27.5f, hB + 6.6f, -1.5f}, StopKind::hongo, 2.6f}};
  level.paths["hub-2"] = {{onGround(-9.0f, 11.0f), StopKind::desafio, 1.5f}};
}

// The last rescued friends in text order stroll round the middle of the island.
void buddies(Level& level) {
  const std::vector<std::string> ids(level.save.rescued.begin(), level.save.rescued.end());
  // With 30 rescued friends the first six are skipped. The size check comes first because the
  // subtraction is unsigned and would wrap round with fewer than 24.
  const std::size_t first = ids.size() > mostBuddies ? ids.size() - mostBuddies : 0;
  for (std::size_t i = first; i < ids.size(); ++i)
    level.add(std::make_shared<Buddy>(ids[i], onGround(0.0f, 2.0f), 13.0f), {});
}

// The clouds circle a point 10 behind the centre at heights 22, 27 and 32 in turn. buildHub calls
// this after the scenery, so its size draws follow all the scatter draws.
void sky(Level& level) {
  for (int k = 0; k < 7; ++k) {
    const float a = 0.9f * static_cast<float>(k);
    const float scale = level.rng.r(1.5f, 2.6f);
    level.cloud({45.0f * std::cos(a), 22.0f + 5.0f * static_cast<float>(k % 3), 45.0f * std::sin(a) - 10.0f}, scale,
                0.5f, 70.0f);
  }
  level.farIsland({-90.0f, 6.0f, -60.0f}, 9.0f, 3, false);
  level.farIsland({85.0f, 10.0f, -80.0f}, 7.0f, 2, false);
  level.farIsland({20.0f, 14.0f, -120.0f}, 11.0f, 4, false);
}

}  // namespace

// Plants up to treeCount trees on the given ground and returns how many stood. Both loop bounds
// are needed: one ends the work when enough are planted, the other when the terrain refuses too
// many tries.
int hubTrees(Level& level, const Ground& ground) {
  int planted = 0;
  for (int attempt = 0; attempt < treeAttempts && planted < treeCount; ++attempt) {
    const glm::vec2 q = drawPoint(level.rng, 40.0f);
    if (!inWideRing(q) || excluded(q)) continue;
    const float h = ground(q.x, q.y);
    if (!(h > 0.2f)) continue;
    // Only an accepted try draws a size and then a leaf colour, so the ground's shape affects the
    // whole sequence that follows.
    const float s = level.rng.r(0.85f, 1.25f);
    const std::uint32_t leaves = leafColors[static_cast<std::size_t>(level.rng.i(4))];
    level.tree({q.x, h, q.y}, s, leaves, true);
    ++planted;
  }
  if (planted < treeCount)
    std::printf("isla: tras %d intentos quedan %d árboles de %d\n", treeAttempts, planted, treeCount);
  return planted;
}

// Lays one arc of pads per branch round at, one pad for each world, with a raised gold star for a
// completed world and a flat grey one otherwise.
void plazaStars(Level& level, glm::vec3 at, const Ground& ground) {
  const auto slot = Clay::mat(0x8C93A3, 0.8f, 0.6f, 0.0f);
  const auto gold = Clay::mat(0xFFC12E, 0.3f, 0.3f, 0.7f);
  eng::Path2D goldPath = Geo::starPath(5, 0.6, 0.27);
  // The flatness is set before makeShape turns the path into geometry. The two finished shapes are
  // then shared by all the stars.
  goldPath.flatness = 0.01;
  auto goldStar = eng::makeShape(goldPath, 0.18f, 0.06f, &Geo::roundProfile());
  goldStar->materials = {gold};
  eng::Path2D slotPath = Geo::starPath(5, 0.5, 0.22);
  slotPath.flatness = 0.01;
  auto slotStar = eng::makeShape(slotPath, 0.06f, 0.02f, &Geo::roundProfile());
  slotStar->materials = {slot};
  // The two moves cancel out, so a star returns to its height every 2.4 seconds and does not
  // drift.
  const auto bob = eng::Action::repeatForever(eng::Action::sequence(
      {eng::Action::moveBy({0.0f, 0.12f, 0.0f}, 1.2f), eng::Action::moveBy({0.0f, -0.12f, 0.0f}, 1.2f)}));

  for (std::size_t b = 0; b < branches.size(); ++b) {
    const WorldID head = branches[b][0];
    const auto pad = Clay::mat(color(head), 0.7f, 1.0f, 0.0f);
    // The arcs are centred 120 degrees apart, at -210, -90 and 30 degrees for b 0, 1 and 2. At -90
    // the arc faces negative z, the side the portals are on.
    const float theta = (static_cast<float>(b) - 1.0f) * twoPi / 3.0f - math::pi / 2.0f;
    for (std::size_t i = 0; i < branches[b].size(); ++i) {
      // Subtracting 4.5 centres ten pads on the arc. A step of 0.19 at radius 7.6 is about 1.44,
      // the width of a pad, so neighbours just touch; a larger pad or smaller step makes them
      // overlap.
      const float a = theta + (static_cast<float>(i) - 4.5f) * 0.19f;
      const float x = at.x + 7.6f * std::cos(a);
      const float z = at.z + 7.6f * std::sin(a);
      const float y = ground(x, z);
      addPiece(*level.staticRoot, eng::makeCylinder(0.72f, 0.1f, 24), pad, {x, y + 0.03f, z});
      const bool done = level.save.completed.contains(std::string(rawValue(branches[b][i])));
      auto star = eng::Node::make(done ? goldStar : slotStar);
      star->setPosition({x, y + (done ? 0.2f : 0.1f), z});
      star->setEulerAngles({-math::pi / 2.0f, 0.0f, a});
      if (done) {
        // Only the stars that move go under root; the still ones join the pads under staticRoot.
        star->runAction(bob);
        level.root->addChild(star);
      } else {
        level.staticRoot->addChild(star);
      }
    }
  }
}

// The terrain and sea come first, then the plaza, the scattered scenery, the courses and finally
// the guide, the friends and the sky.
void buildHub(Level& level) {
  level.terrain(HubTerrain::make(), 1.0f, HubTerrain::paint);
  addSea(level, -0.6f, 0x46B3E6, 0.25f, 2.2f, 0.0f);
  // Falls count from 0.7 below the sea's surface at -0.6.
  level.killY = -1.3f;
  level.spawn = onGround(0.0f, 9.0f);
  level.spawnYaw = 0.0f;

  // The heights are sampled once here, so that the courses and the guide's marks for them are
  // built on the same numbers.
  const float h0 = height(0.0f, 0.0f);
  const float hH = height(hilltop.x, hilltop.y);
  const float hB = height(-22.0f, 4.0f);
  fountain(level, h0);
  plazaStars(level, {0.0f, h0, 0.0f}, height);
  title(level);
  portals(level);

  // These five calls draw from level.rng one after another. Swapping them, or changing how much
  // one draws, moves everything scattered later.
  hubTrees(level, height);
  flowers(level);
  bushes(level);
  mushrooms(level);
  rocks(level);

  // The ring's 4.6 puts the coins 1.6 outside the fountain's basin.
  level.coinRing({0.0f, h0 + 0.8f, 0.0f}, 4.6f, 12);
  coinsToTheHill(level);
  hillCourse(level, hH);
  bouncerCourse(level, hB);
  challenge(level);
  level.add(std::make_shared<Hint>(level.spawn, 5.0f,
                                   "Movete con {move} · Saltá con {jump} · Girá con {spin}\nMové la cámara con {cam}",
                                   std::nullopt, std::nullopt),
            {});
  guideMarks(level, hH, hB);
  buddies(level);
  sky(level);
}

}  // namespace Worlds
