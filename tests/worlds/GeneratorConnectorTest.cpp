/*
 * Builds the pieces that join a generated world's landings, singly or in a short row, and checks
 * what Generator::connector leaves behind. A call starts at the cursor (cur, curR), records its
 * jumps in hops, adds colliders and actors to the level g.L and moves the cursor on towards
 * negative z, while pending can carry an override to a later piece. Drawn sizes come from the
 * stream g.r, so tests check them as ranges or predict them from a copy taken before the call,
 * which makes the order of draws part of what is tested. The last test rides a finished lift with
 * a simulated player.
 */
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "actors/Bouncer.h"
#include "actors/Coin.h"
#include "actors/Crumble.h"
#include "actors/Flyer.h"
#include "actors/Hint.h"
#include "actors/Mover.h"
#include "actors/Rotator.h"
#include "actors/Walker.h"
#include "tests/core/PlayWorld.h"
#include "tests/worlds/GeneratorFixture.h"
#include "tests/worlds/LevelActors.h"

namespace {

// Bosque's recipe with islets as small platforms (they take no draws).
Biome bosque() { return Biome::of(WorldID::bosque, ""); }

// Works on its own copy of the recipe, so the caller's biome keeps its sea; with sea true the copy
// comes back unchanged.
Biome without(Biome b, bool sea) {
  if (!sea) b.sea = std::nullopt;
  return b;
}

// A generator whose cursor stands on a platform of radius 2 at (0, 3, -40).
Generator onPlatform(Biome biome, float d, WorldID world = WorldID::bosque) {
  Generator g = fixtureGenerator(std::move(biome), d, world);
  g.cur = {0.0f, 3.0f, -40.0f};
  g.curR = 2.0f;
  return g;
}

// The positions are sums of floats, hence the tolerance. The checks are non-fatal, so a wrong
// point reports all of its bad axes at once.
void expectVec(glm::vec3 got, glm::vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Gap and rise are passed in rather than worked out from the two points, because a gap runs from
// edge to edge and a piece may record its own rise. For the mover below, centres 3.8 apart less
// radii 2 and 1.5 leave a gap of 0.3.
void expectHop(const Hop& h, const char* kind, glm::vec3 from, glm::vec3 to, float gap, float rise, float r) {
  SCOPED_TRACE(kind);
  EXPECT_EQ(rawValue(h.kind), kind);
  expectVec(h.from, from);
  expectVec(h.to, to);
  EXPECT_NEAR(h.gap, gap, 1e-4f);
  EXPECT_NEAR(h.rise, rise, 1e-4f);
  EXPECT_FLOAT_EQ(h.r, r);
}

// Callers index into the result, so they count on actorsOf keeping the coins in the order the
// piece laid them.
std::vector<glm::vec3> coins(const Level& level) {
  std::vector<glm::vec3> at;
  for (const auto& c : actorsOf<Coin>(level)) at.push_back(c->base);
  return at;
}

// Null stands for no hint as well as for several, so a caller's ASSERT_TRUE proves there is
// exactly one.
std::shared_ptr<Hint> onlyHint(const Level& level) {
  const auto hints = actorsOf<Hint>(level);
  return hints.size() == 1 ? hints[0] : nullptr;
}

// The distance straight down from p to the ground within 5.
std::optional<float> groundBelow(const Level& level, glm::vec3 p) {
  // The tests probe from a known height above the expected top: from y 3.6, an answer of 0.6 means
  // ground at y 3.
  const auto hit = level.world->nearestBelow(p, 5.0f);
  if (!hit) return std::nullopt;
  return hit->first;
}

}  // namespace

// All pieces draw from the same stream, so one draw more or less in a piece would change
// everything generated after it. This table pins the counts.
TEST(GeneratorConnector, DrawsPerKind) {
  static constexpr std::array foes{Foe::flyer(FlyerStyle::bee)};  // no ground foe: the bridge draws once
  Biome biome = bosque();
  biome.foes = foes;
  struct Case {
    Conn kind;
    int draws;
  };
  // These counts hold at difficulty 0, where saltos and crumbles make three landings and escalera
  // four, at three draws a landing: 9, 9 and 12. Harder levels add landings and, for saltos, one
  // more draw.
  static constexpr std::array<Case, 10> cases{{{Conn::slide, 0},
                                               {Conn::lift, 1},
                                               {Conn::rotator, 1},
                                               {Conn::bridge, 1},
                                               {Conn::mover, 2},
                                               {Conn::bouncers, 5},
                                               {Conn::hover, 6},
                                               {Conn::escalera, 12},
                                               {Conn::crumbles, 9},
                                               {Conn::saltos, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.kind)));
    // A new generator for each kind gives them all the same stream and cursor, and keeps the
    // override a slide leaves behind from reaching the next piece.
    Generator g = onPlatform(biome, 0.0f);
    const RNG before = g.r;
    g.connector(c.kind);
    EXPECT_EQ(drawsBetween(before, g.r), c.draws);
  }
}

