/*
 * Places decorations on bare levels through deco() and inspects what each call leaves behind: the
 * visible pieces, the colliders and the draws taken from the level's generator. Together the tests
 * pin that a decoration's look follows from its kind, point and scale, not from what was placed
 * earlier, since a change there would alter worlds already laid out. Loops over allCases make a
 * newly added kind take part without being listed.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/Clay.h"
#include "worlds/Biome.h"
#include "base/PositionText.h"
#include "tests/worlds/SceneryTesting.h"

using namespace scenery;

namespace {

// Gives four kinds an explicit colour; the others keep Deco's default.
Deco kind(Deco::Kind k) {
  switch (k) {
    case Deco::Kind::tree: return {k, 0x2E8B3E};
    case Deco::Kind::bush: return {k, 0x4CAF50};
    case Deco::Kind::cloudPuff: return {k, 0xFFFFFF};
    case Deco::Kind::crystal: return {k, 0xF72585};
    default: return {k};
  }
}

}  // namespace

TEST(Decorations, SameSpotSameLookWhateverCameBefore) {
  const glm::vec3 at{2.0f, 0.5f, -14.0f};
  for (Deco::Kind k : allCases<Deco::Kind>) {
    SCOPED_TRACE(std::string(rawValue(k)));
    auto a = bareLevel();
    a->deco(kind(k), at, 1.2f);
    auto b = bareLevel();
    // The rainbow takes no draws from the level's generator, so both levels still reach the second
    // deco() with equal generators. A kind that draws would make flowers, rocks and starfish
    // differ.
    b->deco(kind(Deco::Kind::rainbow), {9.0f, 0.0f, 0.0f}, 1.0f);
    // Number of pieces the rainbow left, cut off below so that only the second decoration is
    // compared.
    const std::size_t skip = b->staticRoot->children().size();
    b->deco(kind(k), at, 1.2f);
    auto later = pieces(*b);
    later.erase(later.begin(), later.begin() + static_cast<long>(skip));
    // Flowers, rocks and starfish also hang on the level's generator, which both start alike.
    EXPECT_EQ(pieces(*a), later);
    // Two empty lists would also be equal, so the comparison alone could pass without anything
    // being built.
    EXPECT_FALSE(later.empty());
  }
}

TEST(Decorations, SeedComesFromTheTextOfPointAndScale) {
  auto look = [](glm::vec3 at, float s) {
    auto l = bareLevel();
    l->deco(kind(Deco::Kind::seaweed), at, s);
    std::vector<glm::vec3> offsets;
    // Offsets from the point, so that two looks differ only through their draws and scale, not
    // through where they stand.
    for (const auto& p : pieces(*l)) offsets.push_back(p.position - at);
    return offsets;
  };
  const auto base = look({0.0f, 0.0f, 0.0f}, 1.0f);
  // -0.0f equals 0.0f as a number but not as text, so only a seed made from the text can tell them
  // apart.
  EXPECT_NE(base, look({0.0f, 0.0f, -0.0f}, 1.0f));
  EXPECT_NE(base, look({0.0f, 0.0f, 0.0f}, 1.0000001f));

  // The blades of (0, 0, 0) at scale 1 come from the generator of "(0.0, 0.0, 0.0)1.0".
  RNG rng(stableHash(positionText({0.0f, 0.0f, 0.0f}) + "1.0"));
  EXPECT_TRUE((positionText({}) + "1.0").ends_with("(0.0, 0.0, 0.0)1.0"));
  // The draws must stay in this order, x, z, then height, because each one advances the generator.
  const float x = rng.r(-0.5f, 0.5f);
  const float z = rng.r(-0.5f, 0.5f);
  const float h = rng.r(1.0f, 1.8f);
  ASSERT_EQ(base.size(), 6u);
  EXPECT_EQ(base[0], glm::vec3(x, h / 2.0f, z));
}

TEST(Decorations, CollidersAndLevelDrawsPerKind) {
  using K = Deco::Kind;
  // Kinds missing from this map must add no collider, so a new solid kind needs an entry here.
  const std::map<K, int> colliders{{K::tree, 2},     {K::sakura, 2},      {K::autumnTree, 2},  {K::pine, 1},
                                   {K::snowPine, 1}, {K::palm, 1},        {K::rock, 1},        {K::snowman, 1},
                                   {K::crystal, 1},  {K::bigMushroom, 1}, {K::giantFlower, 1}, {K::cactus, 1},
                                   {K::pyramid, 1},  {K::obelisk, 1},     {K::mesa, 1},        {K::haybale, 1},
                                   {K::barn, 1},     {K::deadTree, 1},    {K::candyCane, 1},   {K::igloo, 1},
                                   {K::rocket, 1},   {K::barrel, 1},      {K::lavaRock, 1}};
  const std::map<K, int> levelDraws{{K::flowers, 18}, {K::rock, 1}, {K::starfish, 1}};
  for (K k : allCases<K>) {
    auto l = bareLevel();
    // A copy of the generator, kept so that the draws deco() takes can be counted from it.
    const RNG before = l->rng;
    l->deco(kind(k), {1.0f, 0.0f, 1.0f}, 1.5f);
    const auto c = colliders.find(k);
    EXPECT_EQ(l->world->colliders.size(), static_cast<std::size_t>(c == colliders.end() ? 0 : c->second))
        << rawValue(k);
    const auto d = levelDraws.find(k);
    EXPECT_EQ(drawsBetween(before, l->rng), d == levelDraws.end() ? 0 : d->second) << rawValue(k);
    for (const auto& col : l->world->colliders) {
      // The transform may only move the collider; the scale of 1.5 has to go into the shape's own
      // dimensions.
      EXPECT_EQ(glm::mat3(col->transform), glm::mat3(1.0f)) << rawValue(k);
      EXPECT_FALSE(col->dynamic);
    }
  }
}

TEST(Decorations, BuiltKindDetails) {
  using K = Deco::Kind;
  auto count = [](K k, float s = 1.0f) {
    auto l = bareLevel();
    l->deco(kind(k), {}, s);
    return pieces(*l);
  };
  EXPECT_EQ(count(K::seaweed).size(), 6u);
  const auto reeds = count(K::reeds);
  // Six blades and three cattails: blades at 0, 2, 3, 5, 6 and 8, cattails at 1, 4 and 7.
  ASSERT_EQ(reeds.size(), 9u);
  // Cattails right after the first, third and fifth blades, on their tips.
  for (std::size_t i : {1u, 4u, 7u}) EXPECT_NEAR(reeds[i].position.y, reeds[i - 1].size.y, 1e-5f) << i;

  EXPECT_EQ(count(K::rainbow).size(), 60u);

  // Only the pure white puff glows.
  auto puff = [](std::uint32_t c) {
    auto l = bareLevel();
    l->deco({K::cloudPuff, c}, {}, 1.0f);
    return pieces(*l)[0].material;
  };
  // Materials are compared by address, which relies on Clay::mat returning the same object for
  // equal arguments.
  EXPECT_EQ(puff(0xFFFFFF), Clay::mat(0xFFFFFF, 0.85f, 0.6f, 0.1f).get());
  EXPECT_EQ(puff(0xFFFFFE), Clay::mat(0xFFFFFE, 0.85f, 0.6f, 0.0f).get());

  // Fireflies keep their size and spread in metres at any scale.
  for (const auto& mote : count(K::fireflies, 4.0f)) {
    EXPECT_NEAR(mote.size.x, 0.12f, 1e-4f);
    EXPECT_LE(std::abs(mote.position.x), 1.5f);
    EXPECT_LE(mote.position.y, 2.4f);
  }
  // The crater's floor keeps its 0.05 m thickness and 0.02 m lift.
  const auto crater = count(K::crater, 3.0f);
  ASSERT_EQ(crater.size(), 2u);
  EXPECT_NEAR(crater[1].size.y, 0.05f, 1e-5f);
  // The width does follow the scale: 2 m at scale 1 becomes 6 m at scale 3.
  EXPECT_NEAR(crater[1].size.x, 6.0f, 1e-3f);
  EXPECT_FLOAT_EQ(crater[1].position.y, 0.02f);
  EXPECT_FLOAT_EQ(crater[0].position.y, 0.05f);

  // The lollipop's outer ring and disc take the picked colour; rings two and four are white.
  const auto lolly = count(K::lollipop);
  ASSERT_EQ(lolly.size(), 6u);
  // Pieces 1 to 4 are the rings from the outside in and piece 5 is the disc, so this order matters
  // to the checks below.
  EXPECT_EQ(lolly[1].material, lolly[5].material);
  EXPECT_EQ(lolly[2].material, Clay::mat(0xFFFFFF, 0.3f, 0.3f, 0.0f).get());
  EXPECT_EQ(lolly[4].material, lolly[2].material);
  EXPECT_FLOAT_EQ(lolly[5].position.z, -0.03f);
  EXPECT_EQ(count(K::candyCane)[0].material, Clay::mat(0xE63946, 0.3f, 0.3f, 0.0f).get());
}
