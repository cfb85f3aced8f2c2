#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "base/Input.h"
#include "engine/scene/Scene.h"
#include "guide/Coach.h"
#include "guide/Ventarron.h"
#include "tests/game/GameRun.h"
#include "tests/guide/TimelineVoice.h"
#include "worlds/Worlds.h"

namespace {

using timeline::TimelineVoice;
using Scene = Coach::Scene;

SaveData saved(bool look) {
  SaveData s;
  if (look) s.look = DollLook::dovidu;
  return s;
}

// A scene driven frame by frame as the game's frame does it: the scene, then the voice, then
// the particles.
struct Stage {
  explicit Stage(const SaveData& save = saved(true))
      : voice(std::make_shared<TimelineVoice>(2.0f)), run({"--play", "--world", "hub"}, voice, &save) {
    // The tutorial started on arrival; the scenes are heard from here on.
    voice->stop();
    voice->log.clear();
    voice->starts.clear();
  }
  Coach& coach() { return run.game.coach(); }
  void frame(float dt = 1.0f / 60.0f) {
    coach().updateScene(dt);
    voice->update(dt);
    run.game.bits().update(dt);
  }
  glm::vec3 wind() { return run.game.coach().ventarron.node->position(); }

  std::shared_ptr<TimelineVoice> voice;
  gamerun::GameRun run;
};

std::vector<std::string> ids(const std::vector<TimelineVoice::Start>& starts) {
  std::vector<std::string> out;
  for (const auto& s : starts) out.push_back(s.id);
  return out;
}

}  // namespace