// These pieces are ridden or walked rather than landed on after a drawn jump, so their hops hold
// fixed gaps and rises, and an override waiting in pending must pass through the mover and the
// bridge untouched.
TEST(GeneratorConnector, RidingPiecesRecordTheirOwnGapAndRise) {
  {
    Generator g = onPlatform(bosque(), 0.0f);
    // Chosen to differ from the mover's own gap of 0.3 and rise of 0, so the hop would show it if
    // the mover used the override up.
    g.pending = Generator::Pending{0.7f, -0.1f};
    g.connector(Conn::mover);
    ASSERT_EQ(g.hops.size(), 1u);
    expectHop(g.hops[0], "movil", {0.0f, 3.0f, -40.0f}, {0.0f, 3.0f, -43.8f}, 0.3f, 0.0f, 1.5f);
    // Travel runs towards negative z, so the start less the end gives a positive length.
    const float span = -43.8f - g.cur.z;
    EXPECT_GE(span, 7.0f);
    EXPECT_LT(span, 9.5f);
    EXPECT_EQ(g.cur.x, 0.0f);
    EXPECT_EQ(g.cur.y, 3.0f);
    EXPECT_EQ(g.curR, 1.5f);
    EXPECT_EQ(g.minY, 0.0f);
    ASSERT_TRUE(g.pending);  // left for the next real landing
    const auto movers = actorsOf<Mover>(*g.L);
    ASSERT_EQ(movers.size(), 1u);
    // The mover's position is the middle of its platform, 0.25 below the surface at y 3 that the
    // hop and the cursor record.
    expectVec(movers[0]->a, {0.0f, 2.75f, -43.8f});
    expectVec(movers[0]->b, {0.0f, 2.75f, g.cur.z});
    EXPECT_GE(movers[0]->period, 4.5f);
    EXPECT_LT(movers[0]->period, 6.0f);
    EXPECT_EQ(g.L->world->dynamics.size(), 1u);
    const auto at = coins(*g.L);
    ASSERT_EQ(at.size(), 4u);
    // The row of coins is inset by 1 from both ends of the ride.
    expectVec(at.front(), {0.0f, 3.85f, -44.8f});
    expectVec(at.back(), {0.0f, 3.85f, g.cur.z + 1.0f});
  }
  {
    Generator g = onPlatform(bosque(), 0.0f);
    g.connector(Conn::rotator);
    ASSERT_EQ(g.hops.size(), 2u);
    expectHop(g.hops[0], "tabla", {0.0f, 3.0f, -40.0f}, {0.0f, 3.0f, -42.4f}, 0.4f, 0.0f, 1.5f);
    // The exit leaves 1.2 inside the board's far end at -52.9.
    expectHop(g.hops[1], "tabla-fin", {0.0f, 3.0f, -51.7f}, {0.0f, 3.0f, -55.3f}, 0.6f, 0.0f, 1.8f);
    const auto boards = actorsOf<Rotator>(*g.L);
    ASSERT_EQ(boards.size(), 1u);
    // The near end is at -40 - 2 - 0.4 = -42.4 and the far end at -52.9, so the middle is -47.65
    // and the half length 5.25. With a half thickness of 0.3 the centre sits at 2.7 to bring the
    // top to y 3.
    expectVec(boards[0]->collider->position(), {0.0f, 2.7f, -47.65f});
    EXPECT_EQ(boards[0]->collider->shape.half, glm::vec3(1.2f, 0.3f, 5.25f));
    EXPECT_GE(boards[0]->speed, 0.45f);
    EXPECT_LT(boards[0]->speed, 0.6f);
    const auto hint = onlyHint(*g.L);
    ASSERT_TRUE(hint);
    expectVec(hint->pos, {0.0f, 3.0f, -41.0f});
    EXPECT_EQ(hint->r, 2.0f);
    EXPECT_EQ(hint->text, "Esperá a que la tabla gire y cruzá");
    EXPECT_EQ(hint->voice, "ayuda.tabla");
    EXPECT_EQ(hint->cue, (Cue{"⏳", std::nullopt, false}));
    const auto at = coins(*g.L);
    ASSERT_EQ(at.size(), 3u);
    // The outer coins lie a fifth of the board's 10.5 in from its ends: -42.4 - 2.1 = -44.5 and
    // -52.9 + 2.1 = -50.8.
    expectVec(at[0], {0.0f, 3.8f, -44.5f});
    expectVec(at[2], {0.0f, 3.8f, -50.8f});
    EXPECT_NEAR(*groundBelow(*g.L, {0.0f, 3.6f, -55.3f}), 0.6f, 1e-4f);  // the exit islet
  }
  {
    Generator g = onPlatform(bosque(), 0.0f);
    g.pending = Generator::Pending{0.7f, -0.1f};
    g.connector(Conn::bridge);
    ASSERT_EQ(g.hops.size(), 1u);
    expectHop(g.hops[0], "puente", {0.0f, 3.0f, -40.0f}, {0.0f, 3.0f, -41.4f}, 0.0f, 0.0f, 1.5f);
    // The cursor stops 2 before the plank's far end, so the 2 is added back to get the full
    // length. A cursor at z -51 would mean a plank of 11.6.
    const float len = -41.4f - g.cur.z + 2.0f;
    EXPECT_GE(len, 11.0f);
    EXPECT_LT(len, 14.0f);
    EXPECT_EQ(g.curR, 1.4f);
    ASSERT_TRUE(g.pending);
    EXPECT_NEAR(*groundBelow(*g.L, {0.0f, 3.6f, -41.5f}), 0.6f, 1e-4f);          // the plank's near end
    EXPECT_NEAR(*groundBelow(*g.L, {0.0f, 3.6f, g.cur.z - 1.9f}), 0.6f, 1e-4f);  // and its far end
    // A probe 0.2 further on finds nothing, which pins the far end between 1.9 and 2.1 past the
    // cursor.
    EXPECT_FALSE(groundBelow(*g.L, {0.0f, 3.6f, g.cur.z - 2.1f}));
    EXPECT_EQ(coins(*g.L).size(), 5u);
  }
  {
    Generator g = onPlatform(bosque(), 0.0f);
    // The slide drops 3.3957887 from y 3 and ends at -0.3957887, below this preset, so minY has to
    // follow it down.
    g.minY = -0.2f;
    g.connector(Conn::slide);
    ASSERT_EQ(g.hops.size(), 1u);
    // The recorded target lies partway down the slope, 1.8978943 below the start, while the rise
    // is the whole drop to the cursor. Neither can be derived from the other.
    expectHop(g.hops[0], "tobogan", {0.0f, 3.0f, -40.0f}, {0.0f, 1.1021057f, -48.490961f}, 0.0f, -3.3957887f, 1.5f);
    expectVec(g.cur, {0.0f, -0.3957887f, -55.081922f});
    EXPECT_EQ(g.curR, 0.2f);
    EXPECT_FLOAT_EQ(g.minY, -0.3957887f);
    // The slide sets this override itself: the next real landing goes 0.2 beyond its foot and 0.5
    // below it.
    ASSERT_TRUE(g.pending);
    EXPECT_EQ(g.pending->gap, 0.2f);
    EXPECT_EQ(g.pending->dy, -0.5f);
    ASSERT_EQ(g.L->world->colliders.size(), 1u);
    EXPECT_EQ(g.L->world->colliders[0]->surface, SurfaceKind::ice);
    const auto hint = onlyHint(*g.L);
    ASSERT_TRUE(hint);
    expectVec(hint->pos, {0.0f, 3.0f, -40.8f});
    EXPECT_EQ(hint->r, 2.2f);
    EXPECT_EQ(hint->text, "¡Tobogán! Dejate llevar");
    EXPECT_EQ(hint->voice, "ayuda.tobogan");
    EXPECT_FALSE(hint->cue);
    const auto at = coins(*g.L);
    ASSERT_EQ(at.size(), 5u);
    // The coins run 0.7 above the slope, from 3.7 at the top to -0.3957887 + 0.7 = 0.3042113 near
    // the foot.
    expectVec(at[0], {0.0f, 3.6999999f, -42.890961f});
    expectVec(at[4], {0.0f, 0.3042113f, -54.090961f});
  }
}

