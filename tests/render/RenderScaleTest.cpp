#include <gtest/gtest.h>

#include "engine/render/RenderScale.h"

namespace {

TEST(RenderScale, FixedScaleStaysWithinItsRange) {
  EXPECT_EQ(eng::RenderScale(0.8f).frame(1.0), 0.8f);
  EXPECT_EQ(eng::RenderScale(0.5f).frame(0.01), 0.75f);
  EXPECT_EQ(eng::RenderScale(2.0f).frame(1.0), 1.0f);
}

TEST(RenderScale, WrittenValueIsANumberOrNothing) {
  const struct {
    const char* text;
    std::optional<float> scale;
  } cases[] = {{"0.8", 0.8f},      {"1", 1.0f},         {"0.3", 0.75f},         {"3", 1.0f},
               {"", std::nullopt}, {"x", std::nullopt}, {"0.8x", std::nullopt}, {"nan", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(eng::RenderScale::parse(c.text), c.scale);
  }
}

TEST(RenderScale, LowersOnlyAfterFramesStaySlowAndLastOfAllToHalf) {
  eng::RenderScale s;
  // Slow frames broken by one fast frame: the slow time starts over.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(s.frame(0.125), 1.0f);  // 1.875 s
  EXPECT_EQ(s.frame(0.02), 1.0f);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(s.frame(0.125), 1.0f);
  EXPECT_EQ(s.frame(0.125), 0.875f);  // 2 s over budget
  for (int i = 0; i < 15; ++i) s.frame(0.125);
  EXPECT_EQ(s.frame(0.125), 0.75f);
  for (int i = 0; i < 15; ++i) s.frame(0.125);
  EXPECT_EQ(s.frame(0.125), 0.5f);
  for (int i = 0; i < 100; ++i) s.frame(0.125);
  EXPECT_EQ(s.value(), 0.5f);
  // Back the same way: 1/128 s a frame at half size for 2 s is roomy for three quarters.
  for (int i = 0; i < 256; ++i) s.frame(0.0078125);
  EXPECT_EQ(s.value(), 0.75f);
}

TEST(RenderScale, RisesAgainOnceFramesStayWellWithinBudget) {
  eng::RenderScale s;
  for (int i = 0; i < 16; ++i) s.frame(0.125);
  ASSERT_EQ(s.value(), 0.875f);
  // 0.03 s at 0.875 would be 0.039 s at full size: over budget, so no rise.
  for (int i = 0; i < 200; ++i) s.frame(0.03);
  EXPECT_EQ(s.value(), 0.875f);
  // 1/64 s a frame for 2 s: up again; then never above 1.
  for (int i = 0; i < 127; ++i) s.frame(0.015625);
  EXPECT_EQ(s.value(), 0.875f);
  EXPECT_EQ(s.frame(0.015625), 1.0f);
  for (int i = 0; i < 300; ++i) s.frame(0.015625);
  EXPECT_EQ(s.value(), 1.0f);
}

}  // namespace
