/*
 * Checks the application layer: key shortcuts, window scale and placement, the queue of deferred
 * jobs and the frame loop. The first are plain functions tested with tables of cases, while the
 * loop runs a real App with a recording delegate. The queue is one shared object, so jobs posted
 * by a delegate or a test are run by the App's own turns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/App.h"
#include "engine/app/AppEvents.h"
#include "engine/app/MainQueue.h"
#include "engine/app/Shortcuts.h"

namespace {

TEST(Shortcuts, CtrlStandsForTheCommandKey) {
  using eng::Shortcut;
  namespace K = eng::KeyUsage;
  struct Case {
    int usage;
    bool ctrl, alt;
    Shortcut expected;
  };
  // The letters need Ctrl, and F needs Alt as well, so Ctrl+F alone gives none; F11 works without
  // either.
  const Case cases[] = {
      {K::q, true, false, Shortcut::quit},          {K::m, true, false, Shortcut::minimise},
      {K::h, true, false, Shortcut::hide},          {K::f, true, true, Shortcut::fullScreen},
      {K::f11, false, false, Shortcut::fullScreen}, {K::f, true, false, Shortcut::none},
      {K::q, false, false, Shortcut::none},         {K::a, true, false, Shortcut::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usage);
    EXPECT_EQ(eng::shortcutFor(c.usage, c.ctrl, c.alt), c.expected);
  }
}

TEST(Window, PixelsPerPointFollowTheDrawable) {
  struct Case {
    glm::ivec2 drawable, points;
    double expected;
  };
  // The scale is drawable over points, as in 1200 / 800 = 1.5. With no size in points it is 1,
  // which avoids a division by zero.
  const Case cases[] = {{{1280, 800}, {1280, 800}, 1.0},
                        {{2560, 1600}, {1280, 800}, 2.0},
                        {{1200, 750}, {800, 500}, 1.5},
                        {{0, 0}, {0, 0}, 1.0},  // minimised or not yet shown
                        {{1600, 1000}, {0, 0}, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawable.x);
    EXPECT_DOUBLE_EQ(eng::pixelsPerPoint(c.drawable, c.points), c.expected);
  }
}

// A 1280 x 800 screen, whole, and one whose usable area a panel at the top leaves (0, 30) 1280 x 770;
// the window at least 800 x 500 where there is room for it.
TEST(Window, PlacedWithinTheUsableAreaWithItsFrameAndCentredThere) {
  const eng::ScreenArea screen{{0, 0}, {1280, 800}};
  const eng::ScreenArea belowPanel{{0, 30}, {1280, 770}};
  // The frame takes 2 from the width and 25 from the height, so a 1280 x 800 screen leaves 1278 x
  // 775 for the content.
  const eng::WindowFrame titleBar{.top = 20, .left = 1, .bottom = 5, .right = 1};
  // Both asked and placed describe the content without its frame, so placed.corner lies inside the
  // frame by its left and top.
  struct Case {
    const char* name;
    glm::ivec2 asked;
    eng::ScreenArea room;
    eng::WindowFrame frame;
    eng::ScreenArea placed;
  };
  // The window is centred together with its frame, and halves round down. For 900 x 600 with the
  // title bar, x is (1280 - 902) / 2 + 1 = 190 and y is (800 - 625) / 2 = 87, plus 20 = 107. The
  // least size gives way when the room is smaller still: 640 x 400 leaves 638 x 375.
  const Case cases[] = {
      {"as large as the screen, no frame", {1280, 800}, screen, {}, {{0, 0}, {1280, 800}}},
      {"twice the screen", {2560, 1600}, screen, {}, {{0, 0}, {1280, 800}}},
      {"the screen's size with a title bar", {1280, 800}, screen, titleBar, {{1, 20}, {1278, 775}}},
      {"smaller, centred with its frame", {900, 600}, screen, titleBar, {{190, 107}, {900, 600}}},
      {"wider only", {3000, 600}, screen, titleBar, {{1, 107}, {1278, 600}}},
      {"below a panel", {1280, 800}, belowPanel, titleBar, {{1, 50}, {1278, 745}}},
      {"on a second screen to the right", {900, 600}, {{1280, 0}, {1920, 1080}}, {}, {{1790, 240}, {900, 600}}},
      {"larger than SDL makes", {2147483647, 2147483647}, screen, {}, {{0, 0}, {1280, 800}}},
      {"smaller than the least, grown and centred", {100, 100}, screen, titleBar, {{240, 157}, {800, 500}}},
      {"narrower than the least only", {300, 600}, screen, {}, {{240, 100}, {800, 600}}},
      {"the least on a screen smaller still", {100, 100}, {{0, 0}, {640, 400}}, titleBar, {{1, 20}, {638, 375}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::ScreenArea placed = eng::placedWindow(c.asked, {800, 500}, c.room, c.frame);
    EXPECT_EQ(placed.corner, c.placed.corner);
    EXPECT_EQ(placed.size, c.placed.size);
  }
}

// Off screen there is no screen to fit: the window is as large as asked.
TEST(Window, OffScreenKeepsTheAskedSize) {
  for (const glm::ivec2& asked : {glm::ivec2(2560, 1600), glm::ivec2(800, 500)}) {
    eng::WindowOptions options;
    options.title = "prueba";
    options.width = asked.x;
    options.height = asked.y;
    options.takeFocus = false;
    eng::App app(options, 1);
    ASSERT_TRUE(app.ok()) << app.error();
    EXPECT_EQ(app.viewSize(), glm::dvec2(asked));
  }
}

TEST(MainQueue, RunsJobsInOrderAndLeavesLaterOnesForTheNextTurn) {
  std::vector<int> ran;
  auto& queue = eng::MainQueue::shared();
  // The queue is shared by the whole process, so jobs left by earlier tests are run first; they
  // would spoil the counts below.
  queue.run();
  queue.post([&] { ran.push_back(1); });
  queue.post([&] {
    ran.push_back(2);
    // A job posted during a run waits for the next one, so a job that keeps posting cannot hold up
    // the turn.
    queue.post([&] { ran.push_back(3); });
  });
  EXPECT_EQ(queue.run(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.run(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// Notes each frame's time and posts one job per frame, which shows when the loop runs the queue.
// The job holds a bare pointer to the recorder, so the recorder must live until the queue has run.
class Recorder : public eng::AppDelegate {
public:
  void frame(double time, eng::FrameContent&) override {
    times.push_back(time);
    eng::MainQueue::shared().post([this] { jobsRun++; });
  }
  void willTerminate() override { terminations++; }
  std::vector<double> times;
  int jobsRun = 0;
  int terminations = 0;
};

TEST(EngineApp, FramesGetTheRenderersTimeAndJobsRunAfterEachFrame) {
  eng::WindowOptions options;
  options.title = "prueba";
  options.width = 320;
  options.height = 200;
  options.minWidth = 100;
  options.minHeight = 100;
  options.takeFocus = false;
  eng::App app(options, 1);
  ASSERT_TRUE(app.ok()) << app.error();
  EXPECT_EQ(app.viewSize(), glm::dvec2(320.0, 200.0));
  Recorder r;
  EXPECT_TRUE(app.step(r));
  // The job posted within the frame has already run when step returns.
  EXPECT_EQ(r.jobsRun, 1);
  EXPECT_TRUE(app.step(r));
  ASSERT_EQ(r.times.size(), 2u);
  // The first frame already has a time above zero, and each later one must be strictly greater.
  EXPECT_GT(r.times[0], 0.0);
  EXPECT_GT(r.times[1], r.times[0]);
  EXPECT_EQ(app.snapshot().width, 320);
  // Ending from inside the loop finishes the turn, then tells the delegate once.
  eng::MainQueue::shared().post([&] { app.terminate(); });
  // run returns only because the job posted above calls terminate; without it the loop would go
  // on.
  app.run(r);
  EXPECT_EQ(r.terminations, 1);
}

}  // namespace