TEST(GeneratorConnector, LiftRecordsItsFootAndJumpsOffTheTop) {
  Generator g = onPlatform(bosque(), 0.0f);
  g.connector(Conn::lift);
  ASSERT_EQ(g.hops.size(), 2u);
  expectHop(g.hops[0], "ascensor", {0.0f, 3.0f, -40.0f}, {0.0f, 3.0f, -43.8f}, 0.3f, 0.0f, 1.5f);
  // The lift's one draw is its height, so the top is read back from the second hop and the
  // remaining heights are checked relative to it.
  const float top = g.hops[1].from.y;
  const float h = top - 3.0f;
  EXPECT_GE(h, 4.5f);
  EXPECT_LT(h, 6.0f);
  expectHop(g.hops[1], "salto", {0.0f, top, -43.8f}, {0.0f, top + 0.3f, -48.8f}, 1.8f, 0.3f, 1.8f);
  EXPECT_EQ(g.curR, 1.8f);
  const auto lifts = actorsOf<Mover>(*g.L);
  ASSERT_EQ(lifts.size(), 1u);
  expectVec(lifts[0]->a, {0.0f, 2.75f, -43.8f});
  expectVec(lifts[0]->b, {0.0f, 2.75f + h, -43.8f});
  // The period is fixed while the height is drawn, so a taller lift moves faster.
  EXPECT_EQ(lifts[0]->period, 6.5f);
  const auto hint = onlyHint(*g.L);
  ASSERT_TRUE(hint);
  expectVec(hint->pos, {0.0f, 3.0f, -43.8f});
  EXPECT_EQ(hint->r, 2.0f);
  EXPECT_EQ(hint->text, "¡Ascensor! Esperá a que suba");
  EXPECT_EQ(hint->voice, "ayuda.ascensor");
  EXPECT_EQ(hint->cue, (Cue{"⏳", std::nullopt, false}));
  const auto at = coins(*g.L);
  ASSERT_EQ(at.size(), 3u);
  // The coins hang in the platform's path, from 1.5 above its lowest position up to its middle at
  // the top of the ride, so a rider passes through them.
  expectVec(at[0], {0.0f, 4.25f, -43.8f});
  expectVec(at[2], {0.0f, 2.75f + h, -43.8f});
}

