// The islands of a generated world where something happens: weapon, plain, branch, arena,
// challenge, secret and goal. Each lands by the landing rule, builds its island and content and
// ends with the decoration scatter.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/Bouncer.h"
#include "actors/Cage.h"
#include "actors/Challenge.h"
#include "actors/Checkpoint.h"
#include "actors/Friend.h"
#include "actors/Goal.h"
#include "actors/HeartPickup.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "actors/WeaponPickup.h"
#include "engine/scene/Geometry.h"
#include "worlds/Generator.h"
#include "worlds/Level.h"

namespace {

// Side content goes to the outer side, away from the centre line.
float outerSide(glm::vec3 p) { return p.x >= 0.0f ? 1.0f : -1.0f; }

void checkpointAt(Level& level, glm::vec3 p) { level.add(std::make_shared<Checkpoint>(p, level.theme.accent), {}); }

}  // namespace

// The draws are separate statements because C++ leaves the order of a call's arguments open, and
// the same seed has to give gap, dy and dx in the same order. The island is built at the point hop
// returns, so content placed from p stands on it.
glm::vec3 Generator::landStation(float R, float gapA, float gapB, float dyA, float dyB, float dxA, float dxB,
                                 StopKind kind) {
  const float gap = r.r(gapA, gapB);
  const float dy = r.r(dyA, dyB);
  const float dx = r.r(dxA, dxB);
  const glm::vec3 p = hop(R, gap, dy, dx, kind);
  L->island(p, R, std::nullopt, std::nullopt, 3.0f, SurfaceKind::normal);
  ++stations;
  return p;
}

// run calls this only for weapons the save lacks. The pickup stands right of the middle, and
// decorate gets its place so that nothing grows over it.
void Generator::stationWeapon(Weapon w) {
  const glm::vec3 p = landStation(5.0f, 2.6f, 3.2f, -0.3f, 0.6f, -2.0f, 2.0f, StopKind::arma);
  const glm::vec3 pickup{p.x + 1.6f, p.y, p.z - 0.5f};
  L->add(std::make_shared<WeaponPickup>(pickup, w), {});
  decorate(p, 5.0f, 3, {pickup});
}

void Generator::stationPlain() {
  // The radius is drawn before the three landing draws, as both the landing and the island need
  // it.
  const float R = r.r(4.6f, 5.6f);
  const glm::vec3 p = landStation(R, 2.6f, 3.3f, -0.4f, 0.8f, -3.0f, 3.0f, StopKind::isla);
  // The route runs towards negative z, so the checkpoint on the positive side is near where the
  // player arrives. At R 5 it stands 2.75 from the middle.
  const glm::vec3 checkpoint{p.x - 1.6f, p.y, p.z + 0.55f * R};
  checkpointAt(*L, checkpoint);
  const glm::vec3 crate{p.x + 2.2f, p.y, p.z - 1.0f};
  const glm::vec3 second{p.x - 2.4f, p.y, p.z - 1.8f};
  L->crate(crate);
  if (r.f() < 0.5f) L->crate(second);
  L->coinRing({p.x, p.y + 0.75f, p.z}, 0.45f * R, 6);
  // The patrol scales with the island: at R 5 it reaches 3 to either side of the middle.
  if (const auto foe = groundFoe()) addFoe(*foe, p, 0.6f * R);
  // The second crate's place stays clear whether or not it stands there.
  decorate(p, R, 4, {crate, second, checkpoint});
}

// A chain of steps leads sideways from the island to a smaller one with a friend. Its jumps go
// through sideHop, while the landing on the station itself goes through hop.
void Generator::stationBranch() {
  const glm::vec3 p = landStation(5.0f, 2.6f, 3.2f, -0.2f, 0.7f, -2.5f, 2.5f, StopKind::isla);
  const float s = outerSide(p);
  const glm::vec3 checkpoint{p.x - 1.6f, p.y, p.z + 2.75f};
  checkpointAt(*L, checkpoint);

  const int n = d > 0.5f ? 3 : 2;
  // base starts on the island's rim, so previous starts at 0; later base is a step's centre and
  // previous its radius. That makes g the clear gap each time. With p.x 0, s 1 and g 2.5, the
  // first step is at 5 + 0 + 2.5 + 1.3 = 8.8 and the second at 8.8 + 1.3 + 2.5 + 1.3 = 13.9.
  glm::vec3 base{p.x + 5.0f * s, p.y, p.z};
  float previous = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const float g = r.r(2.2f, 2.9f + 0.5f * d);
    const float h = r.r(0.4f, 0.9f);
    const float dz = r.r(-0.8f, 0.8f);
    // Each platform's height counts from the island: i times its own rise.
    const glm::vec3 q{base.x + s * (previous + g + 1.3f), p.y + static_cast<float>(i) * h, base.z + dz};
    small(q, 1.3f, false);
    L->coin(q + glm::vec3(0.0f, 0.9f, 0.0f));
    // The first step leaves the island, each other one the step before.
    sideHop(i == 1 ? p : base, i == 1 ? 5.0f : 1.3f, q, 1.3f, StopKind::salto);
    base = q;
    previous = 1.3f;
  }

  // Of the 6.2 between centres, 1.3 and 2.3 are the two radii, which leaves a jump of about 2.6.
  const glm::vec3 f{base.x + 6.2f * s, base.y + 0.5f, base.z - 0.3f};
  L->island(f, 2.3f, std::nullopt, std::nullopt, 2.0f, SurfaceKind::normal);
  sideHop(base, 1.3f, f, 2.3f, StopKind::salto);
  // Friend indices must differ within a world: 0 here, 1 at the secret, 2 in the arena and 3 at
  // the challenge.
  L->friendAt(f, 0);
  L->coinRing(f + glm::vec3(0.0f, 0.7f, 0.0f), 1.4f, 5);
  decorate(p, 5.0f, 3, {{p.x + 3.0f * s, p.y, p.z}, checkpoint});
}

