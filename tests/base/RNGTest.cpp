#include "base/RNG.h"

#include <gtest/gtest.h>

namespace {

TEST(RNGTest, StableHashGoldenValues) {
  EXPECT_EQ(stableHash(""), 1469598103934665603ull);
  EXPECT_EQ(stableHash("hub"), 3280152497260336010ull);
  EXPECT_EQ(stableHash("hub"), 0x2D8571513850138Aull);
  EXPECT_EQ(stableHash("pradera"), 4810900017569660302ull);
  EXPECT_EQ(stableHash("gen-pradera"), 3456231340907887013ull);
  EXPECT_EQ(stableHash("pradera-0"), 0x12CA3AEAC7BDD68Bull);
  // Bytes above 0x7F hash as unsigned bytes.
  EXPECT_EQ(stableHash("\xC3\xB1"), ((0x14650FB0739D0383ull ^ 0xC3) * 0x100000001B3ull ^ 0xB1) * 0x100000001B3ull);
}

TEST(RNGTest, SeedZeroGoldenValues) {
  RNG rng(0);
  EXPECT_EQ(rng.s, 1u);
  RNG copy = rng;
  EXPECT_EQ(copy.next(), 0x910A2DEC89025CC1ull);
  EXPECT_EQ(rng.f(), 9505325.0f / 16777216.0f);
  EXPECT_FLOAT_EQ(RNG(0).f(), 0.56656152f);
  EXPECT_EQ(SeededGenerator(0).next(), 0x910A2DEC89025CC1ull);
}

TEST(RNGTest, SeedNinetyNineFirstDraw) { EXPECT_FLOAT_EQ(RNG(99).f(), 0.30868435f); }

TEST(RNGTest, FriendSeedState) { EXPECT_EQ(SeededGenerator(stableHash("pradera-0")).s, 0xF48A35C44FABED68ull); }

TEST(RNGTest, IntegerOfOneIsZeroButAdvances) {
  RNG a(7), b(7);
  EXPECT_EQ(a.i(1), 0);
  b.next();
  EXPECT_EQ(a.s, b.s);
  EXPECT_EQ(a.f(), b.f());
}

TEST(RNGTest, DrawOverNoChoicesIsZeroAndAdvances) {
  for (int n : {0, -3}) {
    RNG a(5), b(5);
    EXPECT_EQ(a.i(n), 0);
    b.next();
    EXPECT_EQ(a.s, b.s);
  }
  SeededGenerator g(5), h(5);
  EXPECT_EQ(g.next(0), 0u);
  h.next();
  EXPECT_EQ(g.s, h.s);
}

TEST(RNGTest, IntegerIsPlainModulo) {
  RNG a(3), b(3);
  EXPECT_EQ(static_cast<std::uint64_t>(a.i(7)), b.next() % 7);
}

TEST(RNGTest, RangeEnds) {
  RNG rng(11);
  EXPECT_EQ(rng.r(3.5f, 3.5f), 3.5f);
  for (int n = 0; n < 1000; ++n) {
    const float v = rng.r(2.0f, 1.0f);
    EXPECT_GT(v, 1.0f);
    EXPECT_LE(v, 2.0f);
  }
  // A draw of 0 gives a: state 0 - gamma makes the next step land on 0.
  RNG zero;
  zero.s = 0 - splitmix::gamma;
  EXPECT_EQ(zero.r(4.0f, 9.0f), 4.0f);
}

TEST(RNGTest, UnitFloatsAreMultiplesOfTwoToTheMinus24) {
  RNG rng(42);
  for (int n = 0; n < 1000; ++n) {
    const float v = rng.f();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    ASSERT_EQ(v * 16777216.0f, static_cast<float>(static_cast<std::uint32_t>(v * 16777216.0f)));
  }
}

// A generator whose outputs are scripted, to reach the rejection branch of the bounded draw.
struct Scripted {
  using result_type = std::uint64_t;
  std::vector<std::uint64_t> outputs;
  std::size_t at = 0;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return ~std::uint64_t{0}; }
  result_type operator()() { return outputs.at(at++); }
};

TEST(RNGTest, BoundedDrawRejectsTheBiasedLowProducts) {
  // Bound 3: t = 2^64 mod 3 = 1. An output of 0 gives the low product 0 < 1: drawn again.
  Scripted g{{0, ~std::uint64_t{0}}};
  EXPECT_EQ(boundedDraw(g, 3), 2u);
  EXPECT_EQ(g.at, 2u);
  // A low product below the bound but not below t is kept.
  Scripted once{{0x5555555555555556ull}};  // times 3 = 2^64 + 2: low 2 >= t, high 1
  EXPECT_EQ(boundedDraw(once, 3), 1u);
  EXPECT_EQ(once.at, 1u);
}

TEST(RNGTest, BoundedDrawStaysBelowTheBound) {
  SeededGenerator g(9);
  for (std::uint64_t n : {1ull, 2ull, 5ull, 24ull, 1000ull, (1ull << 63) + 1}) {
    for (int k = 0; k < 200; ++k) ASSERT_LT(g.next(n), n);
  }
}

TEST(RNGTest, UnitDrawUsesTheLow53Bits) {
  Scripted g{{~std::uint64_t{0}, std::uint64_t{1} << 53}};
  EXPECT_EQ(unitDraw(g), 1.0 - 0x1p-53);
  EXPECT_EQ(unitDraw(g), 0.0);
}

}  // namespace
