// Where the doll stands in the picture when it leaves the ground fast: bounced by pradera's
// mushroom and thrown by the bouncers of oasis, piramides and galaxia up onto higher ground, at
// 30, 60 and 144 frames a second. From half a second after it appeared its centre never goes over
// the top of the picture or past a side, and on the ground not past the bottom either; in an
// ordinary jump, well inside the picture, the focus keeps the eased height.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/CameraRig.h"
#include "player/Player.h"
#include "tests/game/GameRun.h"
#include "tests/support/CameraPicture.h"

namespace {

struct Spot {
  const char* what;
  std::vector<std::string> args;
  double seconds;
  bool thrown;  // high and fast enough for the eased focus to lose the doll
};

// The furthest the doll's centre went, in the picture's half sizes from its middle.
struct Furthest {
  float top = -9.0f;     // up
  float side = 0.0f;     // either way
  float bottom = 9.0f;   // down, on the ground
  float focusBelow = 0;  // the most the focus stood below the doll's feet
  float offEased = 0;    // the most the focus's height strayed from the eased one
  int frames = 0;
};

Furthest watch(const Spot& spot, int fps) {
  gamerun::GameRun run(spot.args);
  const Game& game = run.game;
  Furthest f;
  float shown = 0.0f;
  const double dt = 1.0 / fps;
  for (double t = 0.0; t < spot.seconds; t += dt) {
    run.frame(dt);
    const Player& p = *game.player;
    shown = p.hidden || game.respawnT > 0.0f ? 0.0f : shown + static_cast<float>(dt);
    if (shown < 0.5f || game.state() != Game::State::playing) continue;
    const std::optional<glm::vec2> at = picture::at(*game.cam, p.node->worldBoundingBox().center());
    ++f.frames;
    if (!at) {
      f.top = 9.0f;
      continue;
    }
    f.top = std::max(f.top, at->y);
    f.side = std::max(f.side, std::abs(at->x));
    if (p.grounded) f.bottom = std::min(f.bottom, at->y);
    f.focusBelow = std::max(f.focusBelow, p.pos.y - game.cam->focus.y);
    f.offEased = std::max(f.offEased, std::abs(game.cam->focus.y - (game.cam->focusY + 1.1f)));
  }
  return f;
}

}  // namespace

TEST(CameraKeepsTheDoll, BouncedAndLaunchedItsCentreStaysInThePicture) {
  const Spot spots[] = {
      {"pradera's mushroom",
       {"--play", "--world", "pradera", "--pos", "2.2,3,-52", "--yaw", "0", "--script", "0.3-1.0:w;0.6-0.8:space"},
       3.0, true},
      {"a high jump",
       {"--play", "--world", "pradera", "--pos", "2.2,3,-52", "--yaw", "0", "--script", "0.6-1.0:space"},
       2.5, false},
      {"oasis's secret bouncer",
       {"--play", "--world", "oasis", "--pos", "-3.26,11,-196.87", "--yaw", "90", "--script", "0.2-1.1:w"},
       3.0, true},
      {"piramides's secret bouncer",
       {"--play", "--world", "piramides", "--pos", "-6.65,21.5,-233.83", "--yaw", "90", "--script", "0.2-1.1:w"},
       3.0, true},
      {"galaxia's bouncer",
       {"--play", "--world", "galaxia", "--pos", "1.73,12,-173.5", "--yaw", "0", "--script", "0.2-1.5:w"},
       3.0, true},
  };
  std::printf("%-28s %4s %6s %6s %7s %12s %11s\n", "spot", "fps", "top", "side", "bottom", "focus below", "off eased");
  for (const Spot& s : spots)
    for (const int fps : {30, 60, 144}) {
      const Furthest f = watch(s, fps);
      std::printf("%-28s %4d %6.2f %6.2f %7.2f %12.2f %11.2f\n", s.what, fps, static_cast<double>(f.top),
                  static_cast<double>(f.side), static_cast<double>(f.bottom), static_cast<double>(f.focusBelow),
                  static_cast<double>(f.offEased));
      const std::string where = std::string(s.what) + " at " + std::to_string(fps) + " frames a second";
      EXPECT_GT(f.frames, fps) << where;
      EXPECT_LE(f.top, 1.0f) << where;
      EXPECT_LE(f.side, 1.0f) << where;
      EXPECT_GE(f.bottom, -1.0f) << where;
      if (s.thrown) {
        EXPECT_GT(f.offEased, 1.0f) << where;  // the eased focus alone would have lost it
      } else {
        EXPECT_LT(f.offEased, 1e-4f) << where;
      }
    }
}
