/*
 * Builds dolls whose looks differ from the default in one or two choices and checks the eyes,
 * cheeks and mouth the constructor puts on the head. Eye pieces are read by index from doll.eyes;
 * cheeks and mouth pieces are direct children of doll.head, found by material or primitive kind.
 * Expected positions are worked out again from the head's half size and faceZ. Since many pieces
 * are picked by child order, adding them in another order breaks checks even if the doll looks the
 * same.
 */
#include "DollTesting.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Geometry.h"

#include <cmath>
#include <numbers>

using namespace dolltest;
using Eyes = DollLook::Eyes;
using Mouth = DollLook::Mouth;

namespace {

// The checks compare shared pointers, so they hold only while Clay::mat returns the same material
// object for equal arguments. Changing one number here makes childrenWith find nothing.
const auto blush = [] { return Clay::mat(0xFF8FA3, 0.6f, 0.5f, 0.0f); };
const auto mouthInk = [] { return Clay::mat(0x7A1F2B, 0.5f, 0.3f, 0.0f); };
const auto eyeWhite = [] { return Clay::mat(0xFFFFFF, 0.3f, 0.25f, 0.0f); };

}  // namespace

// Both offsets come from the round head's half size of 0.38: the eye node sits at 0.08 · 0.38 =
// 0.0304, and each eye is 0.37 · 0.38 = 0.1406 off the middle. The six pieces are three per eye,
// -x eye first, so piece i + 3 is the other eye's copy of piece i.
TEST(DollEyes, StandardEyeOnTheRoundHead) {
  Doll doll(DollLook{}, 1.0f);
  expectNear(doll.eyes->position(), {0.0f, 0.0304f, 0.0f});
  const auto& pieces = doll.eyes->children();
  ASSERT_EQ(pieces.size(), 6u);
  expectNear(pieces[0]->position(), {-0.1406f, 0.0f, 0.3167f});
  expectNear(pieces[0]->scale(), {1.0f, 1.25f, 0.55f});
  EXPECT_EQ(pieces[0]->geometry->firstMaterial(), eyeWhite());
  // Mirrored in x, the highlight shift is not.
  expectNear(pieces[3]->position(), {0.1406f, 0.0f, 0.3167f});
  // 0.95 · 0.1406 is about 0.1336, so the shifted highlights lie near -0.1116 and 0.1556. Negating
  // the finished x for the second eye would give 0.1116 and fail.
  EXPECT_NEAR(pieces[2]->position().x, -0.95f * 0.1406f + 0.022f, 1e-5f);
  EXPECT_NEAR(pieces[5]->position().x, 0.95f * 0.1406f + 0.022f, 1e-5f);
  EXPECT_EQ(pieces[2]->geometry->firstMaterial(), Clay::mat(0xFFFFFF, 0.2f, 0.0f, 1.2f));
}

TEST(DollEyes, PieceCountsOfEveryStyle) {
  // An odd count means a piece without a twin: anteojos has four pieces per eye plus the bridge,
  // which makes 9, and lentes has two per eye plus the bridge, which makes 5.
  const std::pair<Eyes, std::size_t> counts[] = {{Eyes::grandes, 6},   {Eyes::chiquitos, 4}, {Eyes::dormilones, 8},
                                                 {Eyes::enojados, 8},  {Eyes::ciclope, 3},   {Eyes::estrellas, 4},
                                                 {Eyes::corazones, 4}, {Eyes::anteojos, 9},  {Eyes::lentes, 5},
                                                 {Eyes::visor, 1},     {Eyes::saltones, 8}};
  for (const auto& [eyes, count] : counts) {
    Doll doll(with(&DollLook::eyes, eyes), 1.0f);
    EXPECT_EQ(doll.eyes->children().size(), count) << static_cast<int>(eyes);
    for (const auto& p : doll.eyes->children()) EXPECT_TRUE(p->geometry);
    // No eye piece joins the parts.
    for (const auto& [part, meshes] : doll.parts)
      for (const auto& m : meshes) EXPECT_NE(m.node->parent(), doll.eyes);
  }
}

