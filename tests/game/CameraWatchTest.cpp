// What the route walker's camera watch counts, on a small fixture world where the camera is put
// by hand: lines of sight through what is drawn see-through and what is not, the eye past the
// focus or in a wall, a view cut apart from a turn of the right stick, and nothing of it while the
// doll is gone.

#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "core/Actor.h"
#include "core/CameraRig.h"
#include "core/CollisionWorld.h"
#include "core/Player.h"
#include "tests/core/PlayWorld.h"
#include "tests/support/CameraWatch.h"
#include "tests/support/SightLine.h"

namespace {

std::shared_ptr<Collider> solid(Collider::Shape shape, glm::vec3 at, bool moving = false) {
  auto c = std::make_shared<Collider>(shape, glm::translate(glm::mat4(1.0f), at));
  c->dynamic = moving;
  return c;
}

// An actor holding the collider, its node drawn see-through or not.
std::shared_ptr<Actor> holder(bool marked) {
  auto actor = std::make_shared<Actor>();
  actor->node->seeThrough = marked;
  return actor;
}

struct Sight {
  std::string what;
  std::shared_ptr<Collider> between;
  bool blocked;
  bool seeThrough;
  std::shared_ptr<Actor> owner = nullptr;
};

TEST(SightLine, TheDollIsSeenThroughStillSceneryAndMarkedActorsAboveItsFloor) {
  const glm::vec3 eye(0.0f, 2.0f, 10.0f), doll(0.0f, 2.0f, 0.0f);
  using S = Collider::Shape;
  // Ground 3 high where 4 <= z <= 6, else at 0.
  auto bank = std::make_shared<Terrain>();
  bank->fn = [](float, float z) { return z >= 4.0f && z <= 6.0f ? 3.0f : 0.0f; };
  const Sight sights[] = {
      {"a trunk", solid(S::cylinder(0.4f, 3.0f), {0.0f, 2.0f, 5.0f}), true, true},
      {"a block 6 m deep", solid(S::box({2.0f, 3.0f, 3.0f}), {0.0f, 2.0f, 5.0f}), true, true},
      {"a moving collider of no actor", solid(S::box({2.0f, 0.25f, 0.5f}), {0.0f, 2.0f, 5.0f}, true), true, false},
      {"a marked moving platform", solid(S::box({2.0f, 0.25f, 0.5f}), {0.0f, 2.0f, 5.0f}, true), true, true,
       holder(true)},
      {"an unmarked actor's block", solid(S::box({2.0f, 0.5f, 0.5f}), {0.0f, 2.0f, 5.0f}), true, false, holder(false)},
      {"the terrain", std::make_shared<Collider>(S::ground(bank), glm::mat4(1.0f)), true, false},
      {"a box beside the line", solid(S::box({0.5f, 0.5f, 0.5f}), {2.0f, 2.0f, 5.0f}), false, true},
      {"a box round the eye", solid(S::box({1.0f, 1.0f, 1.0f}), eye), false, true},
  };
  for (const Sight& s : sights) {
    CollisionWorld world;
    s.between->owner = s.owner;
    world.add(s.between);
    const sight::Line line = sight::between(world, eye, doll, 1.0f);
    EXPECT_EQ(line.blocked, s.blocked) << s.what;
    EXPECT_EQ(line.seeThrough, s.seeThrough) << s.what;
  }
  // Below the doll's floor the ground it stands on is kept whole.
  CollisionWorld world;
  world.add(solid(S::box({2.0f, 0.5f, 1.0f}), {0.0f, 2.0f, 5.0f}));
  EXPECT_FALSE(sight::between(world, eye, doll, 2.5f).seeThrough);
}

// The doll standing on a floor, the camera snapped behind it; `place` may move the camera by
// hand after each frame's step, before the watch looks.
class WatchedCamera : public ::testing::Test {
protected:
  WatchedCamera() {
    w.floor();
    w.stand({0.0f, 0.0f, 0.0f});
    w.game.cam->snap(w.player.pos, 0.0f);
  }

  void frames(int n, const walk::Controls& controls = {}, const std::function<void(CameraRig&)>& place = {}) {
    InputFrame f;
    f.camRate = controls.look * glm::vec2(2.6f, 1.1f);
    w.frames(
        60.0, n / 60.0, [&](double) { return f; },
        [&] {
          if (place) place(*w.game.cam);
          watch.look(w.game, controls);
        });
  }

  play::PlayWorld w;
  CameraWatch watch;
};

TEST_F(WatchedCamera, AnEyePastTheFocusOrInAWallCountsOnEveryFrame) {
  frames(29);
  EXPECT_EQ(watch.counts.ordinary, 0) << "not yet half a second in play";
  frames(31);
  EXPECT_NEAR(watch.counts.ordinary, 31, 1);
  EXPECT_EQ(watch.counts.nearFocus + watch.counts.inside + watch.counts.cuts + watch.counts.outOfPicture, 0)
      << watch.counts;

  // Beyond the doll, looking back over it.
  frames(10, {}, [](CameraRig& cam) {
    cam.node->setPosition(cam.focus - glm::vec3(0.0f, 1.0f, 3.0f));
    cam.node->lookAt(cam.focus, glm::vec3(0.0f, 1.0f, 0.0f));
  });
  EXPECT_EQ(watch.counts.pastFocus, 10);
  EXPECT_EQ(watch.counts.nearFocus, 10);

  // Brought in by a wall it stands in, or as near as half a metre.
  w.box({0.0f, 4.0f, 12.0f}, {3.0f, 3.0f, 3.0f});
  frames(5, {}, [](CameraRig& cam) { cam.node->setPosition(cam.focus + glm::vec3(0.0f, 2.0f, 10.0f)); });
  frames(5, {}, [](CameraRig& cam) { cam.node->setPosition(cam.focus + glm::vec3(0.0f, 0.0f, 0.5f)); });
  EXPECT_EQ(watch.counts.inside, 5);
  EXPECT_EQ(watch.counts.nearFocus, 15);
}

TEST_F(WatchedCamera, AViewThatJumpsIsACutAndTheRightStickTurningItIsNot) {
  frames(60);
  walk::Controls turning;
  turning.look = {1.0f, 0.0f};
  frames(60, turning);
  EXPECT_EQ(watch.counts.cuts, 0);
  frames(1, {}, [](CameraRig& cam) {
    cam.yaw += 1.0f;
    cam.place();
  });
  EXPECT_EQ(watch.counts.cuts, 1);
}

TEST_F(WatchedCamera, NothingCountsAsOrdinaryPlayWhileTheDollIsGoneAndHalfASecondAfter) {
  frames(60);
  const int ordinary = watch.counts.ordinary;
  // Fallen: back at its checkpoint after 0.7 s.
  w.game.respawnT = 0.7f;
  w.player.hidden = true;
  frames(42 + 26);
  EXPECT_FALSE(w.player.hidden);
  EXPECT_EQ(watch.counts.ordinary, ordinary);
  frames(10);
  EXPECT_GT(watch.counts.ordinary, ordinary);
}

}  // namespace
