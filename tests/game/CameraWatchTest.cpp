// What the route walker's camera watch counts, on a small fixture world where the camera is put
// by hand: lines of sight through what is drawn see-through and what is not, the eye past the
// focus or in a wall, a view cut apart from a turn of the right stick, and nothing of it while the
// doll is gone.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "player/Player.h"
#include "engine/scene/Primitives.h"
#include "engine/scene/Scene.h"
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

// A collider in the way of a line of sight, and what the scene draws there: a red slab in a
// subtree marked see-through or not, or nothing.
struct Sight {
  std::string what;
  std::shared_ptr<Collider> between;
  std::optional<bool> drawnMarked;  // none: nothing drawn
  bool blocked;
  bool seeThrough;
  std::shared_ptr<Actor> owner = nullptr;
};

// The line's judgement follows what is drawn, not what the collider is: still scenery left
// unmarked (as a level that forgot to mark it would draw it) hides the doll, though the rule of
// thumb "still scenery is cut away" says it does not.
TEST(SightLine, TheDollIsSeenThroughWhatIsDrawnMarkedAboveItsFloor) {
  const glm::vec3 eye(0.0f, 2.0f, 10.0f), doll(0.0f, 2.0f, 0.0f);
  using S = Collider::Shape;
  // Ground 3 high where 4 <= z <= 6, else at 0.
  auto bank = std::make_shared<Terrain>();
  bank->fn = [](float, float z) { return z >= 4.0f && z <= 6.0f ? 3.0f : 0.0f; };
  const Sight sights[] = {
      {"a trunk drawn marked", solid(S::cylinder(0.4f, 3.0f), {0.0f, 2.0f, 5.0f}), true, true, true},
      {"a trunk drawn unmarked", solid(S::cylinder(0.4f, 3.0f), {0.0f, 2.0f, 5.0f}), false, true, false},
      {"a block 6 m deep drawn marked", solid(S::box({2.0f, 3.0f, 3.0f}), {0.0f, 2.0f, 5.0f}), true, true, true},
      {"a marked moving platform", solid(S::box({2.0f, 0.25f, 0.5f}), {0.0f, 2.0f, 5.0f}, true), true, true, true,
       holder(true)},
      {"an unmarked actor's block", solid(S::box({2.0f, 0.5f, 0.5f}), {0.0f, 2.0f, 5.0f}), false, true, false,
       holder(false)},
      {"an invisible wall", solid(S::box({2.0f, 3.0f, 0.5f}), {0.0f, 2.0f, 5.0f}), std::nullopt, true, true},
      {"the terrain, its bank drawn", std::make_shared<Collider>(S::ground(bank), glm::mat4(1.0f)), false, true, false},
      {"a box beside the line", solid(S::box({0.5f, 0.5f, 0.5f}), {2.0f, 2.0f, 5.0f}), true, false, true},
      {"a box round the eye", solid(S::box({1.0f, 1.0f, 1.0f}), eye), true, false, true},
  };
  for (const Sight& s : sights) {
    CollisionWorld world;
    s.between->owner = s.owner;
    world.add(s.between);
    auto root = eng::Node::make();
    if (s.drawnMarked) {
      // A slab across the line where the collider stands, 4 m wide and 4 m high.
      auto slab = eng::Node::make(eng::makeBox(4.0f, 4.0f, 0.2f, 0.0f));
      slab->setPosition({0.0f, 2.0f, 5.0f});
      auto group = eng::Node::make();
      group->seeThrough = *s.drawnMarked;
      group->addChild(slab);
      root->addChild(group);
    }
    EXPECT_EQ(sight::blocked(world, eye, doll), s.blocked) << s.what;
    if (s.blocked) {
      EXPECT_EQ(sight::drawnSeeThrough(*root, nullptr, eye, doll, 1.0f), s.seeThrough) << s.what;
    }
  }
  // Below the doll's floor what it stands on is kept whole; the doll's own surfaces hide nothing.
  auto root = eng::Node::make();
  auto slab = eng::Node::make(eng::makeBox(4.0f, 4.0f, 0.2f, 0.0f));
  slab->setPosition({0.0f, 2.0f, 5.0f});
  root->seeThrough = true;
  root->addChild(slab);
  EXPECT_TRUE(sight::drawnSeeThrough(*root, nullptr, eye, doll, 1.0f));
  EXPECT_FALSE(sight::drawnSeeThrough(*root, nullptr, eye, doll, 2.5f));
  slab->seeThrough = false;
  root->seeThrough = false;
  EXPECT_FALSE(sight::drawnSeeThrough(*root, nullptr, eye, doll, 1.0f));
  EXPECT_TRUE(sight::drawnSeeThrough(*root, slab.get(), eye, doll, 1.0f));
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
        fps, n / static_cast<double>(fps), [&](double) { return f; },
        [&] {
          if (place) place(*w.game.cam);
          watch.look(w.game, controls);
        });
  }

  // Watching at another rate from the start.
  void at(int rate) {
    fps = rate;
    watch = CameraWatch(rate);
  }

  play::PlayWorld w;
  int fps = 60;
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

