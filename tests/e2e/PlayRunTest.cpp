// The built program run headless from its command line, as a capture run would be. Every run
// counts its frames as 1/2 or 1/60 s of game time (DOVIDU_CUADROS) whatever the machine draws,
// and each test expects the same of both.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "collision/CollisionWorld.h"
#include "save/Save.h"
#include "tests/e2e/ProgramRun.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

// The same command line at 2 and at 60 frames a second, side by side.
struct BothRates {
  BothRates(const std::string& args, const SaveData* saved = nullptr)
      : slow(args, saved, {}, 2), fast(args, saved, {}, 60) {
    slow.finish();
    fast.finish();
  }
  template <class Check>
  void each(Check check) const {
    for (const ProgramRun* run : {&slow, &fast}) {
      SCOPED_TRACE(std::to_string(run->framesPerSecond) + " cuadros por segundo");
      check(*run);
    }
  }
  ProgramRun slow, fast;
};

std::vector<std::string> statesOf(const std::vector<Trace>& traces) {
  std::vector<std::string> states;
  for (const auto& t : traces)
    if (states.empty() || states.back() != t.state) states.push_back(t.state);
  return states;
}

// Up to the given game time, whenever both runs logged at the same time, they were in the same
// state and the player at the same place. (Later, the random pick among a family of voice lines
// may end a celebration sooner in one run than in the other.)
void expectSamePath(const BothRates& runs, double until) {
  int compared = 0;
  for (const Trace& a : runs.slow.traces)
    for (const Trace& b : runs.fast.traces)
      if (std::abs(a.t - b.t) < 0.001 && a.t <= until) {
        ++compared;
        EXPECT_EQ(a.state, b.state) << "t=" << a.t;
        EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z), 0.1f)
            << "t=" << a.t << ": (" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x << ", " << b.y << ", "
            << b.z << ")";
      }
  EXPECT_GE(compared, static_cast<int>(until / 0.2) - 1);
}

}  // namespace

// Walk to the star, celebrate, travel on to the next world; every step shows in the trace. The walk
// starts on bosque's goal island 5.5 m behind the star and in line with it, between two coins of
// its ring, each well within the coins' reach.
TEST(PlayRun, WalksToTheStarCelebratesAndTravelsOn) {
  const glm::vec3 goal =
      Worlds::build(WorldID::bosque, std::make_shared<CollisionWorld>(), SaveData{})->marks.at(Mark::meta);
  const glm::vec3 start = goal + glm::vec3(0.0f, 0.0f, 5.5f);
  const std::string pos = std::to_string(start.x) + "," + std::to_string(start.y) + "," + std::to_string(start.z);
  const BothRates runs("--size 800x500 --world bosque --pos " + pos +
                       " --play --log --script '0.5-4:w' --shot 2.5:isla.png --shot 14:siguiente.png");
  runs.each([&](const ProgramRun& run) {
    ASSERT_EQ(run.status, 0) << run.lines.size();
    EXPECT_TRUE(run.printed("captura: isla.png"));
    EXPECT_TRUE(run.printed("captura: siguiente.png"));
    EXPECT_TRUE(run.isPNG("isla.png"));
    EXPECT_TRUE(run.isPNG("siguiente.png"));
    ASSERT_FALSE(run.traces.empty());

    // Standing where it was put until the script's key goes down, then walking straight along -z
    // until the star is within reach.
    for (const Trace& t : run.traces)
      if (t.t < 0.49) {
        EXPECT_NEAR(t.z, start.z, 0.01f) << t.t;
      }
    const auto reached =
        std::find_if(run.traces.begin(), run.traces.end(), [](const Trace& t) { return t.state != "playing"; });
    ASSERT_NE(reached, run.traces.end());
    EXPECT_NEAR(reached->x, start.x, 0.02f);
    EXPECT_LT(reached->z, goal.z + 1.8f);
    EXPECT_EQ(statesOf(run.traces), (std::vector<std::string>{"playing", "celebrate", "transition", "playing"}));
    // At the spawn point of the next world, jardin.
    EXPECT_NEAR(run.traces.back().z, 4.0f, 0.1f);

    const SaveData save = run.save();
    EXPECT_TRUE(save.completed.contains("bosque"));
    EXPECT_EQ(save.coins, 2);
  });
  expectSamePath(runs, 5.0);
}

