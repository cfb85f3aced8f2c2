#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "worlds/Biome.h"
#include "worlds/Worlds.h"

namespace {

bool generated(WorldID w) {
  const auto p = Worlds::place(w);
  return p && p->index > 0;
}

}  // namespace

TEST(Biome, RowsAsWritten) {
  using enum WorldID;
  const Biome forest = Biome::of(bosque, "");
  EXPECT_EQ(forest.theme.name, "Bosque Encantado");
  EXPECT_EQ(forest.theme.subtitle, "");
  EXPECT_EQ(forest.theme.skyTop, 0x5AA9E6u);
  EXPECT_EQ(forest.theme.music, (MusicStyle{62, 116, 31, 0.1}));
  EXPECT_EQ(forest.sea, 0x2F9E8Fu);
  ASSERT_EQ(forest.foes.size(), 3u);
  EXPECT_EQ(forest.foes[0], Foe::walker(Walker::Style::frog));
  EXPECT_EQ(forest.foes[2], Foe::flyer(FlyerStyle::bee));
  ASSERT_EQ(forest.deco.size(), 7u);
  EXPECT_EQ(forest.deco[0], (Deco{Deco::Kind::tree, 0x2E8B3E}));
  EXPECT_EQ(forest.deco[1], (Deco{Deco::Kind::tree, 0x3FA34D}));
  ASSERT_EQ(forest.far.size(), 2u);
  EXPECT_EQ(forest.far[0], (Far{Far::Kind::mountains, 0x3E7D4F, std::nullopt}));
  EXPECT_TRUE(forest.favorite.empty());

  const Biome swamp = Biome::of(pantano, "x");
  EXPECT_EQ(swamp.theme.subtitle, "x");
  EXPECT_EQ(swamp.theme.fogStart, 50.0f);
  EXPECT_EQ(swamp.seaY, -2.5f);
  EXPECT_EQ(swamp.seaBump, 3.0f);
  EXPECT_EQ(swamp.seaRough, 0.5f);
  EXPECT_EQ(swamp.small, PlatformStyle::log);
  EXPECT_EQ(std::vector<Conn>(swamp.favorite.begin(), swamp.favorite.end()),
            (std::vector<Conn>{Conn::saltos, Conn::crumbles}));

  const Biome blossoms = Biome::of(cerezos, "");
  EXPECT_EQ(blossoms.far[0], (Far{Far::Kind::mountains, 0xC9A0DC, 0xFFFFFF}));
  const Biome plain = Biome::of(jardin, "");
  EXPECT_EQ(plain.foes[2], Foe::spiky(0x8338EC, 0xFFFFFF));

  const Biome galaxy = Biome::of(galaxia, "");
  EXPECT_EQ(galaxy.theme.name, "Galaxia de Caramelo");
  EXPECT_EQ(galaxy.theme.sunIntensity, 1300.0);
  EXPECT_EQ(galaxy.theme.envIntensity, 0.9);
  EXPECT_EQ(galaxy.theme.dust, 0xFFD6ECu);
  EXPECT_EQ(galaxy.small, PlatformStyle::candy);
  EXPECT_EQ(galaxy.foes.size(), 5u);
  EXPECT_EQ(galaxy.foes[2], Foe::plain(Foe::Kind::ghost));

  const Biome storm = Biome::of(tormenta, "");
  EXPECT_EQ(storm.foes[0], Foe::plain(Foe::Kind::spark));
  EXPECT_EQ(storm.deco[1], (Deco{Deco::Kind::cloudPuff, 0x8D99AE}));

  for (WorldID w : allCases<WorldID>) {
    const Biome b = Biome::of(w, "s");
    EXPECT_EQ(b.theme.sunAngles, glm::vec3(-0.95f, 0.7f, 0.0f)) << rawValue(w);
  }
}

