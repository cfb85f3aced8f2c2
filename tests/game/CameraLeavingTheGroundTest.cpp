// The follow camera's eye where the doll leaves the ground, on the real game and worlds: falling
// off an island into the water and back at the checkpoint, walking under a high island, turning
// round a lighthouse. At 30, 60 and 144 frames a second, over every frame with the doll shown
// (half a second after it appeared), the eye's offset from the focus, the turn of the camera's own
// yaw taken out, changes by at most a metre a frame at 60 (in proportion at the others), and it
// does not swoop: once come in, go out and in again within a second.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "camera/CameraRig.h"
#include "player/Player.h"
#include "tests/game/GameRun.h"
#include "tests/support/CameraSwoops.h"

using gamerun::GameRun;

namespace {

// How unevenly the eye's distance from the focus moves one way: the most a step of three in a row
// that go the same way stands out from both its neighbours (as the eye set on a coarse grid of
// points moves by turns one point and two, or one and none).
class Steps {
public:
  void add(double t, float d) {
    if (known > 0) {
      const float a = before, b = step, c = d - last;
      const bool oneWay = (a >= 0.0f && b >= 0.0f && c >= 0.0f) || (a <= 0.0f && b <= 0.0f && c <= 0.0f);
      if (known == 2 && oneWay && (b - a) * (b - c) > 0.0f) {
        const float out = std::min(std::abs(b - a), std::abs(b - c));
        if (out > largest) largest = out, when = t;
      }
      before = step;
      step = c;
    }
    known = std::min(known + 1, 2);
    last = d;
  }
  void reset() { known = 0; }

  float largest = 0.0f;  // metres, as added
  double when = 0.0;     // the frame after the step that stood out

private:
  int known = 0;  // how many of last and step (in that order) are known
  float last = 0.0f, step = 0.0f, before = 0.0f;
};

struct Watched {
  float largest = 0.0f;  // metres, scaled to a frame at 60 frames a second
  double when = 0.0;
  int swoops = 0;
  int frames = 0;
  float uneven = 0.0f;  // metres, scaled to a frame at 60 frames a second
  double unevenWhen = 0.0;
};

Watched watch(const std::vector<std::string>& args, int fps, double seconds) {
  GameRun run(args);
  const CameraRig& cam = *run.game.cam;
  const Player& player = *run.game.player;
  Watched w;
  swoops::Moves moves;
  Steps steps;
  double shownFor = 0.0;
  std::optional<glm::vec3> last;
  float lastYaw = cam.yaw;
  const double frame = 1.0 / fps;
  for (int i = 1; i <= static_cast<int>(seconds * fps); ++i) {
    run.frame(frame);
    const glm::vec3 off = cam.node->position() - cam.focus;
    const bool shown = run.game.state() == Game::State::playing && !player.hidden;
    shownFor = shown ? shownFor + frame : 0.0;
    if (shownFor >= 0.5) {
      moves.add(i * frame, glm::length(off));
      steps.add(i * frame, glm::length(off) * static_cast<float>(fps) / 60.0f);
      if (last) {
        const float change =
            glm::distance(off, swoops::turnedBy(*last, cam.yaw - lastYaw)) * static_cast<float>(fps) / 60.0f;
        if (change > w.largest) w.largest = change, w.when = i * frame;
      }
      ++w.frames;
      last = off;
    } else {
      last.reset();
      steps.reset();
    }
    lastYaw = cam.yaw;
  }
  w.swoops = moves.swoops();
  w.uneven = steps.largest;
  w.unevenWhen = steps.when;
  return w;
}

}  // namespace

// Falling off nieve's island past a snowball standing on it, the focus stops going down where the
// arm would meet the island, so the eye neither rides the island's underside out nor is brought
// in again by the snowball. Under prueba's high island the eye comes in ahead of the island's far
// side sweeping towards it; left to meet that side, it swoops. Off nieve's island the eye's steps
// go evenly, not by turns long and short. Round the lighthouse the arm rises while the eye comes
// in, the two together no faster than the eye swings (0.9 m a frame at 60).
TEST(CameraLeavingTheGround, TheEyeNeverJumpsNorSwoops) {
  struct Spot {
    std::string what;
    std::vector<std::string> args;
    double seconds;
    int swoops = 0;
    // The eye's steps one way even, to 0.15 m a frame at 60 frames a second.
    bool even = false;
    // The largest change, metres a frame at 60 frames a second.
    float most = 1.0f;
  };
  const Spot spots[] = {
      {"nieve, off the island turning",
       {"--world", "nieve", "--pos", "14.6,3,-39.8", "--yaw", "180", "--script", "0.5-5.5:e;1-4:d"},
       6.0,
       0,
       true},
      {"prueba, under the high island",
       {"--world", "prueba", "--pos", "12,0,12.5", "--yaw", "0", "--script", "0.5-5:w"},
       6.0},
      {"playa, round the lighthouse",
       {"--world", "playa", "--pos", "4,6.65,-95.9", "--yaw", "180", "--script", "1-7:e"},
       7.5,
       0,
       false,
       0.9f * 1.001f},
  };
  for (const Spot& s : spots) {
    for (const int fps : {30, 60, 144}) {
      std::vector<std::string> args{"--play"};
      args.insert(args.end(), s.args.begin(), s.args.end());
      const Watched w = watch(args, fps, s.seconds);
      const std::string name = s.what + " at " + std::to_string(fps);
      std::cout << name << ": largest change " << w.largest << " m at " << w.when << " s, swoops " << w.swoops
                << ", uneven " << w.uneven << " m at " << w.unevenWhen << " s\n";
      EXPECT_GT(w.frames, fps) << name;
      EXPECT_LE(w.largest, s.most) << name;
      EXPECT_LE(w.swoops, s.swoops) << name;
      if (s.even) {
        EXPECT_LE(w.uneven, 0.15f) << name;
      }
    }
  }
}
