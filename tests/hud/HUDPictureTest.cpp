/*
 * Draws the overlay over a backdrop and saves the pictures in the build folder to be looked at.
 * Both tests build nodes, update the scene to move its animations on, then composite the draw list
 * into the image. A few pixels and widths are checked as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "hud/Glyphs.h"
#include "hud/HUD.h"
#include "tests/hud/Pictures.h"

namespace {

// The size is in overlay points and the scale in pixels per point: 800x500 at 2 gives a picture of
// 1600x1000.
struct Shot {
  glm::dvec2 size;
  double pixelScale;
  VoiceStyle style;
};

}  // namespace

TEST(HUDPicture, InGameLayerOverTheView) {
  for (const Shot& shot : {Shot{{1280, 800}, 1, VoiceStyle::ps}, Shot{{800, 500}, 2, VoiceStyle::xbox},
                           Shot{{1280, 800}, 1, VoiceStyle::teclado}}) {
    HUD hud;
    hud.scene->setSize(shot.size);
    hud.scene->setPixelScale(shot.pixelScale);
    hud.setStats(27, "2/4", 2);
    hud.setStars(3, 30);
    hud.setWeapons({Weapon::giro, Weapon::martillo}, Weapon::martillo, shot.style);
    hud.setTimer(4.2f);
    hud.showBanner("Pradera Soleada", "Rescatá a tus amigos");
    hud.popMessage("¡Encontraste el 🔨!", 0x80ED99);
    for (int i = 0; i < 30; ++i) hud.scene->update(1.0 / 60.0);  // the banner in, the message full size

    const int w = static_cast<int>(shot.size.x * shot.pixelScale), h = static_cast<int>(shot.size.y * shot.pixelScale);
    eng::Image frame = backdrop(w, h);
    const eng::Image plain = frame;
    eng::compositeOverlay(hud.scene->drawList(), frame, shot.pixelScale);
    // The style is in the name because two shots share 1280x800; without it the second would
    // overwrite the first.
    const std::string name = std::string("hud-") + std::to_string(w) + "x" + std::to_string(h) + "-" +
                             std::string(rawValue(shot.style)) + ".png";
    EXPECT_TRUE(eng::writePNG(frame, std::string(DOVIDU_BINARY_DIR) + "/" + name));

    const double H = shot.size.y, W = shot.size.x, s = shot.pixelScale;
    // Points count from the bottom left and widgets keep their distance from their own corner, so
    // the same offsets serve both sizes: the coin is at y 756 of 800 and 456 of 500.
    EXPECT_EQ(rgbAt(frame, {46 + 10, H - 44}, s, H), 0xFFC12Eu) << name;        // coin disc, beside its star
    EXPECT_EQ(rgbAt(frame, {46, H - 92 - 12}, s, H), 0xFF7A2Fu) << name;        // friend face, under the eyes
    EXPECT_EQ(rgbAt(frame, {W - 100 + 30, 82 - 10}, s, H), 0xE63946u) << name;  // the hammer's disc
    EXPECT_EQ(rgbAt(frame, {W / 2, H / 2 - 20}, s, H), rgbAt(plain, {W / 2, H / 2 - 20}, s, H)) << name;  // clear view
  }
}

TEST(HUDPicture, EveryGlyphInEveryFamily) {
  auto scene = eng::OverlayScene::make({1100, 420});
  scene->setPixelScale(1);
  int row = 0;
  for (const auto style : allCases<VoiceStyle>) {
    int col = 0;
    for (const auto b : allCases<Cue::Button>) {
      auto g = Glyphs::button(b, style, 70);
      g->position = {90.0 + 150.0 * col, 350.0 - 130.0 * row};
      scene->addChild(g);
      // Every glyph stays about as wide as asked: at most the space bar's 2.6 times.
      EXPECT_LE(g->accumulatedFrame().width(), 2.6 * 70 + 4) << rawValue(style) << " " << rawValue(b);
      ++col;
    }
    ++row;
  }
  auto ring = Glyphs::holdRing(0.68 * 70);
  ring->position = {1030, 350};
  scene->addChild(ring);
  // The ring has no path before its first update; 0.6 s draws six tenths of the turn.
  scene->update(0.6);
  eng::Image frame = backdrop(1100, 420);
  eng::compositeOverlay(scene->drawList(), frame, 1);
  EXPECT_TRUE(eng::writePNG(frame, std::string(DOVIDU_BINARY_DIR) + "/glyphs.png"));
}