TEST(GeneratorConnector, SlideOverridesOnlyTheNextRealLanding) {
  Generator g = onPlatform(bosque(), 0.0f);
  g.connector(Conn::slide);
  g.connector(Conn::mover);  // rides without landing: the override waits
  ASSERT_TRUE(g.pending);
  // The mover moved the cursor on, so the override is measured from here and not from the foot of
  // the slide.
  const glm::vec3 end = g.cur;
  const RNG before = g.r;
  g.connector(Conn::escalera);
  // The overridden step still takes its usual three draws and ignores what they say for gap and
  // rise. Skipping them would shift the stream for everything that follows.
  EXPECT_EQ(drawsBetween(before, g.r), 12);
  EXPECT_FALSE(g.pending);
  // One hop from the slide, one from the mover and four steps, so the stairs start at index 2.
  ASSERT_EQ(g.hops.size(), 6u);
  // 0.2 beyond the mover's end and 0.5 below it; the next steps climb as drawn.
  EXPECT_NEAR(g.hops[2].to.z, end.z - 1.5f - 0.2f - 1.25f, 1e-4f);
  EXPECT_NEAR(g.hops[2].rise, -0.5f, 1e-5f);
  for (std::size_t i = 3; i < 6; ++i) {
    EXPECT_GE(g.hops[i].rise, 0.8f);
    EXPECT_LT(g.hops[i].rise, 1.05f);
  }
}

