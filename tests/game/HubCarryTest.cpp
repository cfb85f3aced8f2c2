// The real hub: a child who stands still by the mushroom bouncer, on the way to the friend on its
// island, is carried there by the fairy, and lands standing free and in the camera's view.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "player/Player.h"
#include "engine/render/PngWriter.h"
#include "guide/Coach.h"
#include "tests/game/DollOnScreen.h"
#include "tests/game/DollRoom.h"
#include "tests/game/GameRun.h"
#include "tests/support/Frames.h"
#include "worlds/Checker.h"
#include "worlds/Worlds.h"

namespace {

// The green branch done and one hub friend home: the next branch asks for three friends, so the
// fairy leads to the next hub friend, the one on the bouncer's island.
SaveData greenDone() {
  SaveData s;
  s.intro = true;
  s.tutorial = true;
  s.look = DollLook::dovidu;
  for (const WorldID w : Worlds::branches[0]) s.completed.insert(std::string(rawValue(w)));
  s.rescued = {"hub-0"};
  return s;
}

// Pixels of the box that differ by more than a little between two pictures of one size.
int changedIn(const eng::Image& a, const eng::Image& b, const eng::OverlayRect& box) {
  int changed = 0;
  const int x0 = std::max(static_cast<int>(box.minX()), 0), x1 = std::min(static_cast<int>(box.maxX()), a.width - 1);
  const int y0 = std::max(a.height - 1 - static_cast<int>(box.maxY()), 0);
  const int y1 = std::min(a.height - 1 - static_cast<int>(box.minY()), a.height - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const std::uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
      changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
    }
  return changed;
}

}  // namespace

TEST(HubCarry, AChildStandingStillByTheBouncerLandsOnItsIslandStandingFreeInView) {
  const SaveData save = greenDone();
  gamerun::GameRun run({"--play", "--world", "hub"}, nullptr, &save);
  Game& game = run.game;
  Coach& coach = game.coach();
  const auto& path = game.level->paths.at("hub-1");
  ASSERT_EQ(coach.route.size(), path.size());
  ASSERT_EQ(coach.route.front().p, path.front().p);
  ASSERT_EQ(coach.reached, -1);

  // On the plaza's west side, 4.5 from the bouncer's foot: within the stuck-help zone.
  const glm::vec3 beside = path.front().p + glm::vec3(4.5f, 0.0f, 1.0f);
  const auto ground = Worlds::floorBelow(*game.world, beside, 3.0f, 6.0f);
  ASSERT_TRUE(ground);
  const glm::vec3 start(beside.x, *ground, beside.z);
  game.checkpoint = start;
  game.player->place(start, 0.0f);
  game.cam->snap(start, 0.0f);

  constexpr double dt = 1.0 / 30.0;
  const double t0 = run.t;
  ASSERT_TRUE(run.until([&] { return coach.carrying(); }, 130.0, dt));
  EXPECT_GT(run.t - t0, 90.0);  // after two tips, standing there all the while
  EXPECT_LT(std::hypot(game.player->pos.x - start.x, game.player->pos.z - start.z), 0.1f);
  ASSERT_TRUE(run.until([&] { return !coach.carrying(); }, 10.0, dt));
  run.frames(60, dt);  // the camera catches up

  const Player& player = *game.player;
  EXPECT_TRUE(player.grounded);
  EXPECT_LT(std::hypot(player.pos.x - path.back().p.x, player.pos.z - path.back().p.z), 0.5f);
  EXPECT_NEAR(player.pos.y, path.back().p.y, 0.2f);
  // No collider reaches into the doll.
  eng::Bounds doll = player.node->worldBoundingBox();
  doll.min -= player.pos;
  doll.max -= player.pos;
  const auto inside = dollroom::firstInside(*game.world, doll, player.pos);
  EXPECT_FALSE(inside) << "in a collider at " << inside->x << ", " << inside->y << ", " << inside->z;

  // A shot from the camera, with the doll and without: the doll's box on screen shows it.
  constexpr int W = 400, H = 250;
  const eng::OverlayRect box = dollOnScreen(game, {W, H});
  EXPECT_GT(box.minX(), 0.0);
  EXPECT_GT(box.minY(), 0.0);
  EXPECT_LT(box.maxX(), W);
  EXPECT_LT(box.maxY(), H);
  eng::FrameContent content;
  content.scene = game.scene.get();
  content.pointOfView = game.cam->node.get();
  const eng::Image shown = renderFrame(content, W, H);
  ASSERT_FALSE(shown.empty());
  eng::writePNG(shown, std::string(DOVIDU_BINARY_DIR) + "/hub-carry-landed.png");
  game.player->node->hidden = true;
  const eng::Image hidden = renderFrame(content, W, H);
  game.player->node->hidden = false;
  const int changed = changedIn(shown, hidden, box);
  // Most of the box: the doll inside the mushroom showed only its antenna.
  EXPECT_GT(changed, static_cast<int>(0.3 * box.width() * box.height()))
      << changed << " of " << box.width() * box.height() << " pixels";
}
