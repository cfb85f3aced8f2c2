/*
 * Checks the headgear for each top style: where it hangs, how its pieces are placed and coloured,
 * and which of them are entered in parts. Some styles hang on doll.antenna, which exists even when
 * empty, and others directly on doll.head, so a test has to look under the right parent. Pieces
 * are then picked by material, child order or part entry. Expected positions are rebuilt from the
 * round head's half size of 0.38 or, on other heads, from headHalf.
 */
#include "DollTesting.h"
#include "engine/scene/Geometry.h"

#include <cmath>
#include <numbers>

using namespace dolltest;
using Top = DollLook::Top;
using Part = DollLook::Part;

namespace {

// A style without pieces for a part may leave the key out, so a missing key counts as 0 and does
// not throw.
std::size_t entries(const Doll& doll, Part part) {
  auto it = doll.parts.find(part);
  return it == doll.parts.end() ? 0 : it->second.size();
}

}  // namespace

TEST(DollHeadgear, AntennaSitsOnTheHeadForEveryStyle) {
  for (int t = 0; t < 12; ++t) {
    for (int h = 0; h < 5; ++h) {
      const auto head = static_cast<DollLook::HeadShape>(h);
      Doll doll(with(&DollLook::top, static_cast<Top>(t), head), 2.0f);
      EXPECT_EQ(doll.antenna->parent(), doll.head);
      expectNear(doll.antenna->position(), {0.0f, 0.92f * Doll::headHalf(head).y * 2.0f, 0.0f});
      EXPECT_EQ(static_cast<bool>(doll.spinner), static_cast<Top>(t) == Top::helice);
    }
  }
  EXPECT_TRUE(Doll(with(&DollLook::top, Top::nada), 1.0f).antenna->children().empty());
}

// Ears of gato and conejo are entered under cabeza, which makes 1 + 2 = 3 there. corona has no
// entry under detalle although three of its gems take that colour: sharing a part's colour and
// being entered as that part are separate things.
TEST(DollHeadgear, PartEntriesOfEveryStyle) {
  // Beyond the antenna ball of the default look and the one head mesh.
  struct Case {
    Top top;
    std::size_t detail, head;
  } cases[] = {{Top::antena, 1, 1},  {Top::nada, 0, 1},   {Top::gorro, 1, 1},  {Top::corona, 0, 1},
               {Top::cuernos, 0, 1}, {Top::gato, 0, 3},   {Top::conejo, 0, 3}, {Top::helice, 0, 1},
               {Top::cresta, 5, 1},  {Top::galera, 1, 1}, {Top::mono, 3, 1},   {Top::flor, 5, 1}};
  for (const Case& c : cases) {
    Doll doll(with(&DollLook::top, c.top), 1.0f);
    EXPECT_EQ(entries(doll, Part::detalle), c.detail) << static_cast<int>(c.top);
    EXPECT_EQ(entries(doll, Part::cabeza), c.head) << static_cast<int>(c.top);
  }
}

TEST(DollHeadgear, AntennaStalkHasTheHeadColourButIsNoPart) {
  DollLook look;
  look.colors["cabeza"] = 0x3A86FF;
  Doll doll(look, 1.0f);
  const auto& pieces = doll.antenna->children();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0]->geometry->firstMaterial(), Clay::mat(0x3A86FF, 0.62f, 0.8f, 0.0f));
  for (const auto& m : doll.parts.at(Part::cabeza)) EXPECT_NE(m.node, pieces[0]);
  EXPECT_EQ(doll.parts.at(Part::detalle).front().node, pieces[1]);
}

