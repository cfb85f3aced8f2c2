/*
 * Checks the hand tools and back pieces a look gives the doll: how many nodes they add, where
 * these sit and which are entered in parts. The right hand is read through doll.toolR and the left
 * through the child nodes of the arm. The node name "hand" tells the hand itself from the tool
 * pieces around it, and the weapon test depends on that name. Back pieces hang below the torso and
 * are reached through the fields cape, tail, wings and jets, or by material.
 */
#include "DollTesting.h"
#include "engine/scene/Geometry.h"

#include <numbers>

using namespace dolltest;
using Hands = DollLook::Hands;
using Back = DollLook::Back;
using Part = DollLook::Part;

namespace {

// Walks by fixed child positions, with no bounds check: the arm's second child, then that node's
// first child. Adding a node before either of them sends the tests to the wrong piece.
std::shared_ptr<eng::Node> leftHand(const Doll& doll) { return doll.armL->children()[1]->children()[0]; }

}  // namespace

// martillo, gancho, pincel and llave put a tool on the right only, so their left side keeps the
// single plain hand. pinzas enters both halves as parts, each with the stretched base scale, while
// the other styles enter at most one mesh per side.
TEST(DollHands, PiecesAndPartsOfEveryStyle) {
  struct Case {
    Hands hands;
    std::size_t rightPieces, rightParts, leftPieces, leftParts;
    glm::vec3 base;
  } cases[] = {{Hands::manos, 1, 1, 1, 1, glm::vec3(1.0f)},    {Hands::guantes, 2, 1, 2, 1, {1.0f, 1.0f, 1.12f}},
               {Hands::garras, 4, 1, 4, 1, glm::vec3(1.0f)},   {Hands::pinzas, 2, 2, 2, 2, {0.5f, 1.25f, 0.9f}},
               {Hands::martillo, 3, 1, 1, 1, glm::vec3(1.0f)}, {Hands::gancho, 3, 0, 1, 1, glm::vec3(1.0f)},
               {Hands::pincel, 3, 1, 1, 1, glm::vec3(1.0f)},   {Hands::llave, 3, 1, 1, 1, glm::vec3(1.0f)},
               {Hands::robot, 3, 1, 3, 1, glm::vec3(1.0f)}};
  for (const Case& c : cases) {
    Doll doll(with(&DollLook::hands, c.hands), 1.0f);
    SCOPED_TRACE(static_cast<int>(c.hands));
    EXPECT_EQ(doll.toolR->children().size(), c.rightPieces);
    EXPECT_EQ(leftHand(doll)->children().size(), c.leftPieces);
    // gancho leaves the right side without a part, and its key may be absent altogether. find()
    // accepts that, where at() would throw; the left side has an entry in each style, so at() is
    // fine there.
    const auto right = doll.parts.find(Part::manoD);
    EXPECT_EQ(right == doll.parts.end() ? 0u : right->second.size(), c.rightParts);
    if (right != doll.parts.end())
      for (const auto& m : right->second) expectNear(m.base, c.base);
    ASSERT_EQ(doll.parts.at(Part::manoI).size(), c.leftParts);
    for (const auto& m : doll.parts.at(Part::manoI)) {
      EXPECT_EQ(m.node->name, "hand");
      EXPECT_EQ(m.node->parent(), leftHand(doll));
      expectNear(m.base, c.base);
    }
  }
}

TEST(DollHands, PincerHalvesMirror) {
  Doll doll(with(&DollLook::hands, Hands::pinzas), 1.0f);
  const auto& halves = doll.toolR->children();
  expectNear(halves[0]->position(), {-0.045f, -0.04f, 0.02f});
  expectNear(halves[1]->position(), {0.045f, -0.04f, 0.02f});
  expectNear(halves[0]->eulerAngles(), {0.0f, 0.0f, -0.4f});
  expectNear(halves[1]->eulerAngles(), {0.0f, 0.0f, 0.4f});
}

TEST(DollHands, BrushTipColourComesFromTheHandColour) {
  Doll plain(with(&DollLook::hands, Hands::pincel), 1.0f);
  EXPECT_EQ(plain.toolR->children()[2]->geometry->firstMaterial(), Clay::mat(0xC68642, 0.5f, 1.0f, 0.0f));
  DollLook green = with(&DollLook::hands, Hands::pincel);
  // The tip does not copy the hand colour. It is chosen by a remainder of the colour's number, so
  // green 0x4CAF50 gives the tip 0xFFD23F.
  green.colors["manoD"] = 0x4CAF50;  // 5025616 leaves 1 when divided by 7
  Doll painted(green, 1.0f);
  EXPECT_EQ(painted.toolR->children()[2]->geometry->firstMaterial(), Clay::mat(0xFFD23F, 0.5f, 1.0f, 0.0f));
  expectNear(painted.toolR->children()[2]->position(), {0.0f, 0.0f, 0.36f});
  expectNear(painted.toolR->children()[2]->eulerAngles(), {std::numbers::pi_v<float> / 2.0f, 0.0f, 0.0f});
}

// While a weapon is held, the right side shows only the node named "hand". The left side keeps its
// pieces, even for guantes, garras and robot, which have the same extras there.
TEST(DollHands, HeldWeaponHidesEveryToolPieceOfTheRightHandOnly) {
  for (Hands hands : {Hands::guantes, Hands::garras, Hands::robot, Hands::gancho, Hands::llave}) {
    Doll doll(with(&DollLook::hands, hands), 1.0f);
    doll.hold(Weapon::honda);
    for (const auto& c : doll.toolR->children()) EXPECT_EQ(c->hidden, c->name != "hand");
    for (const auto& c : leftHand(doll)->children()) EXPECT_FALSE(c->hidden);
  }
  // The hook replaces the hand: nothing of it shows while armed.
  Doll hook(with(&DollLook::hands, Hands::gancho), 1.0f);
  hook.hold(Weapon::linterna);
  for (const auto& c : hook.toolR->children()) EXPECT_TRUE(c->hidden);
}