// The box head's front is flat, so depth does not change with x: the side lenses and the middle
// bridge share z = 0.334. On a curved front the lenses would lie further back than the bridge.
TEST(DollEyes, BoxHeadPiecesShareOneDepth) {
  Doll doll(with(&DollLook::eyes, Eyes::lentes, DollLook::HeadShape::cuadrada), 1.0f);
  const auto& p = doll.eyes->children();
  // lens, glint, lens, glint, bridge: lenses and bridge have no offset.
  EXPECT_NEAR(p[0]->position().z, 0.334f, 1e-6f);
  EXPECT_NEAR(p[2]->position().z, 0.334f, 1e-6f);
  EXPECT_NEAR(p[4]->position().z, 0.334f, 1e-6f);
  EXPECT_NEAR(p[1]->position().z, 0.334f + 0.025f * 0.9210527f, 1e-6f);
  // The glints shift the same way on both sides.
  EXPECT_NEAR(p[1]->position().x - p[0]->position().x, p[3]->position().x - p[2]->position().x, 1e-6f);
}

TEST(DollEyes, GlassesBridgeKeepsItsMinimumOnTheLongHead) {
  Doll longHead(with(&DollLook::eyes, Eyes::anteojos, DollLook::HeadShape::alargada), 1.0f);
  const auto bridge = longHead.eyes->children().back();
  EXPECT_EQ(bridge->geometry->params.kind, eng::PrimitiveKind::cylinder);
  EXPECT_NEAR(bridge->geometry->params.height, 0.02f, 1e-6f);
  expectNear(bridge->eulerAngles(), {0.0f, 0.0f, std::numbers::pi_v<float> / 2.0f});
  Doll round(with(&DollLook::eyes, Eyes::anteojos), 2.0f);
  EXPECT_NEAR(round.eyes->children().back()->geometry->params.height, (2.0f * 0.37f * 0.38f - 0.25f) * 2.0f, 1e-5f);
  // A frame ring follows each eye.
  EXPECT_EQ(round.eyes->children()[3]->geometry->params.kind, eng::PrimitiveKind::torus);
}

// Lids and stalks follow the colour of cabeza, with or without an entry in colors. Each eye has
// four pieces here: the lid is the last, index 3, and the stalk is the first, indexes 0 and 4.
TEST(DollEyes, SleepyLidsAndStalksTakeTheHeadColour) {
  const auto headClay = Clay::mat(0xFF7A2F, 0.62f, 0.8f, 0.0f);
  Doll sleepy(with(&DollLook::eyes, Eyes::dormilones), 1.0f);
  EXPECT_EQ(sleepy.eyes->children()[3]->geometry->firstMaterial(), headClay);
  Doll stalks(with(&DollLook::eyes, Eyes::saltones), 1.0f);
  EXPECT_EQ(stalks.eyes->children()[0]->geometry->firstMaterial(), headClay);

  DollLook green = with(&DollLook::eyes, Eyes::saltones);
  green.colors["cabeza"] = 0x4CAF50;
  Doll painted(green, 1.0f);
  EXPECT_EQ(painted.eyes->children()[4]->geometry->firstMaterial(), Clay::mat(0x4CAF50, 0.62f, 0.8f, 0.0f));
}

// This style moves the whole eye node up to 0.82 · 0.38 = 0.3116, and the pieces are placed
// relative to it. Pitch is equal on both sides, while the roll changes sign so that the stalks
// lean apart.
TEST(DollEyes, StalksStandOnTopOfTheHead) {
  Doll doll(with(&DollLook::eyes, Eyes::saltones), 1.0f);
  expectNear(doll.eyes->position(), {0.0f, 0.82f * 0.38f, 0.0f});
  const auto& p = doll.eyes->children();
  expectNear(p[0]->position(), {-0.13f, 0.12f, 0.1f});
  expectNear(p[0]->eulerAngles(), {0.25f, 0.0f, 0.25f});
  expectNear(p[4]->eulerAngles(), {0.25f, 0.0f, -0.25f});
  expectNear(p[1]->position(), {-0.1625f, 0.28f, 0.15f});
  expectNear(p[7]->position(), {0.1625f + 0.02f, 0.3f, 0.265f});
  EXPECT_NEAR(p[0]->geometry->params.height, 0.3f, 1e-6f);
}