TEST(DollHeadgear, CrownSpikesAndGems) {
  DollLook look = with(&DollLook::top, Top::corona);
  look.colors["detalle"] = 0x8338EC;
  Doll doll(look, 1.0f);
  const auto gold = childrenWith(*doll.head, Clay::mat(0xFFC12E, 0.3f, 0.4f, 0.25f));
  ASSERT_EQ(gold.size(), 7u);  // band and six spikes
  expectNear(gold[1]->position(), {0.205f, 0.38f + 0.1f - 0.02f, 0.0f});
  const auto gloss = childrenWith(*doll.head, Clay::mat(0x8338EC, 0.45f, 0.6f, 0.0f));
  const auto ice = childrenWith(*doll.head, Clay::mat(0x4CC9F0, 0.3f, 0.2f, 0.0f));
  ASSERT_EQ(gloss.size(), 3u);
  ASSERT_EQ(ice.size(), 3u);
  expectNear(gloss[0]->position(), {0.222f, 0.36f, 0.0f});
  // Gems stand 60° apart and alternate between the two materials, so the first ice gem is one step
  // on from the first gloss gem, at about (0.111, 0.36, 0.192).
  const float a = std::numbers::pi_v<float> / 3.0f;
  expectNear(ice[0]->position(), {0.222f * std::cos(a), 0.36f, 0.222f * std::sin(a)});
}

TEST(DollHeadgear, PartyHatDots) {
  Doll doll(with(&DollLook::top, Top::gorro), 1.0f);
  // The hat's own node is not a field of the doll, so it is reached as the parent of the one
  // detalle entry. Its children 1 to 5 are the dots, placed relative to the hat and thus tilted
  // with it.
  const auto hat = doll.parts.at(Part::detalle).front().node->parent();
  EXPECT_EQ(hat->parent(), doll.head);
  ASSERT_EQ(hat->children().size(), 7u);
  expectNear(hat->position(), {0.04f, 0.38f + 0.14f, 0.0f});
  expectNear(hat->eulerAngles(), {0.0f, 0.0f, -0.18f});
  const float heights[] = {-0.12f, -0.02f, 0.08f, -0.12f, -0.02f};
  for (int i = 0; i < 5; ++i) {
    const auto& dot = hat->children()[static_cast<std::size_t>(i) + 1];
    const glm::vec3 p = dot->position();
    EXPECT_NEAR(p.y, heights[i], 1e-6f);
    // The dots lie on the cone's surface: its radius is 0.2 at y = -0.21 and falls by 0.45 per
    // unit of height. At -0.12 that gives 0.1595, at 0.08 only 0.0695.
    const float r = 0.2f - 0.45f * (heights[i] + 0.21f);
    // atan2 gives an angle between -π and π, so the expected one is wrapped to match: the fourth
    // dot's 3.75 becomes about -2.533.
    EXPECT_NEAR(std::atan2(p.z, p.x), std::remainder(1.25f * static_cast<float>(i), 2.0f * std::numbers::pi_v<float>),
                1e-5f);
    EXPECT_NEAR(std::hypot(p.x, p.z), r, 1e-6f);
  }
}

TEST(DollHeadgear, TopHatOnTheBoxHead) {
  Doll doll(with(&DollLook::top, Top::galera, DollLook::HeadShape::cuadrada), 1.0f);
  const auto black = childrenWith(*doll.head, Clay::mat(0x1B1B2F, 0.4f, 0.3f, 0.0f));
  ASSERT_EQ(black.size(), 2u);
  const auto& crown = black[1];
  // The box head shrinks the hat by about 0.92105: 0.175 becomes 0.161184 and 0.32 becomes
  // 0.294737.
  EXPECT_NEAR(crown->geometry->params.radius, 0.161184f, 1e-5f);
  EXPECT_NEAR(crown->geometry->params.height, 0.294737f, 1e-5f);
  EXPECT_NEAR(crown->position().y, 0.478158f, 1e-5f);
}