// Builds the guards first, then the caged friend, then the cage, because the cage takes both the
// friend and the list of guards.
void Generator::stationArena() {
  const glm::vec3 p = landStation(6.6f, 2.6f, 3.2f, -0.3f, 0.6f, -2.0f, 2.0f, StopKind::arena);
  const float s = outerSide(p);
  const glm::vec3 checkpoint{p.x - 1.6f, p.y, p.z + 3.63f};
  checkpointAt(*L, checkpoint);

  // The foes that need a weapon all guard; then picks among the walking ones.
  std::vector<Foe> list;
  std::vector<Foe> pool;
  for (const Foe& foe : b.foes) {
    if (foe.walksOnGround())
      pool.push_back(foe);
    else
      list.push_back(foe);
  }
  // Without a walking foe the picks come from the whole list, so a kind already on guard can
  // appear again.
  if (pool.empty()) pool.assign(b.foes.begin(), b.foes.end());
  // The count rises in steps: 1 below d 0.4, 2 from there and 3 from 0.8 up to 1.
  const int picks = static_cast<int>(std::floor(2.5f * d)) + 1;
  for (int k = 0; k < picks; ++k) {
    const int i = r.i(static_cast<int>(pool.size()));
    list.push_back(pool[static_cast<std::size_t>(i)]);
  }
  // The cut at five falls on the end of the list, so the random picks go before the foes that need
  // a weapon.
  if (list.size() > 5) list.resize(5);

  // Spreads the rows over 5.2 in z: five guards stand 1.3 apart, from 2.6 before the middle to 2.6
  // behind it. The lower bound of 1 avoids dividing by zero for a single guard, who takes the
  // front row.
  const float w = 5.2f / static_cast<float>(std::max(static_cast<int>(list.size()) - 1, 1));
  std::vector<std::shared_ptr<Actor>> guards;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const float row = p.z + 2.6f - static_cast<float>(i) * w;
    const float j = r.r(0.0f, 2.5f);  // drawn for every guard; only a ghost uses it
    // The paths end 1.8 towards the cage's side, 2.4 short of the cage's centre at 4.2.
    auto guard = foeActor(list[i], {p.x - 3.4f * s, p.y, row}, {p.x + 1.8f * s, p.y, row}, {p.x - s * j, p.y, row});
    L->add(guard, {});
    // The level and the cage share the same actor. The move empties guard, so it has to follow the
    // add.
    guards.push_back(std::move(guard));
  }

  const glm::vec3 q{p.x + 4.2f * s, p.y, p.z - 0.5f};
  const std::string id = L->friendID(2);
  // A friend rescued in an earlier visit is looked up once, and both the friend and its cage are
  // told.
  const bool already = L->save.rescued.contains(id);
  auto caged = std::make_shared<Friend>(q, id, already);
  L->add(caged, {});
  auto cage = std::make_shared<Cage>(q, caged, guards, already);
  L->add(cage, {cage->collider});

  const glm::vec3 heart{p.x - 4.4f * s, p.y, p.z - 2.6f};
  L->add(std::make_shared<HeartPickup>(heart + glm::vec3(0.0f, 1.0f, 0.0f)), {});
  decorate(p, 6.6f, 3, {q, heart, checkpoint});
}

