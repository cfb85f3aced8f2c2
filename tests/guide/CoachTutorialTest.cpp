#include "guide/Coach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "base/Input.h"
#include "player/Player.h"
#include "tests/game/GameRun.h"
#include "tests/guide/TimelineVoice.h"

namespace {

using Step = Coach::Step;

// Records what is asked and answers idle as told.
class SwitchVoice final : public VoiceOut {
public:
  bool say(const std::string& id, VoicePrio, float) override {
    said.push_back(id);
    return true;
  }
  bool idle() const override { return quiet; }
  std::vector<std::string> said;
  bool quiet = true;
};

struct Hub {
  explicit Hub(std::vector<std::string> extra = {}) : voice(std::make_shared<SwitchVoice>()), run(args(extra), voice) {}
  static std::vector<std::string> args(std::vector<std::string> extra) {
    std::vector<std::string> a{"--play", "--world", "hub"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  Coach& coach() { return run.game.coach(); }
  Player& player() { return *run.game.player; }
  void tick(float dt) { coach().updateTutorial(dt, InputFrame{}); }
  bool said(const std::string& id) const { return std::count(voice->said.begin(), voice->said.end(), id) > 0; }

  std::shared_ptr<SwitchVoice> voice;
  gamerun::GameRun run;
};

// A line asked for during a step: the step's time, the id, its priority and cooldown.
struct Reminder {
  float t;
  std::string id;
  VoicePrio prio;
  float cooldown;
  bool operator==(const Reminder&) const = default;
  friend void PrintTo(const Reminder& r, std::ostream* out) {
    *out << r.t << " s " << r.id << " prio " << static_cast<int>(r.prio) << " cooldown " << r.cooldown;
  }
};

}  // namespace

TEST(CoachTutorial, ArrivingOnTheHubStartsTheAskedStep) {
  const struct {
    std::vector<std::string> extra;
    std::optional<Step> first;
  } cases[] = {
      {{}, Step::walk},
      {{"--paso", "6"}, Step::portal},
      {{"--paso", "9"}, Step::walk},
      {{"--paso", "-1"}, Step::walk},
      {{"--paso", "2"}, Step::spin},
  };
  for (const auto& c : cases) {
    Hub h(c.extra);
    EXPECT_EQ(h.coach().step, c.first);
  }
  // The walk step leads to the hub's mark and shows the move cue; without the mark, to a point
  // beside the child.
  Hub h;
  EXPECT_EQ(h.voice->said.front(), "tuto.caminar");
  EXPECT_EQ(h.coach().cue, (Cue{"🚶", Cue::Button::move, false}));
  EXPECT_EQ(h.coach().rozi.mode, Rozi::Mode::guide(h.run.game.level->marks.at(Mark::tutoCaminar)));
  h.run.game.level->marks.erase(Mark::tutoCaminar);
  h.coach().start(Step::walk);
  EXPECT_EQ(h.coach().rozi.mode, Rozi::Mode::guide(h.player().pos + glm::vec3(-4.0f, 0.0f, -4.0f)));
  // The portal step queues the pause line behind its own and shows no cue.
  Hub p({"--paso", "6"});
  const auto& said = p.voice->said;
  const auto at = std::find(said.begin(), said.end(), "tuto.portales");
  ASSERT_NE(at, said.end());
  ASSERT_NE(at + 1, said.end());
  EXPECT_EQ(*(at + 1), "tuto.pausa");
  EXPECT_FALSE(p.coach().cue);
}

TEST(CoachTutorial, AFinishedTutorialNeverStartsAgain) {
  SaveData saved;
  saved.tutorial = true;
  gamerun::GameRun run({"--play", "--world", "hub"}, nullptr, &saved);
  EXPECT_FALSE(run.game.coach().step);
}

TEST(CoachTutorial, JumpCountsOnlyATakeOffAfterTheFirstMoments) {
  Hub h;
  h.coach().start(Step::jump);
  Player& p = h.player();
  p.grounded = true;
  h.tick(0.1f);
  p.grounded = false;
  p.vel.y = 6.0f;
  h.tick(0.1f);  // within 0.6 s: carried over, not counted
  EXPECT_FALSE(h.coach().stepDone);
  p.grounded = true;
  h.tick(0.5f);
  // A take-off while another line plays waits for the voice.
  h.voice->quiet = false;
  p.grounded = false;
  h.tick(0.1f);
  EXPECT_FALSE(h.coach().stepDone);
  h.voice->quiet = true;
  p.grounded = true;
  h.tick(0.1f);
  p.grounded = false;
  h.tick(0.1f);
  EXPECT_TRUE(h.said("tuto.alto"));
  // The voice is idle at once, so the next step has begun.
  EXPECT_EQ(h.coach().step, Step::spin);
  EXPECT_EQ(h.voice->said.back(), "tuto.girar");
  EXPECT_EQ(h.run.sound->played.back().first, Sfx::heart);
}

TEST(CoachTutorial, CameraTurnSumsBothWays) {
  Hub h;
  h.run.game.cam->yaw = 3.0f;
  h.coach().start(Step::camera);
  CameraRig& cam = *h.run.game.cam;
  h.tick(0.7f);
  cam.yaw = 4.0f;  // 1 rad left, across the wrap of π
  h.tick(0.1f);
  EXPECT_FALSE(h.coach().stepDone);
  cam.yaw = 3.5f;  // 0.5 back right: 1.5 in all
  h.tick(0.1f);
  EXPECT_EQ(h.coach().step, Step::coins);
  EXPECT_TRUE(h.said("bien.*"));
}

TEST(CoachTutorial, CoinsCountFromTheStartOfTheStep) {
  Hub h;
  h.run.game.save.coins = 10;
  h.coach().start(Step::coins);
  EXPECT_EQ(h.coach().cue, (Cue{"coin", std::nullopt, false}));
  h.tick(0.7f);
  h.run.game.save.coins = 12;
  h.tick(0.1f);
  EXPECT_FALSE(h.coach().stepDone);
  h.run.game.save.coins = 13;
  h.tick(0.1f);
  EXPECT_EQ(h.coach().step, Step::portal);
}

TEST(CoachTutorial, RemindersComeFourTimesOnlyWhenTheVoiceIsIdle) {
  Hub h;
  h.coach().start(Step::spin);
  auto reminders = [&] { return std::count(h.voice->said.begin(), h.voice->said.end(), "tuto.girar") - 1; };
  h.voice->quiet = false;
  for (int i = 0; i < 200; ++i) h.tick(0.1f);  // 20 s with the voice busy
  EXPECT_EQ(reminders(), 0);
  h.voice->quiet = true;
  h.tick(0.1f);
  EXPECT_EQ(reminders(), 1);
  for (int i = 0; i < 1000; ++i) h.tick(0.1f);
  EXPECT_EQ(reminders(), 4);
  EXPECT_EQ(h.coach().step, Step::spin);

  // The portal step waits for ever, silently.
  h.coach().start(Step::portal);
  const auto before = h.voice->said.size();
  for (int i = 0; i < 1000; ++i) h.tick(0.1f);
  EXPECT_EQ(h.voice->said.size(), before);
  EXPECT_EQ(h.coach().step, Step::portal);
}

// On the voice's own timeline (every line 2 s long, so the voice is idle again long before): the
// step's second explanation at 14 s, then every 12 s, four times.
TEST(CoachTutorial, RemindersAtFourteenSecondsThenEveryTwelve) {
  auto voice = std::make_shared<timeline::TimelineVoice>(2.0f);
  gamerun::GameRun run({"--play", "--world", "hub"}, voice);
  Coach& c = run.game.coach();
  c.start(Step::walk);
  std::vector<Reminder> reminders;
  std::size_t seen = voice->log.size();
  for (int i = 0; i < 4 * 80; ++i) {  // 80 s in quarter seconds
    c.updateTutorial(0.25f, InputFrame{});
    voice->update(0.25f);
    for (; seen < voice->log.size(); ++seen) {
      const auto& s = voice->log[seen];
      reminders.push_back({c.stepT, s.id, s.prio, s.cooldown});
    }
  }
  const std::vector<Reminder> wanted{{14.25f, "tuto.caminar.otra", VoicePrio::high, 0.0f},
                                     {26.25f, "tuto.caminar.otra", VoicePrio::high, 0.0f},
                                     {38.25f, "tuto.caminar.otra", VoicePrio::high, 0.0f},
                                     {50.25f, "tuto.caminar.otra", VoicePrio::high, 0.0f}};
  EXPECT_EQ(reminders, wanted);
  EXPECT_EQ(c.step, Step::walk);
}

// A reminder reaches the "--log" trace as every other line the voice takes does.
TEST(CoachTutorial, RemindersAreTracedLikeEveryOtherLine) {
  Hub h({"--log"});
  testing::internal::CaptureStdout();
  h.coach().start(Step::spin);
  for (int i = 0; i < 150; ++i) h.tick(0.1f);  // 15 s: the explanation and its first reminder
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(std::count(h.voice->said.begin(), h.voice->said.end(), "tuto.girar"), 2);
  std::size_t traced = 0;
  for (std::size_t at = out.find("rozi: dice tuto.girar\n"); at != std::string::npos;
       at = out.find("rozi: dice tuto.girar\n", at + 1))
    ++traced;
  EXPECT_EQ(traced, 2u) << out;
}

TEST(CoachTutorial, CueTimesOut) {
  Hub h;
  h.coach().start(Step::glide);
  EXPECT_EQ(h.coach().cue, (Cue{"🥞", Cue::Button::jump, true}));
  h.coach().cueT = 0.05f;
  h.coach().update(0.1f, InputFrame{});
  EXPECT_FALSE(h.coach().cue);
}

TEST(CoachTutorial, EnteringABranchWorldEndsAndSavesIt) {
  Hub h;
  ASSERT_TRUE(h.coach().step);
  h.run.game.go(WorldID::pradera);
  ASSERT_TRUE(h.run.until([&] { return h.run.game.level->id == WorldID::pradera && !h.coach().step; }, 5.0));
  EXPECT_TRUE(h.run.game.save.tutorial);
  EXPECT_TRUE(h.run.onDisk().tutorial);
  EXPECT_FALSE(h.coach().cue);
}
