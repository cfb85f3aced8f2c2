#include "engine/pads/RumblePlayer.h"
#include "tests/pads/VirtualPad.h"

#include <gtest/gtest.h>

using eng::HapticEvent;
using eng::RumbleStep;
using eng::rumbleTimeline;

namespace {

TEST(RumbleTimeline, SharpnessSplitsTheMotorsAndEveryEventEndsInAStop) {
  std::vector<HapticEvent> events = {
      {true, 0.0, 0.5, 1.0f, 0.25f},  // continuous
      {false, 0.6, 0.0, 0.8f, 1.0f},  // transient: all on the sharp motor
  };
  EXPECT_EQ(rumbleTimeline(events), (std::vector<RumbleStep>{
                                        {0.0, 49151, 16384, 500},
                                        {0.5, 0, 0, 0},
                                        {0.6, 0, 52428, 50},
                                        {0.6 + eng::transientPulse, 0, 0, 0},
                                    }));
}

TEST(RumbleTimeline, ClampsAmplitudesAndDropsEventsThatCouldNeverEnd) {
  std::vector<HapticEvent> events = {
      {true, 0.0, 0.0, 1.0f, 0.5f},    // no duration: SDL would take it as endless
      {false, 0.1, 0.0, 3.0f, -1.0f},  // intensity and sharpness past their range
  };
  EXPECT_EQ(rumbleTimeline(events), (std::vector<RumbleStep>{
                                        {0.1, 65535, 0, 50},
                                        {0.1 + eng::transientPulse, 0, 0, 0},
                                    }));
}

TEST(RumbleTimeline, AnEventStartingBeforeTheLastEndsTakesOverWithoutAStop) {
  std::vector<HapticEvent> events = {
      {true, 0.2, 0.1, 0.5f, 0.5f}, {true, 0.0, 0.4, 0.5f, 0.0f},  // listed late, starts first
  };
  EXPECT_EQ(rumbleTimeline(events), (std::vector<RumbleStep>{
                                        {0.0, 32768, 0, 400},
                                        {0.2, 16384, 16384, 100},
                                        {0.2 + 0.1, 0, 0, 0},
                                    }));
}

struct Sent {
  eng::PadId pad;
  double time;
  RumbleStep step;
};

TEST(RumblePlayer, PlaysOnTheClockAndANewPatternReplacesTheRestOfTheOld) {
  testpad::FakeClock clock;
  std::mutex lock;
  std::vector<Sent> sent;
  int calls = 0;
  eng::RumblePlayer player(clock, [&](eng::PadId pad, const RumbleStep& step) {
    std::lock_guard guard(lock);
    sent.push_back({pad, clock.now(), step});
    return ++calls != 4;  // the fourth call finds the controller gone
  });
  std::vector<HapticEvent> two = {{false, 0.0, 0.0, 1.0f, 0.5f}, {false, 0.2, 0.0, 1.0f, 0.5f}};

  player.play(7, two);
  player.waitIdle();
  ASSERT_EQ(sent.size(), 4u);  // pulse, stop, pulse, then the failed stop
  EXPECT_DOUBLE_EQ(sent[0].time, 100.0);
  EXPECT_DOUBLE_EQ(sent[1].time, 100.0 + eng::transientPulse);
  EXPECT_DOUBLE_EQ(sent[2].time, 100.2);

  // A new pattern made while one is still pending drops the old one's remaining steps.
  sent.clear();
  clock.onWait = [&](double) {
    player.play(8, {{true, 0.0, 1.0, 0.5f, 0.0f}});
    player.play(8, {{false, 0.0, 0.0, 1.0f, 1.0f}});
  };
  player.play(8, two);
  player.waitIdle();
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].step.high, 32768);  // first pulse of `two`
  EXPECT_EQ(sent[1].step.high, 65535);  // the last pattern, from the moment it was asked for
  EXPECT_EQ(sent[2].step, (RumbleStep{eng::transientPulse, 0, 0, 0}));
}

}  // namespace