TEST(GeneratorConnector, SaltosGrowsWithTheDifficulty) {
  struct Case {
    float d;
    int landings;
    float rn;
    float widest;
  };
  // The radius shrinks as 1.8 - 0.45 d and the widest drawn gap grows as 2.8 + 0.8 d. For d =
  // 0.625 that is 1.8 - 0.28125 = 1.51875 and 2.8 + 0.5 = 3.3.
  static constexpr std::array<Case, 3> cases{
      {{0.0f, 3, 1.8f, 2.8f}, {0.375f, 3, 1.63125f, 3.1f}, {0.625f, 4, 1.51875f, 3.3f}}};
  int crumbled = 0, solid = 0;
  for (const Case& c : cases) {
    // The recipe stays the same; the world changes the stream, so that the last landing comes out
    // both crumbling and solid over the runs.
    for (WorldID world : {WorldID::bosque, WorldID::jardin, WorldID::selva, WorldID::otono, WorldID::granja,
                          WorldID::noche, WorldID::oasis, WorldID::canon}) {
      SCOPED_TRACE(std::string(rawValue(world)) + " " + std::to_string(c.d));
      Generator g = fixtureGenerator(bosque(), c.d, world);
      RNG peek = g.r;
      // Skips the three draws of each earlier landing, then the first draw of the last one. With
      // three landings seven draws go by and the eighth decides on crumbling, so moving that draw
      // within the landing would break the prediction.
      for (int k = 0; k < 3 * (c.landings - 1); ++k) peek.next();
      peek.next();
      const bool crumbles = c.d > 0.35f && peek.f() < 0.5f;  // the last landing's extra draw
      const RNG before = g.r;
      g.connector(Conn::saltos);
      ASSERT_EQ(static_cast<int>(g.hops.size()), c.landings);
      EXPECT_EQ(drawsBetween(before, g.r), 3 * c.landings + (c.d > 0.35f ? 1 : 0));
      for (int i = 0; i < c.landings; ++i) {
        const Hop& h = g.hops[static_cast<std::size_t>(i)];
        EXPECT_EQ(h.kind, i == c.landings - 1 && crumbles ? StopKind::cae : StopKind::salto);
        EXPECT_FLOAT_EQ(h.r, c.rn);
        EXPECT_GE(h.gap, 2.2f - 1e-4f);
        EXPECT_LE(h.gap, c.widest + 0.4f);
        EXPECT_GE(h.rise, -0.6f);
        EXPECT_LT(h.rise, 1.0f);
      }
      const auto pieces = actorsOf<Crumble>(*g.L);
      EXPECT_EQ(pieces.size(), crumbles ? 1u : 0u);
      if (crumbles) {
        crumbled++;
        // A crumbling piece is 0.5 thick and hangs 0.25 below the cursor, which puts its top level
        // with the landing.
        expectVec(pieces[0]->collider->position(), g.cur - glm::vec3(0.0f, 0.25f, 0.0f));
        EXPECT_EQ(pieces[0]->collider->shape.half, glm::vec3(g.curR, 0.25f, g.curR));
        EXPECT_EQ(pieces[0]->collider->surface, SurfaceKind::normal);
      } else {
        solid++;
      }
      // Islets for the others; two coins over every jump.
      EXPECT_EQ(static_cast<int>(g.L->world->colliders.size()), c.landings);
      EXPECT_EQ(static_cast<int>(coins(*g.L).size()), 2 * c.landings);
      const auto flyers = actorsOf<Flyer>(*g.L);
      ASSERT_EQ(flyers.size(), c.d > 0.25f ? 1u : 0u);
      if (!flyers.empty()) {
        // The flyer crosses the second landing, 3 to either side. Its speed is the same 2.2 at
        // both difficulties that have one, unlike the foes made by foeActor.
        const glm::vec3 p = g.hops[1].to;
        EXPECT_EQ(flyers[0]->patrol.a, p - glm::vec3(3.0f, 0.0f, 0.0f));
        EXPECT_EQ(flyers[0]->patrol.b, p + glm::vec3(3.0f, 0.0f, 0.0f));
        EXPECT_EQ(flyers[0]->color, Flyer::styleColor(FlyerStyle::bee));
        EXPECT_FLOAT_EQ(flyers[0]->patrol.speed, 2.2f);
      }
    }
  }
  // Without these two checks the loop could pass having seen just one kind of last landing.
  EXPECT_GT(crumbled, 0);
  EXPECT_GT(solid, 0);
}

