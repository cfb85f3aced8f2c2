// The ten connectors that join a generated world's stations: each starts on the platform under
// the cursor, records its landings and leaves the cursor on its last platform.

#include <algorithm>
#include <string>

#include "actors/Bouncer.h"
#include "actors/Crumble.h"
#include "actors/Flyer.h"
#include "actors/Hint.h"
#include "actors/Mover.h"
#include "actors/Rotator.h"
#include "collision/CollisionWorld.h"
#include "worlds/Generator.h"
#include "worlds/Level.h"

namespace {

constexpr std::uint32_t iceBlue = 0xA8DCFF;
const glm::vec3 upright(0.0f);

void hint(Level& level, glm::vec3 p, float r, std::string text, std::string voice, std::optional<Cue> cue) {
  level.add(std::make_shared<Hint>(p, r, std::move(text), std::move(voice), std::move(cue)), {});
}

const Cue waitCue{"⏳", std::nullopt, false};

// p is the middle of the walkable top: the slab is 0.5 thick, so its centre goes 0.25 lower.
void crumble(Level& level, glm::vec3 p, float width) {
  auto c = std::make_shared<Crumble>(glm::vec3(p.x, p.y - 0.25f, p.z), glm::vec3(width, 0.5f, width), level.theme.dirt);
  c->collider->surface = SurfaceKind::normal;
  level.add(c, {c->collider});
}

// Makes three jumps, or four above difficulty 0.5. The random values are drawn into locals, one
// per statement, because C++ leaves the order of evaluating call arguments open, and another order
// would give a different layout from the same seed.
void saltos(Generator& g, float rn) {
  Level& level = *g.L;
  const int n = g.d > 0.5f ? 4 : 3;
  for (int i = 0; i < n; ++i) {
    const float gap = g.r.r(2.2f, 2.8f + 0.8f * g.d);
    // The coin toss stands last in the condition, so r.f() is drawn only for the final platform
    // above difficulty 0.35; moving it forward would shift the later draws.
    const bool crumbles = g.d > 0.35f && i == n - 1 && g.r.f() < 0.5f;
    const float dy = g.r.r(-0.6f, 1.0f);
    const float dx = g.r.r(-2.5f, 2.5f);
    const glm::vec3 q = g.cur;
    const glm::vec3 p = g.hop(rn, gap, dy, dx, crumbles ? StopKind::cae : StopKind::salto);
    if (crumbles)
      crumble(level, p, 2.0f * rn);
    else
      g.small(p, rn, false);
    const glm::vec3 up(0.0f, 0.8f, 0.0f);
    level.coinArc(q + 0.3f * (p - q) + up, q + 0.7f * (p - q) + up, 1.2f, 2);
    // The flyer crosses the second landing, 3 to each side, and is handed level.random, which
    // leaves the layout's own sequence g.r untouched.
    if (i == 1 && g.d > 0.25f) {
      const auto flyer =
          std::find_if(g.b.foes.begin(), g.b.foes.end(), [](const Foe& f) { return f.kind == Foe::Kind::flyer; });
      if (flyer != g.b.foes.end())
        level.add(std::make_shared<Flyer>(glm::vec3(p.x - 3.0f, p.y, p.z), glm::vec3(p.x + 3.0f, p.y, p.z),
                                          flyer->flyerStyle, 4.4f, 2.2f, *level.random),
                  {});
    }
  }
}

void escalera(Generator& g) {
  Level& level = *g.L;
  // Four rises of 0.8 to 1.05 climb 3.2 to 4.2 in all, unless a pending landing or the minimum
  // height over the sea changes a step.
  for (int step = 0; step < 4; ++step) {
    const float gap = g.r.r(1.3f, 1.9f);
    const float dy = g.r.r(0.8f, 1.05f);
    const float dx = g.r.r(-1.5f, 1.5f);
    const glm::vec3 p = g.hop(1.25f, gap, dy, dx, StopKind::escalon);
    level.block({p.x, p.y - 0.5f, p.z}, {2.5f, 1.0f, 2.5f}, level.theme.dirt, level.theme.grass, upright,
                SurfaceKind::normal);
    level.coin({p.x, p.y + 0.9f, p.z});
  }
}

void mover(Generator& g) {
  Level& level = *g.L;
  const glm::vec3 o = g.cur;
  const float span = g.r.r(7.0f, 9.5f);
  const float period = g.r.r(4.5f, 6.0f) - g.d;
  // The slab is 3 deep, so a centre 1.8 past the platform's edge leaves the 0.3 gap that ride
  // records.
  const float za = o.z - g.curR - 1.8f;
  auto m = std::make_shared<Mover>(glm::vec3(o.x, o.y - 0.25f, za), glm::vec3(o.x, o.y - 0.25f, za - span),
                                   glm::vec3(3.0f, 0.5f, 3.0f), period, level.theme.dirt, level.theme.grass, 0.0f);
  level.add(m, {m->collider});
  level.coinLine({o.x, o.y + 0.85f, za - 1.0f}, {o.x, o.y + 0.85f, za - span + 1.0f}, 4);
  g.ride({o.x, o.y, za}, 0.3f, 0.0f, StopKind::movil, 1.5f);
  // The route goes on from the far end of the travel; 1.5 is half the slab, so the next gap is
  // measured from its edge there.
  g.cur = {o.x, o.y, za - span};
  g.curR = 1.5f;
}

void lift(Generator& g, float rn) {
  Level& level = *g.L;
  const glm::vec3 o = g.cur;
  const float h = g.r.r(4.5f, 6.0f);
  const float za = o.z - g.curR - 1.8f;
  auto m = std::make_shared<Mover>(glm::vec3(o.x, o.y - 0.25f, za), glm::vec3(o.x, o.y - 0.25f + h, za),
                                   glm::vec3(2.8f, 0.5f, 2.8f), 6.5f, level.theme.dirt, level.theme.grass, 0.0f);
  level.add(m, {m->collider});
  hint(level, {o.x, o.y, za}, 2.0f, "¡Ascensor! Esperá a que suba", "ayuda.ascensor", waitCue);
  // Boarding is recorded while the cursor is still on the starting platform, since ride takes the
  // take-off point from it.
  g.ride({o.x, o.y, za}, 0.3f, 0.0f, StopKind::ascensor, 1.5f);
  // The exit jump leaves from the top of the ride.
  g.cur = {o.x, o.y + h, za};
  g.curR = 1.4f;
  const glm::vec3 p = g.hop(rn, 1.8f, 0.3f, 0.0f, StopKind::salto);
  g.small(p, rn, false);
  level.coinLine({o.x, o.y + 1.25f, za}, {o.x, o.y - 0.25f + h, za}, 3);
}

void rotator(Generator& g, float rn) {
  Level& level = *g.L;
  const glm::vec3 o = g.cur;
  const float R = g.curR;
  const float speed = g.r.r(0.45f, 0.6f) + 0.2f * g.d;
  // Half of the 10.5 long board plus 0.4 puts its near end 0.4 past the platform when it points
  // along z.
  const float zc = o.z - R - 0.4f - 5.25f;
  auto board = std::make_shared<Rotator>(glm::vec3(o.x, o.y - 0.3f, zc), glm::vec3(2.4f, 0.6f, 10.5f), speed,
                                         level.theme.dirt, level.theme.grass);
  level.add(board, {board->collider});
  level.coinLine({o.x, o.y + 0.8f, zc + 3.15f}, {o.x, o.y + 0.8f, zc - 3.15f}, 3);
  hint(level, {o.x, o.y, o.z - R + 1.0f}, 2.0f, "Esperá a que la tabla gire y cruzá", "ayuda.tabla", waitCue);
  g.ride({o.x, o.y, zc + 5.25f}, 0.4f, 0.0f, StopKind::tabla, 1.5f);
  // The exit jump leaves from just inside the board's far end.
  g.cur = {o.x, o.y, zc - 4.05f};
  // 4.05 + 1.2 = 5.25, half the board, so hop's 0.6 gap starts exactly at the far end of the
  // aligned board.
  g.curR = 1.2f;
  const glm::vec3 p = g.hop(rn, 0.6f, 0.0f, 0.0f, StopKind::tablaFin);
  g.small(p, rn, false);
}

void crumbles(Generator& g) {
  Level& level = *g.L;
  const int n = g.d > 0.5f ? 4 : 3;
  for (int i = 0; i < n; ++i) {
    const float gap = g.r.r(1.5f, 2.2f);
    const float dy = g.r.r(0.1f, 0.4f);
    const float dx = g.r.r(-1.5f, 1.5f);
    const glm::vec3 p = g.hop(1.3f, gap, dy, dx, StopKind::cae);
    // Twice the radius given to hop, so the slab matches the recorded landing.
    crumble(level, p, 2.6f);
    level.coin({p.x, p.y + 0.9f, p.z});
  }
}

void hover(Generator& g, float rn) {
  Level& level = *g.L;
  const float gap = g.r.r(2.2f, 2.8f);
  const float dy = g.r.r(0.2f, 0.8f);
  const float dx = g.r.r(-1.0f, 1.0f);
  const glm::vec3 p1 = g.hop(1.3f, gap, dy, dx, StopKind::salto);
  level.pillar(p1, 1.3f, p1.y - g.pillarFoot(p1.y), level.theme.rock, level.theme.grass);
  hint(level, p1, 1.8f, "Lejos... mantené {jump} en el aire para planear", "ayuda.planeo", std::nullopt);
  // The long jump: 5.8 to 6.8 across, against at most 2.8 drawn for the one before, to a platform
  // drawn 0.3 to 1.2 lower. A pending landing can't alter it, because the first hop has already
  // used that up.
  const float gap2 = g.r.r(5.8f, 6.8f);
  const float dy2 = g.r.r(-1.2f, -0.3f);
  const float dx2 = g.r.r(-1.0f, 1.0f);
  const glm::vec3 p2 = g.hop(rn, gap2, dy2, dx2, StopKind::planeo);
  g.small(p2, rn, false);
  const glm::vec3 up(0.0f, 1.2f, 0.0f);
  level.coinArc(p1 + 0.2f * (p2 - p1) + up, p1 + 0.8f * (p2 - p1) + up, 1.5f, 4);
}

void bridge(Generator& g) {
  Level& level = *g.L;
  const glm::vec3 o = g.cur;
  const float len = g.r.r(11.0f, 14.0f);
  const float zc = o.z - g.curR - len / 2.0f + 0.6f;  // the near end overlaps the platform
  level.block({o.x, o.y - 0.3f, zc}, {2.8f, 0.6f, len}, level.theme.dirt, level.theme.grass, upright,
              SurfaceKind::normal);
  std::optional<Foe> foe = g.groundFoe();
  // groundFoe may return nothing; the biome's first ground walker then takes the bridge, and
  // without one it stays empty.
  if (!foe) {
    const auto first = std::find_if(g.b.foes.begin(), g.b.foes.end(), [](const Foe& f) { return f.walksOnGround(); });
    if (first != g.b.foes.end()) foe = *first;
  }
  if (foe) level.add(g.foeActor(*foe, {o.x, o.y, zc + 0.35f * len}, {o.x, o.y, zc - 0.35f * len}, {o.x, o.y, zc}), {});
  level.coinLine({o.x, o.y + 0.8f, zc + 0.4f * len}, {o.x, o.y + 0.8f, zc - 0.4f * len}, 5);
  g.ride({o.x, o.y, zc + len / 2.0f}, 0.0f, 0.0f, StopKind::puente, 1.5f);
  // With o.z = 0, curR = 2 and len = 12, the bridge runs from z = -1.4 to -13.4 and the cursor
  // stands at -11.4. Its radius of 1.4 reaches -12.8, so the next gap counts from 0.6 before the
  // end: a straight hop with a gap of 2 leaves 1.4 of open space.
  g.cur = {o.x, o.y, zc - len / 2.0f + 2.0f};
  g.curR = 1.4f;
}

void slide(Generator& g) {
  Level& level = *g.L;
  const glm::vec3 o = g.cur;
  // A 14 long board pitched down by 0.245: 7 cos 0.245 = 6.790961 along, 7 sin 0.245 = 1.6978943 down
  // from its centre to each end; the upper end starts 0.3 inside the platform and 0.2 below it.
  constexpr float drop = 3.3957887f;
  // The 0.2 applies to the board's centre line: the board is 0.5 thick, so its surface lies about
  // 0.24 higher, almost level with the platform.
  const float yc = o.y - 1.6978943f - 0.2f;
  const float zc = o.z - g.curR - 6.790961f + 0.3f;
  level.block({o.x, yc, zc}, {4.4f, 0.5f, 14.0f}, iceBlue, std::nullopt, {-0.245f, 0.0f, 0.0f}, SurfaceKind::ice);
  level.coinLine({o.x, yc + 2.5978942f, zc + 5.6f}, {o.x, yc - 0.7978944f, zc - 5.6f}, 5);
  hint(level, {o.x, o.y, o.z - g.curR + 1.2f}, 2.2f, "¡Tobogán! Dejate llevar", "ayuda.tobogan", std::nullopt);
  g.ride({o.x, yc, zc}, 0.0f, -drop, StopKind::tobogan, 1.5f);
  g.cur = {o.x, o.y - drop, zc - 6.790961f + 0.2f};
  // The cursor sits 0.2 inside the lower end, so this radius puts its edge exactly on that end.
  g.curR = 0.2f;
  // ride doesn't touch minY, so a descent made without hop has to lower it here.
  g.minY = std::min(g.minY, o.y - drop);
  // Whatever lands next lands just past the chute's end and a little lower.
  g.pending = Generator::Pending{0.2f, -0.5f};
}

void bouncers(Generator& g, float rn) {
  Level& level = *g.L;
  const float gap = g.r.r(2.2f, 2.6f);
  const float dx = g.r.r(-1.0f, 1.0f);
  const glm::vec3 p1 = g.hop(1.6f, gap, 0.0f, dx, StopKind::salto);
  g.small(p1, 1.6f, false);
  auto mushroom = Bouncer::make(p1, level.theme.accent, 0xFFFFFF);
  level.add(mushroom, {mushroom->collider});
  hint(level, p1, 2.0f, "¡Hongo saltarín! Pisalo y planeá", "hongo", Cue{"🍄", Cue::Button::jump, true});
  // The second platform is drawn 3.5 to 4.5 higher, against at most 1 for a jump in saltos, and
  // its radius is 0.4 larger than the ordinary one.
  const float gap2 = g.r.r(3.5f, 4.5f);
  const float dy2 = g.r.r(3.5f, 4.5f);
  const float dx2 = g.r.r(-1.0f, 1.0f);
  const glm::vec3 p2 = g.hop(rn + 0.4f, gap2, dy2, dx2, StopKind::hongo);
  g.small(p2, rn + 0.4f, false);
  level.coinArc(p1 + glm::vec3(0.0f, 3.0f, 0.0f), p2 + glm::vec3(0.0f, 1.0f, 0.0f), 3.0f, 4);
}

}  // namespace

// rn falls from 1.8 at difficulty 0 to 1.35 at difficulty 1 and never goes below 1.3. The
// connectors called without it use fixed sizes of their own.
void Generator::connector(Conn k) {
  // The ordinary landing platform shrinks with the difficulty.
  const float rn = std::min(std::max(1.8f - 0.45f * d, 1.3f), 1.8f);
  switch (k) {
    case Conn::saltos: return saltos(*this, rn);
    case Conn::escalera: return escalera(*this);
    case Conn::mover: return mover(*this);
    case Conn::lift: return lift(*this, rn);
    case Conn::rotator: return rotator(*this, rn);
    case Conn::crumbles: return crumbles(*this);
    case Conn::hover: return hover(*this, rn);
    case Conn::bridge: return bridge(*this);
    case Conn::slide: return slide(*this);
    case Conn::bouncers: return bouncers(*this, rn);
  }
}
