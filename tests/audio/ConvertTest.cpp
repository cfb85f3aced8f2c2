#include "engine/audio/Convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace eng;

namespace {

PcmBuffer sine(AudioFormat f, double hz, std::size_t frames) {
  PcmBuffer b(f, frames);
  for (int c = 0; c < f.channels; ++c)
    for (std::size_t i = 0; i < frames; ++i)
      b.samples(c)[i] =
          static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / f.rate));
  return b;
}

double maxStep(const std::vector<float>& v, std::size_t from, std::size_t to) {
  double m = 0.0;
  for (std::size_t i = from + 1; i < to; ++i) m = std::max(m, std::fabs(static_cast<double>(v[i] - v[i - 1])));
  return m;
}

}  // namespace

// Each case: source and target formats. The sine must come out at the target rate, aligned
// (no delay), with the length scaled by the rate ratio.
TEST(Convert, RatesAndChannelsKeepTimeAndShape) {
  struct Case {
    AudioFormat from, to;
  };
  for (const Case& c : {Case{{44100, 1}, {48000, 1}}, Case{{24000, 1}, {44100, 1}}, Case{{44100, 1}, {24000, 1}},
                        Case{{48000, 2}, {24000, 1}}, Case{{44100, 1}, {44100, 2}}}) {
    SCOPED_TRACE(testing::Message() << c.from.rate << "x" << c.from.channels << " -> " << c.to.rate << "x"
                                    << c.to.channels);
    const std::size_t frames = static_cast<std::size_t>(c.from.rate / 2);
    auto out = convert(sine(c.from, 440.0, frames), c.to);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->format, c.to);
    const double expected = c.to.rate / c.from.rate * static_cast<double>(frames);
    EXPECT_NEAR(static_cast<double>(out->frames()), expected, 40.0);
    // Down-mixing may scale the level; compare shape after measuring it.
    const auto& s = out->samples(0);
    double peak = 0.0;
    for (std::size_t i = 100; i < s.size() - 100; ++i) peak = std::max(peak, std::fabs(static_cast<double>(s[i])));
    ASSERT_GT(peak, 0.2);
    for (std::size_t i = 200; i < static_cast<std::size_t>(expected) - 200; i += 37) {
      const double want = peak * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / c.to.rate);
      ASSERT_NEAR(s[i], want, 0.02 * peak + 0.01) << i;
    }
  }
}

TEST(Convert, LoopKeepsItsSeamSmooth) {
  // 441 Hz fits exactly 441 times in 44100 frames: the loop is seamless before and after.
  const auto loop = sine({44100, 1}, 441.0, 44100);
  auto out = convertLoop(loop, {48000, 1});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->frames(), 48000u);
  const auto& s = out->samples();
  const double inside = maxStep(s, 0, s.size());
  const double seam = std::fabs(static_cast<double>(s.front() - s.back()));
  EXPECT_LE(seam, inside * 1.05);
  EXPECT_NEAR(s[0], 0.0, 0.01);
  // A plain conversion of the same buffer fades in and out at its ends instead.
  auto plain = convert(loop, {48000, 1});
  ASSERT_TRUE(plain);
  EXPECT_NEAR(plain->samples()[24000], s[24000], 1e-3);
}

TEST(Convert, ImpossibleFormatsGiveNothing) {
  EXPECT_FALSE(convert(PcmBuffer({44100, 1}, 100), {0.0, 1}));
  EXPECT_FALSE(convert(PcmBuffer({44100, 1}, 100), {44100, 0}));
}
