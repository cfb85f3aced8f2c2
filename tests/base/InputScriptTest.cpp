/*
 * Checks the scripted keyboard, which turns text such as "1-2:space" into timed segments and adds
 * their keys to the sets of held and pressed keys on each poll. Parsing is tested through a table
 * of texts, and playback by polling at chosen times. The script remembers which keys it held at
 * the last poll, and a press is reported only when a key joins that set, so polls must run on one
 * script object.
 */
#include "base/InputScript.h"

#include <gtest/gtest.h>

namespace {

using Seg = InputScript::Seg;
constexpr std::uint16_t space = 49, w = 13, k = 40, right = 124;

TEST(InputScriptTest, ParseTable) {
  // Semicolons separate segments, a colon parts times from keys, and commas separate keys. A
  // segment with unreadable times is dropped whole, but an unknown key name is only left out, so
  // "1-2:W" still gives a segment without keys. "-1e-1--1e-2:w" reads as -0.1 to -0.01.
  const std::vector<std::pair<std::string, std::vector<Seg>>> cases{
      {"0.5-2:w;1-1.2:space;3-3.1:k,right", {{0.5, 2, {w}}, {1, 1.2, {space}}, {3, 3.1, {k, right}}}},
      {"1-2:W", {{1, 2, {}}}},
      {"1-2:enter", {{1, 2, {}}}},
      {"1-2:w,,nada,space", {{1, 2, {w, space}}}},
      {"1 - 2:space", {}},
      {"1-2-3:space", {}},
      {"1:space", {}},
      {"1-2:space:w", {}},
      {"1-2::space", {{1, 2, {space}}}},
      {"1-x-2:space", {{1, 2, {space}}}},
      // A "-" that starts a time or follows its exponent mark is the time's sign.
      {"-1-2:space", {{-1, 2, {space}}}},
      {"-5-1:w", {{-5, 1, {w}}}},
      {"1e-3-2:w", {{1e-3, 2, {w}}}},
      {"1-2E-1:w", {{1, 0.2, {w}}}},
      {"-1e-1--1e-2:w", {{-0.1, -0.01, {w}}}},
      {"1--2:w", {{1, -2, {w}}}},
      {"1-2e-:w", {}},
      {"1e-3:w", {}},
      {"1-nan:space", {}},
      {"1-inf:space", {}},
      {"0x1-2:space", {}},
      {"3-1:space", {{3, 1, {space}}}},
      {";;1-2:space;", {{1, 2, {space}}}},
      {"", {}},
      {"basura", {}},
  };
  for (const auto& [text, segs] : cases) {
    SCOPED_TRACE(text);
    const InputScript script(text);
    EXPECT_EQ(script.segs, segs);
    // Parsing alone holds nothing; keys become active only through apply.
    EXPECT_TRUE(script.active.empty());
  }
}

// Polls a script at the given times and records, per poll, whether Space was held and pressed.
std::vector<std::pair<bool, bool>> run(const std::string& text, const std::vector<double>& times) {
  InputScript script(text);
  std::vector<std::pair<bool, bool>> out;
  for (double t : times) {
    // The sets start empty at each poll, so whatever they contain afterwards came from the script.
    std::set<std::uint16_t> down, pressed;
    script.apply(t, down, pressed);
    out.emplace_back(down.count(space) > 0, pressed.count(space) > 0);
  }
  return out;
}

TEST(InputScriptTest, HoldsAndPressesOnce) {
  // The start time belongs to the segment and the end time does not: the key is down at 1.0 and up
  // at 2.0.
  const auto polls = run("1-2:space", {0.9, 1.0, 1.5, 1.99, 2.0});
  const std::vector<std::pair<bool, bool>> expected{
      {false, false}, {true, true}, {true, false}, {true, false}, {false, false}};
  EXPECT_EQ(polls, expected);
}

TEST(InputScriptTest, NegativeAndExponentTimesPress) {
  const std::vector<std::pair<bool, bool>> pressedAtZero{{true, true}, {false, false}};
  // The press comes with the first poll inside the segment, even when its start is long past.
  EXPECT_EQ(run("-5-1:space", {0.0, 1.0}), pressedAtZero);
  EXPECT_EQ(run("1e-3-2:space", {0.0005, 0.001, 2.0}),
            (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {false, false}}));
}

TEST(InputScriptTest, AdjoiningSegmentsHoldOnGapPressesAgain) {
  const std::vector<double> times{1.5, 1.99, 2.0, 2.05, 2.1, 2.5};
  const std::vector<std::pair<bool, bool>> joined{{true, true},  {true, false}, {true, false},
                                                  {true, false}, {true, false}, {true, false}};
  // At 2.0 the second segment takes over with no poll in between that finds the key up, so there
  // is no new press.
  EXPECT_EQ(run("1-2:space;2-3:space", times), joined);
  const std::vector<std::pair<bool, bool>> gap{{true, true},   {true, false}, {false, false},
                                               {false, false}, {true, true},  {true, false}};
  // The polls at 2.0 and 2.05 fall in the gap, so the key is released and 2.1 presses it again.
  EXPECT_EQ(run("1-2:space;2.1-3:space", times), gap);
}

TEST(InputScriptTest, ShortSegmentBetweenPollsHasNoEffect) {
  const auto polls = run("1.000-1.001:space", {0.995, 1.0033});
  EXPECT_EQ(polls, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}}));
}

TEST(InputScriptTest, AddsToLiveKeysAndKeepsThem) {
  InputScript script("0-1:w");
  std::set<std::uint16_t> down{space}, pressed{space};
  script.apply(0.5, down, pressed);
  EXPECT_EQ(down, (std::set<std::uint16_t>{w, space}));
  EXPECT_EQ(pressed, (std::set<std::uint16_t>{w, space}));
  // Space came from the live keyboard, so the script does not count it among its own keys.
  EXPECT_EQ(script.active, (std::set<std::uint16_t>{w}));
}

}  // namespace
