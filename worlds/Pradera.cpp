/*
 * Lays a chain of floating islands into the Level it is given, running toward negative z, with
 * platforms, foes, hints and pickups in the order the player meets them. The helpers at the top
 * wrap repeated placements, and buildPradera ends by listing the same course again as route stops,
 * with positions copied by hand. Flowers and clouds draw from the one level.rng, so a change in
 * the number or order of flowers alters the later ones and the clouds too.
 */
#include "worlds/Pradera.h"

#include <array>
#include <cmath>
#include <memory>

#include "actors/Bouncer.h"
#include "actors/Challenge.h"
#include "actors/Checkpoint.h"
#include "actors/Coin.h"
#include "actors/Crumble.h"
#include "actors/Goal.h"
#include "actors/HeartPickup.h"
#include "actors/Hint.h"
#include "actors/Mover.h"
#include "actors/Rotator.h"
#include "actors/Spiky.h"
#include "actors/Walker.h"
#include "collision/CollisionWorld.h"
#include "worlds/Level.h"
#include "worlds/NextPortal.h"
#include "worlds/Sea.h"

namespace Worlds {

namespace {

// Text, voice and cue are taken by value and moved on, so callers can pass literals. A hint
// without a voice passes std::nullopt; leaving out the cue gives an empty one.
void hint(Level& level, glm::vec3 p, float r, std::string text, std::optional<std::string> voice,
          std::optional<Cue> cue = {}) {
  level.add(std::make_shared<Hint>(p, r, std::move(text), std::move(voice), std::move(cue)), {});
}

void coin(Level& level, glm::vec3 p) { level.coinLine(p, p, 1); }

// Without a leaf colour the tree gets its default green; the last argument gives it colliders.
void tree(Level& level, glm::vec3 p, float s) { level.tree(p, s, std::nullopt, true); }

// n flowers at random angles and distances around m, each drawing its petal colour right after.
void flowers(Level& level, glm::vec3 m, int n, float lo, float hi) {
  // The flowers are set at the height of m without looking for ground, so hi has to stay below the
  // island's radius. The calls below keep to this, for example 6.3 on the start island of radius
  // 7.
  for (int i = 0; i < n; ++i) {
    const float a = 6.283185f * level.rng.f();
    const float d = level.rng.r(lo, hi);
    level.flower({m.x + d * std::cos(a), m.y, m.z + d * std::sin(a)});
  }
}

// The walker gets both ends as they are, so the caller has to choose them on the same island.
void blob(Level& level, glm::vec3 a, glm::vec3 b, float speed) {
  level.add(std::make_shared<Walker>(a, b, Walker::Style::blob, speed), {});
}

}  // namespace

// Reads level.theme for the colours of blocks and platforms, so the theme has to be set first.
void buildPradera(Level& level) {
  const Theme& t = level.theme;
  addSea(level, -9.0f, 0x3FA7E0, 0.25f, 2.2f, 0.0f);
  // The lowest island top is at 0, so this limit lies 6 m below it.
  level.killY = -6.0f;
  level.spawn = {0.0f, 0.0f, 4.0f};

  // Start island: walking and jumping.
  level.island({0.0f, 0.0f, 0.0f}, 7.0f, {}, {}, 3.5f);
  // The spawn is 1 m away and the radius is 4.5, so this hint is in range from the start. It has
  // no voice.
  hint(level, {0.0f, 0.0f, 3.0f}, 4.5f, "Movete con {move} y saltá con {jump}.\nSi lo mantenés, saltás más alto.",
       std::nullopt);
  level.coinLine({0.0f, 0.7f, -1.0f}, {0.0f, 0.7f, -5.0f}, 4);
  tree(level, {-4.2f, 0.0f, -1.5f}, 1.0f);
  tree(level, {4.6f, 0.0f, 1.8f}, 0.9f);
  level.bush({3.6f, 0.0f, -3.6f}, 1.0f, 0x4CAF50);
  level.mushroom({2.4f, 0.0f, 4.4f}, 1.0f);
  plaza(level, {-4.3f, 0.0f, 2.4f}, 0.9f);
  flowers(level, {0.0f, 0.0f, 0.0f}, 16, 2.0f, 6.3f);
  // The arc spans the gap between the first island's edge at z -7 and the second's at -10, drawing
  // the jump in coins.
  level.coinArc({0.0f, 0.8f, -6.8f}, {0.0f, 0.8f, -10.2f}, 1.8f, 4);

  // Second island: the first foe.
  level.island({0.0f, 0.0f, -14.0f}, 4.0f, {}, {}, 3.5f);
  blob(level, {-2.2f, 0.0f, -14.5f}, {2.2f, 0.0f, -14.5f}, 1.8f);
  hint(level, {0.0f, 0.0f, -12.5f}, 3.5f, "¡Un bichito! Saltale encima o girá con {spin}", "bichito");
  flowers(level, {0.0f, 0.0f, -14.0f}, 6, 1.5f, 3.6f);

  // Three steps climbing a metre each.
  for (glm::vec3 c : {glm::vec3(0.0f, 0.5f, -20.0f), glm::vec3(2.5f, 1.5f, -23.0f), glm::vec3(5.0f, 2.5f, -26.0f)})
    level.block(c, {3.0f, 1.0f, 3.0f}, t.dirt, t.grass);
  // The steps are 1 m thick and centred at 0.5, 1.5 and 2.5, so their tops are at 1, 2 and 3, and
  // each coin floats 0.7 m above one. The last top is level with the third island.
  for (glm::vec3 c : {glm::vec3(0.0f, 1.7f, -20.0f), glm::vec3(2.5f, 2.7f, -23.0f), glm::vec3(5.0f, 3.7f, -26.0f)})
    coin(level, c);

  // Third island: a checkpoint and gift crates.
  level.island({6.0f, 3.0f, -32.0f}, 5.0f, {}, {}, 3.5f);
  level.add(std::make_shared<Checkpoint>(glm::vec3(3.8f, 3.0f, -30.0f), t.accent), {});
  level.crate({8.8f, 3.0f, -32.5f});
  level.crate({3.6f, 3.0f, -34.2f});
  tree(level, {9.0f, 3.0f, -35.2f}, 0.9f);
  flowers(level, {6.0f, 3.0f, -32.0f}, 8, 1.5f, 4.5f);
  hint(level, {6.0f, 3.0f, -32.5f}, 3.0f, "Los regalos se rompen girando con {spin}", "regalos");

  // A moving platform over the long gap.
  auto ferry = std::make_shared<Mover>(glm::vec3(6.0f, 2.75f, -38.5f), glm::vec3(6.0f, 2.75f, -47.5f),
                                       glm::vec3(3.0f, 0.5f, 3.0f), 5.0f, t.dirt, t.grass, 0.0f);
  // Centred at 2.75 and 0.5 thick, the ferry has its deck at 3.0, level with both islands. Half
  // its length is 1.5, so it touches the third island's edge at z -37 at one end and the fourth's
  // at -49 at the other. Moving an island means moving that end as well.
  level.add(ferry, {ferry->collider});
  level.coinLine({6.0f, 3.9f, -39.5f}, {6.0f, 3.9f, -46.5f}, 4);

  // Fourth island: a friend, the bouncer up to the white island.
  level.island({6.0f, 3.0f, -54.0f}, 5.0f, {}, {}, 3.5f);
  tree(level, {8.4f, 3.0f, -55.4f}, 1.1f);
  // Friends 0, 1 and 2 are placed in the open and number 3 is the challenge's reward, so each
  // number is used once.
  level.friendAt({8.8f, 3.0f, -57.6f}, 0);
  auto bouncer = Bouncer::make(glm::vec3(2.2f, 3.0f, -55.5f), 0xFF3D5A, 0xFFFFFF);
  // The bouncer stands at 3.0 and the white island at 8.6, a climb of 5.6 m. Its collider must go
  // in with it, as for the other moving actors here that are stood on.
  level.add(bouncer, {bouncer->collider});
  hint(level, {2.2f, 3.0f, -53.0f}, 2.5f, "¡Un hongo saltarín! Pisalo para volar alto", "hongo");
  // The two colours replace the theme's, which the other islands get by passing empty braces.
  level.island({-3.0f, 8.6f, -58.5f}, 2.6f, 0xFFFFFF, 0xE6EEF7, 1.6f);
  level.friendAt({-3.4f, 8.6f, -59.2f}, 1);
  level.coinRing({-3.0f, 9.3f, -58.5f}, 1.7f, 6);
  // The last blue coin hangs over the white island.
  level.add(Challenge::make(glm::vec3(8.3f, 3.0f, -51.2f),
                            std::vector<glm::vec3>{{3.0f, 3.7f, -51.5f},
                                                   {2.0f, 3.7f, -54.0f},
                                                   {3.5f, 3.7f, -57.5f},
                                                   {6.0f, 3.7f, -58.5f},
                                                   {9.3f, 3.7f, -56.0f},
                                                   {10.0f, 3.7f, -53.0f},
                                                   {6.0f, 3.7f, -50.2f},
                                                   {-3.0f, 10.4f, -58.5f}},
                            18.0f, level.friendID(3), glm::vec3(6.5f, 3.0f, -52.5f)),
            {});
  flowers(level, {6.0f, 3.0f, -54.0f}, 8, 2.0f, 4.5f);

  // Pillars in a rising zigzag, then the glide.
  for (glm::vec3 top : {glm::vec3(3.0f, 3.5f, -61.5f), glm::vec3(0.0f, 4.2f, -65.5f), glm::vec3(3.0f, 5.0f, -69.5f),
                        glm::vec3(6.5f, 5.5f, -73.0f)}) {
    // The tops rise from 3.5 to 5.5, and the route repeats them, so a pillar that moves needs its
    // stop moved too.
    level.pillar(top, 1.3f, 8.0f, {}, t.grass);
    coin(level, top + glm::vec3(0.0f, 0.8f, 0.0f));
  }
  // From the last pillar's edge at z -74.3 to the next island's at -80 there are 5.7 m to cross,
  // and the landing is 0.5 m lower. The coins after this hint slope down along the glide, and the
  // route marks the landing as planeo.
  hint(level, {6.5f, 5.5f, -73.0f}, 1.8f, "Mantené {jump} en el aire para planear como un panqueque", "ayuda.planeo");
  level.coinLine({6.5f, 6.5f, -75.5f}, {6.3f, 6.1f, -79.5f}, 4);

  // Fifth island: foes, a spiked ball, a heart; a side island off to the right.
  level.island({6.0f, 5.0f, -86.0f}, 6.0f, {}, {}, 3.5f);
  level.add(std::make_shared<Checkpoint>(glm::vec3(4.5f, 5.0f, -81.8f), t.accent), {});
  blob(level, {2.0f, 5.0f, -86.0f}, {9.5f, 5.0f, -86.0f}, 1.8f);
  blob(level, {5.0f, 5.0f, -89.5f}, {9.0f, 5.0f, -84.5f}, 2.2f);
  // Both ends stay within 5.4 m of the centre of this island, whose radius is 6.
  level.add(
      std::make_shared<Spiky>(glm::vec3(1.5f, 5.0f, -88.8f), glm::vec3(1.5f, 5.0f, -84.2f), 0x9B5DE5, 0xFFFFFF, 2.2f),
      {});
  hint(level, {5.0f, 5.0f, -83.5f}, 2.5f, "A los pinchudos no se los pisa: ¡girá con {spin}!", "pinchudo");
  level.add(std::make_shared<HeartPickup>(glm::vec3(9.6f, 5.9f, -89.6f)), {});
  level.crate({10.4f, 5.0f, -83.6f});
  tree(level, {2.2f, 5.0f, -82.8f}, 0.8f);
  flowers(level, {6.0f, 5.0f, -86.0f}, 10, 2.0f, 5.5f);
  // The two blocks have their tops at 5.5 and 6.5, steps between the island at 5.0 and the side
  // island at 7.0. This detour holds a friend and is not part of the route.
  level.block({14.0f, 5.1f, -87.5f}, {2.2f, 0.8f, 2.2f}, t.dirt, t.grass);
  level.block({17.5f, 6.1f, -89.5f}, {2.2f, 0.8f, 2.2f}, t.dirt, t.grass);
  level.island({21.5f, 7.0f, -92.0f}, 2.2f, {}, {}, 2.0f);
  level.friendAt({21.8f, 7.0f, -92.4f}, 2);
  coin(level, {14.0f, 6.3f, -87.5f});
  coin(level, {17.5f, 7.3f, -89.5f});

  // The turning board and the crumbling steps.
  auto board =
      std::make_shared<Rotator>(glm::vec3(6.0f, 4.7f, -97.5f), glm::vec3(2.4f, 0.6f, 11.0f), 0.55f, t.dirt, t.grass);
  // The board's top is at 5.0, level with the island. Lined up with the course, its 11 m reach
  // from the island's edge at z -92 to -103, 1.7 m short of the first crumbling step; turned
  // across, it leaves a gap at both ends.
  level.add(board, {board->collider});
  hint(level, {6.0f, 5.0f, -91.0f}, 2.0f, "Esperá a que la tabla gire y cruzá", "ayuda.tabla", Cue{"⏳", {}, false});
  for (glm::vec3 c :
       {glm::vec3(6.0f, 4.95f, -106.0f), glm::vec3(6.0f, 5.25f, -109.5f), glm::vec3(6.0f, 5.55f, -113.0f)}) {
    auto step = std::make_shared<Crumble>(c, glm::vec3(2.6f, 0.5f, 2.6f), t.dirt);
    // The constructor is not given a surface kind, so it is set on the collider before the level
    // receives the step.
    step->collider->surface = SurfaceKind::normal;
    level.add(step, {step->collider});
  }
  // The steps have their tops at 5.2, 5.5 and 5.8, and the coins float 0.8 m above them.
  for (glm::vec3 c : {glm::vec3(6.0f, 6.0f, -106.0f), glm::vec3(6.0f, 6.3f, -109.5f), glm::vec3(6.0f, 6.6f, -113.0f)})
    coin(level, c);

  // The goal.
  level.island({6.0f, 6.5f, -121.0f}, 7.0f, {}, {}, 3.5f);
  level.add(std::make_shared<Goal>(glm::vec3(6.0f, 6.5f, -124.0f)), {});
  // The same point as the goal above; keep the two equal.
  level.marks[Mark::meta] = {6.0f, 6.5f, -124.0f};
  // The goal is 3 m from the island's centre, so a ring of radius 3.3 reaches out 6.3 m at most
  // and stays over the island of radius 7.
  level.coinRing({6.0f, 7.2f, -124.0f}, 3.3f, 10);
  tree(level, {1.5f, 6.5f, -125.5f}, 1.0f);
  tree(level, {10.8f, 6.5f, -123.0f}, 0.9f);
  flowers(level, {6.0f, 6.5f, -121.0f}, 18, 3.5f, 6.4f);

  // Clouds alternate left and right of the course, one every 14 m.
  for (int i = 0; i < 10; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    // Three separate statements keep the draws in a fixed order, which the arguments of a single
    // call would not.
    const float x = side * level.rng.r(14.0f, 30.0f);
    const float y = level.rng.r(-3.0f, 16.0f);
    const float scale = level.rng.r(1.4f, 2.4f);
    level.cloud({x, y, -14.0f * static_cast<float>(i)}, scale, 0.4f, 40.0f);
  }
  level.farIsland({-38.0f, 2.0f, -40.0f}, 6.0f, 2, false);
  level.farIsland({42.0f, 6.0f, -75.0f}, 8.0f, 3, false);
  level.farIsland({-35.0f, 9.0f, -120.0f}, 7.0f, 3, false);

  // Inserting at the end keeps stops that are already there. Heights are those of the surfaces
  // stood on, such as 5.2 for a crumbling step centred at 4.95. The tabla stop lies at the near
  // end of the board, and the last stop is the middle of the goal's island, not the goal itself.
  level.route.insert(level.route.end(), {
                                            {{0.0f, 0.0f, 0.0f}, StopKind::inicio, 7.0f},
                                            {{0.0f, 0.0f, -14.0f}, StopKind::salto, 4.0f},
                                            {{0.0f, 1.0f, -20.0f}, StopKind::escalon, 1.5f},
                                            {{2.5f, 2.0f, -23.0f}, StopKind::escalon, 1.5f},
                                            {{5.0f, 3.0f, -26.0f}, StopKind::escalon, 1.5f},
                                            {{6.0f, 3.0f, -32.0f}, StopKind::salto, 5.0f},
                                            {{6.0f, 3.0f, -38.5f}, StopKind::movil, 1.5f},
                                            {{6.0f, 3.0f, -54.0f}, StopKind::salto, 5.0f},
                                            {{3.0f, 3.5f, -61.5f}, StopKind::salto, 1.3f},
                                            {{0.0f, 4.2f, -65.5f}, StopKind::salto, 1.3f},
                                            {{3.0f, 5.0f, -69.5f}, StopKind::salto, 1.3f},
                                            {{6.5f, 5.5f, -73.0f}, StopKind::salto, 1.3f},
                                            {{6.0f, 5.0f, -86.0f}, StopKind::planeo, 6.0f},
                                            {{6.0f, 5.0f, -93.0f}, StopKind::tabla, 1.2f},
                                            {{6.0f, 5.2f, -106.0f}, StopKind::cae, 1.3f},
                                            {{6.0f, 5.5f, -109.5f}, StopKind::cae, 1.3f},
                                            {{6.0f, 5.8f, -113.0f}, StopKind::cae, 1.3f},
                                            {{6.0f, 6.5f, -121.0f}, StopKind::meta, 7.0f},
                                        });
}

}  // namespace Worlds
