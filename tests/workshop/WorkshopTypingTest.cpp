/*
 * Types into the workshop's name field by pushing raw SDL events onto SDL's queue and letting the
 * app's own step drain them, then reads the name and the selected row back from the running game.
 * The fixture brings the game to the name row before each test. Events wait in the queue until a
 * step, so several presses, texts and releases land in one frame. Key events and text events are
 * separate streams: the key says which button moved, the text says what to write.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "core/App.h"
#include "workshop/Creator.h"
#include "tests/game/GameRun.h"

namespace {

eng::RenderSwitches withoutMultisampling() {
  eng::RenderSwitches plain;
  plain.multisampling = false;
  return plain;
}

void key(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// The text event carries UTF-8 in a fixed array inside the event, so the string must fit it with
// its terminator; SDL_strlcpy would cut a longer one.
void text(const char* typed) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, typed, sizeof e.text.text);
  SDL_PushEvent(&e);
}

// A key that types: its press, its text, its release.
void letter(SDL_Scancode code, const char* typed, Uint16 mod = KMOD_NONE) {
  key(SDL_KEYDOWN, code, mod);
  text(typed);
  key(SDL_KEYUP, code, mod);
}

// The real loop of an 800 × 500 window feeding a game that opened the workshop at start, with
// the name emptied and its row selected by the up arrow, as a child would.
class WorkshopTyping : public ::testing::Test {
protected:
  // The input and the frame callback are connected before the first step, because the steps are
  // what carry queued keys into the game. The last check proves the up arrow reached the name row,
  // without which typed text would have nowhere to go.
  void SetUp() override {
    ASSERT_TRUE(app.ok()) << app.error();
    ASSERT_EQ(run.game.state(), Game::State::creator);
    app.setInput(run.game.input);
    app.onFrame = [this](double time, eng::FrameContent&) { run.game.renderer(time); };
    app.engine().step(app);
    run.game.creator().look.name.clear();
    key(SDL_KEYDOWN, SDL_SCANCODE_UP);
    key(SDL_KEYUP, SDL_SCANCODE_UP);
    app.engine().step(app);
    ASSERT_EQ(run.game.creator().row, Creator::Row::name);
  }
  const std::string& name() { return run.game.creator().look.name; }

  // Declared before the app, whose initialiser reads it; members are built in this order.
  const std::vector<std::string> args{"dovidu", "--size", "800x500"};
  gamerun::GameRun run{{"--mute", "--play", "--world", "pradera", "--creator"}};
  App app{LaunchOptions::parse(args), args, withoutMultisampling()};
};

TEST_F(WorkshopTyping, TheNameTakesWhatTheLayoutAndTheInputMethodType) {
  struct Case {
    const char* what;
    std::function<void()> events;
    std::string name;
  };
  // The cases build on one another: each expected name is the whole name so far, so their order
  // matters. Backspace, for example, turns "Sofía Ñandú" into "Sofía Ñand", removing one letter
  // that is two bytes long in UTF-8.
  const Case cases[] = {
      {"a capital with Shift pressed just before it, then two letters",
       [] {
         key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
         letter(SDL_SCANCODE_S, "S", KMOD_LSHIFT);
         key(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
         letter(SDL_SCANCODE_O, "o");
         letter(SDL_SCANCODE_F, "f");
       },
       "Sof"},
      {"a dead accent, then i and a",
       [] {
         key(SDL_KEYDOWN, SDL_SCANCODE_APOSTROPHE);
         key(SDL_KEYUP, SDL_SCANCODE_APOSTROPHE);
         letter(SDL_SCANCODE_I, "í");
         letter(SDL_SCANCODE_A, "a");
       },
       "Sofía"},
      {"Space", [] { letter(SDL_SCANCODE_SPACE, " "); }, "Sofía "},
      {"a capital Ñ on a key with no code of ours",
       [] {
         key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT);
         letter(SDL_SCANCODE_UNKNOWN, "Ñ", KMOD_RSHIFT);
         key(SDL_KEYUP, SDL_SCANCODE_RSHIFT);
       },
       "Sofía Ñ"},
      {"letters typed fast, their presses before their texts",
       [] {
         key(SDL_KEYDOWN, SDL_SCANCODE_A);
         key(SDL_KEYDOWN, SDL_SCANCODE_N);
         text("a");
         text("n");
         key(SDL_KEYUP, SDL_SCANCODE_A);
         key(SDL_KEYUP, SDL_SCANCODE_N);
         letter(SDL_SCANCODE_D, "d");
       },
       "Sofía Ñand"},
      {"an input method's ú with no key event", [] { text("ú"); }, "Sofía Ñandú"},
      {"an emoji, which a name does not take", [] { text("🦖"); }, "Sofía Ñandú"},
      {"Backspace",
       [] {
         key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
         key(SDL_KEYUP, SDL_SCANCODE_BACKSPACE);
       },
       "Sofía Ñand"},
      {"ú after a dead key on a Latin American layout",
       [] {
         key(SDL_KEYDOWN, SDL_SCANCODE_LEFTBRACKET);
         key(SDL_KEYUP, SDL_SCANCODE_LEFTBRACKET);
         letter(SDL_SCANCODE_U, "ú");
       },
       "Sofía Ñandú"},
  };
  // One step handles a whole case. The row is checked as well, since a typed letter or Space must
  // not also act as a command that moves the selection.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.events();
    app.engine().step(app);
    EXPECT_EQ(name(), c.name);
    EXPECT_EQ(run.game.creator().row, Creator::Row::name);
  }
}

// Return leaves the name; from then on letters are keys only and their text is not taken.
TEST_F(WorkshopTyping, ReturnLeavesTheNameAndTheTextStops) {
  letter(SDL_SCANCODE_L, "L", KMOD_LSHIFT);
  letter(SDL_SCANCODE_U, "u");
  app.engine().step(app);
  EXPECT_TRUE(SDL_IsTextInputActive());
  key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  key(SDL_KEYUP, SDL_SCANCODE_RETURN);
  app.engine().step(app);
  EXPECT_EQ(run.game.creator().row, Creator::Row::parts);
  EXPECT_FALSE(SDL_IsTextInputActive());
  // Pushed by hand, so it arrives although text input is off; the name must stay "Lu".
  text("x");
  app.engine().step(app);
  EXPECT_EQ(name(), "Lu");
}

}  // namespace
