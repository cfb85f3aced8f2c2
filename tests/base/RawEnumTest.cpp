/*
 * Pins the raw strings, order and display data of the WorldID, Weapon and VoiceStyle enums.
 * rawValue and fromRaw are checked as inverses over the whole WorldID and VoiceStyle lists, then
 * fromRaw is given near misses that must yield an empty result.
 */
#include <gtest/gtest.h>

#include "base/Weapon.h"
#include "base/WorldID.h"
#include "base/VoiceStyle.h"

namespace {

TEST(RawEnumTest, WorldsInBranchOrder) {
  // ASSERT rather than EXPECT: the indexes below, up to 30, would read out of bounds in a shorter
  // list.
  ASSERT_EQ(allCases<WorldID>.size(), 32u);
  EXPECT_EQ(allCases<WorldID>.front(), WorldID::hub);
  EXPECT_EQ(allCases<WorldID>[1], WorldID::pradera);
  EXPECT_EQ(allCases<WorldID>[10], WorldID::arcoiris);
  EXPECT_EQ(allCases<WorldID>[11], WorldID::playa);
  EXPECT_EQ(allCases<WorldID>[20], WorldID::dulces);
  EXPECT_EQ(allCases<WorldID>[21], WorldID::nieve);
  EXPECT_EQ(allCases<WorldID>[30], WorldID::galaxia);
  EXPECT_EQ(allCases<WorldID>.back(), WorldID::prueba);
  for (WorldID w : allCases<WorldID>) EXPECT_EQ(fromRaw<WorldID>(rawValue(w)), w);
}

TEST(RawEnumTest, ParseTable) {
  EXPECT_EQ(fromRaw<WorldID>("pradera"), WorldID::pradera);
  EXPECT_EQ(rawValue(WorldID::hub), "hub");
  EXPECT_EQ(rawValue(WorldID::pinguinos), "pinguinos");
  // Parsing is exact: a capital, a trailing space or an accented spelling is not folded to a raw
  // value, and empty text matches nothing.
  for (const char* text : {"Pradera", "", "pradera ", "pingüinos", "otoño"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(fromRaw<WorldID>(text));
  }
  EXPECT_EQ(fromRaw<Weapon>("martillo"), Weapon::martillo);
  EXPECT_FALSE(fromRaw<Weapon>("Martillo"));
  EXPECT_FALSE(fromRaw<Weapon>(""));
  for (VoiceStyle s : allCases<VoiceStyle>) EXPECT_EQ(fromRaw<VoiceStyle>(rawValue(s)), s);
  EXPECT_EQ(rawValue(VoiceStyle::teclado), "teclado");
  for (const char* text : {"PS", "Xbox", "TECLADO", "", "pad"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(fromRaw<VoiceStyle>(text));
  }
}

TEST(RawEnumTest, WeaponPresentation) {
  const std::array<Weapon, 5> canonical{Weapon::giro, Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna};
  // Compares the whole list at once, so any two weapons changing places fails here.
  EXPECT_EQ(allCases<Weapon>, canonical);
  EXPECT_EQ(label(Weapon::honda), "Lanzabolitas");
  EXPECT_EQ(label(Weapon::agua), "Chorro de agua");
  EXPECT_EQ(icon(Weapon::giro), "\xF0\x9F\x8C\x80");
  EXPECT_EQ(icon(Weapon::linterna), "\xF0\x9F\x94\xA6");
  EXPECT_EQ(color(Weapon::martillo), 0xE63946u);
  EXPECT_EQ(color(Weapon::linterna), 0xFFD23Fu);
}

}  // namespace
