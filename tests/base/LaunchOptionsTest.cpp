/*
 * Checks how command line arguments become launch options. Most cases sit in a table that pairs an
 * argument list with a check on the parsed result; the rest cover defaults, angle precision,
 * overflow and the argc/argv form. Arguments are read from left to right, and an option that takes
 * a value consumes the next argument whatever it looks like. What a bad repeat does depends on the
 * option: some lose their earlier value, others keep it.
 */
#include "base/LaunchOptions.h"

#include <bit>
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

namespace {

LaunchOptions parse(std::vector<std::string> rest) {
  // The first element is the program name, so it is put in front and the tests list only real
  // arguments.
  rest.insert(rest.begin(), "dovidu");
  return LaunchOptions::parse(rest);
}

// The check receives the parsed options and holds the expectations of its row.
struct Case {
  std::vector<std::string> args;
  std::function<void(const LaunchOptions&)> check;
};

class LaunchOptionsTest : public ::testing::Test {};

TEST_F(LaunchOptionsTest, DefaultsWithoutArguments) {
  // A list without even a program name must parse as well.
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"dovidu"}}) {
    const auto o = LaunchOptions::parse(args);
    EXPECT_FALSE(o.world);
    EXPECT_FALSE(o.skipTitle);
    EXPECT_EQ(o.size, (LaunchOptions::Size{1280.0, 800.0}));
    EXPECT_TRUE(o.shots.empty());
    EXPECT_FALSE(o.pos || o.yaw || o.pitch || o.dist || o.script || o.hop || o.tutoStep);
  }
}

TEST_F(LaunchOptionsTest, NinetyDegreesIsTheSinglePrecisionConstant) {
  const auto o = parse({"--yaw", "90"});
  ASSERT_TRUE(o.yaw);
  // Comparing bits catches a difference of one step, which a float comparison with tolerance would
  // accept. The constant 3.1415925 is one step below the single nearest to pi, and the result is
  // likewise one step below the single nearest to half of pi.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(*o.yaw), 0x3FC90FDAu);  // 1.5707962513
  EXPECT_EQ(std::bit_cast<std::uint32_t>(3.1415925f), 0x40490FDAu);
}

TEST_F(LaunchOptionsTest, AnAngleWhoseConversionOverflowsIsInvalid) {
  // 1.1e38 × 3.1415925 passes the largest single (about 3.4028e38); 1e38 × 3.1415925 does not.
  for (const char* option : {"--yaw", "--pitch"}) {
    SCOPED_TRACE(option);
    for (const char* degrees : {"1.1e38", "-1.1e38", "3.4e38"}) {
      // The valid 90 comes first to show that a later unreadable angle clears it. The product is
      // formed before the division by 180, so it overflows even though the final angle would fit.
      const auto o = parse({option, "90", option, degrees});
      EXPECT_FALSE(o.yaw || o.pitch) << degrees;
    }
    const auto o = parse({option, "1e38"});
    const auto& radians = std::string(option) == "--yaw" ? o.yaw : o.pitch;
    ASSERT_TRUE(radians);
    // The result is near 1.745e36, where an absolute tolerance would mean nothing, so the ratio is
    // compared with 1.
    EXPECT_NEAR(*radians / 1.7453292e36f, 1.0f, 1e-6f);
  }
}