void Generator::stationChallenge() {
  const glm::vec3 p = landStation(6.0f, 2.6f, 3.2f, -0.3f, 0.6f, -2.0f, 2.0f, StopKind::desafio);
  const glm::vec3 checkpoint{p.x - 1.6f, p.y, p.z + 3.3f};
  checkpointAt(*L, checkpoint);

  std::vector<glm::vec3> spots;
  // Seven of the eight spots lie evenly on a circle of 4.32, inside the island's radius of 6; the
  // eighth is above the stand.
  for (int i = 0; i < 7; ++i) {
    const float a = 2.0f * math::pi * static_cast<float>(i) / 7.0f + 0.4f;
    spots.push_back({p.x + std::cos(a) * 4.32f, p.y + 0.75f, p.z + std::sin(a) * 4.32f});
  }

  // The stopwatch's stand: earth with a grass top, solid to stand on.
  auto stand = eng::Node::make();
  // The parts add up to the collider below: the earth box runs from 0 to 0.8 over the island and
  // the grass slab from 0.6 to 0.9, and the collider's half height of 0.45 round this centre
  // covers 0 to 0.9. Change them together.
  stand->setPosition({p.x, p.y + 0.45f, p.z - 1.2f});
  auto base = Geo::box({1.8f, 0.8f, 1.8f}, 0.14f);
  base->materials = {Clay::mat(L->theme.dirt, 0.7f, 1.1f, 0.0f)};
  auto baseNode = eng::Node::make(std::move(base));
  baseNode->setPosition({0.0f, -0.05f, 0.0f});
  stand->addChild(baseNode);
  auto top = Geo::box({1.92f, 0.3f, 1.92f}, 0.13f);
  top->materials = {Clay::mat(L->theme.grass, 0.62f, 1.0f, 0.0f)};
  auto topNode = eng::Node::make(std::move(top));
  topNode->setPosition({0.0f, 0.3f, 0.0f});
  stand->addChild(topNode);
  L->staticRoot->addChild(stand);
  // Takes its place from the stand's transform, so the stand's position must be set before this.
  L->world->add(std::make_shared<Collider>(Collider::Shape::box({0.9f, 0.45f, 0.9f}), stand->transform()));
  // Hangs 0.85 over the stand's top, so it is reached from up there.
  spots.push_back({p.x, p.y + 1.75f, p.z - 1.2f});

  const glm::vec3 at{p.x + 2.3f, p.y, p.z + 2.7f};
  const glm::vec3 friendSpot{p.x - 2.5f, p.y, p.z + 0.8f};
  L->add(Challenge::make(at, spots, 15.0f - 3.0f * d, L->friendID(3), friendSpot), {});

  // Since decorate measures in plan, the spot above the stand also keeps scenery off the stand
  // itself.
  std::vector<glm::vec3> keep = spots;
  keep.insert(keep.end(), {at, friendSpot, checkpoint});
  decorate(p, 6.0f, 2, keep);
}

// The bouncer on the island throws the player up to a second island 5.6 higher, where the friend
// waits. The coins over the bouncer mark the way up.
void Generator::stationSecret() {
  const glm::vec3 p = landStation(5.0f, 2.6f, 3.3f, -0.3f, 0.6f, -2.5f, 2.5f, StopKind::isla);
  const float s = outerSide(p);
  const glm::vec3 bouncerAt{p.x + 2.4f * s, p.y, p.z + 0.4f};
  auto bouncer = Bouncer::make(bouncerAt, L->theme.accent, 0xFFFFFF);
  L->add(bouncer, {bouncer->collider});

  const float highX = p.x + 7.0f * s;
  const glm::vec3 high{highX, p.y + 5.6f, p.z - 1.4f};
  L->island(high, 2.5f, std::nullopt, std::nullopt, 2.0f, SurfaceKind::normal);
  // The jump starts from the bouncer as a point, hence the start radius of 0.
  sideHop(bouncerAt, 0.0f, high, 2.5f, StopKind::hongo);
  L->friendAt({highX, p.y + 5.6f, p.z - 1.8f}, 1);
  L->coinRing({highX, p.y + 6.3f, p.z - 1.4f}, 1.6f, 6);
  for (float h : {2.5f, 4.0f, 5.5f}) L->coin({bouncerAt.x, p.y + h, bouncerAt.z});

  // The patrol lies on the side away from the bouncer: its 2 either way end 1.9 short of the
  // bouncer's centre. The spot stays free of decoration even when no foe is drawn.
  const glm::vec3 patrol{p.x - 1.5f * s, p.y, p.z};
  if (const auto foe = groundFoe()) addFoe(*foe, patrol, 2.0f);
  decorate(p, 5.0f, 3, {bouncerAt, patrol});
}

// The height range starts at 0, so the draw does not ask for a drop to the last island. The goal's
// place is also stored as a mark.
void Generator::stationGoal() {
  const glm::vec3 p = landStation(7.0f, 2.6f, 3.2f, 0.0f, 0.8f, -2.0f, 2.0f, StopKind::meta);
  const glm::vec3 g{p.x, p.y, p.z - 2.5f};
  L->add(std::make_shared<Goal>(g), {});
  L->marks[Mark::meta] = g;
  L->coinRing({p.x, p.y + 0.75f, p.z - 2.5f}, 3.3f, 10);
  decorate(p, 7.0f, 5, {g});
  for (int i = 0; i < 10; ++i) {
    const float a = L->rng.r(0.0f, 2.0f * math::pi);
    // The flowers fall between 4 and 6.3 from the middle, inside the island's radius of 7, and do
    // not check the kept places.
    const float t = L->rng.r(4.0f, 6.3f);
    L->flower({p.x + std::cos(a) * t, p.y, p.z + std::sin(a) * t});
  }
}
