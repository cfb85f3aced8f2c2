/*
 * Checks how a hint's text leads to a cue, by comparing Game::cueFor with a table of texts, and
 * what a running game's hint holds after two requests in a row.
 */
#include <gtest/gtest.h>

#include "tests/game/GameRun.h"

TEST(HintAndVoice, CueDerivedFromTheText) {
  // The words around a placeholder count too: {jump} alone gives three different cues here. Two
  // different buttons in one text, or none, give no cue.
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
  EXPECT_EQ(*run.game.hint.text, "W A S D, ESPACIO, J, Q/E o las flechas, K, TAB");
  // The cue passed in is kept, though the text names several buttons.
  EXPECT_EQ(run.game.hint.cue, (Cue{"⏳", std::nullopt, false}));
}