TEST(PlayRun, UnlockNeverChangesTheSaveFile) {
  const BothRates runs("--world bosque --unlock --shot 0:uno.png");
  runs.each([](const ProgramRun& run) {
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.printed("captura: uno.png"));
    const SaveData save = run.save();  // written at termination
    EXPECT_TRUE(save.completed.empty());
    EXPECT_TRUE(save.rescued.empty());
  });
}

namespace {

// Consecutive presses of the script, each 0.12 s.
std::string presses(double from, int n, const std::string& key) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    const double t = from + 0.25 * i;
    s += ";" + std::to_string(t) + "-" + std::to_string(t + 0.12) + ":" + key;
  }
  return s;
}

}  // namespace

// A first game: the title, the intro cut short, the workshop's done button, then on the hub from
// the spawn past the fountain to the green portal, and in.
TEST(PlayRun, FirstGameWalksFromTheHubIntoPradera) {
  const std::string script =
      "0.5-0.65:space;1-1.15:esc" + presses(1.6, 9, "down") + ";4-4.15:ret;4.9-7.35:w,a;7.35-9.9:w";
  const BothRates runs("--size 800x500 --log --script '" + script + "' --shot 11:pradera.png");
  runs.each([](const ProgramRun& run) {
    ASSERT_EQ(run.status, 0) << run.lines.size();
    ASSERT_FALSE(run.traces.empty());
    const auto states = statesOf(run.traces);
    ASSERT_GE(states.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(states.end() - 3, states.end()),
              (std::vector<std::string>{"playing", "transition", "playing"}));
    EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 3),
              (std::vector<std::string>{"title", "story", "creator"}));
    // The travel starts inside the green portal at (-13, -20), the player held where it entered.
    const auto entry =
        std::find_if(run.traces.begin(), run.traces.end(), [](const Trace& t) { return t.state == "transition"; });
    ASSERT_NE(entry, run.traces.end());
    EXPECT_LT(std::hypot(entry->x + 13.0f, entry->z + 20.0f), 1.25f);
    // Arrived at pradera's spawn, (0, 0, 4), before the held key walks on.
    bool arrived = false;
    for (std::size_t i = 1; i < run.traces.size(); ++i)
      if (run.traces[i - 1].state == "transition" && run.traces[i].state == "transition")
        arrived = arrived || (std::abs(run.traces[i].x) < 0.01f && std::abs(run.traces[i].z - 4.0f) < 0.01f &&
                              std::abs(run.traces[i].y) < 0.1f);
    EXPECT_TRUE(arrived);
    const SaveData save = run.save();
    EXPECT_TRUE(save.look);
    EXPECT_TRUE(save.tutorial);  // entering a branch world ends the hub tutorial
  });
  expectSamePath(runs, 11.0);
}

// Finishing the tenth green world with much of the game done takes the child home, in front of
// the green portal.
TEST(PlayRun, RichSaveComesBackToTheGreenPortal) {
  SaveData rich;
  rich.intro = true;
  rich.tutorial = true;
  for (WorldID w : Worlds::branches[0])
    if (w != WorldID::arcoiris) rich.completed.insert(std::string(rawValue(w)));
  for (WorldID w : Worlds::branches[1]) rich.completed.insert(std::string(rawValue(w)));
  for (const char* w : {"pradera", "bosque", "jardin", "playa", "desierto", "oasis", "nieve"})
    for (int n = 0; n < 4; ++n) rich.rescued.insert(std::string(w) + "-" + std::to_string(n));
  const glm::vec3 goal =
      Worlds::build(WorldID::arcoiris, std::make_shared<CollisionWorld>(), rich)->marks.at(Mark::meta);
  const std::string pos = std::to_string(goal.x) + "," + std::to_string(goal.y + 0.5f) + "," + std::to_string(goal.z);
  const BothRates runs("--size 800x500 --log --play --world arcoiris --pos " + pos + " --shot 14:casa.png", &rich);
  runs.each([](const ProgramRun& run) {
    ASSERT_EQ(run.status, 0) << run.lines.size();
    EXPECT_EQ(statesOf(run.traces), (std::vector<std::string>{"celebrate", "transition", "playing"}));
    // 4.5 m in front of the green portal at (-13, -20), towards the middle of the island.
    const Trace& last = run.traces.back();
    EXPECT_NEAR(last.x, -10.548f, 0.02f);
    EXPECT_NEAR(last.z, -16.227f, 0.02f);
    EXPECT_NEAR(last.y, 0.6f, 0.1f);
    EXPECT_TRUE(run.save().completed.contains("arcoiris"));
  });
  expectSamePath(runs, 4.0);
}