TEST(GeneratorConnector, SaltosCoinsSitOverEachJump) {
  Generator g = fixtureGenerator(bosque(), 0.0f);
  g.connector(Conn::saltos);
  const auto at = coins(*g.L);
  ASSERT_EQ(at.size(), 6u);
  for (std::size_t i = 0; i < 3; ++i) {
    const glm::vec3 q = g.hops[i].from, p = g.hops[i].to;
    // An arc of two coins puts them at its ends.
    expectVec(at[2 * i], q + 0.3f * (p - q) + glm::vec3(0.0f, 0.8f, 0.0f));
    expectVec(at[2 * i + 1], q + 0.7f * (p - q) + glm::vec3(0.0f, 0.8f, 0.0f));
  }
}

TEST(GeneratorConnector, StairsAndCrumblingSteps) {
  {
    Generator g = onPlatform(bosque(), 0.0f);
    g.connector(Conn::escalera);
    ASSERT_EQ(g.hops.size(), 4u);
    for (const Hop& h : g.hops) {
      EXPECT_EQ(h.kind, StopKind::escalon);
      EXPECT_EQ(h.r, 1.25f);
      EXPECT_GE(h.rise, 0.8f);
      EXPECT_LT(h.rise, 1.05f);
      EXPECT_GE(h.gap, 1.3f - 1e-4f);
      EXPECT_LE(h.gap, 1.9f + 0.4f);
      // The probe is 1.2 out on both axes, about 1.7 from the centre and so beyond the radius of
      // 1.25. Ground there shows the step is square and not round.
      EXPECT_NEAR(*groundBelow(*g.L, h.to + glm::vec3(1.2f, 0.5f, 1.2f)), 0.5f, 1e-4f);  // a 2.5 block
    }
    const auto at = coins(*g.L);
    ASSERT_EQ(at.size(), 4u);
    expectVec(at[3], g.cur + glm::vec3(0.0f, 0.9f, 0.0f));
  }
  for (float d : {0.0f, 0.625f}) {
    Generator g = onPlatform(bosque(), d);
    g.connector(Conn::crumbles);
    // Like saltos, the crumbling steps go from three to four at the higher difficulty.
    const std::size_t n = d > 0.5f ? 4u : 3u;
    ASSERT_EQ(g.hops.size(), n);
    const auto pieces = actorsOf<Crumble>(*g.L);
    ASSERT_EQ(pieces.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_EQ(g.hops[i].kind, StopKind::cae);
      EXPECT_EQ(g.hops[i].r, 1.3f);
      EXPECT_GE(g.hops[i].rise, 0.1f);
      EXPECT_LT(g.hops[i].rise, 0.4f);
      EXPECT_EQ(pieces[i]->collider->shape.half, glm::vec3(1.3f, 0.25f, 1.3f));
      expectVec(coins(*g.L)[i], g.hops[i].to + glm::vec3(0.0f, 0.9f, 0.0f));
    }
    EXPECT_EQ(g.curR, 1.3f);
  }
}

