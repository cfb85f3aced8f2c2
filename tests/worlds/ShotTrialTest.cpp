// The shot trial itself (see ShotTrial.h): a board within the slingshot's aim is hit, one beyond
// it is not, and ground that moves is no spot to shoot from.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "actors/Diana.h"
#include "actors/Mover.h"
#include "tests/worlds/ShotTrial.h"
#include "worlds/Level.h"

TEST(ShotTrial, HitsABoardWithinTheAimFromGroundThatHolds) {
  struct Case {
    float away;   // from the spot to the board
    bool moving;  // the spot is a moving platform
    bool hit;
  };
  const Case cases[] = {{8.0f, false, true}, {18.0f, false, true}, {24.0f, false, false}, {8.0f, true, false}};
  for (const Case& c : cases) {
    trial::ShotTrial t;
    Game& game = t.play.game;
    game.world->clear();
    game.level = std::make_shared<Level>(WorldID::prueba, game.world, SaveData{});
    if (c.moving) {
      auto m = std::make_shared<Mover>(glm::vec3(0.0f, -0.25f, 0.0f), glm::vec3(0.0f, -0.25f, -6.0f),
                                       glm::vec3(3.0f, 0.5f, 3.0f), 5.0f, 0x806040, 0x40A040, 0.0f);
      game.level->add(m, {m->collider});
    } else {
      game.level->island(glm::vec3(0.0f), 2.0f);
    }
    auto board = std::make_shared<Diana>(glm::vec3(1.0f, 0.0f, -c.away), 0.0f);
    game.level->add(board, {});
    const std::vector<Hop> before{{StopKind::salto, glm::vec3(0.0f), 3.0f, 0.0f, glm::vec3(0.0f, 0.0f, 5.0f), 2.0f}};
    EXPECT_EQ(t.spotFor(*board, before, glm::vec3(0.0f)).has_value(), c.hit)
        << c.away << (c.moving ? " from a mover" : "");
  }
}
