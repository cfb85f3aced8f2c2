/*
 * Checks how a look is read from and written to JSON, how choices cycle, and how random looks are
 * drawn. Decoding is lenient about fields but strict about the top level, which must be an object.
 * Random looks are tested with a seeded generator, where the order and number of draws fix the
 * result, and with a scripted generator that picks each index directly. Adding or moving a draw in
 * the random look therefore changes the expected friends.
 */
#include "doll/Look.h"

#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using Part = DollLook::Part;

// EXPECT_TRUE does not stop the test, so a refused look is reported with its text and the default
// is returned, which keeps the caller from reading an empty optional.
DollLook read(const char* text) {
  const auto look = DollLook::decode(json::parse(text));
  EXPECT_TRUE(look) << text;
  return look.value_or(DollLook{});
}

TEST(LookTest, DefaultLook) {
  EXPECT_EQ(DollLook{}, DollLook::dovidu);
  EXPECT_EQ(DollLook::dovidu.name, "Dovidu");
  EXPECT_TRUE(DollLook::dovidu.colors.empty());
  EXPECT_EQ(DollLook::dovidu.top, DollLook::Top::antena);
  EXPECT_EQ(DollLook::dovidu.back, DollLook::Back::nada);
  EXPECT_EQ(DollLook::dovidu.encode(),
            json::parse(R"({"back":"nada","body":"redondo","colors":{},"eyes":"grandes","hands":"manos",
                            "head":"redonda","mouth":"sonrisa","name":"Dovidu","top":"antena"})"));
}

TEST(LookTest, PartColoursAndLabels) {
  const DollLook look;
  EXPECT_EQ(look.color(Part::pieD), 0xFFD23Fu);
  EXPECT_EQ(look.color(Part::detalle), 0xE63946u);
  EXPECT_EQ(look.color(Part::cuerpo), 0xFF7A2Fu);
  EXPECT_EQ(DollLook::defaults().size(), 11u);
  EXPECT_EQ(label(Part::brazoI), "Brazo izq.");
  EXPECT_EQ(label(Part::detalle), "Detalles");
  EXPECT_EQ(rawValue(Part::piernaD), "piernaD");
}

// A missing, mistyped or unknown choice falls back to the default for that field alone. The
// colours stand or fall together: one bad value empties the whole map. Values must be whole and
// fit 32 bits, so 2.0 and 4294967295 pass while 1.5, -1 and 4294967296 do not.
TEST(LookTest, ReadTable) {
  const std::vector<std::pair<const char*, std::function<void(const DollLook&)>>> cases{
      {"{}", [](auto& l) { EXPECT_EQ(l, DollLook::dovidu); }},
      {R"({"name":""})", [](auto& l) { EXPECT_EQ(l.name, ""); }},
      {R"({"name":null})", [](auto& l) { EXPECT_EQ(l.name, "Dovidu"); }},
      {R"({"name":5})", [](auto& l) { EXPECT_EQ(l.name, "Dovidu"); }},
      {R"({"name":"Ñoqui"})", [](auto& l) { EXPECT_EQ(l.name, "Ñoqui"); }},
      {R"({"colors":{"cuerpo":255,"sombrero":7}})",
       [](auto& l) {
         EXPECT_EQ(l.color(Part::cuerpo), 0x0000FFu);
         EXPECT_EQ(l.color(Part::cabeza), 0xFF7A2Fu);
         // A colour under a name that is no part is kept, so it survives being written out again.
         EXPECT_EQ(l.colors.at("sombrero"), 7u);
       }},
      {R"({"colors":{"cuerpo":255,"cabeza":"rojo"}})", [](auto& l) { EXPECT_TRUE(l.colors.empty()); }},
      {R"({"colors":{"cuerpo":255,"cabeza":-1}})", [](auto& l) { EXPECT_TRUE(l.colors.empty()); }},
      {R"({"colors":{"cuerpo":255,"cabeza":1.5}})", [](auto& l) { EXPECT_TRUE(l.colors.empty()); }},
      {R"({"colors":{"cuerpo":4294967296}})", [](auto& l) { EXPECT_TRUE(l.colors.empty()); }},
      {R"({"colors":{"cuerpo":4294967295,"cabeza":2.0}})",
       [](auto& l) {
         EXPECT_EQ(l.colors.at("cuerpo"), 0xFFFFFFFFu);
         EXPECT_EQ(l.colors.at("cabeza"), 2u);
       }},
      {R"({"colors":[255]})", [](auto& l) { EXPECT_TRUE(l.colors.empty()); }},
      {R"({"top":"sombrero","back":3,"eyes":"Ciclope"})",
       [](auto& l) {
         EXPECT_EQ(l.top, DollLook::Top::antena);
         EXPECT_EQ(l.back, DollLook::Back::nada);
         EXPECT_EQ(l.eyes, DollLook::Eyes::grandes);
       }},
      {R"({"body":"cono","head":"cabezona","eyes":"ciclope","mouth":"trompa","top":"flor","hands":"robot",
           "back":"mochila","otra":1})",
       [](auto& l) {
         DollLook expected;
         expected.body = DollLook::BodyShape::cono;
         expected.head = DollLook::HeadShape::cabezona;
         expected.eyes = DollLook::Eyes::ciclope;
         expected.mouth = DollLook::Mouth::trompa;
         expected.top = DollLook::Top::flor;
         expected.hands = DollLook::Hands::robot;
         expected.back = DollLook::Back::mochila;
         EXPECT_EQ(l, expected);
       }},
  };
  for (const auto& [text, check] : cases) {
    SCOPED_TRACE(text);
    check(read(text));
  }
}