TEST(GeneratorConnector, HoverGlidesFromAPillar) {
  for (bool sea : {true, false}) {
    Generator g = fixtureGenerator(without(bosque(), sea), 0.0f);
    g.connector(Conn::hover);
    ASSERT_EQ(g.hops.size(), 2u);
    const Hop& climb = g.hops[0];
    const Hop& glide = g.hops[1];
    EXPECT_EQ(climb.kind, StopKind::salto);
    EXPECT_EQ(climb.r, 1.3f);
    EXPECT_GE(climb.rise, 0.2f);
    EXPECT_LT(climb.rise, 0.8f);
    EXPECT_EQ(glide.kind, StopKind::planeo);
    EXPECT_EQ(glide.r, 1.8f);
    EXPECT_GE(glide.gap, 5.8f - 1e-4f);
    EXPECT_LE(glide.gap, 6.8f + 0.4f);
    EXPECT_GT(glide.rise, -1.2f);
    EXPECT_LE(glide.rise, -0.3f);
    // The pillar is the first collider: down to one below the sea, or 9 tall.
    const Collider& pillar = *g.L->world->colliders.at(0);
    EXPECT_FLOAT_EQ(pillar.position().y + pillar.shape.halfHeight, climb.to.y);
    // With a sea the foot is fixed at y -10 whatever the top's height; without one it moves with
    // the top, so a top at 0.5 would give -8.5.
    EXPECT_FLOAT_EQ(pillar.position().y - pillar.shape.halfHeight, sea ? -10.0f : climb.to.y - 9.0f);
    EXPECT_EQ(pillar.shape.radius, 1.3f);
    const auto hint = onlyHint(*g.L);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->pos, climb.to);
    EXPECT_EQ(hint->r, 1.8f);
    // The stored text keeps the {jump} placeholder as it is.
    EXPECT_EQ(hint->text, "Lejos... mantené {jump} en el aire para planear");
    EXPECT_EQ(hint->voice, "ayuda.planeo");
    EXPECT_FALSE(hint->cue);
    const auto at = coins(*g.L);
    ASSERT_EQ(at.size(), 4u);
    // The four coins span the glide from a fifth to four fifths of the way. The two ends are
    // checked, 1.2 above the straight line between the landings.
    expectVec(at[0], climb.to + 0.2f * (glide.to - climb.to) + glm::vec3(0.0f, 1.2f, 0.0f));
    expectVec(at[3], climb.to + 0.8f * (glide.to - climb.to) + glm::vec3(0.0f, 1.2f, 0.0f));
  }
}

