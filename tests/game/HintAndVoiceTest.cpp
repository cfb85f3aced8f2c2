#include <gtest/gtest.h>

#include "guide/Voice.h"
#include "tests/game/GameRun.h"

TEST(HintAndVoice, CueDerivedFromTheText) {
  const std::vector<std::pair<std::string, std::optional<Cue>>> cases{
      {"Mantené {jump} para planear", Cue{"🥞", Cue::Button::jump, true}},
      {"Saltá en el Hongo con {jump}", Cue{"🍄", Cue::Button::jump, true}},
      {"Saltá con {jump}", Cue{"⬆️", Cue::Button::jump, false}},
      {"Saltá con {jump} y girá con {spin}", std::nullopt},
      {"Girá con {spin}", Cue{"🌀", Cue::Button::spin, false}},
      {"Usá {weapon}", Cue{std::nullopt, Cue::Button::weapon, false}},
      {"Cambiá con {switch}", Cue{std::nullopt, Cue::Button::switchWeapon, false}},
      {"Caminá con {move}", Cue{"🚶", Cue::Button::move, false}},
      {"Mirá con {cam}", Cue{"👀", Cue::Button::camera, false}},
      {"Sin botones", std::nullopt},
  };
  for (const auto& [text, cue] : cases) EXPECT_EQ(Game::cueFor(text), cue) << text;
}

TEST(HintAndVoice, LastRequestWinsAndPlaceholdersAreFilled) {
  gamerun::GameRun run;
  run.game.requestHint("primero {jump}");
  run.game.requestHint("{move}, {jump}, {spin}, {cam}, {weapon}, {switch}", Cue{"⏳", std::nullopt, false});
  EXPECT_EQ(*run.game.hint, "W A S D, ESPACIO, J, Q/E o las flechas, K, TAB");
  EXPECT_EQ(run.game.hintCue, (Cue{"⏳", std::nullopt, false}));
}

TEST(HintAndVoice, SilentVoiceKeepsItsTimeline) {
  Voice v;
  EXPECT_TRUE(v.idle());
  EXPECT_TRUE(v.say("a", VoicePrio::normal, 10.0f));
  EXPECT_FALSE(v.idle());
  EXPECT_FALSE(v.say("b", VoicePrio::normal, 0.0f));  // dropped while speaking
  EXPECT_FALSE(v.say("a", VoicePrio::high, 0.0f));    // the line speaking
  for (const char* id : {"h1", "h2", "h3"}) EXPECT_TRUE(v.say(id, VoicePrio::high, 0.0f));
  EXPECT_TRUE(v.say("s", VoicePrio::story, 0.0f));   // a high one leaves the full queue
  EXPECT_FALSE(v.say("h4", VoicePrio::high, 0.0f));  // nothing lower left to push out
  for (int i = 0; i < 4; ++i) v.update(Voice::lineSeconds);
  EXPECT_TRUE(v.idle());
  EXPECT_FALSE(v.say("a", VoicePrio::normal, 10.0f));  // said 8 s ago
  v.update(2.1f);
  EXPECT_TRUE(v.say("a", VoicePrio::normal, 10.0f));
  v.stop();
  EXPECT_TRUE(v.idle());
}
