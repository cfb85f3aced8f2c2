// What stands between the eye and the doll in play, on the real worlds, is drawn see-through
// round the doll: the portal rings and their signs and the clock on the hub, a tree's crown over
// a rescue, the lighthouse's top. Each spot is played at 30, 60 and 144 frames a second, and
// about every fifteenth of a second the picture is drawn four more ways to see how much of the
// doll shows, how much the cut takes and what it shows round the doll.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/CameraRig.h"
#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/App.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "guide/Coach.h"
#include "guide/Rozi.h"
#include "player/Player.h"
#include "tests/game/GameRun.h"
#include "tests/support/Frames.h"
#include "worlds/Level.h"

using gamerun::GameRun;

namespace {

constexpr int width = 320, height = 200;

// Draws the game's scene as it stands, without stepping it.
class Still final : public eng::AppDelegate {
public:
  explicit Still(Game& game) : game(game) {}
  void frame(double, eng::FrameContent& content) override {
    content.scene = game.scene.get();
    content.pointOfView = game.cam->node.get();
  }
  Game& game;
};

// The share of two frames' pixels whose colours lie clearly apart.
float changed(const eng::Image& a, const eng::Image& b) {
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 0.0f;
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    int d = 0;
    for (std::size_t c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
    n += d > 30;
  }
  return float(n) / float(a.rgba.size() / 4);
}

// One look at the picture: the doll's share shown, its share on an empty sky (where it is
// whole), the share the cut takes (what returns once there is no spot), and the share of a ring
// round the doll, from 1.6 to 2.4 times its outline (beyond the rim of a cut as wide as the
// doll), that the cut takes.
struct Look {
  float shown = 0.0f, whole = 0.0f, cut = 0.0f, around = 0.0f;
};

// The share of the pixels apart in the two frames within the ring about the point (rows top
// down) between the radii.
float changedWithin(const eng::Image& a, const eng::Image& b, glm::vec2 centre, float inner, float outer) {
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 0.0f;
  int n = 0, all = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const float r = glm::length(glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - centre);
      if (r < inner || r > outer) continue;
      // Images read back bottom row first.
      const std::uint8_t* p = a.pixel(x, a.height - 1 - y);
      const std::uint8_t* q = b.pixel(x, a.height - 1 - y);
      n += std::abs(int(p[0]) - int(q[0])) + std::abs(int(p[1]) - int(q[1])) + std::abs(int(p[2]) - int(q[2])) > 30;
      ++all;
    }
  return all ? float(n) / float(all) : 0.0f;
}

Look look(eng::App& app, Game& game) {
  Still still(game);
  const auto draw = [&] {
    app.step(still);
    return app.snapshot();
  };
  eng::Node& doll = *game.player->node;
  eng::Node& guide = *game.coach().rozi.node;
  const bool guideHidden = guide.hidden;
  Look l;
  const eng::Image all = draw();
  doll.hidden = true;
  const eng::Image noDoll = draw();
  l.shown = changed(all, noDoll);
  game.level->root->hidden = true;
  guide.hidden = true;
  const eng::Image sky = draw();
  doll.hidden = false;
  l.whole = changed(draw(), sky);
  game.level->root->hidden = false;
  guide.hidden = guideHidden;
  const auto spot = game.scene->seeThroughSpot;
  game.scene->seeThroughSpot.reset();
  const eng::Image whole = draw();
  l.cut = changed(all, whole);
  // The doll's middle and outline in the frame.
  const eng::Camera& c = *game.cam->camera;
  const glm::mat4 view = glm::inverse(game.cam->node->worldTransform());
  const glm::vec4 q = glm::perspective(glm::radians(c.fieldOfView), float(width) / float(height), c.zNear, c.zFar) *
                      view * glm::vec4(spot->centre, 1.0f);
  if (q.w > 0.0f) {
    const glm::vec2 middle{(q.x / q.w * 0.5f + 0.5f) * float(width), (0.5f - q.y / q.w * 0.5f) * float(height)};
    const float outline = spot->radius * 0.5f * float(height) / std::tan(glm::radians(c.fieldOfView) * 0.5f) / q.w;
    l.around = changedWithin(all, whole, middle, 1.6f * outline, 2.4f * outline);
  }
  game.scene->seeThroughSpot = spot;
  draw();
  return l;
}

