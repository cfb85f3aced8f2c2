/*
 * Checks the song synthesizer at two levels: the score, as phrases and melody notes, and the
 * samples rendered from it at 44100 Hz mono. The score tests hold the notes to their rules of
 * range, step and ending over many seeds. The sample tests measure length, peak level and how the
 * end joins the start, and require the same recipe to give identical samples.
 */
#include "sound/MusicSynth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const eng::AudioFormat mono44{44100.0, 1};
const MusicStyle pradera{60, 122, 1, 0};
const MusicStyle playa{65, 108, 7, 0.3};

float peakOf(const std::vector<float>& v) {
  float p = 0.0f;
  for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}

}  // namespace

TEST(MusicSynth, LengthIs32BeatsAndPeakIsPointEight) {
  // 32 beats at 120 a minute last 16 s, and 16 × 44100 = 705600. At 96 a minute they last 20 s,
  // which is 882000 frames.
  EXPECT_EQ(Synth::songFrames({60, 120, 1, 0}), 705600u);
  EXPECT_EQ(Synth::songFrames({60, 96, 1, 0}), 882000u);
  for (const MusicStyle& style : {MusicStyle{62, 96, 13, 0}, playa}) {
    const auto song = Synth::song(style, mono44);
    EXPECT_EQ(song.frames(), Synth::songFrames(style));
    EXPECT_NEAR(peakOf(song.samples()), 0.8f, 1e-6f);
  }
}

TEST(MusicSynth, SameRecipeSameSamplesAndSeedChangesTheMelody) {
  const auto a = Synth::song(pradera, mono44);
  EXPECT_EQ(Synth::song(pradera, mono44).samples(), a.samples());
  MusicStyle other = pradera;
  other.seed = 2;
  EXPECT_NE(Synth::song(other, mono44).samples(), a.samples());
  const auto m1 = Synth::melody(pradera), m2 = Synth::melody(other);
  // Different lengths already settle it, and the loop then never runs, which keeps m2[i] within
  // range.
  bool differs = m1.size() != m2.size();
  for (std::size_t i = 0; !differs && i < m1.size(); ++i)
    differs = m1[i].pitch != m2[i].pitch || m1[i].start != m2[i].start;
  EXPECT_TRUE(differs);
}

TEST(MusicSynth, PhrasesSpanEightBeatsWithinTheScale) {
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    for (const auto& phrase : Synth::phrases(seed)) {
      // This has to stop the test on failure, because front() and back() below need a phrase that
      // isn't empty.
      ASSERT_GE(phrase.size(), 8u);
      EXPECT_EQ(phrase.front().start, 0.0);
      EXPECT_EQ(phrase.back().start + phrase.back().length, 8.0);
      for (std::size_t j = 0; j < phrase.size(); ++j) {
        ASSERT_GE(phrase[j].degree, 0);
        ASSERT_LE(phrase[j].degree, 9);
        // A step moves at most two degrees (less where the scale's ends stop it).
        if (j > 0) {
          ASSERT_LE(std::abs(phrase[j].degree - phrase[j - 1].degree), 2);
        }
      }
    }
  }
}

TEST(MusicSynth, MelodyEndsOnTheKeyNoteOnlyInTheLastSection) {
  const std::array<int, 10> pentatonic{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
  for (std::uint64_t seed : {1u, 3u, 7u, 13u, 42u}) {
    MusicStyle style{62, 100, seed, 0};
    const auto phrases = Synth::phrases(seed);
    const auto notes = Synth::melody(style);
    const std::size_t p0 = phrases[0].size(), p1 = phrases[1].size();
    ASSERT_EQ(notes.size(), 2 * (p0 + p1));
    EXPECT_EQ(notes.back().pitch, style.root + 12);
    // The second section ends on its phrase's own degree: degree 3, for example, gives 62 + 12 + 7
    // = 81, where the last section ends on 74.
    EXPECT_EQ(notes[p0 + p1 - 1].pitch,
              style.root + 12 + pentatonic[static_cast<std::size_t>(phrases[1].back().degree)]);
    const double b = 60.0 / style.bpm;
    EXPECT_DOUBLE_EQ(notes[p0 + p1].start, 16.0 * b);  // third section starts at bar 5
  }
}

// The loop wraps: tails of the last bar sound at the start, and the seam is no bigger a step
// than the song makes anywhere else.
TEST(MusicSynth, LoopSeamIsContinuous) {
  for (const MusicStyle& style : {pradera, playa}) {
    const auto song = Synth::song(style, mono44);
    const auto& v = song.samples();
    float largest = 0.0f;
    for (std::size_t i = 1; i < v.size(); ++i) largest = std::max(largest, std::fabs(v[i] - v[i - 1]));
    // Two limits: the first follows the song's own steps, the second still holds if the song
    // contains a large jump somewhere.
    EXPECT_LE(std::fabs(v.front() - v.back()), largest);
    EXPECT_LT(std::fabs(v.front() - v.back()), 0.05f);
    float head = 0.0f;
    for (std::size_t i = 0; i < 200; ++i) head = std::max(head, std::fabs(v[i]));
    EXPECT_GT(head, 0.001f);
  }
}
