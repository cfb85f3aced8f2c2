// What the follow camera's picture holds on the real game and worlds, drawn frame by frame: falls
// off the first islands, a friend's rescue, turning beside the lighthouse, bouncers, landings
// walked off sideways. At 30, 60 and 144 frames a second, over every frame (the doll shown or
// not, in play, the rescue's celebration and the wait before a respawn), the middle of the
// picture is never almost one flat colour and what stands within 2 m of the eye never covers half
// of it; over the frames with the doll shown, the eye's offset from the focus moves by at most a
// metre a frame at 60 and does not swoop, and after a bouncer the doll's whole box stays in the
// picture (below it a fall may leave).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "engine/app/App.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Bounds.h"
#include "player/Player.h"
#include "tests/game/GameRun.h"
#include "tests/support/CameraPicture.h"
#include "tests/support/CameraSwoops.h"
#include "tests/support/Frames.h"
#include "tests/support/SightLine.h"

using gamerun::GameRun;

namespace {

// The picture drawn, small: enough to tell a flat one.
constexpr int width = 160, height = 100;
// The middle looked at, and how even its grey may be at most (of full scale) to be flat.
constexpr float middleWide = 0.7f, middleTall = 0.6f;
constexpr float flatSpread = 0.045f;
// What stands this near the eye may cover at most this much of the middle.
constexpr float nearReach = 2.0f;
constexpr float nearShare = 0.5f;
// A flat middle is a filled picture where scenery this near covers most of it: the open sea or sky
// far off may be even.
constexpr float flatReach = 8.0f;
constexpr int rayColumns = 28, rayRows = 18;

class Still : public eng::AppDelegate {
public:
  explicit Still(const Game& game) : game(game) {}
  void frame(double, eng::FrameContent& out) override {
    out.scene = game.scene.get();
    out.pointOfView = game.cam->node.get();
  }
  const Game& game;
};

// The standard deviation of the grey over the picture's middle, 0 to 1.
float spread(const eng::Image& im) {
  const int x0 = static_cast<int>(std::lround(im.width * (1.0f - middleWide) / 2.0f));
  const int y0 = static_cast<int>(std::lround(im.height * (1.0f - middleTall) / 2.0f));
  double sum = 0.0, squares = 0.0;
  int n = 0;
  for (int y = y0; y < im.height - y0; ++y)
    for (int x = x0; x < im.width - x0; ++x) {
      const std::uint8_t* p = im.pixel(x, y);
      const double g = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
      sum += g;
      squares += g * g;
      ++n;
    }
  const double mean = sum / n;
  return static_cast<float>(std::sqrt(std::max(squares / n - mean * mean, 0.0)));
}

// The share of the picture's middle where a line of sight meets scenery within reach.
float cover(const CollisionWorld& world, const CameraRig& cam, float reach) {
  const glm::mat4 m = cam.node->worldTransform();
  const glm::vec3 eye(m[3]);
  std::vector<const Collider*> near;
  world.within(eye, reach, 0.0f, near);
  if (near.empty()) return 0.0f;
  const glm::vec3 right = glm::normalize(glm::vec3(m[0])), up = glm::normalize(glm::vec3(m[1]));
  const glm::vec3 ahead = -glm::normalize(glm::vec3(m[2]));
  const float tall = std::tan(0.5f * glm::radians(cam.camera->fieldOfView));
  const float wide = tall * picture::aspect;
  int covered = 0;
  for (int row = 0; row < rayRows; ++row)
    for (int col = 0; col < rayColumns; ++col) {
      const float x = middleWide * ((2.0f * static_cast<float>(col) + 1.0f) / rayColumns - 1.0f);
      const float y = middleTall * ((2.0f * static_cast<float>(row) + 1.0f) / rayRows - 1.0f);
      const glm::vec3 to = eye + glm::normalize(ahead + x * wide * right + y * tall * up) * reach;
      covered += std::any_of(near.begin(), near.end(), [&](const Collider* c) {
        return sight::nearSegment(*c, eye, to) && sight::through(*c, eye, to).has_value();
      });
    }
  return static_cast<float>(covered) / (rayColumns * rayRows);
}

// How far the doll's drawn box stands out of the picture above it and past its sides: the most
// any corner does, in halves of the picture (0 when whole inside, 1 a whole picture out).
float boxOut(const CameraRig& cam, const eng::Bounds& b) {
  float out = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
    const std::optional<glm::vec2> a = picture::at(cam, c);
    if (!a) return 1.0f;
    out = std::max({out, a->y - 1.0f, std::abs(a->x) - 1.0f});
  }
  return out;
}