TEST(DollBack, CapeAndBackpackPositions) {
  Doll caped(with(&DollLook::back, Back::capa), 1.0f);
  ASSERT_TRUE(caped.cape);
  EXPECT_EQ(caped.cape->parent(), caped.torso);
  expectNear(caped.cape->position(), {0.0f, 0.43256f, -0.2448f});
  EXPECT_NEAR(caped.cape->children()[0]->geometry->params.width, 1.7f * 0.34f, 1e-6f);

  Doll packed(with(&DollLook::back, Back::mochila), 2.0f);
  const auto bag = childrenWith(*packed.torso, Clay::mat(0xE63946, 0.55f, 0.7f, 0.0f));
  ASSERT_EQ(bag.size(), 1u);
  // The second constructor argument scales lengths, so the bag of this doll of size 2 sits at y =
  // 0.48 and z = -0.752. The depth of 0.376 is 0.306 + 0.07, the same as for the rocket pack
  // below.
  expectNear(bag[0]->position(), glm::vec3(0.0f, 0.24f, -0.376f) * 2.0f);
}

TEST(DollBack, FieldsEachStyleFills) {
  for (int b = 0; b < 7; ++b) {
    const Back back = static_cast<Back>(b);
    Doll doll(with(&DollLook::back, back), 1.0f);
    SCOPED_TRACE(b);
    EXPECT_EQ(static_cast<bool>(doll.cape), back == Back::capa);
    EXPECT_EQ(static_cast<bool>(doll.tail), back == Back::cola);
    EXPECT_EQ(doll.wings.size(), back == Back::alas ? 2u : 0u);
    EXPECT_EQ(doll.jets.size(), back == Back::cohete ? 2u : 0u);
    // No back piece is a part: only the torso mesh is entered under cuerpo.
    EXPECT_EQ(doll.parts.at(Part::cuerpo).size(), 1u);
  }
  Doll winged(with(&DollLook::back, Back::alas), 1.0f);
  EXPECT_LT(winged.wings[0]->position().x, 0.0f);
  EXPECT_GT(winged.wings[1]->position().x, 0.0f);
  // The wing node itself has no rotation at rest; the resting tilt is on its child. Moving the
  // tilt to the outer node would change what a rotation set on that node means.
  expectNear(winged.wings[0]->eulerAngles(), glm::vec3(0.0f));
  expectNear(winged.wings[0]->children()[0]->eulerAngles(), {0.0f, -0.5f, -0.35f});
  Doll rocket(with(&DollLook::back, Back::cohete), 1.0f);
  expectNear(rocket.jets[0]->position(), {-0.1f, -0.25f, 0.0f});
  expectNear(rocket.jets[1]->position(), {0.1f, -0.25f, 0.0f});
  EXPECT_TRUE(rocket.jets[0]->children().empty());
  expectNear(rocket.jets[0]->parent()->position(), {0.0f, 0.25f, -0.07f - 0.306f});
}

TEST(DollBack, TailAndShell) {
  DollLook look = with(&DollLook::back, Back::cola);
  look.colors["cuerpo"] = 0x06D6A0;
  Doll doll(look, 1.0f);
  const auto& pieces = doll.tail->children();
  ASSERT_EQ(pieces.size(), 5u);
  const float ys[] = {0.0f, 0.052f, 0.128f, 0.228f};
  // Segments step back by 0.085 each and rise by growing amounts: 0.052, 0.076, then 0.1. Radii
  // fall from 0.075 to 0.048. The fifth child is not a segment of this series and is left out of
  // the loop.
  for (int i = 0; i < 4; ++i) {
    const auto& seg = pieces[static_cast<std::size_t>(i)];
    expectNear(seg->position(), {0.0f, ys[i], -0.085f * static_cast<float>(i)});
    EXPECT_NEAR(seg->geometry->params.radius, 0.075f - 0.009f * static_cast<float>(i), 1e-6f);
    EXPECT_EQ(seg->geometry->firstMaterial(), Clay::mat(0x06D6A0, 0.62f, 0.8f, 0.0f));
  }
  expectNear(doll.tail->position(), {0.0f, 0.06f, -0.9f * 0.306f});

  Doll shell(with(&DollLook::back, Back::caparazon), 1.0f);
  const auto spots = childrenWith(*shell.torso, Clay::mat(0x2D6A4F, 0.6f, 1.0f, 0.0f));
  ASSERT_EQ(spots.size(), 6u);
  const float back = -0.6f * 0.306f;
  // With back = -0.1836 the sum is -0.1836 - 0.204 + 0.0525 + 0.015 = -0.3201. The two positive
  // terms bring this off-centre spot forward from the deepest point of the shell.
  expectNear(spots[1]->position(), {-0.15f, 0.14f, back - 0.6f * 0.34f + 0.35f * 0.15f + 0.25f * 0.06f});
  EXPECT_NEAR(childrenWith(*shell.torso, Clay::mat(0x4CAF50, 0.6f, 1.0f, 0.0f))[0]->geometry->params.radius,
              1.05f * 0.34f, 1e-6f);
}