TEST_F(LaunchOptionsTest, Table) {
  const glm::vec3 point(0.0f, 5.0f, -10.0f);
  // Rows with a repeated option show what a bad later value does: --world, --yaw, --pitch, --hop,
  // --paso and --script end up unset, while --pos and --size keep the last good value. Numbers are
  // read strictly, so spaces around them, hexadecimal, nan and inf are refused.
  const std::vector<Case> cases{
      {{"--world", "pradera"},
       [](auto& o) {
         EXPECT_EQ(o.world, WorldID::pradera);
         // A readable world also skips the title.
         EXPECT_TRUE(o.skipTitle);
       }},
      {{"--world", "Pradera"},
       [](auto& o) {
         // World names are case-sensitive, and an unknown one does not skip the title.
         EXPECT_FALSE(o.world);
         EXPECT_FALSE(o.skipTitle);
       }},
      {{"--world", "castillo", "--play"},
       [](auto& o) {
         EXPECT_FALSE(o.world);
         // The skip comes from --play here, since the world was not recognised.
         EXPECT_TRUE(o.skipTitle);
       }},
      {{"--world", "--log"},
       [](auto& o) {
         EXPECT_FALSE(o.world);
         // --log was consumed as the world's name, so it does not act as a flag.
         EXPECT_FALSE(o.log);
       }},
      {{"--world", "pradera", "--world", "x"},
       [](auto& o) {
         EXPECT_FALSE(o.world);
         // Clearing the world also takes back the skip that the first, valid one had brought.
         EXPECT_FALSE(o.skipTitle);
       }},
      {{"--world", "pradera", "--world"}, [](auto& o) { EXPECT_FALSE(o.world); }},
      {{"--yaw", "abc"}, [](auto& o) { EXPECT_FALSE(o.yaw); }},
      {{"--yaw", "90", "--yaw", "abc"}, [](auto& o) { EXPECT_FALSE(o.yaw); }},
      {{"--pitch", "-45"}, [](auto& o) { EXPECT_EQ(o.pitch, -45.0f * 3.1415925f / 180.0f); }},
      {{"--pitch", "10", "--pitch"}, [](auto& o) { EXPECT_FALSE(o.pitch); }},
      {{"--dist", "1e2"}, [](auto& o) { EXPECT_EQ(o.dist, 100.0f); }},
      {{"--dist", "+7.5"}, [](auto& o) { EXPECT_EQ(o.dist, 7.5f); }},
      {{"--dist", " 7"}, [](auto& o) { EXPECT_FALSE(o.dist); }},
      {{"--dist", "7 "}, [](auto& o) { EXPECT_FALSE(o.dist); }},
      {{"--dist", "nan"}, [](auto& o) { EXPECT_FALSE(o.dist); }},
      {{"--dist", "inf"}, [](auto& o) { EXPECT_FALSE(o.dist); }},
      {{"--dist", "0x1p3"}, [](auto& o) { EXPECT_FALSE(o.dist); }},
      {{"--dist", "1e39"}, [](auto& o) { EXPECT_FALSE(o.dist); }},
      {{"--dist", "-1e5000"}, [](auto& o) { EXPECT_FALSE(o.dist); }},
      {{"--dist", "1e-50"}, [](auto& o) { EXPECT_EQ(o.dist, 0.0f); }},  // rounds to zero
      {{"--dist", "0.000001e45"}, [](auto& o) { EXPECT_FALSE(o.dist); }},
      {{"--pos", "0,5,-10"}, [point](auto& o) { EXPECT_EQ(o.pos, point); }},
      {{"--pos", "0,5,-10", "--pos", "0,5"}, [point](auto& o) { EXPECT_EQ(o.pos, point); }},
      {{"--pos", "1,,2,3"}, [](auto& o) { EXPECT_EQ(o.pos, glm::vec3(1, 2, 3)); }},
      {{"--pos", "1,a,2,3"}, [](auto& o) { EXPECT_EQ(o.pos, glm::vec3(1, 2, 3)); }},
      {{"--pos", "1,nan,2,3"}, [](auto& o) { EXPECT_EQ(o.pos, glm::vec3(1, 2, 3)); }},
      {{"--pos", "1,2,3,4"}, [](auto& o) { EXPECT_FALSE(o.pos); }},
      {{"--pos", "0,5,-10", "--pos"}, [point](auto& o) { EXPECT_EQ(o.pos, point); }},
      // Beyond a million metres on any axis is outside every world: unreadable.
      {{"--pos", "3.4e38,3.4e38,-3.4e38"}, [](auto& o) { EXPECT_FALSE(o.pos); }},
      {{"--pos", "0,5,-10", "--pos", "3.4e38,3.4e38,-3.4e38"}, [point](auto& o) { EXPECT_EQ(o.pos, point); }},
      {{"--pos", "0,1000001,0"}, [](auto& o) { EXPECT_FALSE(o.pos); }},
      {{"--pos", "1e6,-1e6,0"}, [](auto& o) { EXPECT_EQ(o.pos, glm::vec3(1e6f, -1e6f, 0.0f)); }},
      {{"--shot", "2.5:a.png", "--shot", "4:dir/b:c.png"},
       [](auto& o) {
         // Shots add up instead of replacing one another, and only the first colon splits, so the
         // second path keeps its own.
         EXPECT_EQ(o.shots, (std::vector<LaunchOptions::Shot>{{2.5, "a.png"}, {4.0, "dir/b:c.png"}}));
       }},
      {{"--shot", "3:"},
       [](auto& o) {
         // An empty path is kept; only the time has to be readable.
         EXPECT_EQ(o.shots, (std::vector<LaunchOptions::Shot>{{3.0, ""}}));
       }},
      {{"--shot", "a.png"}, [](auto& o) { EXPECT_TRUE(o.shots.empty()); }},
      {{"--shot", "x:a.png"}, [](auto& o) { EXPECT_TRUE(o.shots.empty()); }},
      {{"--shot", "inf:a.png"}, [](auto& o) { EXPECT_TRUE(o.shots.empty()); }},
      {{"--shot"}, [](auto& o) { EXPECT_TRUE(o.shots.empty()); }},
      {{"--size", "1920x1080"},
       [](auto& o) {
         EXPECT_EQ(o.size, (LaunchOptions::Size{1920, 1080}));
       }},
      {{"--size", "1920"},
       [](auto& o) {
         EXPECT_EQ(o.size, (LaunchOptions::Size{1280, 800}));
       }},
      {{"--size", "1920x1080x2"},
       [](auto& o) {
         // Three parts are refused as a whole instead of using the first two.
         EXPECT_EQ(o.size, (LaunchOptions::Size{1280, 800}));
       }},
      {{"--size", "1280X800"},
       [](auto& o) {
         // The separator is a lower-case x only.
         EXPECT_EQ(o.size, (LaunchOptions::Size{1280, 800}));
       }},
      {{"--size", "1920x1080", "--size", "0x600"},
       [](auto& o) {
         // A side of zero is refused, and the earlier size stays in force.
         EXPECT_EQ(o.size, (LaunchOptions::Size{1920, 1080}));
       }},
      {{"--size", "-800x600"},
       [](auto& o) {
         EXPECT_EQ(o.size, (LaunchOptions::Size{1280, 800}));
       }},
      {{"--size", "infx600"},
       [](auto& o) {
         EXPECT_EQ(o.size, (LaunchOptions::Size{1280, 800}));
       }},
      {{"--size", "1e400x600"},
       [](auto& o) {
         // 1e400 is beyond the range of a double, so it is refused like an infinite width.
         EXPECT_EQ(o.size, (LaunchOptions::Size{1280, 800}));
       }},
      {{"--size", "1e-400x600"},
       [](auto& o) {
         // 1e-400 is below the smallest double, so it cannot yield a width above zero.
         EXPECT_EQ(o.size, (LaunchOptions::Size{1280, 800}));
       }},
      {{"--hop", "-1"}, [](auto& o) { EXPECT_EQ(o.hop, -1); }},
      {{"--hop", "+3"}, [](auto& o) { EXPECT_EQ(o.hop, 3); }},
      {{"--hop", "3x"}, [](auto& o) { EXPECT_FALSE(o.hop); }},
      {{"--hop", "-"}, [](auto& o) { EXPECT_FALSE(o.hop); }},
      {{"--hop", "3.0"}, [](auto& o) { EXPECT_FALSE(o.hop); }},
      {{"--hop", "9223372036854775807"}, [](auto& o) { EXPECT_EQ(o.hop, INT64_MAX); }},
      {{"--hop", "9223372036854775808"}, [](auto& o) { EXPECT_FALSE(o.hop); }},
      {{"--hop", "2", "--hop", ""}, [](auto& o) { EXPECT_FALSE(o.hop); }},
      {{"--paso", "4"}, [](auto& o) { EXPECT_EQ(o.tutoStep, 4); }},
      {{"--paso", "4", "--paso"}, [](auto& o) { EXPECT_FALSE(o.tutoStep); }},
      {{"--script", "--mute"},
       [](auto& o) {
         // The flag's text becomes the script, so the sound stays on.
         EXPECT_EQ(o.script, "--mute");
         EXPECT_FALSE(o.mute);
       }},
      {{"--script", "1-2:w", "--script"}, [](auto& o) { EXPECT_FALSE(o.script); }},
      {{"--front", "--Log", "stray", "--log"}, [](auto& o) { EXPECT_TRUE(o.log); }},
      {{"--log", "--reset", "--mute", "--unlock", "--stats", "--creator", "--weapons", "--check", "--overview"},
       [](auto& o) {
         EXPECT_TRUE(o.log && o.reset && o.mute && o.unlock && o.stats && o.creator && o.allWeapons && o.check &&
                     o.overview);
         // None of these flags skips the title as a side effect.
         EXPECT_FALSE(o.skipTitle);
       }},
      {{"--play"}, [](auto& o) { EXPECT_TRUE(o.skipTitle); }},
      {{"--world", "nieve", "--version", "--help"}, [](auto& o) { EXPECT_TRUE(o.version && o.help); }},
      {{"--script", "--help", "--save", "--version"}, [](auto& o) { EXPECT_FALSE(o.help || o.version); }},
  };
  for (const auto& c : cases) {
    std::string shown;
    // Brackets make spaces and empty arguments visible in a failure message, as in " [--dist] [7
    // ]".
    for (const auto& a : c.args) shown += " [" + a + "]";
    SCOPED_TRACE(shown);
    c.check(parse(c.args));
  }
}

TEST_F(LaunchOptionsTest, UnknownArgumentsChangeNothing) {
  const auto o = parse({"--front", "hola", "--Mute"});
  // Flags are case-sensitive, so --Mute is as unknown as a stray word.
  EXPECT_FALSE(o.mute || o.log || o.skipTitle || o.world || o.pos || o.script);
  EXPECT_EQ(o.size, LaunchOptions{}.size);
  EXPECT_FALSE(o.save);
}

TEST_F(LaunchOptionsTest, SaveSetsThePathAndAMissingLaterOneClearsIt) {
  EXPECT_EQ(parse({"--save", "/tmp/a.json"}).save, "/tmp/a.json");
  // The last path wins.
  EXPECT_EQ(parse({"--save", "/tmp/a.json", "--save", "b.json"}).save, "b.json");
  EXPECT_FALSE(parse({"--save", "/tmp/a.json", "--save"}).save);
}

TEST_F(LaunchOptionsTest, ArgvForm) {
  // The argc/argv form also starts with the program name, which is why the count is 3 for one
  // option and its value.
  const char* argv[] = {"dovidu", "--world", "nieve"};
  EXPECT_EQ(LaunchOptions::parse(3, argv).world, WorldID::nieve);
}

}  // namespace
