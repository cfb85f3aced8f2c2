// The real player tries every jump of the twenty-seven generated worlds (see HopTrial.h).

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/worlds/HopTrial.h"
#include "worlds/Checker.h"

// The route's jumps, then the ones off it: the branch's steps up to its friend (a step may rise
// more than the checker lets a route jump rise) and the secret station's bounce to its high island.
TEST(HopTrial, ThePlayerMakesEveryJumpOfTheGeneratedWorlds) {
  trial::HopTrial t;
  int tried = 0, jumped = 0, moving = 0, sideTried = 0, sideJumped = 0;
  float sideRise = 0.0f;
  const auto made = [](WorldID w, const std::vector<Hop>& hops, std::size_t i, const char* where,
                       const trial::Outcome& o) {
    if (o.result == trial::Result::made) return true;
    const Hop& hop = hops[i];
    ADD_FAILURE() << rawValue(w) << " " << where << " " << i << " " << rawValue(hop.kind) << " after "
                  << (i > 0 ? rawValue(hops[i - 1].kind) : "") << " gap " << hop.gap << " rise " << hop.rise << " from "
                  << hop.from.x << "," << hop.from.y << "," << hop.from.z << " to " << hop.to.x << "," << hop.to.y
                  << "," << hop.to.z << (o.jumped ? " jumped" : " never jumped") << ", ended at " << o.end.x << ","
                  << o.end.y << "," << o.end.z;
    return false;
  };
  for (const auto& branch : Worlds::branches) {
    for (auto w = branch.begin() + 1; w != branch.end(); ++w) {
      t.load(*w);
      const std::vector<Hop> hops = Worlds::lastHops, side = Worlds::lastSideHops;
      for (std::size_t i = 0; i < hops.size(); ++i) {
        if (!Worlds::withinReach(hops[i])) continue;  // a ride, not a jump
        const trial::Outcome o = t.run(hops[i]);
        if (o.result == trial::Result::movingStart) {
          ++moving;
          continue;
        }
        ++tried;
        jumped += made(*w, hops, i, "hop", o);
      }
      // A branch of two or three steps and the bounce.
      EXPECT_GE(side.size(), 4u) << rawValue(*w);
      for (std::size_t i = 0; i < side.size(); ++i) {
        ++sideTried;
        sideJumped += made(*w, side, i, "side hop", t.run(side[i]));
        if (side[i].kind != StopKind::hongo) sideRise = std::max(sideRise, side[i].rise);
      }
    }
  }
  std::printf(
      "hop trial: %d of %d jumps made; %d start on moving ground; off the route %d of %d, steps rising up to %.2f\n",
      jumped, tried, moving, sideJumped, sideTried, static_cast<double>(sideRise));
  EXPECT_EQ(jumped, tried);
  EXPECT_EQ(sideJumped, sideTried);
}

// The trial itself: a jump the player can make is made, one too wide is missed, and gliding
// carries it farther than jumping.
TEST(HopTrial, TellsAJumpWithinReachFromOneBeyondIt) {
  struct Case {
    StopKind kind;
    float gap;
    float rise;
    trial::Result result;
  };
  const Case cases[] = {
      {StopKind::salto, 3.0f, 0.0f, trial::Result::made},   {StopKind::salto, 3.0f, 1.0f, trial::Result::made},
      {StopKind::salto, 6.5f, 0.0f, trial::Result::missed}, {StopKind::salto, 2.0f, 2.5f, trial::Result::missed},
      {StopKind::planeo, 6.5f, -1.0f, trial::Result::made},
  };
  for (const Case& c : cases) {
    trial::HopTrial t;
    Game& game = t.play.game;
    game.world->clear();
    game.level = std::make_shared<Level>(WorldID::prueba, game.world, SaveData{});
    const glm::vec3 to{0.0f, c.rise, -(2.0f + c.gap + 2.0f)};
    game.level->island(glm::vec3(0.0f), 2.0f);
    game.level->island(to, 2.0f);
    const Hop hop{c.kind, to, c.gap, c.rise, glm::vec3(0.0f), 2.0f};
    EXPECT_EQ(t.run(hop).result, c.result) << rawValue(c.kind) << " gap " << c.gap << " rise " << c.rise;
  }
}
