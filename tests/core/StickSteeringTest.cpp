// The stick read against the view the child sees: a turn of the view that the player did not
// make leaves a held stick on the mapping it had, until the stick is let go or turned by more
// than 45 degrees; the player's own camera turns take it along at once.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "camera/CameraRig.h"
#include "base/Math.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

// The way the doll runs on the ground.
float heading(const Player& p) { return std::atan2(p.vel.x, p.vel.z); }

// The way the stick points when read with the camera's yaw psi.
float pointed(glm::vec2 stick, float psi) {
  return std::atan2(stick.x * std::cos(psi) - stick.y * std::sin(psi),
                    -stick.y * std::cos(psi) - stick.x * std::sin(psi));
}

glm::vec2 turnedBy(float degrees) {
  const float a = glm::radians(degrees);
  return {std::sin(a), std::cos(a)};
}

// The doll on a floor, the camera behind it with yaw 0, the stick held forward for n steps;
// then the game turns the view to yaw `then` (a snap, not the player's input).
void runThenTurnTheView(PlayWorld& w, int n, float then) {
  w.floor();
  w.stand({0.0f, 0.0f, 0.0f});
  w.game.cam->snap(w.player.pos, 0.0f);
  w.steps(n, forward());
  w.game.cam->snap(w.player.pos, then);
}

TEST(StickSteering, AHeldStickKeepsItsMappingAcrossATurnOfTheViewUntilLetGoOrTurnedFar) {
  struct Case {
    std::string what;
    bool letGo;        // for a tenth of a second after the view turned
    glm::vec2 after;   // the stick then
    bool followsView;  // read with the view's yaw, else with the yaw before the turn
  } cases[] = {
      {"held on", false, turnedBy(0.0f), false},
      {"turned by 30 degrees", false, turnedBy(30.0f), false},
      {"turned by 60 degrees", false, turnedBy(60.0f), true},
      {"let go and pushed again", true, turnedBy(0.0f), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWorld w;
    runThenTurnTheView(w, 60, 0.5f * math::pi);  // a quarter round
    const CameraRig& cam = *w.game.cam;
    if (c.letGo) w.steps(12);
    w.steps(60, moving(c.after));
    const float psi = c.followsView ? cam.yaw : 0.0f;
    EXPECT_NEAR(math::wrapPi(heading(w.player) - pointed(c.after, psi)), 0.0f, 0.05f);
  }
}

// Turning the camera with the right stick while running turns the way the doll runs with it,
// also while the held stick keeps an older mapping.
TEST(StickSteering, ThePlayersOwnCameraTurnTakesTheHeldStickAlong) {
  for (const float jumped : {0.0f, 0.5f * math::pi}) {
    SCOPED_TRACE(jumped);
    PlayWorld w;
    runThenTurnTheView(w, 30, jumped);
    const CameraRig& cam = *w.game.cam;
    InputFrame turning = forward();
    turning.camRate = {1.0f, 0.0f};
    w.steps(120, turning);
    // The camera turned by 1 radian; the run follows 1/14 s behind the stick.
    EXPECT_NEAR(math::wrapPi(heading(w.player) - pointed(turnedBy(0.0f), cam.yaw - jumped)), 0.0f, 0.1f);
  }
}

}  // namespace