struct Spot {
  const char* name;
  const char* what;
  std::vector<std::string> args;
  double from, to;  // seconds of the run looked at
  // Of the doll's whole share, the least shown in a look; the least share of the ring round the
  // doll that the cut takes on average.
  float least = 0.7f, around = 0.0f;
};

const Spot spots[] = {
    {"HubPortalRing", "hub: walking behind playa's portal ring",
     {"--play", "--world", "hub", "--pos", "-3,3,-27.6", "--yaw", "0", "--script", "0.5-1.1:d"}, 0.6, 1.3},
    {"HubPortalSign", "hub: behind the portal's sign, seen from high",
     {"--play", "--world", "hub", "--pos", "0,3,-26.6", "--yaw", "0", "--pitch", "70"}, 0.8, 1.4},
    {"HubClock", "hub: walking behind the clock",
     {"--play", "--world", "hub", "--pos", "-10.5,3,9.8", "--yaw", "0", "--script", "0.5-0.8:d"}, 0.6, 1.3},
    {"PraderaCrown", "pradera: the rescue behind the tree's crown",
     {"--play", "--world", "pradera", "--pos", "8.8,3.2,-55.3", "--script", "0.5-0.75:w"}, 0.6, 1.6},
    // Over the top, 3.5 m under the eye, a cut as wide as the doll showed it in a pinhole.
    {"PlayaLighthouseTop", "playa: turning over the lighthouse's top",
     {"--play", "--world", "playa", "--pos", "4,6.65,-96.7", "--yaw", "180", "--script", "0.5-6.5:e"}, 3.1, 4.4,
     0.7f, 0.25f},
};

class SeeThroughInPlay : public testing::TestWithParam<Spot> {};

}  // namespace

// In every look the doll shows (its shadow counts too) as on an empty sky, on average more;
// the cut never takes half the picture; over the lighthouse's top it shows the doll's
// surroundings.
TEST_P(SeeThroughInPlay, TheDollShowsThroughWhatStandsBeforeItAtEveryRate) {
  const Spot& s = GetParam();
  setenv("LP_NUM_THREADS", "2", 1);
  eng::App app(testWindow(width, height), 1, 1.0f);
  if (!app.ok()) GTEST_SKIP() << "no GL context: " << app.error();
  for (const int fps : {30, 60, 144}) {
    SCOPED_TRACE(std::string(s.what) + " at " + std::to_string(fps));
    GameRun run(s.args);
    const int every = std::max(1, fps / 15);
    float least = 1e9f, sum = 0.0f, most = 0.0f, around = 0.0f;
    int looks = 0;
    for (int k = 1; k <= int(s.to * fps); ++k) {
      run.frame(1.0 / fps);
      if (double(k) / fps < s.from || k % every) continue;
      ASSERT_TRUE(run.game.scene->seeThroughSpot);
      const Look l = look(app, run.game);
      ASSERT_GT(l.whole, 1e-3f);
      const float share = l.shown / l.whole;
      least = std::min(least, share);
      sum += share;
      most = std::max(most, l.cut);
      around += l.around;
      ++looks;
    }
    ASSERT_GT(looks, 4);
    EXPECT_GE(least, s.least);
    EXPECT_GE(sum / float(looks), 1.0f);
    EXPECT_LT(most, 0.5f);
    EXPECT_GE(around / float(looks), s.around);
  }
}

INSTANTIATE_TEST_SUITE_P(Spots, SeeThroughInPlay, testing::ValuesIn(spots),
                         [](const testing::TestParamInfo<Spot>& info) { return std::string(info.param.name); });