TEST(LookTest, OnlyAnObjectIsALook) {
  for (const char* text : {R"("look")", "3", "[]", "null", "true"}) EXPECT_FALSE(DollLook::decode(json::parse(text)));
}

TEST(LookTest, WrittenAndReadBackIsEqual) {
  DollLook look = DollLook::friendLook("selva-2");
  look.name = "Pompón";
  look.colors["sombrero"] = 7;
  EXPECT_EQ(DollLook::decode(look.encode()), look);
  // This second pass goes through text, which also covers the accented name and the number format;
  // the first compares JSON values only.
  EXPECT_EQ(DollLook::decode(json::parse(look.encode().dump())), look);
}

// Steps wrap modulo the number of cases, also below zero. pico is index 3 of 10, and 3 - 24 = -21
// wraps to 9, trompa. The smallest int leaves -2 modulo 9, which wraps to 7, llave; negating that
// step in int would overflow.
TEST(LookTest, CycledWrapsBothWays) {
  EXPECT_EQ(cycled(DollLook::Top::flor, 1), DollLook::Top::antena);
  EXPECT_EQ(cycled(DollLook::Eyes::grandes, -1), DollLook::Eyes::saltones);
  EXPECT_EQ(cycled(DollLook::Back::nada, 7), DollLook::Back::nada);
  EXPECT_EQ(cycled(DollLook::Mouth::pico, -24), DollLook::Mouth::trompa);
  EXPECT_EQ(cycled(DollLook::Hands::manos, std::numeric_limits<int>::min()), DollLook::Hands::llave);
}

TEST(LookTest, FriendOfPradera0) {
  DollLook expected;
  expected.name = "";
  // The order matters: each part gets the main colour first, then hands, feet and detalle
  // overwrite theirs. The map names each part, unlike the default look's empty one, and equality
  // compares it.
  for (Part p : allCases<Part>) expected.colors[std::string(rawValue(p))] = 0xC68642;
  for (Part p : {Part::manoI, Part::manoD, Part::pieI, Part::pieD})
    expected.colors[std::string(rawValue(p))] = 0xFFD23F;
  expected.colors["detalle"] = 0x2D6A4F;
  expected.head = DollLook::HeadShape::cabezona;
  expected.mouth = DollLook::Mouth::pico;
  expected.top = DollLook::Top::galera;
  expected.hands = DollLook::Hands::gancho;
  // body redondo, eyes grandes and back nada (drawn capa, then the unit draw) are the defaults.
  EXPECT_EQ(DollLook::friendLook("pradera-0"), expected);
  EXPECT_EQ(DollLook::friendLook("pradera-0"), DollLook::friendLook("pradera-0"));
}

