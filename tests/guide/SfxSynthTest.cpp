#include "guide/SfxSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

const eng::AudioFormat mono44{44100.0, 1};

}  // namespace

TEST(SfxSynth, FrameCountsOfEveryEffect) {
  const std::array<std::size_t, Audio::sfxCount> expected{
      8820,  5292,  14112, 14112, 9702,  17640, 39690, 26460, 19845, 13230, 70560, 35280, 17640,
      3528,  26460, 22050, 5292,  30869, 11025, 7056,  8820,  17640, 15434, 30869, 22050, 48510,
  };
  std::size_t total = 0;
  for (Sfx s : allCases<Audio::Sfx>) {
    const auto buffer = Synth::sfx(s, mono44);
    EXPECT_EQ(buffer.frames(), expected[static_cast<std::size_t>(s)]) << rawValue(s);
    EXPECT_EQ(Synth::sfxFrames(s), buffer.frames());
    total += buffer.frames();
  }
  EXPECT_EQ(total, 541986u);
}

TEST(SfxSynth, EveryEffectStartsAtZeroStaysWithinShapingAndRepeats) {
  for (Sfx s : allCases<Audio::Sfx>) {
    SCOPED_TRACE(rawValue(s));
    const auto a = Synth::sfx(s, mono44);
    const auto& v = a.samples();
    EXPECT_EQ(v.front(), 0.0f);
    float peak = 0.0f;
    double sum = 0.0;
    for (float x : v) {
      peak = std::max(peak, std::fabs(x));
      sum += static_cast<double>(std::fabs(x));
    }
    EXPECT_LE(peak, 0.9f);
    EXPECT_GT(peak, 0.05f);  // every effect is audible
    // The 10 ms fade-out: the end is far quieter than the effect's average.
    const double average = sum / static_cast<double>(v.size());
    const std::size_t endFrames = 88;  // the last 2 ms
    double end = 0.0;
    for (std::size_t i = v.size() - endFrames; i < v.size(); ++i) end += static_cast<double>(std::fabs(v[i]));
    end /= static_cast<double>(endFrames);
    EXPECT_LT(end, 0.1 * average);
    EXPECT_LT(std::fabs(v.back()), 0.02f);
    EXPECT_EQ(Synth::sfx(s, mono44).samples(), v);
  }
}

TEST(SfxSynth, CoinSecondNoteBeginsAtIndex3087) {
  const auto coin = Synth::sfx(Sfx::coin, mono44);
  const auto& v = coin.samples();
  EXPECT_GE(3087.0 / 44100.0, 0.07);
  EXPECT_EQ(v[3087], 0.0f);  // the new note's attack starts from nothing
  EXPECT_GT(std::fabs(v[3086]) + std::fabs(v[3085]), 0.01f);
  EXPECT_NE(v[3088], 0.0f);
}

// Recipes without state, recomputed here from their formulas: the last sample is the raw
// value × 1/441 before shaping, and a plain oscillator matches the accumulated phase.
TEST(SfxSynth, ClosedFormRecipesAndShaping) {
  const double pi = std::numbers::pi;
  auto clonk = [&](double t) {
    return std::exp(-13.0 * t) * std::min(t / 0.001, 1.0) *
           (std::sin(2 * pi * 523 * t) + 0.6 * std::sin(2 * pi * 1361 * t) + 0.4 * std::sin(2 * pi * 2213 * t)) * 0.28;
  };
  const auto c = Synth::sfx(Sfx::clonk, mono44);
  const std::size_t n = c.frames();
  for (std::size_t i : {1u, 44u, 1000u, 7000u}) {
    const double t = static_cast<double>(i) / 44100.0;
    EXPECT_EQ(c.samples()[i], static_cast<float>(std::tanh(1.2 * clonk(t)) * 0.9)) << i;
  }
  const double last = clonk(static_cast<double>(n - 1) / 44100.0) / 441.0;
  EXPECT_FLOAT_EQ(c.samples()[n - 1], static_cast<float>(std::tanh(1.2 * last) * 0.9));

  const auto blip = Synth::sfx(Sfx::blip, mono44);
  for (std::size_t i : {10u, 200u, 1500u}) {
    const double t = static_cast<double>(i) / 44100.0;
    const double phi = static_cast<double>(i + 1) * 2 * pi * 880 / 44100;
    const double raw = std::sin(phi) * std::exp(-40 * t) * std::min(t / 0.004, 1.0) * 0.3;
    EXPECT_NEAR(blip.samples()[i], std::tanh(1.2 * raw) * 0.9, 1e-6) << i;
  }
}

TEST(SfxSynth, RescueNotesBeginEvery90Milliseconds) {
  const auto r = Synth::sfx(Sfx::rescue, mono44);
  const auto& v = r.samples();
  for (int k = 1; k <= 4; ++k) {
    const auto onset = static_cast<std::size_t>(std::ceil(k * 0.09 * 44100.0));
    // Just before a note the previous one still rings; at its onset the attack starts near 0.
    EXPECT_LT(std::fabs(v[onset]), 0.02f) << k;
    float before = 0.0f;
    for (std::size_t i = onset - 60; i < onset - 2; ++i) before = std::max(before, std::fabs(v[i]));
    EXPECT_GT(before, 0.05f) << k;
  }
  // The last note (from 0.36 s) rings to the end instead of dying within a step.
  float tail = 0.0f;
  for (std::size_t i = 30000; i < 31000; ++i) tail = std::max(tail, std::fabs(v[i]));
  EXPECT_GT(tail, 0.05f);
}
