// What the real game shows a parent when it cannot save: plain words that stay, and a last
// picture before the window closes that says the progress was not saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/PicturePixels.h"
#include "tests/e2e/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

// A save that can never be written (its folder's place taken by a file): quitting from the pause
// menu at 3.8 s, the game's last picture says so for two and a half seconds of game time (the
// same picture at its start and near its end, not the menu's), and then the window closes.
TEST(SaveWords, QuittingWithProgressNotSavedSaysSoOnTheLastPictureBeforeTheWindowCloses) {
  const std::string quit = "2-2.1:esc;2.5-2.6:down;2.8-2.9:down;3.1-3.2:down;3.4-3.5:down;3.8-3.9:ret";
  ProgramRun run("--world bosque --play --save archivo/partida.json --script '" + quit +
                     "' --shot 3.7:menu.png --shot 4.2:ultima.png --shot 6.1:cerca.png --shot 7:tarde.png",
                 nullptr,
                 Launch{[](const std::string& program) { return "echo x > archivo && exec " + program; }, nullptr}, 20);
  run.finish();
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.printed("no se pudo guardar la partida: una parte del camino no es una carpeta"));
  EXPECT_TRUE(run.isPNG("menu.png"));
  EXPECT_TRUE(run.isPNG("ultima.png"));
  EXPECT_TRUE(run.isPNG("cerca.png"));
  EXPECT_FALSE(run.printed("captura: tarde.png"));
  const auto menu = pixelsOf(run.folder / "menu.png"), first = pixelsOf(run.folder / "ultima.png"),
             late = pixelsOf(run.folder / "cerca.png");
  ASSERT_EQ(first.size(), 1280u * 800u);
  ASSERT_EQ(late.size(), first.size());
  ASSERT_EQ(menu.size(), first.size());
  // The share of the band where the notice hangs from the top (rows 90 to 190, the middle 880
  // columns) in which two pictures differ by more than a shade.
  const auto apart = [](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int differ = 0, all = 0;
    for (int y = 90; y < 190; ++y)
      for (int x = 200; x < 1080; ++x, ++all) {
        const std::uint32_t p = a[y * 1280 + x], q = b[y * 1280 + x];
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8)
          most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        differ += most > 8;
      }
    return double(differ) / all;
  };
  // Other words than the menu's notice, and the same words near the end.
  EXPECT_GT(apart(menu, first), 0.1);
  EXPECT_LT(apart(first, late), 0.01);
}
