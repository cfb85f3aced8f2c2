/*
 * Checks the mixer by rendering blocks of samples into a vector and comparing them with ramps
 * whose values tell which frame was heard. The path is: attach a player in its own format, let it
 * prepare a buffer, schedule what prepare returned, start the player, then render. The position in
 * the buffer lives in the mixer's players, so successive renders continue one another and the
 * order of calls decides what each block holds.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace eng;

namespace {

constexpr AudioFormat mono44{44100.0, 1};

// Values start at one step, not zero, so the first frame can be told from silence: by default
// frame 0 is 0.001 and frame 99 is 0.1.
PcmBuffer ramp(std::size_t frames, float step = 0.001f) {
  PcmBuffer b(mono44, frames);
  for (std::size_t i = 0; i < frames; ++i) b.samples()[i] = step * static_cast<float>(i + 1);
  return b;
}

// Channels are interleaved, so two frames of stereo give four values: left, right, left, right.
std::vector<float> render(Mixer& m, std::size_t frames) {
  std::vector<float> out(frames * static_cast<std::size_t>(m.output().channels));
  m.render(out.data(), frames);
  return out;
}

}  // namespace

TEST(Mixer, OneShotPlaysOnceThenSilence) {
  Mixer mixer(mono44);
  auto& p = mixer.attach(mono44);
  p.schedule(*p.prepare(ramp(100), Schedule::interrupts), Schedule::interrupts);
  p.play();
  auto out = render(mixer, 250);
  for (std::size_t i = 0; i < 100; ++i) EXPECT_FLOAT_EQ(out[i], 0.001f * static_cast<float>(i + 1));
  for (std::size_t i = 100; i < 250; ++i) EXPECT_EQ(out[i], 0.0f);
  EXPECT_TRUE(p.playing());  // a player keeps playing with nothing left to sound
}

TEST(Mixer, LoopRepeatsWithoutAGapAcrossCallbacks) {
  Mixer mixer(mono44);
  auto& p = mixer.attach(mono44);
  p.schedule(*p.prepare(ramp(70), Schedule::loops), Schedule::loops);
  p.play();
  std::vector<float> all;
  // 33 frames end inside the first pass, the next 100 cross the seam at frame 70, and 2500 wrap
  // many times within one call.
  for (std::size_t chunk : {33u, 100u, 1u, 2500u}) {
    auto out = render(mixer, chunk);
    all.insert(all.end(), out.begin(), out.end());
  }
  for (std::size_t i = 0; i < all.size(); ++i) ASSERT_FLOAT_EQ(all[i], 0.001f * static_cast<float>(i % 70 + 1)) << i;
}

TEST(Mixer, SchedulingInterruptsAndStopSilences) {
  Mixer mixer(mono44);
  auto& p = mixer.attach(mono44);
  p.play();
  p.schedule(*p.prepare(ramp(100), Schedule::interrupts), Schedule::interrupts);
  render(mixer, 40);
  // The old ramp would continue at 0.041 after 40 frames; a falling ramp makes the sign alone show
  // which buffer sounds.
  p.schedule(*p.prepare(ramp(100, -0.001f), Schedule::interrupts), Schedule::interrupts);
  auto out = render(mixer, 10);
  EXPECT_FLOAT_EQ(out[0], -0.001f);  // the new buffer from its start, the old one cut off
  p.stop();
  EXPECT_FALSE(p.playing());
  EXPECT_FALSE(p.scheduled());
  out = render(mixer, 10);
  for (float v : out) EXPECT_EQ(v, 0.0f);
}

TEST(Mixer, NotStartedPlayerWaitsAndVolumeScales) {
  Mixer mixer(AudioFormat{44100.0, 2});
  auto& p = mixer.attach(mono44);
  p.schedule(*p.prepare(ramp(10, 0.1f), Schedule::interrupts), Schedule::interrupts);
  auto out = render(mixer, 4);
  for (float v : out) EXPECT_EQ(v, 0.0f);
  // The silent frames above used up none of the buffer, so it still starts at 0.1, halved to 0.05.
  p.setVolume(0.5f);
  p.play();
  out = render(mixer, 2);
  // Mono spread to both channels of the device, from the buffer's first frame.
  EXPECT_FLOAT_EQ(out[0], 0.05f);
  EXPECT_FLOAT_EQ(out[1], 0.05f);
  EXPECT_FLOAT_EQ(out[2], 0.1f);
  EXPECT_FLOAT_EQ(out[3], 0.1f);
}

TEST(Mixer, LimiterKeepsTheSumWithinFullScale) {
  EXPECT_EQ(softLimit(0.5f), 0.5f);
  EXPECT_EQ(softLimit(-0.75f), -0.75f);
  float last = 0.0f;
  // The sweep passes far beyond full scale to show that the curve never falls and treats both
  // signs alike.
  for (float x = 0.0f; x < 20.0f; x += 0.01f) {
    const float y = softLimit(x);
    EXPECT_LE(y, 1.0f);
    EXPECT_GE(y, last);  // never folds back
    EXPECT_EQ(softLimit(-x), -y);
    last = y;
  }
  Mixer mixer(mono44);
  PcmBuffer loud(mono44, 64);
  std::fill(loud.samples().begin(), loud.samples().end(), 0.9f);
  // Fourteen players at 0.9 add up to 12.6, so the output has to sit just under the ceiling.
  for (int i = 0; i < 14; ++i) {
    auto& p = mixer.attach(mono44);
    p.schedule(*p.prepare(loud, Schedule::interrupts), Schedule::interrupts);
    p.play();
  }
  for (float v : render(mixer, 64)) {
    EXPECT_LE(v, 1.0f);
    EXPECT_GT(v, 0.99f);
  }
}

TEST(Mixer, PrepareConvertsToTheOutputRateAndRefusesOtherFormats) {
  Mixer mixer(AudioFormat{48000.0, 2});
  auto& effects = mixer.attach(mono44);
  auto& voice = mixer.attach(AudioFormat{24000.0, 1});
  const auto sound = effects.prepare(ramp(44100), Schedule::interrupts);
  ASSERT_TRUE(sound);
  EXPECT_NEAR(static_cast<double>(sound->frames()), 48000.0, 64.0);
  // The ramp is at 44100 Hz while this player was attached at 24000 Hz, so prepare returns
  // nothing.
  EXPECT_FALSE(voice.prepare(ramp(100), Schedule::interrupts));
  // 2400 frames at 24000 Hz last 0.1 s, which is 4800 frames at 48000 Hz.
  const auto clip = voice.prepare(PcmBuffer({24000.0, 1}, 2400), Schedule::interrupts);
  ASSERT_TRUE(clip);
  EXPECT_NEAR(static_cast<double>(clip->frames()), 4800.0, 64.0);
  // A buffer already at the output rate keeps its exact samples.
  Mixer same(mono44);
  auto& q = same.attach(mono44);
  const auto exact = q.prepare(ramp(5), Schedule::interrupts);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->samples()[4], 0.001f * 5.0f);
}