struct Seen {
  int frames = 0;
  int flat = 0, near = 0;
  int evenOpen = 0;  // even middles, of open sea or sky as well
  double firstFlat = -1.0, firstNear = -1.0;
  float leastSpread = 1.0f, mostNear = 0.0f;
  float largest = 0.0f;  // metres, scaled to a frame at 60 frames a second
  double when = 0.0;
  int swoops = 0;
  int boxOutFrames = 0;
  float boxOutMost = 0.0f;
};

// Frames' pictures kept where DOVIDU_CAMERA_SHOTS names a folder, to look at them; only the spot
// DOVIDU_CAMERA_SPOT names is played where it is set.
const char* shotFolder() { return std::getenv("DOVIDU_CAMERA_SHOTS"); }

Seen play(eng::App& app, const std::string& name, const std::vector<std::string>& args, int fps, double seconds,
          bool judgeBox) {
  GameRun run(args);
  const CameraRig& cam = *run.game.cam;
  const Player& player = *run.game.player;
  Still still(run.game);
  Seen s;
  swoops::Moves moves;
  double shownFor = 0.0;
  std::optional<glm::vec3> last;
  float lastYaw = cam.yaw;
  const double frame = 1.0 / fps;
  const bool verbose = std::getenv("DOVIDU_CAMERA_LOG") != nullptr;
  for (int i = 1; i <= static_cast<int>(seconds * fps); ++i) {
    run.frame(frame);
    const double t = i * frame;
    app.step(still);
    const eng::Image im = app.snapshot();
    const float sp = spread(im);
    const float nc = cover(*run.game.world, cam, nearReach);
    ++s.frames;
    if (sp < flatSpread) ++s.evenOpen;
    if (sp < flatSpread && cover(*run.game.world, cam, flatReach) >= nearShare) {
      if (s.flat++ == 0) s.firstFlat = t;
    }
    if (nc >= nearShare) {
      if (s.near++ == 0) s.firstNear = t;
    }
    s.leastSpread = std::min(s.leastSpread, sp);
    s.mostNear = std::max(s.mostNear, nc);
    if (const char* f = shotFolder(); f && i % std::max(fps / 15, 1) == 0)
      eng::writePNG(im, std::string(f) + "/" + name + "-" + std::to_string(i) + ".png");

    const glm::vec3 off = cam.node->position() - cam.focus;
    const bool playing = run.game.state() == Game::State::playing;
    const bool shown = playing && !player.hidden;
    shownFor = shown ? shownFor + frame : 0.0;
    float change = 0.0f;
    if (shownFor >= 0.5) {
      moves.add(t, glm::length(off));
      if (last) {
        change = glm::distance(off, swoops::turnedBy(*last, cam.yaw - lastYaw)) * static_cast<float>(fps) / 60.0f;
        if (change > s.largest) s.largest = change, s.when = t;
      }
      last = off;
      const eng::Bounds box = player.node->worldBoundingBox();
      if (judgeBox && !box.empty()) {
        const float o = boxOut(cam, box);
        s.boxOutFrames += o > 0.0f;
        s.boxOutMost = std::max(s.boxOutMost, o);
      }
    } else {
      last.reset();
    }
    lastYaw = cam.yaw;
    if (verbose) {
      const glm::vec3 e = cam.node->position();
      std::cout << std::fixed << std::setprecision(2) << name << " " << t << " spread " << sp << " near " << nc
                << " eye " << e.x << " " << e.y << " " << e.z << " focus " << cam.focus.x << " " << cam.focus.y << " "
                << cam.focus.z << " doll " << player.pos.x << " " << player.pos.y << " " << player.pos.z << " arm "
                << cam.arm << " lifted " << cam.lifted << " yaw " << cam.yaw << " step " << change << " state "
                << static_cast<int>(run.game.state()) << " hidden " << player.hidden << std::defaultfloat << "\n";
    }
  }
  s.swoops = moves.swoops();
  return s;
}

struct Spot {
  std::string what;
  std::vector<std::string> args;
  double seconds;
  // The doll's whole box judged against the picture's top and sides.
  bool box = false;
};

