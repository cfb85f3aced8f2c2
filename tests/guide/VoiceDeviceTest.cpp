// The fairy names the buttons of the device the child uses, from her first line on.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Input.h"
#include "tests/game/GameRun.h"
#include "tests/game/OnePad.h"
#include "tests/guide/TimelineVoice.h"

namespace {

// The clip of the line being spoken: which button family's variant was chosen.
std::string spokenClip(const timeline::TimelineVoice& voice) {
  const auto& playing = voice.voice->current();
  return playing ? playing->line.file.filename().string() : "";
}

}  // namespace

TEST(VoiceDevice, TheFirstLineOfPlaySpeaksForTheDeviceUsed) {
  SaveData seen;  // the intro and the workshop are behind: leaving the title starts the tutorial
  seen.intro = true;
  seen.look = DollLook::dovidu;
  enum class First { nothing, key, padButton };
  const struct Case {
    const char* name;
    std::vector<std::string> args;
    bool padInUse;  // a controller connected and used before the first press
    First press;
    const char* clip;
  } cases[] = {
      {"--play with the keyboard", {"--play", "--world", "hub"}, false, First::nothing, "tuto.caminar@teclado.m4a"},
      {"a key leaves the title after the controller was used", {}, true, First::key, "tuto.caminar@teclado.m4a"},
      {"a button leaves the title, no controller used before", {}, false, First::padButton, "tuto.caminar@ps.m4a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto voice = std::make_shared<timeline::TimelineVoice>();
    auto pad = std::make_shared<OnePad>();
    pad->pad.playStation = true;
    gamerun::GameRun run(c.args, voice, &seen, pad);
    if (c.padInUse) run.game.input->padConnected();
    run.frames(40);  // the title takes presses after 0.4 s
    ASSERT_EQ(run.game.state(), c.press == First::nothing ? Game::State::playing : Game::State::title);
    if (c.press == First::key) run.tap(Input::Key::space);
    if (c.press == First::padButton) {
      pad->pad.a = true;
      run.frame();
      pad->pad.a = false;
    }
    ASSERT_EQ(run.game.state(), Game::State::playing);
    ASSERT_EQ(voice->voice->speaking(), std::optional<std::string>("tuto.caminar"));
    EXPECT_EQ(spokenClip(*voice), c.clip);
  }
}
