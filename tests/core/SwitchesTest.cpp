/*
 * Checks how named text variables become a Switches value. Each set of variables is a small map,
 * and readFrom hands Switches::read a lookup into it, so a case states its whole input. The on/off
 * switches react to the mere presence of a variable, while scale, pad style and frame rate parse
 * the text and can stay unset.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Switches.h"

namespace {

// Switches read from these variables only.
Switches readFrom(const std::map<std::string, std::string>& variables) {
  // The lookup has to tell unset from empty: a missing name gives null, an empty value a pointer
  // to an empty string. The pointers lead into the caller's map, which outlives the read even when
  // it is a temporary.
  return Switches::read([&](const char* name) -> const char* {
    const auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  });
}

TEST(Switches, NoneSetIsTheDefaultValue) {
  const Switches read = readFrom({});
  const Switches plain;
  const auto flags = [](const Switches& s) {
    return std::vector<bool>{s.render.multisampling,
                             s.render.ambientOcclusion,
                             s.render.shadows,
                             s.render.hdr,
                             s.clay,
                             s.mergeScenery,
                             s.roziLight,
                             s.pads};
  };
  EXPECT_EQ(flags(read), flags(plain));
  // The comparison above would also pass if both values were off, so this pins the defaults to on.
  // The 8 must follow the number of flags listed in the lambda.
  EXPECT_EQ(flags(plain), std::vector<bool>(8, true));
  EXPECT_EQ(read.render.scale, std::nullopt);
  EXPECT_EQ(read.padStyle, std::nullopt);
  EXPECT_EQ(read.frameTime, std::nullopt);
}

TEST(Switches, MerePresenceOfEachVariableTurnsItsFeatureOff) {
  struct Case {
    const char* name;
    bool (*on)(const Switches&);
  };
  const Case cases[] = {{"RODERA_ZEDIDU", [](const Switches& s) { return s.render.multisampling; }},
                        {"DOVIDU_NOSSAO", [](const Switches& s) { return s.render.ambientOcclusion; }},
                        {"DOVIDU_NOSHADOW", [](const Switches& s) { return s.render.shadows; }},
                        {"DOVIDU_NOHDR", [](const Switches& s) { return s.render.hdr; }},
                        {"DOVIDU_NOCLAY", [](const Switches& s) { return s.clay; }},
                        {"DOVIDU_NOFLAT", [](const Switches& s) { return s.mergeScenery; }},
                        {"DOVIDU_NOLUMILIGHT", [](const Switches& s) { return s.roziLight; }},
                        {"DOVIDU_SINPAD", [](const Switches& s) { return s.pads; }}};
  for (const Case& c : cases) {
    for (const char* value : {"", "0", "1"}) {  // an empty value counts, and so does "0"
      SCOPED_TRACE(std::string(c.name) + "=" + value);
      const Switches s = readFrom({{c.name, value}});
      EXPECT_FALSE(c.on(s));
      for (const Case& other : cases) {
        // Comparing the pointers is enough, since both names come from the same array.
        if (other.name != c.name) {
          EXPECT_TRUE(other.on(s)) << other.name;
        }
      }
    }
  }
}

TEST(Switches, ValuesAreReadOrIgnored) {
  EXPECT_EQ(readFrom({{"DOVIDU_ESCALA", "0.8"}}).render.scale, 0.8f);
  // A number that is too small is raised to 0.75 instead of being dropped; text that is no number
  // leaves the scale unset.
  EXPECT_EQ(readFrom({{"DOVIDU_ESCALA", "0.3"}}).render.scale, 0.75f);
  EXPECT_EQ(readFrom({{"DOVIDU_ESCALA", "x"}}).render.scale, std::nullopt);

  const struct {
    const char* text;
    std::optional<VoiceStyle> style;
  } pads[] = {{"ps", VoiceStyle::ps},
              {"xbox", VoiceStyle::xbox},
              {"teclado", VoiceStyle::teclado},
              {"PS", std::nullopt},
              {"", std::nullopt}};
  for (const auto& c : pads) EXPECT_EQ(readFrom({{"DOVIDU_PAD", c.text}}).padStyle, c.style) << c.text;

  const struct {
    const char* text;
    std::optional<double> frame;
  } rates[] = {{"60", 1.0 / 60.0},    {"2", 0.5},          {"0", std::nullopt},
               {"-30", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt}};
  // The rate becomes seconds per frame, so "2" gives 1 / 2 = 0.5. Zero, negative and non-numeric
  // text leave it unset.
  for (const auto& c : rates) EXPECT_EQ(readFrom({{"DOVIDU_CUADROS", c.text}}).frameTime, c.frame) << c.text;
}

}  // namespace
