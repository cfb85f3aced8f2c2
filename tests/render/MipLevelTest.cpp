#include <gtest/gtest.h>

#include <vector>

#include "engine/render/MipLevel.h"

namespace {

// A level whose texels are grey (r = g = b) with the given alpha, row by row.
eng::Image greys(int width, int height, const std::vector<int>& grey, const std::vector<int>& alpha) {
  eng::Image image(width, height);
  for (size_t i = 0; i < grey.size(); ++i) {
    std::uint8_t* p = image.rgba.data() + i * 4;
    p[0] = p[1] = p[2] = static_cast<std::uint8_t>(grey[i]);
    p[3] = static_cast<std::uint8_t>(alpha[i]);
  }
  return image;
}

TEST(MipLevel, TexelsAreTheMeanOfTheTwoByTwoAbove) {
  const struct {
    const char* name;
    int width, height;
    std::vector<int> grey, alpha;
    bool srgb;
    int halfWidth, halfHeight, grey0, alpha0;
  } cases[] = {
      // One white of four: a quarter of the light is 0.537 in sRGB, but 63.75 as stored.
      {"srgb", 2, 2, {255, 0, 0, 0}, {255, 255, 255, 255}, true, 1, 1, 137, 255},
      {"stored", 2, 2, {255, 0, 0, 0}, {255, 255, 255, 255}, false, 1, 1, 64, 255},
      {"alpha as stored", 2, 2, {0, 0, 0, 0}, {255, 255, 0, 0}, true, 1, 1, 0, 128},
      // An odd side drops its last texel; a side of one keeps one.
      {"odd width", 3, 1, {200, 100, 0}, {255, 255, 255}, false, 1, 1, 150, 255},
      {"one wide", 1, 4, {40, 80, 0, 0}, {255, 255, 255, 255}, false, 1, 2, 60, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::Image half = eng::halvedLevel(greys(c.width, c.height, c.grey, c.alpha), c.srgb);
    ASSERT_EQ(half.width, c.halfWidth);
    ASSERT_EQ(half.height, c.halfHeight);
    const std::uint8_t* p = half.pixel(0, 0);
    EXPECT_EQ(p[0], c.grey0);
    EXPECT_EQ(p[2], c.grey0);
    EXPECT_EQ(p[3], c.alpha0);
  }
}

}  // namespace
