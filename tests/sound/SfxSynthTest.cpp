#include "sound/SfxSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

const eng::AudioFormat mono44{44100.0, 1};

// The power of the samples [from, to) at a frequency (Goertzel), under a Hann window.
double power(const std::vector<float>& v, std::size_t from, std::size_t to, double hz) {
  const double pi = std::numbers::pi;
  const double c = 2.0 * std::cos(2.0 * pi * hz / 44100.0);
  const double n = static_cast<double>(to - from);
  double s1 = 0.0, s2 = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(i - from) / (n - 1.0));
    const double s = static_cast<double>(v[i]) * hann + c * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The strongest frequency within three semitones of `hz`, to the hertz.
double pitchNear(const std::vector<float>& v, std::size_t from, std::size_t to, double hz) {
  const double third = std::pow(2.0, 3.0 / 12.0);
  double best = 0.0, bestPower = -1.0;
  for (double f = std::floor(hz / third); f <= hz * third; f += 1.0) {
    const double p = power(v, from, to, f);
    if (p > bestPower) bestPower = p, best = f;
  }
  return best;
}

}  // namespace

TEST(SfxSynth, FrameCountsOfEveryEffect) {
  const std::array<std::size_t, Audio::sfxCount> expected{
      8820, 5292,  14112, 14112, 9702,  17640, 39690, 26460, 19845, 13230, 70560, 35280, 17640,
      3528, 26460, 22050, 5292,  30869, 11025, 7056,  8820,  17640, 15434, 30869, 22050, 48510,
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

// Every effect made of notes sounds each of them in its turn: the strongest pitch near each note,
// over the note's time (at most 0.15 s of it), lies within a quarter of a semitone of it.
TEST(SfxSynth, EveryNoteSoundsAtItsPitch) {
  struct Notes {
    Sfx sfx;
    double step;  // seconds from one note to the next
    std::vector<double> hz;
  };
  const Notes effects[] = {
      {Sfx::coin, 0.07, {988, 1319}},
      {Sfx::rescue, 0.09, {523, 659, 784, 1047, 1319}},
      {Sfx::checkpoint, 0.075, {392, 523, 659, 784}},
      {Sfx::goal, 0.12, {523, 659, 784, 1047}},
      {Sfx::heart, 0.1, {659, 988}},
      {Sfx::fail, 0.13, {392, 370, 349, 262}},
      {Sfx::boo, 0.08, {1047, 1319, 1568}},
      {Sfx::powerup, 0.07, {523, 659, 784, 1047, 1319, 1568}},
  };
  const double quarterTone = std::pow(2.0, 0.25 / 12.0);
  for (const Notes& e : effects) {
    const auto buffer = Synth::sfx(e.sfx, mono44);
    const auto& v = buffer.samples();
    for (std::size_t k = 0; k < e.hz.size(); ++k) {
      SCOPED_TRACE(std::string(rawValue(e.sfx)) + " note " + std::to_string(k));
      const double start = static_cast<double>(k) * e.step;
      const double end = k + 1 < e.hz.size() ? start + e.step : static_cast<double>(v.size()) / 44100.0;
      // Past the attack, short of the next note's.
      const auto from = static_cast<std::size_t>((start + 0.005) * 44100.0);
      const auto to = static_cast<std::size_t>((std::min(end, start + 0.15) - 0.002) * 44100.0);
      const double heard = pitchNear(v, from, to, e.hz[k]);
      EXPECT_LT(std::max(heard / e.hz[k], e.hz[k] / heard), quarterTone) << heard << " Hz for " << e.hz[k];
    }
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
