/*
 * Places a world's platforms one after another and picks the connectors between them, drawing from
 * a random sequence seeded by the level's id. A cursor, `cur` with its radius `curR`, holds the
 * last platform, and hop works out the next one from it. ride stores the cursor as the take-off
 * point, so the cursor must move only after that record is made.
 */
#include "worlds/Generator.h"

#include <algorithm>
#include <cmath>

#include "worlds/Level.h"

namespace {

std::optional<Weapon> weaponFor(Foe::Kind foe) {
  switch (foe) {
    case Foe::Kind::armored: return Weapon::martillo;
    case Foe::Kind::flyer: return Weapon::honda;
    case Foe::Kind::flame:
    case Foe::Kind::spark: return Weapon::agua;
    case Foe::Kind::ghost: return Weapon::linterna;
    case Foe::Kind::walker:
    case Foe::Kind::spiky: return std::nullopt;
  }
  return std::nullopt;
}

Weapon weaponFor(Gate gate) {
  switch (gate) {
    case Gate::rock: return Weapon::martillo;
    case Gate::fire: return Weapon::agua;
    case Gate::diana: return Weapon::honda;
    case Gate::sprout: return Weapon::agua;
  }
  return Weapon::martillo;
}

bool holds(std::span<const Conn> list, Conn c) { return std::find(list.begin(), list.end(), c) != list.end(); }

}  // namespace

// L is declared first, so the seed can read its id; the parameter `level` has already been moved
// from by then.
Generator::Generator(std::shared_ptr<Level> level, Biome biome, float difficulty)
    : L(std::move(level)), b(std::move(biome)), d(difficulty), r(stableHash("gen-" + std::string(rawValue(L->id)))) {}

std::vector<Weapon> Generator::needed() const {
  std::vector<Weapon> list;
  const auto need = [&list](Weapon w) {
    if (std::find(list.begin(), list.end(), w) == list.end()) list.push_back(w);
  };
  for (const Foe& foe : b.foes)
    if (const auto w = weaponFor(foe.kind)) need(*w);
  for (Gate gate : b.gates) need(weaponFor(gate));
  return list;
}

glm::vec3 Generator::hop(float rn, float gap, float dy, float dx, StopKind kind) {
  if (pending) {
    gap = pending->gap;
    dy = pending->dy;
    pending.reset();
  }
  float y = cur.y + dy;
  if (b.sea) y = std::max(y, b.seaY + 1.4f);
  // Caps the sideways shift so that it lengthens the gap by at most 0.4: with D = rn + gap + curR,
  // sqrt(D * D + m * m) is D + 0.4. For D = 5, m is about 2.04 and the centres end up 5.4 apart.
  const float m = std::sqrt(0.8f * (rn + gap + curR) + 0.16f);
  // Pulls the route back toward x = 0: from x = 4 with dx = 0 it aims for 2.6.
  float x1 = std::clamp(cur.x + dx - 0.35f * cur.x, -8.0f, 8.0f);
  if (std::fabs(x1 - cur.x) > 3.5f) x1 = x1 > cur.x ? cur.x + 3.5f : cur.x - 3.5f;
  const float s = std::clamp(x1 - cur.x, -m, m);
  const float x = cur.x + s;
  const float z = cur.z - curR - gap - rn;
  const float across = x - cur.x, along = z - cur.z;
  ride({x, y, z}, std::sqrt(across * across + along * along) - curR - rn, y - cur.y, kind, rn);
  cur = {x, y, z};
  curR = rn;
  minY = std::min(minY, y);
  return cur;
}

void Generator::ride(glm::vec3 to, float gap, float rise, StopKind kind, float rn) {
  Hop h;
  h.kind = kind;
  h.to = to;
  h.gap = gap;
  h.rise = rise;
  h.from = cur;
  h.r = rn;
  hops.push_back(h);
}

void Generator::sideHop(glm::vec3 from, float fromR, glm::vec3 to, float rn, StopKind kind) {
  const float across = to.x - from.x, along = to.z - from.z;
  sideHops.push_back({kind, to, std::sqrt(across * across + along * along) - fromR - rn, to.y - from.y, from, rn});
}

Conn Generator::pickConn(std::span<const Conn> offered) {
  std::vector<Conn> pool;
  for (Conn c : offered) {
    if (c == Conn::rotator && d < 0.15f) continue;
    if (c == Conn::slide && !b.ice) continue;
    // With saltos and mover offered and mover and bridge as favourites, the pool becomes saltos,
    // three movers and a bridge, so mover has 3 chances in 5.
    pool.insert(pool.end(), holds(b.favorite, c) ? 3 : 1, c);
  }
  // Favourites join even when not offered, without the difficulty test.
  for (Conn c : b.favorite) {
    if (holds(pool, c) || (c == Conn::slide && !b.ice)) continue;
    pool.push_back(c);
  }
  // Keeps r.i from being asked to draw from zero entries.
  if (pool.empty()) pool.push_back(Conn::saltos);
  return pool[static_cast<std::size_t>(r.i(static_cast<int>(pool.size())))];
}