TEST(Biome, HandBuiltWorldsTakeTheDefaultRecord) {
  using enum WorldID;
  const Theme first = Worlds::theme(pradera);
  for (WorldID w : {hub, pradera, playa, nieve, prueba}) {
    const Biome b = Biome::of(w, "cualquiera");
    EXPECT_EQ(b.theme, first) << rawValue(w);
    EXPECT_EQ(b.theme.subtitle, "Mundo 1 de 10 · Rama Verde");
    EXPECT_EQ(b.sea, 0x3FA7E0u);
    ASSERT_EQ(b.foes.size(), 1u);
    EXPECT_EQ(b.foes[0], Foe::walker(Walker::Style::blob));
    EXPECT_TRUE(b.gates.empty());
    ASSERT_EQ(b.deco.size(), 1u);
    EXPECT_EQ(b.deco[0], (Deco{Deco::Kind::tree, 0x3FA34D}));
    EXPECT_TRUE(b.far.empty());
    EXPECT_TRUE(b.favorite.empty());
  }
  std::set<std::string> names;
  for (WorldID w : Worlds::all())
    if (generated(w)) names.insert(Biome::of(w, "").theme.name);
  EXPECT_EQ(names.size(), 27u);
  EXPECT_FALSE(names.contains("Pradera Saltarina"));
}

TEST(Biome, TableWideFacts) {
  using enum WorldID;
  std::set<WorldID> noSea, icy, lavaWorlds, twoGates, repeats;
  for (WorldID w : Worlds::all()) {
    if (!generated(w)) continue;
    const Biome b = Biome::of(w, "");
    EXPECT_EQ(b.theme.subtitle, "");
    if (!b.sea) {
      noSea.insert(w);
      EXPECT_EQ(b.seaY, -9.0f);
      EXPECT_EQ(b.seaBump, 2.2f);
      EXPECT_EQ(b.seaRough, 0.25f);
      EXPECT_EQ(b.seaGlow, 0.0f);
    }
    if (b.ice) icy.insert(w);
    if (b.lava) {
      lavaWorlds.insert(w);
      EXPECT_GE(b.seaGlow, 1.0f);
    }
    if (b.gates.size() == 2) twoGates.insert(w);
    EXPECT_GE(b.gates.size(), 1u);
    EXPECT_LE(b.gates.size(), 3u);
    for (std::size_t i = 0; i < b.deco.size(); ++i)
      for (std::size_t j = i + 1; j < b.deco.size(); ++j)
        if (b.deco[i].kind == b.deco[j].kind) repeats.insert(w);
    // The lists are the shared constants, not copies.
    EXPECT_EQ(Biome::of(w, "otro").deco.data(), b.deco.data());
    EXPECT_EQ(Worlds::theme(w), Biome::of(w, Worlds::subtitle(w)).theme);
    EXPECT_EQ(Worlds::color(w), b.theme.accent);
    const float g = b.gravity;
    if (w == luna) EXPECT_EQ(g, 0.6f);
    else if (w == espacio) EXPECT_EQ(g, 0.7f);
    else if (w == galaxia) EXPECT_EQ(g, 0.75f);
    else EXPECT_EQ(g, 1.0f) << rawValue(w);
  }
  EXPECT_EQ(noSea, (std::set<WorldID>{cristales, luna, espacio, galaxia}));
  EXPECT_EQ(icy, (std::set<WorldID>{glaciar, pinguinos, aurora}));
  EXPECT_EQ(lavaWorlds, (std::set<WorldID>{volcan, lava}));
  EXPECT_EQ(Biome::of(galaxia, "").gates.size(), 3u);
  EXPECT_EQ(twoGates, (std::set<WorldID>{cerezos, otono, arcoiris, canon, piratas, volcan, dulces, espacio}));
  // cristales names crystal three times, in three colours.
  EXPECT_EQ(repeats, (std::set<WorldID>{bosque, jardin, otono, cerezos, desierto, oasis, arrecife, piratas, volcan,
                                        dulces, cristales, luna}));
  EXPECT_EQ(Worlds::color(bosque), 0xFF5D8Fu);
}