TEST(DollEyes, VisorBandIsLongerThanItsCaps) {
  for (int h = 0; h < 5; ++h) {
    const auto head = static_cast<DollLook::HeadShape>(h);
    Doll doll(with(&DollLook::eyes, Eyes::visor, head), 1.0f);
    const glm::vec3 hh = Doll::headHalf(head);
    const float k = Doll::featureSize(hh);
    EXPECT_NEAR(doll.eyes->children()[0]->geometry->params.height, 2.0f * 0.37f * hh.x + 0.22f * k, 1e-5f);
  }
}

TEST(DollFace, CheeksUnlessLensesOrVisor) {
  for (int e = 0; e < 11; ++e) {
    for (Mouth mouth : {Mouth::sonrisa, Mouth::sorpresa}) {
      DollLook look = with(&DollLook::eyes, static_cast<Eyes>(e));
      look.mouth = mouth;
      Doll doll(look, 1.0f);
      const bool none = look.eyes == Eyes::lentes || look.eyes == Eyes::visor;
      // The lip ring of sorpresa shares the cheeks' colour but not their finish.
      EXPECT_EQ(childrenWith(*doll.head, blush()).size(), none ? 0u : 2u) << e;
    }
  }
  Doll doll(DollLook{}, 1.0f);
  const auto cheeks = childrenWith(*doll.head, blush());
  // x is 0.2394 and y is -0.0608. The centre of a cheek lies 0.005 behind the head's front at that
  // point, so only part of the flattened shape stands out.
  const float x = 0.63f * 0.38f, y = -0.16f * 0.38f;
  expectNear(cheeks[0]->position(), {-x, y, doll.faceZ(-x, y) - 0.005f});
  expectNear(cheeks[1]->position(), {x, y, doll.faceZ(x, y) - 0.005f});
  expectNear(cheeks[0]->scale(), {1.0f, 0.7f, 0.45f});
  for (const auto& [part, meshes] : doll.parts)
    for (const auto& m : meshes) EXPECT_NE(m.node, cheeks[0]);
}

// The height of -0.0988 is 0.26 · 0.38. The pitch of 0.3 turns the crescent's front slightly
// downwards, as the round head curves away below its middle.
TEST(DollMouth, SmileOnTheRoundHead) {
  Doll doll(DollLook{}, 1.0f);
  const auto smiles = childrenWith(*doll.head, mouthInk());
  ASSERT_EQ(smiles.size(), 1u);
  expectNear(smiles[0]->position(), {0.0f, -0.0988f, 0.3609f});
  expectNear(smiles[0]->eulerAngles(), {0.3f, 0.0f, 0.0f});
  const auto& params = smiles[0]->geometry->params;
  EXPECT_EQ(params.kind, eng::PrimitiveKind::shape);
  EXPECT_NEAR(params.extrusionDepth, 0.04f, 1e-6f);
  // The crescent spans 0.1u below to -0.05u at the middle; at its tips cos 200° · 0.1u across.
  const eng::Bounds b = smiles[0]->geometry->bounds();
  EXPECT_NEAR(b.min.y, -0.1f, 2e-3f);
  EXPECT_NEAR(b.max.x, 0.1f * std::cos(20.0f * std::numbers::pi_v<float> / 180.0f), 2e-3f);

  Doll box(with(&DollLook::mouth, Mouth::sonrisa, DollLook::HeadShape::cuadrada), 1.0f);
  EXPECT_NEAR(childrenWith(*box.head, mouthInk())[0]->position().z, 0.33f - 0.002f, 1e-6f);
}

TEST(DollMouth, SmileWidthsAndStylesWithoutOne) {
  // A width of 0 marks a mouth drawn without the crescent. For the others the width scales it:
  // dientes at 1.45 on a doll of size 2 reaches 0.1 · 1.45 · 2 = 0.29 below its own origin.
  const std::pair<Mouth, float> widths[] = {{Mouth::sonrisa, 1.0f},  {Mouth::dientes, 1.45f},  {Mouth::lengua, 1.0f},
                                            {Mouth::pico, 0.0f},     {Mouth::pato, 0.0f},      {Mouth::bigote, 0.8f},
                                            {Mouth::sorpresa, 0.0f}, {Mouth::colmillos, 1.2f}, {Mouth::payaso, 1.0f},
                                            {Mouth::trompa, 0.7f}};
  for (const auto& [mouth, w] : widths) {
    Doll doll(with(&DollLook::mouth, mouth), 2.0f);
    std::size_t smiles = 0;
    for (const auto& c : doll.head->children())
      if (c->geometry && c->geometry->params.kind == eng::PrimitiveKind::shape) {
        ++smiles;
        EXPECT_NEAR(c->geometry->bounds().min.y, -0.1f * w * 2.0f, 4e-3f);
      }
    EXPECT_EQ(smiles, w > 0.0f ? 1u : 0u) << static_cast<int>(mouth);
  }
}