TEST(GeneratorConnector, BouncersLeadUpToAHighPlatform) {
  Generator g = fixtureGenerator(bosque(), 0.0f);
  g.connector(Conn::bouncers);
  ASSERT_EQ(g.hops.size(), 2u);
  EXPECT_EQ(g.hops[0].kind, StopKind::salto);
  EXPECT_EQ(g.hops[0].r, 1.6f);
  EXPECT_EQ(g.hops[0].rise, 0.0f);
  EXPECT_EQ(g.hops[1].kind, StopKind::hongo);
  EXPECT_FLOAT_EQ(g.hops[1].r, 2.2f);
  // A saltos jump rises less than 1, so this height is what sets the piece apart: the mushroom
  // stands on the first landing to throw the player up here.
  EXPECT_GE(g.hops[1].rise, 3.5f);
  EXPECT_LT(g.hops[1].rise, 4.5f);
  EXPECT_GE(g.hops[1].gap, 3.5f - 1e-4f);
  EXPECT_LE(g.hops[1].gap, 4.5f + 0.4f);
  EXPECT_FLOAT_EQ(g.curR, 2.2f);
  const glm::vec3 p1 = g.hops[0].to;
  const auto mushrooms = actorsOf<Bouncer>(*g.L);
  ASSERT_EQ(mushrooms.size(), 1u);
  EXPECT_EQ(mushrooms[0]->node->position(), p1);
  const auto hint = onlyHint(*g.L);
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->pos, p1);
  EXPECT_EQ(hint->r, 2.0f);
  EXPECT_EQ(hint->text, "¡Hongo saltarín! Pisalo y planeá");
  EXPECT_EQ(hint->voice, "hongo");
  EXPECT_EQ(hint->cue, (Cue{"🍄", Cue::Button::jump, true}));
  const auto at = coins(*g.L);
  ASSERT_EQ(at.size(), 4u);
  expectVec(at[0], p1 + glm::vec3(0.0f, 3.0f, 0.0f));
  expectVec(at[3], g.cur + glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST(GeneratorConnector, BridgeAlwaysCarriesAGroundFoeWhenTheBiomeHasOne) {
  int picked = 0, fallback = 0;
  for (WorldID world : {WorldID::bosque, WorldID::jardin, WorldID::selva, WorldID::otono, WorldID::granja,
                        WorldID::noche, WorldID::oasis, WorldID::canon, WorldID::luna, WorldID::espacio}) {
    static constexpr std::array foes{Foe::flyer(FlyerStyle::bee), Foe::walker(Walker::Style::frog),
                                     Foe::walker(Walker::Style::blob)};
    Biome biome = bosque();
    biome.foes = foes;
    Generator g = onPlatform(biome, 0.0f, world);
    // Replays the bridge's draws on a copy: the length, then whether a ground foe comes up, which
    // at difficulty 0 has a chance of 0.35.
    RNG peek = g.r;
    peek.next();  // the length
    const bool drawn = peek.f() < 0.35f;
    // The draw i(2) happens just when a foe came up, and picks between the two walkers, the flyer
    // not counting. Otherwise the bridge falls back on the first walker in the list, the frog.
    const Walker::Style style = drawn && peek.i(2) == 1 ? Walker::Style::blob : Walker::Style::frog;
    g.connector(Conn::bridge);
    const auto walkers = actorsOf<Walker>(*g.L);
    ASSERT_EQ(walkers.size(), 1u);
    EXPECT_EQ(walkers[0]->color, Walker::styleColor(style));
    const float len = g.hops[0].to.z - g.cur.z + 2.0f;
    // The patrol covers 0.35 of the length to either side of the middle. On a plank of 12 that is
    // 4.2 each way, turning 1.8 short of the ends.
    const float zc = g.hops[0].to.z - 0.5f * len;
    expectVec(walkers[0]->patrol.a, {0.0f, 3.0f, zc + 0.35f * len});
    expectVec(walkers[0]->patrol.b, {0.0f, 3.0f, zc - 0.35f * len});
    (drawn ? picked : fallback)++;
  }
  // Both ways of getting a foe have to turn up among the ten worlds, or one of them would go
  // untested.
  EXPECT_GT(picked, 0);
  EXPECT_GT(fallback, 0);

  // Neither a flyer nor a ghost counts as a ground foe, so there is nothing to fall back on, even
  // at the highest chance.
  static constexpr std::array flyers{Foe::flyer(FlyerStyle::bee), Foe::plain(Foe::Kind::ghost)};
  Biome biome = bosque();
  biome.foes = flyers;
  Generator g = onPlatform(biome, 1.0f);
  g.connector(Conn::bridge);
  EXPECT_EQ(g.L->actors.size(), 5u);  // the coins only
}

TEST(GeneratorConnector, RidingTheLiftTakesItsCoinsUpToTheTop) {
  play::PlayWorld w;
  // Built straight on the game's own level instead of the fixture's, so the simulated player meets
  // the pieces.
  Generator g(w.game.level, bosque(), 0.0f);
  // The connector builds from the cursor onwards, so the ground it starts from is laid by hand.
  g.L->island({0.0f, 0.0f, 0.0f}, 2.0f);
  g.cur = {0.0f, 0.0f, 0.0f};
  g.curR = 2.0f;
  g.connector(Conn::lift);
  const glm::vec3 top = g.hops[1].from;
  // Taken before the ride, because collected coins leave the level and could not be read
  // afterwards.
  const auto at = coins(*g.L);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[2].y, top.y - 0.25f, 1e-5f);  // in the middle of the platform at the top of its ride

  const int before = w.game.save.coins;
  w.stand(g.hops[0].to + glm::vec3(0.0f, 0.3f, 0.0f));
  // Half of the 6.5 period is 3.25, so after 3.4 the lift is just about at its turning point; the
  // 0.05 below allows for the small difference.
  w.frames(60.0, 3.4, [](double) { return InputFrame{}; });  // half a period: all the way up
  EXPECT_NEAR(w.player.pos.y, top.y, 0.05f);
  EXPECT_EQ(w.game.save.coins - before, 3);
  EXPECT_TRUE(actorsOf<Coin>(*g.L).empty());
}
