// The recipe every generated world is laid out by: the sea, the start island with its portal,
// the stations in their fixed order joined by connectors and gates, then the kill height, the
// length, the guide's route and the distant scenery.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "worlds/Generator.h"
#include "worlds/Level.h"
#include "worlds/NextPortal.h"
#include "worlds/Sea.h"

void Generator::run() {
  L->gravity = b.gravity;
  if (b.sea) addSea(*L, b.seaY, *b.sea, b.seaRough, b.seaBump, b.seaGlow);
  start();

  // A station for every needed weapon not owned yet; owned ones make no draw.
  for (Weapon w : needed()) {
    if (std::find(L->save.weapons.begin(), L->save.weapons.end(), w) != L->save.weapons.end()) continue;
    const int pick = r.i(2);
    connector(pick == 0 ? Conn::saltos : Conn::escalera);
    stationWeapon(w);
  }

  using enum Conn;
  const auto chosen = [this](std::initializer_list<Conn> offered) {
    const Conn c = pickConn(std::span<const Conn>(offered.begin(), offered.size()));
    connector(c);
  };
  connector(saltos);
  stationPlain();
  chosen({mover, crumbles, escalera, rotator, saltos});
  stationBranch();
  chosen({hover, lift, saltos, bridge, bouncers, slide});
  stationArena();
  if (b.gates.empty())
    chosen({mover, rotator, crumbles});
  else
    gate(b.gates[0]);
  stationChallenge();
  chosen({saltos, mover, lift, crumbles, hover, slide});
  // A third gate is never built; its weapon still counts as needed.
  if (b.gates.size() >= 2) gate(b.gates[1]);
  stationSecret();
  chosen({crumbles, saltos, rotator, hover});
  if (d > 0.45f) chosen({saltos, mover, crumbles, bouncers});
  stationGoal();

  L->killY = b.sea ? std::max(b.seaY - 0.5f, minY - 9.0f) : minY - 9.0f;
  L->length = -cur.z;
  L->route.push_back({glm::vec3(0.0f), StopKind::inicio, 7.0f});
  for (const Hop& h : hops) L->route.push_back({h.to, h.kind, h.r});
  L->backdrop(b.far, L->length);
}

void Generator::start() {
  cur = glm::vec3(0.0f);
  curR = 7.0f;
  L->island(glm::vec3(0.0f), 7.0f, std::nullopt, std::nullopt, 3.5f, SurfaceKind::normal);
  L->spawn = {0.0f, 0.0f, 4.0f};
  L->spawnYaw = 0.0f;
  const glm::vec3 portal{-4.3f, 0.0f, 1.6f};
  Worlds::plaza(*L, portal, 0.9f);
  decorate(glm::vec3(0.0f), 7.0f, 5, {portal, L->spawn});
  for (float z : {-1.5f, -2.833f, -4.167f, -5.5f}) L->coin({0.0f, 0.7f, z});
  for (int i = 0; i < 8; ++i) {
    const float a = L->rng.r(0.0f, 2.0f * math::pi);
    const float s = L->rng.r(2.5f, 6.2f);
    L->flower({std::cos(a) * s, 0.0f, std::sin(a) * s});
  }
}