TEST(DollHeadgear, MirroredPairs) {
  for (Top top : {Top::cuernos, Top::gato, Top::conejo, Top::mono}) {
    Doll doll(with(&DollLook::top, top), 1.0f);
    const auto& parent = (top == Top::conejo || top == Top::mono) ? doll.antenna : doll.head;
    std::vector<std::shared_ptr<eng::Node>> tilted;
    for (const auto& c : parent->children())
      if (c->eulerAngles().z != 0.0f) tilted.push_back(c);
    ASSERT_EQ(tilted.size() % 2, 0u);
    ASSERT_GE(tilted.size(), 2u);
    // Pieces with no roll were skipped above, so what is left must be all -x pieces followed by
    // their mirrors in the same order. With four tilted pieces, 0 pairs with 2 and 1 with 3;
    // adding them side by side as left, right, left, right would fail.
    const std::size_t n = tilted.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
      // The -x piece comes first, with the roll as written; its mirror has the opposite one.
      EXPECT_LT(tilted[i]->position().x, 0.0f);
      EXPECT_NEAR(tilted[i]->position().x, -tilted[i + n]->position().x, 1e-6f);
      EXPECT_NEAR(tilted[i]->eulerAngles().z, -tilted[i + n]->eulerAngles().z, 1e-6f);
      EXPECT_GT(tilted[i]->eulerAngles().z, 0.0f);
    }
  }
}

TEST(DollHeadgear, PropellerAndSwayingItems) {
  Doll doll(with(&DollLook::top, Top::helice), 1.0f);
  EXPECT_EQ(doll.spinner->parent(), doll.head);
  expectNear(doll.spinner->position(), {0.0f, 0.38f + 0.16f, 0.0f});
  ASSERT_EQ(doll.spinner->children().size(), 3u);
  expectNear(doll.spinner->children()[1]->eulerAngles(), {0.18f, std::numbers::pi_v<float> / 2.0f, 0.0f});
  EXPECT_NE(doll.spinner->children()[0]->geometry->firstMaterial(),
            doll.spinner->children()[1]->geometry->firstMaterial());

  // Antenna, ears, bow and flower hang on the antenna node; their sizes ignore k for antenna and flower.
  for (Top top : {Top::antena, Top::conejo, Top::mono, Top::flor})
    EXPECT_FALSE(Doll(with(&DollLook::top, top), 1.0f).antenna->children().empty());
  // These styles hang on the head itself and leave the antenna node in place but empty.
  for (Top top : {Top::gorro, Top::corona, Top::cuernos, Top::gato, Top::helice, Top::cresta, Top::galera})
    EXPECT_TRUE(Doll(with(&DollLook::top, top), 1.0f).antenna->children().empty());
  Doll big(with(&DollLook::top, Top::flor, DollLook::HeadShape::cabezona), 1.0f);
  EXPECT_NEAR(big.antenna->children()[1]->geometry->params.radius, 0.055f, 1e-6f);
}

TEST(DollHeadgear, CrestSpikesFollowTheHeadOutline) {
  Doll doll(with(&DollLook::top, Top::cresta), 1.0f);
  const auto& spikes = doll.parts.at(Part::detalle);
  const float heights[] = {0.16f, 0.19f, 0.22f, 0.19f, 0.16f};
  for (int i = 0; i < 5; ++i) {
    const auto& spike = spikes[static_cast<std::size_t>(i)].node;
    // z runs from -0.2 to 0.2, and the height follows the circle of the head plus 0.03: the middle
    // spike is at 0.41, the outer ones at about 0.353. Without the root they would float above the
    // curve.
    const float z = (static_cast<float>(i) - 2.0f) * 0.1f;
    EXPECT_NEAR(spike->position().z, z, 1e-6f);
    EXPECT_NEAR(spike->position().y, 0.38f * std::sqrt(1.0f - (z / 0.38f) * (z / 0.38f)) + 0.03f, 1e-5f);
    EXPECT_NEAR(spike->geometry->params.height, heights[i], 1e-6f);
    EXPECT_NEAR(spike->eulerAngles().x, -0.25f + 0.05f * static_cast<float>(i), 1e-6f);
  }
}
