/*
 * Checks how marked texel areas turn into rectangles to redraw: marks grow to whole tiles,
 * neighbouring tiles join into runs, and equal runs in adjacent rows join into one rectangle.
 * Rectangles are half-open, so {0, 0, 1, 1} is a single texel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/TexelTiles.h"

namespace {

using eng::TexelRect;
using eng::TexelTiles;
// Expected rectangles scale with the tile but the marks are plain texels: texel 33 lies in the
// second tile only up to a side of 33.
constexpr int tile = TexelTiles::tileTexels;

struct Case {
  const char* what;
  int mapSize;
  std::vector<TexelRect> marks;
  std::vector<TexelRect> rects;
};

TEST(TexelTiles, MarksBecomeFewRectanglesOfWholeTiles) {
  const std::vector<Case> cases = {
      {"nothing", 2048, {}, {}},
      {"an empty mark", 2048, {{40, 40, 40, 90}}, {}},
      {"inside one tile", 2048, {{33, 34, 40, 41}}, {{tile, tile, 2 * tile, 2 * tile}}},
      {"across a tile's edges", 2048, {{30, 30, 34, 34}}, {{0, 0, 2 * tile, 2 * tile}}},
      {"two apart in a row",
       2048,
       {{0, 0, 5, 5}, {100, 0, 105, 5}},
       {{0, 0, tile, tile}, {3 * tile, 0, 4 * tile, tile}}},
      {"the same run in rows above each other", 2048, {{0, 0, 5, 5}, {0, 40, 5, 45}}, {{0, 0, tile, 2 * tile}}},
      {"runs that differ stay apart",
       2048,
       {{0, 0, 5, 5}, {0, 40, 40, 45}},
       {{0, 0, tile, tile}, {0, tile, 2 * tile, 2 * tile}}},
      {"clipped to a map not a whole number of tiles",
       100,
       {{90, 90, 400, 400}, {-50, -50, 3, 3}},
       {{0, 0, tile, tile}, {2 * tile, 2 * tile, 100, 100}}},
  };
  // Rectangles are compared in order, top rows first, even where the lower mark was made first, as
  // in the clipped case.
  for (const Case& c : cases) {
    TexelTiles tiles(c.mapSize);
    for (const TexelRect& m : c.marks) tiles.mark(m);
    EXPECT_EQ(tiles.empty(), c.rects.empty()) << c.what;
    EXPECT_EQ(tiles.rects(), c.rects) << c.what;
  }
}

// The joined tiles touch only at a corner, so they stay two rectangles.
TEST(TexelTiles, AddingJoinsMarksAndAnotherSizeMarksAll) {
  TexelTiles a(64), b(64);
  a.mark({0, 0, 1, 1});
  b.mark({63, 63, 64, 64});
  a.add(b);
  EXPECT_EQ(a.rects(), (std::vector<TexelRect>{{0, 0, tile, tile}, {tile, tile, 64, 64}}));

  TexelTiles fresh(64);
  fresh.add(TexelTiles{});  // nothing known of what was drawn before
  EXPECT_EQ(fresh.rects(), (std::vector<TexelRect>{{0, 0, 64, 64}}));
}

}  // namespace
