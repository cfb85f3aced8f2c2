#include <gtest/gtest.h>

#include "actors/Hint.h"
#include "tests/core/PlayWorld.h"

TEST(Hint, AVerticalCylinderAskingEveryStep) {
  play::PlayWorld w;
  auto zone = std::make_shared<Hint>(glm::vec3(0, 0, 0), 2.0f, "Girá con {spin}", "bichito", std::nullopt);
  w.add(zone);
  const std::vector<std::pair<glm::vec3, bool>> spots{{{1.9f, 0, 0}, true},
                                                      {{2.0f, 0, 0}, false},
                                                      {{0, 3.99f, 0}, true},
                                                      {{0, 4.0f, 0}, false},
                                                      {{0, -4.0f, 0}, false}};
  for (const auto& [p, inside] : spots) {
    w.game.hint.text.reset();
    w.player.pos = p;
    zone->update(0.0f, w.game);
    EXPECT_EQ(w.game.hint.text.has_value(), inside) << p.x << " " << p.y;
  }
  w.voice->said.clear();
  w.player.pos = {0, 0, 0};
  zone->update(0.0f, w.game);
  zone->update(0.0f, w.game);
  // Asked every step; the voice's 90 s cooldown decides.
  EXPECT_EQ(w.voice->said, (std::vector<std::string>{"bichito", "bichito"}));
  EXPECT_TRUE(w.voice->askedAs("bichito", VoicePrio::normal, 90.0f));
  EXPECT_EQ(*w.game.hint.text, "Girá con J");
  // No cue of its own: the game derives one from the placeholder.
  EXPECT_EQ(w.game.hint.cue, (Cue{"🌀", Cue::Button::spin, false}));
}