TEST(DollMouth, PiecesOffTheMiddle) {
  for (int h = 0; h < 5; ++h) {
    const auto head = static_cast<DollLook::HeadShape>(h);
    Doll doll(with(&DollLook::mouth, Mouth::lengua, head), 1.0f);
    const auto tongue = childrenWith(*doll.head, Clay::mat(0xFF6B8A, 0.5f, 0.4f, 0.0f));
    ASSERT_EQ(tongue.size(), 1u);
    EXPECT_NEAR(tongue[0]->position().x, 0.01f, 1e-6f);
  }
  Doll moustache(with(&DollLook::mouth, Mouth::bigote), 1.0f);
  const auto halves = childrenWith(*moustache.head, Clay::mat(0x5A3A22, 0.7f, 1.0f, 0.0f));
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_NEAR(halves[0]->position().x, -halves[1]->position().x, 1e-6f);
  EXPECT_LT(halves[0]->position().x, 0.0f);
  expectNear(halves[0]->eulerAngles(), {0.0f, 0.0f, 1.2f});
  expectNear(halves[1]->eulerAngles(), {0.0f, 0.0f, -1.2f});
  EXPECT_NEAR(halves[0]->geometry->params.height, 0.17f, 1e-6f);

  Doll clown(with(&DollLook::mouth, Mouth::payaso), 1.0f);
  const auto nose = childrenWith(*clown.head, Clay::mat(0xFF2D3D, 0.35f, 0.3f, 0.15f));
  ASSERT_EQ(nose.size(), 1u);
  const float y = -0.05f * 0.38f;
  expectNear(nose[0]->position(), {0.0f, y, clown.faceZ(0.0f, y) + 0.035f});
}

// The beads are entered under cabeza after the head mesh, so index 0 is the head and 1 to 4 are
// the trunk. They hang on the head node and take its chosen colour.
TEST(DollMouth, TrunkJoinsTheHeadParts) {
  DollLook look = with(&DollLook::mouth, Mouth::trompa);
  look.colors["cabeza"] = 0x8338EC;
  Doll doll(look, 1.0f);
  const auto& head = doll.parts.at(DollLook::Part::cabeza);
  ASSERT_EQ(head.size(), 5u);
  const float ty = -0.06f * 0.38f, tz = doll.faceZ(0.0f, ty);
  // The beads step down and forward, and the last comes back by 0.01 in z. The radii shrink but
  // neighbours still overlap: the first two centres are about 0.099 apart, with radii adding up to
  // 0.155.
  const glm::vec3 at[] = {{0.0f, ty, tz + 0.03f},
                          {0.0f, ty - 0.07f, tz + 0.1f},
                          {0.0f, ty - 0.15f, tz + 0.14f},
                          {0.0f, ty - 0.22f, tz + 0.13f}};
  const float radii[] = {0.085f, 0.07f, 0.058f, 0.048f};
  for (int i = 0; i < 4; ++i) {
    const auto& bead = head[static_cast<std::size_t>(i) + 1];
    expectNear(bead.node->position(), at[i]);
    EXPECT_NEAR(bead.node->geometry->params.radius, radii[i], 1e-6f);
    EXPECT_EQ(bead.node->parent(), doll.head);
    EXPECT_EQ(bead.node->geometry->firstMaterial(), Clay::mat(0x8338EC, 0.62f, 0.8f, 0.0f));
  }
  // No other mouth joins the parts.
  for (int m = 0; m < 9; ++m)
    EXPECT_EQ(Doll(with(&DollLook::mouth, static_cast<Mouth>(m)), 1.0f).parts.at(DollLook::Part::cabeza).size(), 1u);
}