// A frame's jump of the focus, the arm or the view, as the camera shows it; the limits are for 60
// frames a second and twice as wide at 30.
TEST_F(WatchedCamera, TheFocusTheArmAndTheViewJumpingInAFrameCountAtTheirRate) {
  struct Jump {
    std::string what;
    std::function<void(CameraRig&)> place;
    walk::Controls controls;
    int focus, arm, turn;
  };
  walk::Controls turning;
  turning.look = {1.0f, 0.0f};
  const auto lift = [](float by) {
    return [by](CameraRig& cam) {
      cam.focus.y += by;
      cam.place();
    };
  };
  const auto pull = [](float by) {
    return [by](CameraRig& cam) {
      cam.dist -= by;
      cam.arm -= by;
      cam.place();
    };
  };
  const auto swing = [](float by) {
    return [by](CameraRig& cam) {
      cam.yaw += by;
      cam.place();
    };
  };
  for (const int rate : {60, 30}) {
    const int k = 60 / rate;
    const std::vector<Jump> jumps = {
        {"the focus up by 0.4 m", lift(0.4f), {}, k == 1 ? 1 : 0, 0, 0},
        {"the focus up by 0.7 m", lift(0.7f), {}, 1, 0, 0},
        {"the arm in by 1.5 m", pull(1.5f), {}, 0, k == 1 ? 1 : 0, 0},
        {"the arm in by 2.5 m", pull(2.5f), {}, 0, 1, 0},
        {"the view round by 15 degrees", swing(0.26f), {}, 0, 1, k == 1 ? 1 : 0},
        {"the view round by 28 degrees", swing(0.49f), {}, 0, 1, 1},
        {"the view round by 28 degrees, the right stick held", swing(0.49f), turning, 0, 0, 0},
    };
    for (const Jump& j : jumps) {
      w.stand({0.0f, 0.0f, 0.0f});
      w.game.cam->snap(w.player.pos, 0.0f);
      w.game.cam->dist = w.game.cam->arm = CameraRig::playDist;
      at(rate);
      frames(rate, j.controls);
      const CameraCounts before = watch.counts;
      frames(1, j.controls, j.place);
      const std::string what = j.what + " at " + std::to_string(rate);
      EXPECT_EQ(watch.counts.focusJumps - before.focusJumps, j.focus) << what;
      EXPECT_EQ(watch.counts.armJumps - before.armJumps, j.arm) << what;
      EXPECT_EQ(watch.counts.turns - before.turns, j.turn) << what;
    }
  }
}

// Scenery drawn see-through just before the eye, filling the picture, makes a peephole; drawn
// whole (an unmarked actor's), or beyond 2 m, it does not.
TEST_F(WatchedCamera, SceneryDrawnSeeThroughRightBeforeTheEyeIsAPeephole) {
  frames(60);
  const glm::vec3 eye = w.game.cam->node->worldPosition();
  const glm::vec3 ahead = glm::normalize(w.game.cam->focus - eye);
  struct Case {
    std::string what;
    float at;
    float half;
    std::shared_ptr<Actor> owner;
    int peepholes;
  };
  const Case cases[] = {
      {"still scenery 0.5 m before the eye", 1.3f, 0.8f, nullptr, 10},
      {"an unmarked actor's block 0.5 m before the eye", 1.3f, 0.8f, holder(false), 0},
      {"still scenery 2.6 m before the eye", 4.2f, 1.6f, nullptr, 0},
  };
  for (const Case& c : cases) {
    auto block = w.box(eye + ahead * c.at, glm::vec3(c.half));
    block->owner = c.owner;
    const int before = watch.counts.peepholes;
    frames(10, {}, [&](CameraRig& cam) {
      cam.node->setPosition(eye);
      cam.node->lookAt(cam.focus, glm::vec3(0.0f, 1.0f, 0.0f));
    });
    EXPECT_EQ(watch.counts.peepholes - before, c.peepholes) << c.what;
    block->enabled = false;
  }
  // Cleared round the eye by the frame's see-through spot, the near piece is not drawn.
  w.box(eye + ahead * 1.3f, glm::vec3(0.8f));
  w.game.scene->seeThroughSpot = eng::SeeThroughSpot{w.game.cam->focus, 0.6f, 0.15f, 2.0f};
  const int before = watch.counts.peepholes;
  frames(10, {}, [&](CameraRig& cam) { cam.node->setPosition(eye); });
  EXPECT_EQ(watch.counts.peepholes, before);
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