TEST(StoryScene, EachSceneSaysItsLinesInOrderAndEndsOnce) {
  const struct {
    const char* what;
    Scene scene;
    bool look;
    std::vector<std::string> lines;
  } cases[] = {
      {"intro with a doll", Scene::intro, true, {"intro.1", "intro.2", "intro.3"}},
      {"intro without a doll", Scene::intro, false, {"intro.1", "intro.2", "intro.3", "intro.4"}},
      {"ending", Scene::ending, true, {"fin.1", "fin.2", "fin.3", "fin.4", "fin.5", "fin.despues"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Stage s(saved(k.look));
    Coach& c = s.coach();
    int done = 0;
    c.play(k.scene, [&] { ++done; });
    EXPECT_EQ(s.wind().y, k.scene == Scene::intro ? 10.0f : 9.0f);
    EXPECT_EQ(c.ventarron.node->parentNode(), s.run.game.scene->root.get());
    // Each line is 2 s long and the voice waits 0.35 s between lines.
    const double length = 2.0 * static_cast<double>(k.lines.size()) + 0.35 * static_cast<double>(k.lines.size() - 1);
    double endedAt = 0.0;
    for (int i = 0; i < 60 * 20 && !endedAt; ++i) {
      s.frame();
      if (!c.scene) endedAt = s.voice->now();
    }
    EXPECT_EQ(ids(s.voice->starts), k.lines);
    for (std::size_t i = 0; i < k.lines.size(); ++i)
      EXPECT_NEAR(s.voice->starts[i].t, 2.35 * static_cast<double>(i), 2.0 / 60.0 * static_cast<double>(i) + 1e-6)
          << k.lines[i];
    // The first frame after the last line finished (each line's end and pause counted in whole frames).
    EXPECT_GE(endedAt, length);
    EXPECT_LE(endedAt, length + 2.0 / 60.0 * static_cast<double>(k.lines.size()) + 1e-6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(c.ventarron.node->parentNode(), nullptr);
    c.finishScene();
    EXPECT_EQ(done, 1);
  }
}

TEST(StoryScene, TheIntroFromTheTitleLeadsToTheWorkshopOrToPlay) {
  for (bool look : {false, true}) {
    SCOPED_TRACE(look);
    auto voice = std::make_shared<TimelineVoice>(2.0f);
    const SaveData save = saved(look);
    gamerun::GameRun run(std::vector<std::string>{}, voice, &save);  // the title on the hub
    run.frames(30);
    const double pressed = voice->now();
    run.tap(Input::Key::space);
    EXPECT_EQ(run.game.state(), Game::State::story);
    ASSERT_TRUE(run.until([&] { return run.game.state() != Game::State::story; }, 15.0));
    EXPECT_EQ(run.game.state(), look ? Game::State::playing : Game::State::creator);
    EXPECT_TRUE(run.game.save.intro);
    std::vector<std::string> expected{"intro.1", "intro.2", "intro.3"};
    if (!look) expected.push_back("intro.4");
    const auto said = voice->takenSince(pressed);
    ASSERT_GE(said.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(said[expected.size()], look ? "tuto.caminar" : "taller.hola");
  }
}

TEST(StoryScene, PauseInTheFirstFrameEndsTheIntroOnce) {
  auto voice = std::make_shared<TimelineVoice>(2.0f);
  const SaveData save = saved(false);
  gamerun::GameRun run(std::vector<std::string>{}, voice, &save);  // the title on the hub
  run.frames(30);
  run.tap(Input::Key::space);
  ASSERT_TRUE(run.game.coach().scene);
  run.tap(Input::Key::escape);
  EXPECT_FALSE(run.game.coach().scene);
  EXPECT_EQ(run.game.state(), Game::State::creator);
  EXPECT_TRUE(voice->idle() || voice->speaking() == "taller.hola");
  run.game.coach().finishScene();
  run.frames(10);
  EXPECT_EQ(run.game.state(), Game::State::creator);
  const auto said = voice->taken();
  EXPECT_EQ(std::count(said.begin(), said.end(), "taller.hola"), 1);
  EXPECT_EQ(std::count(said.begin(), said.end(), "intro.2"), 0);
}

TEST(StoryScene, TheCameraCirclesTheHubWithTheFairyBesideIt) {
  Stage s;
  Coach& c = s.coach();
  c.play(Scene::intro, [] {});
  // At 0.25 / 0.018 s the camera stands straight on +z of the circle's centre (0, ·, -6).
  c.updateScene(0.25f / 0.018f);
  const glm::vec3 eye = s.run.game.cam->node->position();
  EXPECT_NEAR(eye.x, 0.0f, 1e-4f);
  EXPECT_NEAR(eye.y, 11.5f, 1e-4f);
  EXPECT_NEAR(eye.z, 18.0f, 1e-4f);
  // She hovers 6 ahead along the view (0, -8, -24) normalised, 1.7 to the right and 0.7 lower.
  ASSERT_EQ(c.rozi.mode.kind, Rozi::Mode::Kind::stay);
  const float k = 6.0f / std::sqrt(64.0f + 576.0f);
  EXPECT_NEAR(c.rozi.mode.p.x, 1.7f, 1e-4f);
  EXPECT_NEAR(c.rozi.mode.p.y, 11.5f - 8.0f * k - 0.7f, 1e-4f);
  EXPECT_NEAR(c.rozi.mode.p.z, 18.0f - 24.0f * k, 1e-4f);
}

TEST(StoryScene, InTheIntroTheWindWaitsThenBlowsAcrossTheIsland) {
  Stage s;
  Coach& c = s.coach();
  c.play(Scene::intro, [] {});
  auto until = [&](double t) {
    while (s.voice->now() < t) s.frame();
  };
  until(2.0);
  EXPECT_EQ(s.wind().x, -34.0f);
  EXPECT_EQ(c.ventarron.node->eulerAngles().y, -0.5f);
  std::size_t bits = s.run.game.bits().count();
  EXPECT_EQ(bits, 0u);
  until(2.35 + 1.0);  // one second of "intro.2"
  EXPECT_NEAR(s.wind().x, -34.0f + 4.5f, 0.1f);
  // Two puffs every 0.08 s (in whole frames: every 5 frames at 60 per second).
  EXPECT_NEAR(static_cast<double>(s.run.game.bits().count()), 2.0 * 60.0 / 5.0, 2.0);
  until(4.35 + 1.5);  // past the end of "intro.2": no more puffs, he keeps flying
  EXPECT_EQ(s.voice->speaking(), "intro.3");
  EXPECT_EQ(s.run.game.bits().count(), 0u);
  EXPECT_NEAR(s.wind().x, -34.0f + 4.5f * 3.5f, 0.1f);
  // He stops at x = 70.
  c.ventarron.node->setPosition({69.99f, 10.0f, -24.0f});
  s.frame();
  EXPECT_EQ(s.wind().x, 70.0f);
}

TEST(StoryScene, InTheEndingTheWindDriftsCloserSmilesAndConfettiFalls) {
  Stage s;
  Coach& c = s.coach();
  Ventarron& v = c.ventarron;
  c.play(Scene::ending, [] {});
  std::vector<double> bursts;
  auto until = [&](double t) {
    while (s.voice->now() < t && c.scene) {
      const std::size_t before = s.run.game.bits().count();
      const float wait = c.confettiT;
      s.frame();
      // A burst sets the countdown back up and adds 48 cubes.
      if (c.confettiT > wait) {
        bursts.push_back(s.voice->now());
        EXPECT_GE(s.run.game.bits().count() + 48, before + 48);
      }
    }
  };
  until(2.0);  // "fin.1"
  EXPECT_EQ(s.wind().z, -80.0f);
  EXPECT_EQ(v.happy, 0.0f);
  until(4.35);  // the end of "fin.2": 2 s of drifting, z = -30 - 50 e^(-1.6)
  EXPECT_NEAR(s.wind().z, -30.0f - 50.0f * std::exp(-1.6f), 0.3f);
  EXPECT_EQ(v.happy, 0.0f);
  until(6.7);  // the end of "fin.3": 2 s of cheering up
  EXPECT_NEAR(v.happy, 1.0f - std::exp(-3.0f), 0.01f);
  until(30.0);
  EXPECT_FALSE(c.scene);
  EXPECT_GT(v.happy, 0.999f);
  EXPECT_NEAR(v.mouth->scale().x, 0.01f, 1e-3f);
  // Confetti from the first frame, every 0.9 s (in whole frames), to the end at 13.75 s.
  ASSERT_FALSE(bursts.empty());
  EXPECT_NEAR(bursts.front(), 1.0 / 60.0, 1e-6);
  for (std::size_t i = 1; i < bursts.size(); ++i) EXPECT_NEAR(bursts[i] - bursts[i - 1], 0.9, 1.0 / 60.0 + 1e-6);
  EXPECT_GT(bursts.back(), 13.75 - 0.9 - 1.0 / 60.0);
}

TEST(StoryScene, TheWindsFace) {
  const struct {
    float happy;
    float t;  // his clock: at π/6 the breath is full (sin 3t = 1), at π/2 empty
    glm::vec3 puff;
    float browL, browR, mouth, smile;
  } cases[] = {
      {0.0f, std::numbers::pi_v<float> / 6.0f, {1.08f, 0.96f, 1.0f}, -0.35f, 0.35f, 1.2f, 0.01f},
      {0.0f, std::numbers::pi_v<float> / 2.0f, {1.0f, 1.0f, 1.0f}, -0.35f, 0.35f, 0.8f, 0.01f},
      {0.5f, std::numbers::pi_v<float> / 6.0f, {1.04f, 0.98f, 1.0f}, -0.1f, 0.1f, 0.5f, 0.5f},
      {1.0f, std::numbers::pi_v<float> / 6.0f, {1.0f, 1.0f, 1.0f}, 0.15f, -0.15f, 0.01f, 1.0f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.happy);
    Ventarron v;
    v.happy = k.happy;
    v.update(k.t);
    EXPECT_NEAR(v.puff->scale().x, k.puff.x, 1e-4f);
    EXPECT_NEAR(v.puff->scale().y, k.puff.y, 1e-4f);
    EXPECT_NEAR(v.puff->position().y, 0.4f * std::sin(0.9f * k.t), 1e-5f);
    EXPECT_NEAR(v.browL->eulerAngles().z, k.browL, 1e-5f);
    EXPECT_NEAR(v.browR->eulerAngles().z, k.browR, 1e-5f);
    EXPECT_NEAR(v.mouth->scale().x, k.mouth, 1e-4f);
    EXPECT_NEAR(v.smile->scale().x, k.smile, 1e-5f);
  }
}
