/*
 * Lays out a snowy course that runs from the start island at z 0 towards negative z, ending at a
 * goal at z -106. Islands, blocks and pillars go into the static scenery with their colliders,
 * while moving, crumbling and living things go through Level::add. Positions are typed by hand and
 * depend on each other, so moving an island also means moving its neighbours' links, its props and
 * its stop in the route. Crates and clouds draw from the level's generator, so the order of those
 * calls settles how they look.
 */
#include "worlds/Nieve.h"

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/Challenge.h"
#include "actors/Checkpoint.h"
#include "actors/Crumble.h"
#include "actors/Goal.h"
#include "actors/HeartPickup.h"
#include "actors/Hint.h"
#include "actors/Mover.h"
#include "actors/Spiky.h"
#include "actors/Walker.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "worlds/Level.h"
#include "worlds/NextPortal.h"
#include "worlds/Sea.h"

namespace Worlds {

namespace {

// The colour alone does not make a block slippery: the bridge and the slide also pass
// SurfaceKind::ice, the two side blocks do not.
constexpr std::uint32_t iceBlue = 0xA8DCFF;

void hint(Level& level, glm::vec3 p, float r, std::string text, std::string voice, std::optional<Cue> cue = {}) {
  level.add(std::make_shared<Hint>(p, r, std::move(text), std::move(voice), std::move(cue)), {});
}

void penguin(Level& level, glm::vec3 a, glm::vec3 b, float speed) {
  level.add(std::make_shared<Walker>(a, b, Walker::Style::penguin, speed), {});
}

// Drawn only: whatever must be solid needs its own collider, as in igloo. Call it before
// Level::finish, whose merged copy is taken from staticRoot as it stands then.
void scenery(Level& level, std::shared_ptr<eng::Geometry> g, std::uint32_t color, float rough, float bump, glm::vec3 at,
             glm::vec3 scale = glm::vec3(1.0f)) {
  g->materials = {Clay::mat(color, rough, bump, 0.0f)};
  auto node = eng::Node::make(std::move(g));
  node->setPosition(at);
  node->setScale(scale);
  level.staticRoot->addChild(node);
}

// The dome's centre lies at the island's top, 3.0, so half of the ball is buried and the rest
// rises 1.7 * 0.9 = 1.53. The solid ball is slightly smaller and not flattened, and the doorway
// box has no collider.
void igloo(Level& level) {
  const glm::vec3 dome{14.6f, 3.0f, -43.2f};
  scenery(level, eng::makeSphere(1.7f, 32), 0xF7FBFF, 0.8f, 1.6f, dome, {1.0f, 0.9f, 1.0f});
  scenery(level, Geo::box({1.1f, 1.2f, 1.2f}, 0.3f), 0x3A4A66, 0.62f, 1.0f, {14.6f, 3.5f, -41.6f});
  auto c = std::make_shared<Collider>(Collider::Shape::sphere(1.6f), glm::translate(glm::mat4(1.0f), dome));
  level.world->add(c);
}

// Far snowy peaks standing on a base far below the course.
void mountains(Level& level) {
  struct Peak {
    float x, z, b, h;
    std::uint32_t color;
  };
  for (const Peak& m : {Peak{-45.0f, -120.0f, 30.0f, 60.0f, 0x8796AD}, Peak{40.0f, -150.0f, 38.0f, 75.0f, 0x7A8BA3},
                        Peak{-10.0f, -190.0f, 45.0f, 85.0f, 0x8796AD}, Peak{55.0f, -40.0f, 25.0f, 45.0f, 0x7A8BA3}}) {
    // Half the height is added so that the peaks share a base at -22: for height 60 the centre is
    // at 8 and the top at 38.
    const float mid = -22.0f + m.h / 2.0f;
    scenery(level, eng::makeCone(0.08f * m.b, m.b, m.h, 40), m.color, 0.85f, 2.5f, {m.x, mid, m.z});
    scenery(level, eng::makeCone(0.0f, 0.38f * m.b, 0.38f * m.h, 40), 0xF7FBFF, 0.85f, 2.0f,
            {m.x, mid + 0.33f * m.h, m.z});
  }
}

}  // namespace

void buildNieve(Level& level) {
  const Theme& t = level.theme;
  addSea(level, -14.0f, 0xE9F1FB, 0.9f, 3.5f, 0.0f);
  level.killY = -10.0f;
  level.spawn = {0.0f, 0.0f, 4.0f};

  level.island({0.0f, 0.0f, 0.0f}, 7.0f, {}, {}, 3.5f);
  level.pine({-4.5f, 0.0f, -1.0f}, 1.0f, true);
  level.pine({4.8f, 0.0f, 1.5f}, 0.85f, true);
  level.snowman({-4.2f, 0.0f, -3.6f});
  level.crystal({4.0f, 0.0f, -4.0f}, 1.0f);
  plaza(level, {-4.2f, 0.0f, 2.6f}, 0.9f);
  hint(level, {0.0f, 0.0f, 2.5f}, 4.5f, "¡Brrr! El hielo resbala, andá con cuidado", "hielo");

  // The ice bridge to the second island.
  level.block({0.0f, -0.25f, -11.5f}, {3.2f, 0.5f, 9.4f}, iceBlue, std::nullopt, glm::vec3(0.0f), SurfaceKind::ice);
  for (float z : {-8.5f, -10.5f, -12.5f, -14.5f}) level.coinLine({0.0f, 0.7f, z}, {0.0f, 0.7f, z}, 1);

  // The near rim is at z -16 and the ice bridge ends at -16.2, with its top at height 0 too, so
  // the way across has no gap or step.
  level.island({0.0f, 0.0f, -21.0f}, 5.0f, {}, {}, 3.5f);
  level.add(std::make_shared<Checkpoint>(glm::vec3(-2.0f, 0.0f, -18.2f), t.accent), {});
  penguin(level, {-3.0f, 0.0f, -22.0f}, {3.0f, 0.0f, -22.0f}, 1.6f);
  level.crate({2.6f, 0.0f, -24.2f});
  level.pine({-3.4f, 0.0f, -23.6f}, 1.0f, true);
  level.pine({-4.2f, 0.0f, -21.6f}, 0.75f, true);
  level.friendAt({-2.2f, 0.0f, -24.8f}, 0);

  // These are the centres of slabs 0.5 thick, so the tops are at 0.8, 1.6 and 2.4, climbing evenly
  // towards the third island at 3.0. The route repeats those top heights.
  for (glm::vec3 c : {glm::vec3(3.0f, 0.55f, -28.5f), glm::vec3(6.0f, 1.35f, -31.5f), glm::vec3(9.0f, 2.15f, -34.5f)}) {
    auto step = std::make_shared<Crumble>(c, glm::vec3(2.6f, 0.5f, 2.6f), 0xCFE9FF);
    step->collider->surface = SurfaceKind::normal;
    // The collider has to be listed here to be registered; with an empty list the step would be
    // drawn but not solid.
    level.add(step, {step->collider});
  }
  hint(level, {1.5f, 0.0f, -25.0f}, 2.5f, "Esas plataformas se rompen: ¡no te quedes quieto!", "ayuda.cae",
       Cue{"🏃", Cue::Button::move, false});

  // Third island: the igloo and the lift.
  level.island({12.0f, 3.0f, -41.0f}, 5.0f, {}, {}, 3.5f);
  igloo(level);
  penguin(level, {9.0f, 3.0f, -42.5f}, {13.5f, 3.0f, -38.5f}, 1.8f);
  level.coinRing({14.6f, 5.4f, -43.2f}, 0.8f, 4);
  // The slab's top travels from 3.0, level with the third island, to 9.0, half a unit under the
  // fourth. It stands 1.5 clear of both rims, so the child hops on and off.
  auto lift = std::make_shared<Mover>(glm::vec3(12.0f, 2.75f, -49.0f), glm::vec3(12.0f, 8.75f, -49.0f),
                                      glm::vec3(3.0f, 0.5f, 3.0f), 7.0f, 0x8796AD, t.grass, 0.0f);
  level.add(lift, {lift->collider});
  hint(level, {12.0f, 3.0f, -45.0f}, 2.5f, "Subite al ascensor", "ayuda.ascensor", Cue{"⏳", std::nullopt, false});

  // Fourth island, with a side way up to a high friend.
  level.island({12.0f, 9.5f, -56.5f}, 4.5f, {}, {}, 3.5f);
  level.add(std::make_shared<Checkpoint>(glm::vec3(12.5f, 9.5f, -53.4f), t.accent), {});
  level.add(
      std::make_shared<Spiky>(glm::vec3(9.0f, 9.5f, -57.5f), glm::vec3(15.0f, 9.5f, -57.5f), 0x4DA3FF, 0xFFFFFF, 2.2f),
      {});
  level.add(std::make_shared<HeartPickup>(glm::vec3(14.8f, 10.4f, -59.5f)), {});
  level.pine({15.5f, 9.5f, -55.0f}, 0.8f, true);
  // The tops climb 10.5, 11.5 and then 12.0 at the small island, from 9.5 on the main one. The
  // coins below hang 0.8 over each block.
  level.block({6.5f, 10.1f, -58.0f}, {2.2f, 0.8f, 2.2f}, iceBlue, t.grass);
  level.block({2.5f, 11.1f, -60.0f}, {2.2f, 0.8f, 2.2f}, iceBlue, t.grass);
  level.island({-2.0f, 12.0f, -63.0f}, 2.2f, {}, {}, 2.0f);
  level.friendAt({-2.3f, 12.0f, -63.4f}, 2);
  level.coinLine({6.5f, 11.3f, -58.0f}, {6.5f, 11.3f, -58.0f}, 1);
  level.coinLine({2.5f, 12.3f, -60.0f}, {2.5f, 12.3f, -60.0f}, 1);

  // The ice slide down to the fifth island.
  level.block({12.0f, 7.49f, -68.0f}, {4.5f, 0.5f, 14.43f}, iceBlue, std::nullopt, {-0.245f, 0.0f, 0.0f},
              SurfaceKind::ice);
  // The coins drop 0.675 for every 2.5 along z, close to the slide's own slope of 0.25 per unit,
  // so they stay just above it.
  for (glm::vec3 c : {glm::vec3(12.0f, 9.6f, -63.5f), glm::vec3(12.0f, 8.925f, -66.0f), glm::vec3(12.0f, 8.25f, -68.5f),
                      glm::vec3(12.0f, 7.575f, -71.0f), glm::vec3(12.0f, 6.9f, -73.5f)})
    level.coinLine(c, c, 1);
  hint(level, {12.0f, 9.5f, -59.5f}, 2.2f, "¡Tobogán! Dejate llevar", "ayuda.tobogan");

  // The slide's length 14.43, tilted by 0.245, covers 14 along z and 3.5 down. That joins the
  // fourth island's rim (z -61, height 9.5) to this one (z -75, height 6.0); moving either means
  // working out the length, tilt and centre again.
  level.island({12.0f, 6.0f, -80.0f}, 5.0f, {}, {}, 3.5f);
  level.snowman({8.6f, 6.0f, -82.4f});
  penguin(level, {10.0f, 6.0f, -78.0f}, {15.0f, 6.0f, -82.0f}, 1.8f);
  level.add(std::make_shared<Checkpoint>(glm::vec3(14.2f, 6.0f, -77.0f), t.accent), {});
  level.crate({9.8f, 6.0f, -77.2f});
  level.pillar({19.3f, 8.5f, -81.0f}, 1.2f, 12.0f, t.dirt, t.grass);
  level.friendAt({19.3f, 8.5f, -81.0f}, 1);
  hint(level, {15.8f, 6.0f, -80.8f}, 2.0f, "Muy alto... saltá y girá en el aire con {spin} para subir un poco más",
       "muy.alto");
  // The challenge gets its friend's id from friendID because friendAt is not used for it; 3 must
  // stay apart from the 0, 1 and 2 used above.
  level.add(Challenge::make(glm::vec3(8.4f, 6.0f, -78.6f),
                            std::vector<glm::vec3>{{12.0f, 6.7f, -76.0f},
                                                   {15.5f, 6.7f, -79.0f},
                                                   {14.0f, 6.7f, -83.5f},
                                                   {9.5f, 6.7f, -84.0f},
                                                   {8.0f, 6.7f, -80.5f},
                                                   {12.0f, 6.7f, -80.0f},
                                                   {16.0f, 6.7f, -77.5f}},
                            14.0f, level.friendID(3), glm::vec3(10.2f, 6.0f, -80.2f)),
            {});

  // The second pair has its ends swapped, so the ferries run in opposite directions. Their tops,
  // 6.75 and 7.75, make the climb from 6.0 to the last island at 8.5.
  for (auto [a, b] : {std::pair{glm::vec3(8.0f, 6.5f, -89.0f), glm::vec3(16.0f, 6.5f, -89.0f)},
                      std::pair{glm::vec3(16.0f, 7.5f, -94.0f), glm::vec3(8.0f, 7.5f, -94.0f)}}) {
    auto ferry = std::make_shared<Mover>(a, b, glm::vec3(2.6f, 0.5f, 2.6f), 4.0f, t.dirt, t.grass, 0.0f);
    level.add(ferry, {ferry->collider});
  }

  level.island({12.0f, 8.5f, -103.0f}, 6.0f, {}, {}, 3.5f);
  level.add(std::make_shared<Goal>(glm::vec3(12.0f, 8.5f, -106.0f)), {});
  level.marks[Mark::meta] = {12.0f, 8.5f, -106.0f};
  // Stops go in walking order and give top faces, not centres: the lift's 2.75 + 0.25 is 3.0 here.
  // A ferry stands at its first end.
  level.route.insert(level.route.end(), {
                                            {{0.0f, 0.0f, 0.0f}, StopKind::inicio, 7.0f},
                                            {{0.0f, 0.0f, -11.5f}, StopKind::puente, 1.6f},
                                            {{0.0f, 0.0f, -21.0f}, StopKind::salto, 5.0f},
                                            {{3.0f, 0.8f, -28.5f}, StopKind::cae, 1.3f},
                                            {{6.0f, 1.6f, -31.5f}, StopKind::cae, 1.3f},
                                            {{9.0f, 2.4f, -34.5f}, StopKind::cae, 1.3f},
                                            {{12.0f, 3.0f, -41.0f}, StopKind::salto, 5.0f},
                                            {{12.0f, 3.0f, -49.0f}, StopKind::ascensor, 1.5f},
                                            {{12.0f, 9.5f, -56.5f}, StopKind::salto, 4.5f},
                                            {{12.0f, 7.5f, -68.0f}, StopKind::tobogan, 2.0f},
                                            {{12.0f, 6.0f, -80.0f}, StopKind::salto, 5.0f},
                                            {{8.0f, 6.75f, -89.0f}, StopKind::movil, 1.5f},
                                            {{16.0f, 7.75f, -94.0f}, StopKind::movil, 1.5f},
                                            {{12.0f, 8.5f, -103.0f}, StopKind::meta, 6.0f},
                                        });
  level.coinRing({12.0f, 9.2f, -106.0f}, 3.0f, 10);
  level.pine({7.5f, 8.5f, -105.0f}, 1.0f, true);
  level.pine({16.5f, 8.5f, -104.5f}, 0.9f, true);
  level.crystal({9.0f, 8.5f, -100.0f}, 1.0f);
  level.crystal({15.0f, 8.5f, -101.0f}, 1.3f);
  mountains(level);

  // Clouds alternating sides, one every 15 m.
  for (int i = 0; i < 8; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    // Each draw has its own statement because C++ does not fix the order in which call arguments
    // are evaluated. With the one inside cloud, that makes four draws a cloud.
    const float x = side * level.rng.r(18.0f, 34.0f);
    const float y = level.rng.r(-6.0f, 18.0f);
    const float scale = level.rng.r(1.6f, 2.6f);
    level.cloud({x, y, -15.0f * static_cast<float>(i)}, scale, 0.4f, 40.0f);
  }
}

}  // namespace Worlds