TEST(LookTest, FriendUnitDrawsOfPradera0) {
  SeededGenerator gen(stableHash("pradera-0"));
  EXPECT_EQ(gen.s, 0xF48A35C44FABED68ull);
  // This call also moves the generator past the draws of the look, so the unit draws below are the
  // ones that follow it. Passing a name, even an empty one, avoids the extra name draw that would
  // shift them.
  EXPECT_EQ(DollLook::random(gen, std::string()).back, DollLook::Back::capa);
  const std::array<double, 4> expected{0.2512, 0.8562, 0.8929, 0.0186};
  for (double e : expected) EXPECT_NEAR(unitDraw(gen), e, 5e-5);
}

TEST(LookTest, RandomNames) {
  SeededGenerator a(1), b(1);
  EXPECT_EQ(DollLook::random(a, "").name, "");
  EXPECT_EQ(DollLook::random(a, "Tito").name, "Tito");
  // Without a name one more draw is made first.
  const DollLook drawn = DollLook::random(b);
  EXPECT_NE(std::find(DollLook::names.begin(), DollLook::names.end(), drawn.name), DollLook::names.end());
}

// Each draw of a random look, scripted: an output of (x + 1/2) * 2^64 / n gives index x of n.
struct Draws {
  using result_type = std::uint64_t;
  std::vector<std::uint64_t> indexOfN;
  std::vector<std::uint64_t> ofN;
  std::size_t at = 0;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return ~std::uint64_t{0}; }
  result_type operator()() {
    // For x = 1 and n = 24 the result is 3 · 2^63 / 24 = 2^60, and 2^60 · 24 / 2^64 = 1.5, which
    // falls in the middle of index 1. The product needs 128 bits, since 3 · 2^63 does not fit in
    // 64. at() throws if more draws are made than were scripted.
    const auto x = indexOfN.at(at), n = ofN.at(at);
    ++at;
    return static_cast<std::uint64_t>((static_cast<unsigned __int128>(2 * x + 1) << 63) / n);
  }
};

TEST(LookTest, SameColourTwiceMakesHandsAndFeetWhite) {
  // The three draws of 24 pick the main, hand and foot, and detail colours; the rest have the
  // sizes of the shape and style lists. In the second script, index 5 twice would give green hands
  // on a green doll, so hands and feet become white while the body stays 0x4CAF50.
  const std::vector<std::uint64_t> sizes{24, 24, 24, 5, 5, 11, 10, 12, 9, 7};
  Draws same{{20, 20, 0, 0, 0, 0, 0, 0, 0, 0}, sizes};
  const DollLook white = DollLook::random(same, "");
  EXPECT_EQ(same.at, sizes.size());
  for (Part p : allCases<Part>) EXPECT_EQ(white.color(p), p == Part::detalle ? 0xE63946u : 0xFFFFFFu);
  Draws twice{{5, 5, 1, 4, 4, 10, 9, 11, 8, 6}, sizes};
  const DollLook look = DollLook::random(twice, "");
  EXPECT_EQ(look.color(Part::cuerpo), 0x4CAF50u);
  EXPECT_EQ(look.color(Part::manoI), 0xFFFFFFu);
  EXPECT_EQ(look.color(Part::detalle), 0xFF7A2Fu);
  EXPECT_EQ(look.body, DollLook::BodyShape::cono);
  EXPECT_EQ(look.back, DollLook::Back::mochila);
  EXPECT_EQ(look.top, DollLook::Top::flor);
}

}  // namespace
