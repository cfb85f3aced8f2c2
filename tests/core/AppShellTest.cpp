/*
 * Tests the application shell: the key code lookups, the window options worked out from a command
 * line, and a running App fed with made-up SDL events. The first tests call functions that need no
 * running App. The later ones share a fixture: events go into SDL's queue, one engine step passes
 * them through the App into the Input hub, and polling the hub gives the frame that is checked.
 * The order push, step, poll matters, since an event pushed after a step can show up only in a
 * later frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/App.h"
#include "base/Input.h"
#include "engine/app/MainQueue.h"
#include "engine/overlay/OverlayScene.h"

namespace fs = std::filesystem;

namespace {

TEST(AppShell, KeysMapToTheGamesKeyCodes) {
  struct Case {
    int usage;
    // Zero is a real code: the first pair maps usage 4 to it, so zero cannot stand for a key
    // without a code.
    std::uint16_t code;
  };
  // A S D F Q W E R, 1-5, P Return L J K Tab Space Delete Escape, keypad Enter, F1, the arrows.
  const Case cases[] = {{4, 0},   {22, 1},  {7, 2},    {9, 3},    {20, 12},  {26, 13},  {8, 14},
                        {21, 15}, {30, 18}, {31, 19},  {32, 20},  {33, 21},  {34, 23},  {19, 35},
                        {40, 36}, {15, 37}, {13, 38},  {14, 40},  {43, 48},  {44, 49},  {42, 51},
                        {41, 53}, {88, 76}, {58, 122}, {80, 123}, {79, 124}, {81, 125}, {82, 126}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usage);
    EXPECT_EQ(virtualKeyCode(c.usage), c.code);
  }
  // Shift has a lookup of its own, with a different code for each side, so the two keys can be
  // told apart.
  EXPECT_EQ(shiftKeyCode(eng::KeyUsage::leftShift), 56);
  EXPECT_EQ(shiftKeyCode(eng::KeyUsage::rightShift), 60);
  // Control, Option, Command and Caps Lock are not recorded.
  for (int modifier : {224, 226, 227, 228, 230, 231, 57}) EXPECT_FALSE(virtualKeyCode(modifier)) << modifier;
}

TEST(AppShell, WindowFollowsTheOptionsAndACaptureRunLeavesTheFocus) {
  const std::vector<std::string> plain{"dovidu"};
  const std::vector<std::string> capture{"dovidu", "--shot", "1:a.png"};
  const std::vector<std::string> captureFront{"dovidu", "--shot", "1:a.png", "--front"};
  const eng::WindowOptions w = App::windowOptions(LaunchOptions::parse(plain), plain);
  EXPECT_EQ(w.title, "Dovidu");
  EXPECT_EQ(w.width, 1280);
  EXPECT_EQ(w.height, 800);
  EXPECT_EQ(w.minWidth, 800);
  EXPECT_EQ(w.minHeight, 500);
  EXPECT_TRUE(w.takeFocus);
  EXPECT_FALSE(App::windowOptions(LaunchOptions::parse(capture), capture).takeFocus);
  EXPECT_TRUE(App::windowOptions(LaunchOptions::parse(captureFront), captureFront).takeFocus);
  // A size on the command line replaces the default 1280 x 800.
  const std::vector<std::string> sized{"dovidu", "--size", "900x600"};
  EXPECT_EQ(App::windowOptions(LaunchOptions::parse(sized), sized).width, 900);
}

// The desktop puts an entry's name and icon on the windows whose class is the entry's id.
TEST(AppShell, WindowCarriesTheDesktopEntrysClassAndTheIcon) {
  const std::vector<std::string> plain{"dovidu"};
  const eng::WindowOptions w = App::windowOptions(LaunchOptions::parse(plain), plain);
  const fs::path entry = fs::path(DOVIDU_BINARY_DIR) / "desktop" / (w.appID + ".desktop");
  std::ifstream in(entry);
  ASSERT_TRUE(in) << entry;
  std::string line;
  // Stays true once one whole line equals the key and the id; a different id or a trailing space
  // does not match.
  bool classed = false;
  while (std::getline(in, line)) classed = classed || line == "StartupWMClass=" + w.appID;
  EXPECT_TRUE(classed);
  EXPECT_EQ(w.icon.width, 128);
  EXPECT_EQ(w.icon.height, 128);
}

// 2147483648 is one more than an int holds, and converting a double beyond the range is undefined
// in C++, so the limit has to be applied before the conversion.
TEST(AppShell, ASizeBeyondTheIntRangeAsksForTheLargestWindow) {
  const std::vector<std::string> huge{"dovidu", "--size", "1e300x2147483648"};
  const eng::WindowOptions w = App::windowOptions(LaunchOptions::parse(huge), huge);
  EXPECT_EQ(w.width, 2147483647);
  EXPECT_EQ(w.height, 2147483647);
  // At the edge itself both sides give the largest int: the width fits exactly and the height
  // loses its half.
  const std::vector<std::string> edge{"dovidu", "--size", "2147483647x2147483647.5"};
  EXPECT_EQ(App::windowOptions(LaunchOptions::parse(edge), edge).width, 2147483647);
  EXPECT_EQ(App::windowOptions(LaunchOptions::parse(edge), edge).height, 2147483647);
}

// The shell in an 800 × 500 window recording into a real input hub; events are pushed into
// SDL's queue and come out of the next poll.
class AppEvents : public ::testing::Test {
protected:
  void SetUp() override {
    eng::RenderSwitches plain;
    plain.multisampling = false;
    app = std::make_unique<App>(LaunchOptions::parse(args), args, plain);
    // A fatal failure in SetUp keeps the test body from running, so the tests use app without
    // checking it again.
    ASSERT_TRUE(app->ok()) << app->error();
    app->setInput(input);
  }
  // Runs one engine step and polls the hub for 1/60 s. A press or typed text is reported by one
  // poll, while a held key keeps counting until its release or a loss of focus.
  InputFrame next() {
    app->engine().step(*app);
    return input->poll(1.0 / 60.0);
  }
  // Only the scancode names the key; the key symbol and the pressed state stay zero, so a press
  // and a release differ by the event type alone. SDL copies the event into its queue, so the
  // local may go.
  static void key(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
  }
  static void text(const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Cuts text longer than the event's fixed buffer and always ends it with a zero.
    SDL_strlcpy(e.text.text, typed, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  // Declared before app, so args and input are destroyed after it.
  const std::vector<std::string> args{"dovidu", "--size", "800x500"};
  std::shared_ptr<Input> input = std::make_shared<Input>();
  std::unique_ptr<App> app;
};

// The 800 x 500 window of one pixel per point shows the 1280 x 800 layout at 0.625 pixels a point.
TEST_F(AppEvents, OverlayShowsItsReferenceLayoutScaledToTheDrawable) {
  // The expected scale rests on this: 800 / 1280 and 500 / 800 both give 0.625 only when a pixel
  // is a point.
  ASSERT_EQ(app->engine().pixelScale(), 1.0);
  // The scene starts with a wrong size and scale, so the checks pass only if fitOverlay sets both.
  auto scene = eng::OverlayScene::make({1.0, 1.0});
  scene->setPixelScale(3.0);
  app->fitOverlay(*scene);
  EXPECT_EQ(scene->size(), glm::dvec2(1280.0, 800.0));
  EXPECT_EQ(scene->pixelScale(), 0.625);
}

// Ctrl holds back key presses but not releases; if the last release were dropped too, W would stay
// held.
TEST_F(AppEvents, KeysWithCtrlHeldAreNotRecorded) {
  key(SDL_KEYDOWN, SDL_SCANCODE_J, KMOD_LCTRL);
  EXPECT_FALSE(next().attackPressed);
  key(SDL_KEYDOWN, SDL_SCANCODE_W);
  EXPECT_EQ(next().move.y, 1.0f);
  key(SDL_KEYUP, SDL_SCANCODE_W, KMOD_LCTRL);  // released with Ctrl held: still released
  EXPECT_EQ(next().move.y, 0.0f);
}

TEST_F(AppEvents, ShiftIsPressedAndReleasedByItsOwnEvents) {
  key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  EXPECT_TRUE(next().attackPressed);
  key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, true);  // auto-repeat fires no spin
  EXPECT_FALSE(next().attackPressed);
  // The right Shift goes down and up within one batch, yet its press is still reported, and only
  // once.
  key(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
  key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT);
  key(SDL_KEYUP, SDL_SCANCODE_RSHIFT);
  EXPECT_TRUE(next().attackPressed);
  EXPECT_FALSE(next().attackPressed);
}

// Each batch is what SDL gives for a real keyboard between two frames; the text comes as its own
// event, whatever key (if any) stands before it.
TEST_F(AppEvents, TypedTextComesOnItsOwnWhateverKeyMadeIt) {
  struct Case {
    const char* what;
    std::function<void()> events;
    std::string typed;
    bool attack;
    bool erase;
  };
  const Case cases[] = {
      {"Shift pressed just before a capital",
       [] {
         // Shift counts as an attack press by itself, also while text is wanted, so this case
         // expects attack.
         key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
         key(SDL_KEYDOWN, SDL_SCANCODE_L, KMOD_LSHIFT);
         text("L");
         key(SDL_KEYUP, SDL_SCANCODE_L, KMOD_LSHIFT);
         key(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
         key(SDL_KEYDOWN, SDL_SCANCODE_U);
         text("u");
       },
       "Lu", true, false},
      {"an input method's text with no key", [] { text("í"); }, "í", false, false},
      {"a letter of the layout on a key with no code of ours",
       [] {
         // The modifier flag alone is no Shift press, so attack stays false.
         key(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN, KMOD_LSHIFT);
         text("Ñ");
       },
       "Ñ", false, false},
      {"ñ on the key right of L",
       [] {
         key(SDL_KEYDOWN, SDL_SCANCODE_SEMICOLON);
         text("ñ");
       },
       "ñ", false, false},
      {"a dead accent, then u",
       [] {
         // The accent key brings no text of its own; the finished letter arrives with the U that
         // follows.
         key(SDL_KEYDOWN, SDL_SCANCODE_APOSTROPHE);
         key(SDL_KEYUP, SDL_SCANCODE_APOSTROPHE);
         key(SDL_KEYDOWN, SDL_SCANCODE_U);
         text("ú");
       },
       "ú", false, false},
      {"an emoji", [] { text("🦖"); }, "", false, false},
      {"a letter, then Backspace",
       [] {
         key(SDL_KEYDOWN, SDL_SCANCODE_A);
         text("a");
         // Erase is a flag beside the text: the frame reports both and does not take the letter
         // out itself.
         key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
       },
       "a", false, true},
  };
  // The App gets one step to act on the wish before the first text is pushed.
  input->wantText(true);
  next();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole batch is queued before the one step, so all of it lands in a single frame.
    c.events();
    const InputFrame f = next();
    EXPECT_EQ(f.typed, c.typed);
    EXPECT_EQ(f.attackPressed, c.attack);
    EXPECT_EQ(f.erase, c.erase);
  }
}

TEST_F(AppEvents, TextIsTakenOnlyWhileTheGameWantsIt) {
  // SDL 2 can turn text input on by itself when video starts, so the first step must have turned
  // it off.
  next();
  EXPECT_FALSE(SDL_IsTextInputActive());
  key(SDL_KEYDOWN, SDL_SCANCODE_A);
  // A pushed event enters the queue even with SDL's text input off, so the text has to be dropped
  // on the way to the frame.
  text("a");
  InputFrame f = next();
  EXPECT_EQ(f.typed, "");
  EXPECT_EQ(f.move.x, -1.0f);  // the key itself still counts
  input->wantText(true);
  next();
  EXPECT_TRUE(SDL_IsTextInputActive());
  text("b");
  EXPECT_EQ(next().typed, "b");
  input->wantText(false);
  next();
  EXPECT_FALSE(SDL_IsTextInputActive());
  text("c");
  EXPECT_EQ(next().typed, "");
}

TEST_F(AppEvents, MouseClicksDragsAndScroll) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // The window's y runs down from the top: 500 - 20 = 480 from the bottom, and at 0.625 pixels a
  // point the click is at 10 / 0.625 = 16 and 480 / 0.625 = 768.
  e.button.x = 10;
  e.button.y = 20;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_RMASK;
  e.motion.xrel = 10;
  e.motion.yrel = -5;
  SDL_PushEvent(&e);
  e.motion.state = SDL_BUTTON_LMASK;  // a left drag turns nothing
  // If this counted, camDelta.x would be 110 * 0.006 = 0.66 rather than 0.06.
  e.motion.xrel = 100;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  e.wheel.preciseY = 1.0f;  // one notch
  SDL_PushEvent(&e);
  // The whole-number y still says 1 here, so only reading preciseY gives the right sum.
  e.wheel.preciseY = 0.5f;  // a trackpad's fraction
  SDL_PushEvent(&e);
  const InputFrame f = next();
  ASSERT_EQ(f.clicks.size(), 1u);
  EXPECT_EQ(f.clicks[0], glm::dvec2(16.0, 768.0));  // the overlay's points, from the bottom left (10, 480)
  EXPECT_FLOAT_EQ(f.camDelta.x, 10.0f * 0.006f);
  EXPECT_FLOAT_EQ(f.camDelta.y, -5.0f * -0.004f);
  // The notch counts in full and the fraction is scaled by 0.06: 1.03 * 0.15 = 0.1545.
  EXPECT_NEAR(f.zoom, (1.0f + 0.5f * 0.06f) * 0.15f, 1e-6f);
}

TEST_F(AppEvents, FocusLossEmptiesTheHeldKeys) {
  key(SDL_KEYDOWN, SDL_SCANCODE_D);
  EXPECT_EQ(next().move.x, 1.0f);
  // No release of D is pushed, so the loss of focus alone must let go of it.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  EXPECT_EQ(next().move.x, 0.0f);
}

TEST_F(AppEvents, ClosingTheWindowEndsTheLoopAndRunsTheTermination) {
  int saves = 0;
  app->onTerminate = [&] { ++saves; };
  SDL_Event e{};
  e.type = SDL_QUIT;
  // Queued before run(), which returns only when the loop ends.
  SDL_PushEvent(&e);
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(saves, 1);
}

TEST_F(AppEvents, ScreenshotsPrintTheirLineAndTheLastOneQuits) {
  const auto dir = std::filesystem::path(testing::TempDir());
  const std::string good = (dir / "shot.png").string();
  const std::string bad = (dir / "missing-folder" / "shot.png").string();
  next();
  testing::internal::CaptureStdout();
  app->takeShot(good, false);
  app->takeShot(bad, false);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "captura: " + good + "\nno se pudo guardar la captura: " + bad + "\n");
  EXPECT_GT(std::filesystem::file_size(good), 0u);
  // Neither a saved nor a failed shot ends the loop when its quit argument is false.
  EXPECT_TRUE(app->engine().step(*app));
  eng::MainQueue::shared().post([&] { app->takeShot(good, true); });
  testing::internal::CaptureStdout();
  EXPECT_FALSE(app->engine().step(*app));
  // The text is not needed, but the capture must be ended: GoogleTest allows one at a time.
  testing::internal::GetCapturedStdout();
}

TEST_F(AppEvents, AFailedScreenshotMakesTheExitStatusOne) {
  const auto dir = std::filesystem::path(testing::TempDir());
  const std::string good = (dir / "shot-status.png").string();
  const std::string bad = (dir / "missing-folder" / "shot.png").string();
  next();
  // The failure comes first and the quitting shot succeeds, so the status must remember an earlier
  // failure.
  eng::MainQueue::shared().post([&] {
    app->takeShot(bad, false);
    app->takeShot(good, true);
  });
  // The posted shots run inside run(), so starting the capture after the post still catches both
  // lines.
  testing::internal::CaptureStdout();
  EXPECT_EQ(app->run(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "no se pudo guardar la captura: " + bad + "\ncaptura: " + good + "\n");
  std::filesystem::remove(good);
}

}  // namespace
