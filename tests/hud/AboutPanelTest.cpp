#include <gtest/gtest.h>

#include "hud/HUD.h"
#include "tests/hud/Pictures.h"

TEST(AboutPanelPicture, CardOverTheDimmedGame) {
  HUD hud;
  EXPECT_FALSE(hud.about.shown());
  hud.showPlay(true);
  hud.setStats(3, "1/4", 3);
  hud.about.show(true);
  hud.scene->update(1.0 / 60.0);
  const eng::Image img = picture(*hud.scene, "about.png");
  const eng::Image bare = backdrop(1280, 800);
  // Inside the card, below the last line: the card's own dark violet over the game.
  const std::uint32_t card = rgbAt(img, {640 - 400, 400 - 150}, 1, 800);
  EXPECT_LT(card >> 16, 0x30u);
  EXPECT_LT(card & 0xFF, 0x40u);
  // Outside it the game shows through, dimmed.
  const std::uint32_t corner = rgbAt(img, {20, 20}, 1, 800), under = rgbAt(bare, {20, 20}, 1, 800);
  EXPECT_LT((corner >> 8) & 0xFF, (under >> 8) & 0xFF);
  EXPECT_GT((corner >> 8) & 0xFF, 0x40u);
  EXPECT_EQ(hud.about.version->text().string(), "Versión 0.1.0");
}