void watchSpots(const std::vector<Spot>& spots) {
  eng::App app(testWindow(width, height), 1);
  if (!app.ok()) GTEST_SKIP() << "no GL context here";
  const char* only = std::getenv("DOVIDU_CAMERA_SPOT");
  for (const Spot& spot : spots) {
    if (only && spot.what != only) continue;
    for (const int fps : {30, 60, 144}) {
      std::vector<std::string> args{"--play"};
      args.insert(args.end(), spot.args.begin(), spot.args.end());
      const std::string name = spot.what + "@" + std::to_string(fps);
      const Seen s = play(app, name, args, fps, spot.seconds, spot.box);
      std::cout << name << ": flat " << s.flat << " (first " << s.firstFlat << " s, least spread " << s.leastSpread
                << ", even in all " << s.evenOpen << "), near " << s.near << " (first " << s.firstNear << " s, most "
                << s.mostNear << "), largest change " << s.largest << " m at " << s.when << " s, swoops " << s.swoops
                << ", box out " << s.boxOutFrames << " (most " << s.boxOutMost << ")\n";
      EXPECT_EQ(s.flat, 0) << name;
      EXPECT_EQ(s.near, 0) << name;
      EXPECT_LE(s.largest, 1.0f) << name;
      EXPECT_EQ(s.swoops, 0) << name;
      EXPECT_EQ(s.boxOutFrames, 0) << name;
    }
  }
}

}  // namespace

// Walking straight off the first island of pradera, bosque and jardin, the doll falls past the
// island's rim into the sea and comes back at the start.
TEST(CameraFillsNothing, FallingOffTheFirstIslands) {
  watchSpots({
      {"pradera-fall", {"--world", "pradera", "--script", "0.5-5:w"}, 5.5},
      {"bosque-fall", {"--world", "bosque", "--script", "0.5-5:w"}, 5.5},
      {"jardin-fall", {"--world", "jardin", "--script", "0.5-5:w"}, 5.5},
  });
}

// Walking into pradera's first friend's cage beside its tree, the rescue's celebration; turning
// beside the playa lighthouse, near its wall and nearer still.
TEST(CameraFillsNothing, RescuingAFriendAndTurningBesideTheLighthouse) {
  watchSpots({
      {"pradera-rescue", {"--world", "pradera", "--pos", "8.8,3.2,-55.3", "--script", "0.5-2:w"}, 5.0},
      // Hugging the tower: no rise gives the eye room before it, so the eye stays out beyond
      // it, drawn through, rather than rise into the lantern and come in at once from its roof.
      {"playa-tower-near", {"--world", "playa", "--pos", "4,6.65,-96.7", "--yaw", "180", "--script", "0.5-6.5:e"}, 7.5},
      {"playa-tower", {"--world", "playa", "--pos", "4,6.65,-95.9", "--yaw", "180", "--script", "1-7:e"}, 7.5},
  });
}

// Bouncers in pradera, galaxia and bosque throw the doll high; its whole box stays in the picture.
TEST(CameraFillsNothing, Bouncers) {
  watchSpots({
      {"pradera-mushroom",
       {"--world", "pradera", "--pos", "2.2,3,-52", "--yaw", "0", "--script", "0.3-1.0:w;0.6-0.8:space"},
       4.0,
       true},
      {"galaxia-bouncer",
       {"--world", "galaxia", "--pos", "-0.4,17.6,-199.9", "--yaw", "0", "--script", "0.6-1.8:w;0.9-2.5:space"},
       4.5,
       true},
      {"bosque-bouncer",
       {"--world", "bosque", "--pos", "1.7,5.5,-99.3", "--yaw", "0", "--script", "0.6-1.8:w;0.9-2.5:space"},
       4.5,
       true},
  });
}

// Falling off tormenta's ledge past its rock with the camera turned; walking off the side of
// generated worlds' landings.
TEST(CameraFillsNothing, TurnsAndLandingsWalkedOff) {
  watchSpots({
      // Off the side of a ledge with a rock on it, into the sea, the view turned as the doll
      // falls past the rock, and sooner.
      {"tormenta-turned",
       {"--world", "tormenta", "--pos", "-0.45,17.2,-199.9", "--script",
        "0.5-0.7:space;1.6-1.8:space;2.7-2.9:space;1-3.5:q"},
       4.5},
      {"tormenta-turned-sooner",
       {"--world", "tormenta", "--pos", "-0.45,17.2,-199.9", "--script",
        "0.5-0.7:space;1.6-1.8:space;2.7-2.9:space;0.8-3.5:q"},
       4.5},
      {"selva-side", {"--world", "selva", "--hop", "16", "--script", "0.5-3.5:a"}, 4.5},
      {"cerezos-side", {"--world", "cerezos", "--hop", "10", "--script", "0.5-3.5:a"}, 4.5},
      {"granja-side", {"--world", "granja", "--hop", "10", "--script", "0.5-3.5:d"}, 4.5},
      {"luna-side", {"--world", "luna", "--hop", "10", "--script", "0.5-3.5:a"}, 4.5},
  });
}
