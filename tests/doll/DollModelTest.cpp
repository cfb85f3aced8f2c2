/*
 * Builds dolls from looks and checks the node tree that comes out: who hangs under whom, where the
 * joints sit, which meshes each part owns and how they are coloured. The expected numbers are for
 * scale 1, and larger dolls are compared with them by a factor. Later tests change a built doll
 * through hold, which swaps the weapon and hides or shows hand tools, and animateExtras, which
 * advances the doll's clock and poses propeller, cape, wings and tail from it, so the order of
 * those calls matters within a test.
 */
#include "DollTesting.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Geometry.h"

#include <cmath>

using namespace dolltest;
using Part = DollLook::Part;

namespace {

// Twelve looks that between them wear every style of every choice.
std::vector<DollLook> everyStyle() {
  // The top is the longest list here, so i runs over its 12 entries and the shorter lists wrap
  // round: eyes at i = 11 are style 0 again. The head is shifted by 2 so that body and head do not
  // run in step; i = 0 pairs body 0 with head 2. A longer list needs a higher loop bound and a new
  // modulus.
  std::vector<DollLook> looks;
  for (int i = 0; i < 12; ++i) {
    DollLook look;
    look.body = static_cast<DollLook::BodyShape>(i % 5);
    look.head = static_cast<DollLook::HeadShape>((i + 2) % 5);
    look.eyes = static_cast<DollLook::Eyes>(i % 11);
    look.mouth = static_cast<DollLook::Mouth>(i % 10);
    look.top = static_cast<DollLook::Top>(i);
    look.hands = static_cast<DollLook::Hands>(i % 9);
    look.back = static_cast<DollLook::Back>(i % 7);
    looks.push_back(look);
  }
  return looks;
}

// Compares two trees node by node; `factor` is how much larger every length of b is.
void expectScaledTree(const eng::Node& a, const eng::Node& b, float factor, const std::string& path = "root") {
  SCOPED_TRACE(path);
  // The recursion below indexes b's children by a's count, so a mismatch has to end this call.
  // ASSERT only returns from the current call; the callers go on with the remaining siblings.
  ASSERT_EQ(a.children().size(), b.children().size());
  // Size goes into positions and geometry parameters, while angles and node scales stay the same.
  // A doll that was enlarged through a node's scale would fail here.
  expectNear(b.position(), a.position() * factor, 1e-5f);
  expectNear(b.eulerAngles(), a.eulerAngles(), 1e-6f);
  expectNear(b.scale(), a.scale(), 1e-6f);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.hidden, b.hidden);
  // Either both nodes carry a geometry or neither does; b's is dereferenced below after testing
  // a's alone.
  ASSERT_EQ(a.geometry == nullptr, b.geometry == nullptr);
  if (a.geometry) {
    const auto& p = a.geometry->params;
    const auto& q = b.geometry->params;
    EXPECT_EQ(p.kind, q.kind);
    // Both arrays must list the same lengths in the same order, and the loop bound of 12 must
    // follow them. Only lengths belong here, as each one is multiplied by the factor.
    const float pa[] = {p.width,        p.height,      p.length,      p.chamferRadius, p.radius,     p.topRadius,
                        p.bottomRadius, p.innerRadius, p.outerRadius, p.ringRadius,    p.pipeRadius, p.extrusionDepth};
    const float qa[] = {q.width,        q.height,      q.length,      q.chamferRadius, q.radius,     q.topRadius,
                        q.bottomRadius, q.innerRadius, q.outerRadius, q.ringRadius,    q.pipeRadius, q.extrusionDepth};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(qa[i], pa[i] * factor, 1e-5f) << "param " << i;
    // Extruded outlines are cut into lines by an absolute flatness, so their size differs a little.
    const glm::vec3 size = a.geometry->bounds().size() * factor;
    // The tolerance is 1 percent of the box diagonal, so it grows with the part instead of being
    // too strict for large ones.
    expectNear(b.geometry->bounds().size(), size, 0.01f * glm::length(size));
    EXPECT_EQ(a.geometry->firstMaterial(), b.geometry->firstMaterial());
  }
  for (std::size_t i = 0; i < a.children().size(); ++i)
    expectScaledTree(*a.children()[i], *b.children()[i], factor, path + "/" + std::to_string(i));
}

}  // namespace

TEST(DollModel, SkeletonHangsTogether) {
  Doll doll(DollLook{}, 1.0f);
  EXPECT_EQ(doll.squash->parent(), doll.root);
  EXPECT_EQ(doll.torso->parent(), doll.squash);
  EXPECT_EQ(doll.legL->parent(), doll.squash);
  EXPECT_EQ(doll.legR->parent(), doll.squash);
  EXPECT_EQ(doll.head->parent(), doll.torso);
  EXPECT_EQ(doll.armL->parent(), doll.torso);
  EXPECT_EQ(doll.armR->parent(), doll.torso);
  EXPECT_EQ(doll.eyes->parent(), doll.head);
  EXPECT_EQ(doll.antenna->parent(), doll.head);
  EXPECT_EQ(doll.held->parent(), doll.gripR);
  // The grip and the tool node are siblings under the hand, so hiding pieces below toolR leaves
  // the held weapon visible.
  EXPECT_EQ(doll.gripR->parent(), doll.toolR->parent());
  EXPECT_EQ(doll.gripR->parent()->parent(), doll.armR);
  expectNear(doll.torso->position(), {0.0f, 0.34f, 0.0f});
  expectNear(doll.gripR->parent()->position(), {0.0f, -0.28f, 0.0f});
  // Extras that the look does not ask for stay null or empty, so code that uses them has to test
  // first.
  EXPECT_FALSE(doll.spinner);
  EXPECT_FALSE(doll.cape);
  EXPECT_FALSE(doll.tail);
  EXPECT_TRUE(doll.wings.empty());
  EXPECT_TRUE(doll.jets.empty());
  EXPECT_EQ(doll.heldWeapon, Weapon::giro);
  EXPECT_EQ(doll.t, 0.0f);
  EXPECT_EQ(doll.scale, 1.0f);
}

TEST(DollModel, RightSideIsNegativeX) {
  Doll doll(DollLook{}, 1.0f);
  EXPECT_LT(doll.armR->position().x, 0.0f);
  EXPECT_GT(doll.armL->position().x, 0.0f);
  EXPECT_LT(doll.legR->position().x, 0.0f);
  EXPECT_GT(doll.legL->position().x, 0.0f);
  expectNear(doll.armR->position(), {-0.31f, 0.36f, 0.0f});
  // The arms mirror each other, so the same outward tilt has opposite signs: -0.3 at -x and 0.3 at
  // +x.
  expectNear(doll.armR->eulerAngles(), {0.0f, 0.0f, -0.3f});
  expectNear(doll.armL->eulerAngles(), {0.0f, 0.0f, 0.3f});
  // The hand at -x is the right hand.
  EXPECT_EQ(doll.toolR->parent()->parent(), doll.armR);
  EXPECT_EQ(doll.parts.at(Part::manoD).front().node->parent(), doll.toolR);
}

TEST(DollModel, HeadHeightFollowsBodyAndHeadRows) {
  struct Case {
    DollLook::BodyShape body;
    DollLook::HeadShape head;
    float y;
  } cases[] = {{DollLook::BodyShape::redondo, DollLook::HeadShape::redonda, 0.7206f},
               {DollLook::BodyShape::alto, DollLook::HeadShape::redonda, 0.9396f},
               {DollLook::BodyShape::redondo, DollLook::HeadShape::cuadrada, 0.6998f},
               {DollLook::BodyShape::cuadrado, DollLook::HeadShape::cuadrada, 0.6968f}};
  // The height depends on both choices. With the round body, the square head sits 0.7206 - 0.6998
  // = 0.0208 lower than the round one; with the round head, the tall body lifts it by 0.219. Scale
  // multiplies the result, so 0.7206 becomes 1.4412 at scale 2.
  for (const Case& c : cases) {
    DollLook look;
    look.body = c.body;
    look.head = c.head;
    for (float s : {1.0f, 2.0f}) {
      Doll doll(look, s);
      EXPECT_NEAR(doll.head->position().y, c.y * s, 1e-5f);
    }
  }
}

TEST(DollModel, HipsAndFeet) {
  Doll unit(DollLook{}, 1.0f);
  Doll big(DollLook{}, 2.0f);
  // At scale 1 this is 0.1598 to the side and 0.34 up, the same 0.34 as the height of the shin
  // checked below.
  expectNear(big.legR->position(), {-0.3196f, 0.68f, 0.0f});
  expectNear(big.legL->position(), {0.3196f, 0.68f, 0.0f});
  DollLook tall;
  tall.body = DollLook::BodyShape::alto;
  EXPECT_NEAR(Doll(tall, 1.0f).legL->position().x, 0.13f, 1e-6f);

  const auto& foot = unit.parts.at(Part::pieD).front();
  expectNear(foot.node->position(), {0.0f, -0.27f, 0.05f});
  expectNear(foot.base, {1.0f, 0.62f, 1.35f});
  EXPECT_EQ(foot.node->parent(), unit.legR);
  EXPECT_FLOAT_EQ(foot.node->geometry->params.radius, 0.14f);
  const auto& shin = unit.parts.at(Part::piernaI).front();
  EXPECT_EQ(shin.node->parent(), unit.legL);
  EXPECT_FLOAT_EQ(shin.node->geometry->params.height, 0.34f);
  EXPECT_FLOAT_EQ(shin.node->geometry->params.radius, 0.11f);
}

TEST(DollModel, FaceDepth) {
  DollLook box;
  box.head = DollLook::HeadShape::cuadrada;
  // A box has a flat front, so the depth is the same at the centre and at (5, 5), far outside the
  // head.
  Doll boxDoll(box, 1.0f);
  for (glm::vec2 p : {glm::vec2(0.0f), glm::vec2(0.3f, -0.2f), glm::vec2(5.0f, 5.0f)})
    EXPECT_NEAR(boxDoll.faceZ(p.x, p.y), 0.334f, 1e-6f);

  Doll round(DollLook{}, 1.0f);
  EXPECT_NEAR(round.faceZ(0.0f, 0.0f), 0.38f, 1e-6f);
  // At this point the sphere formula would have 1 - 1 - 1 = -1 under the root. The expected value
  // uses 0.05 there instead, which gives about 0.085 and keeps the result a real number.
  EXPECT_NEAR(round.faceZ(0.38f, 0.38f), std::sqrt(0.05f) * 0.38f, 1e-6f);
  // Unscaled whatever the doll's scale.
  EXPECT_NEAR(Doll(DollLook{}, 2.0f).faceZ(0.0f, 0.0f), 0.38f, 1e-6f);
}

TEST(DollModel, PartsOfTheDefaultDoll) {
  DollLook look;
  look.colors["cuerpo"] = 0x0000FF;
  Doll doll(look, 1.0f);
  const std::pair<Part, glm::vec3> expected[] = {
      {Part::cabeza, glm::vec3(1.0f)},    {Part::cuerpo, {1.0f, 0.95f, 0.9f}}, {Part::brazoI, glm::vec3(1.0f)},
      {Part::brazoD, glm::vec3(1.0f)},    {Part::manoI, glm::vec3(1.0f)},      {Part::manoD, glm::vec3(1.0f)},
      {Part::piernaI, glm::vec3(1.0f)},   {Part::piernaD, glm::vec3(1.0f)},    {Part::pieI, {1.0f, 0.62f, 1.35f}},
      {Part::pieD, {1.0f, 0.62f, 1.35f}}, {Part::detalle, glm::vec3(1.0f)}};
  // With the count check in the loop, this means that the map holds exactly the listed parts and
  // no others.
  EXPECT_EQ(doll.parts.size(), 11u);
  const auto nodes = allNodes(doll.root);
  for (const auto& [part, base] : expected) {
    ASSERT_EQ(doll.parts.count(part), 1u);
    ASSERT_EQ(doll.parts.at(part).size(), 1u);
    const auto& mesh = doll.parts.at(part).front();
    expectNear(mesh.base, base);
    // On a fresh doll the node's scale equals base, the part's resting scale.
    expectNear(mesh.node->scale(), base);
    EXPECT_EQ(mesh.node->geometry->firstMaterial(), Clay::mat(look.color(part), 0.62f, 0.8f, 0.0f));
    EXPECT_NE(std::find(nodes.begin(), nodes.end(), mesh.node), nodes.end());
  }
  // The loop compares with look.color, which would still agree if the entry set above were
  // ignored. This line names the colour itself.
  EXPECT_EQ(doll.parts.at(Part::cuerpo).front().node->geometry->firstMaterial(),
            Clay::mat(0x0000FF, 0.62f, 0.8f, 0.0f));
}

TEST(DollModel, TorsoAndHeadMeshes) {
  struct Body {
    DollLook::BodyShape shape;
    eng::PrimitiveKind kind;
    glm::vec3 base;
    std::size_t meshes;
  } bodies[] = {{DollLook::BodyShape::redondo, eng::PrimitiveKind::sphere, {1.0f, 0.95f, 0.9f}, 1},
                {DollLook::BodyShape::alto, eng::PrimitiveKind::sphere, {0.78f, 1.3f, 0.78f}, 1},
                {DollLook::BodyShape::cuadrado, eng::PrimitiveKind::box, glm::vec3(1.0f), 1},
                {DollLook::BodyShape::gordito, eng::PrimitiveKind::sphere, {1.3f, 1.0f, 1.15f}, 1},
                {DollLook::BodyShape::cono, eng::PrimitiveKind::cone, glm::vec3(1.0f), 2}};
  for (const Body& b : bodies) {
    DollLook look;
    look.body = b.shape;
    Doll doll(look, 1.0f);
    const auto& meshes = doll.parts.at(Part::cuerpo);
    ASSERT_EQ(meshes.size(), b.meshes);
    EXPECT_EQ(meshes[0].node->geometry->params.kind, b.kind);
    expectNear(meshes[0].base, b.base);
    EXPECT_NEAR(meshes[0].node->position().y, Doll::bodyRow(b.shape).cy, 1e-6f);
  }
  DollLook cone;
  cone.body = DollLook::BodyShape::cono;
  // The doll needs a name here because cap refers into its parts map; with a temporary the
  // reference would dangle.
  const Doll coneDoll(cone, 1.0f);
  const auto& cap = coneDoll.parts.at(Part::cuerpo)[1];
  expectNear(cap.node->position(), {0.0f, 0.55f, 0.0f});
  expectNear(cap.base, {1.0f, 0.5f, 1.0f});

  struct Head {
    DollLook::HeadShape shape;
    glm::vec3 base;
    float k;
  } heads[] = {{DollLook::HeadShape::redonda, glm::vec3(1.0f), 1.0f},
               {DollLook::HeadShape::cuadrada, glm::vec3(1.0f), 0.9210527f},
               {DollLook::HeadShape::alargada, {0.86f, 1.2f, 0.9f}, 1.0302632f},
               {DollLook::HeadShape::ancha, {1.25f, 0.85f, 1.0f}, 1.05f},
               {DollLook::HeadShape::cabezona, glm::vec3(1.0f), 1.2105263f}};
  for (const Head& h : heads) {
    DollLook look;
    look.head = h.shape;
    Doll doll(look, 1.0f);
    // For the two stretched heads k is about the mean of the x and y scale: ancha gives (1.25 +
    // 0.85) / 2 = 1.05. The cabezona has base 1 and still k = 1.21, so its size lies in the
    // geometry and not in the node's scale.
    EXPECT_NEAR(Doll::featureSize(Doll::headHalf(h.shape)), h.k, 1e-6f);
    expectNear(doll.parts.at(Part::cabeza).front().base, h.base);
    expectNear(doll.parts.at(Part::cabeza).front().node->position(), glm::vec3(0.0f));
  }
}

TEST(DollModel, SameLookSameTreeAndScaleTwoDoublesEveryLength) {
  for (const DollLook& look : everyStyle()) {
    SCOPED_TRACE(testing::Message() << "top " << static_cast<int>(look.top));
    Doll a(look, 1.0f);
    Doll again(look, 1.0f);
    Doll big(look, 2.0f);
    // Building twice from one look must give the same tree, which also shows that a mismatch in
    // the next line comes from the scale.
    expectScaledTree(*a.root, *again.root, 1.0f);
    expectScaledTree(*a.root, *big.root, 2.0f);
  }
}

TEST(DollModel, HoldHidesAndShowsTheToolOfAToolHand) {
  DollLook look;
  look.hands = DollLook::Hands::martillo;
  Doll doll(look, 1.0f);
  ASSERT_EQ(doll.toolR->children().size(), 3u);
  // Reads the flags anew at each call, in child order. The plain hand comes first and the two tool
  // pieces follow.
  auto visible = [&] {
    std::vector<bool> v;
    for (const auto& c : doll.toolR->children()) v.push_back(!c->hidden);
    return v;
  };
  doll.hold(Weapon::giro);  // a fresh doll already holds giro
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, true}));

  EXPECT_TRUE(doll.held->children().empty());

  doll.hold(Weapon::martillo);
  EXPECT_EQ(doll.heldWeapon, Weapon::martillo);
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
  ASSERT_EQ(doll.held->children().size(), 1u);
  // A copy of the pointer, so the node stays alive after it is replaced and a later node cannot
  // get the same address. The identity checks below rely on that.
  const auto hammer = doll.held->children().front();
  EXPECT_EQ(hammer->children().size(), 3u);  // handle, head, band
  doll.hold(Weapon::martillo);
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
  // Holding the same weapon again must keep the very same node, neither rebuilding it nor adding a
  // second.
  EXPECT_EQ(doll.held->children(), std::vector<std::shared_ptr<eng::Node>>{hammer});

  doll.hold(Weapon::linterna);
  ASSERT_EQ(doll.held->children().size(), 1u);
  EXPECT_NE(doll.held->children().front(), hammer);

  // Giro stands for an empty hand: the weapon node goes and the hidden tool pieces come back.
  doll.hold(Weapon::giro);
  EXPECT_EQ(doll.heldWeapon, Weapon::giro);
  EXPECT_TRUE(doll.held->children().empty());
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, true}));

  // The left hand of a tool-hand look is a plain hand and never changes.
  Doll plain(look, 1.0f);
  plain.hold(Weapon::agua);
  const auto& left = plain.parts.at(Part::manoI);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left.front().node->parent()->children().size(), 1u);
}

TEST(DollModel, AnimateExtrasWithoutExtrasOnlyAdvancesTheClock) {
  Doll doll(DollLook{}, 1.0f);
  std::vector<glm::vec3> before;
  for (const auto& n : allNodes(doll.root)) before.push_back(n->eulerAngles());
  doll.animateExtras(0.25f, 5.0f, true, true);
  doll.animateExtras(0.25f, 5.0f, false, false);
  EXPECT_FLOAT_EQ(doll.t, 0.5f);
  const auto after = allNodes(doll.root);
  // The tolerance is 0, so no angle may move at all, even with speed, air and hover set. Matching
  // by index works because the tree keeps its shape between the two walks.
  for (std::size_t i = 0; i < after.size(); ++i) expectNear(after[i]->eulerAngles(), before[i], 0.0f);
}

TEST(DollModel, AnimateExtrasMovesPropellerCapeWingsAndTail) {
  DollLook look;
  look.top = DollLook::Top::helice;
  look.back = DollLook::Back::capa;
  Doll doll(look, 1.0f);
  doll.animateExtras(0.1f, 7.5f, false, false);
  // On the ground the propeller turns 0.9 in 0.1 s. In the air it turns 3.4 in the same time, and
  // the angle adds up to 4.3 without being wrapped.
  EXPECT_NEAR(doll.spinner->eulerAngles().y, 0.9f, 1e-5f);
  const float target = 0.9f + 0.12f + 0.06f * 1.2f * std::sin(0.9f);
  // The cape eases towards its target instead of jumping. The target is about 1.076, and one step
  // of 0.1 s from rest covers 1 - exp(-0.8), about 55 percent, so the angle is about 0.593.
  EXPECT_NEAR(doll.cape->eulerAngles().x, target * (1.0f - std::exp(-0.8f)), 1e-5f);
  doll.animateExtras(0.1f, 0.0f, true, false);
  EXPECT_NEAR(doll.spinner->eulerAngles().y, 0.9f + 3.4f, 1e-5f);
  EXPECT_FLOAT_EQ(doll.cape->eulerAngles().y, 0.0f);

  look.back = DollLook::Back::alas;
  Doll winged(look, 1.0f);
  struct Flap {
    bool air, hover;
    float f, a;
  } flaps[] = {
      {false, false, 2.0f, 0.06f}, {true, false, 14.0f, 0.35f}, {true, true, 26.0f, 0.6f}, {false, true, 26.0f, 0.6f}};
  // Hover wins over air, as the last two rows expect the same values. One doll runs through the
  // rows, so the clock goes on: the third row swings by 0.6 * sin(26 * 0.15), not from a fresh
  // start.
  for (const Flap& flap : flaps) {
    winged.animateExtras(0.05f, 3.0f, flap.air, flap.hover);
    const float swing = flap.a * std::sin(flap.f * winged.t);
    expectNear(winged.wings[0]->eulerAngles(), {0.0f, 0.0f, -swing}, 1e-6f);
    expectNear(winged.wings[1]->eulerAngles(), {0.0f, 0.0f, swing}, 1e-6f);
  }

  look.back = DollLook::Back::cola;
  Doll tailed(look, 1.0f);
  tailed.animateExtras(0.1f, 2.0f, false, false);
  EXPECT_NEAR(tailed.tail->eulerAngles().y, 0.45f * std::sin(1.2f), 1e-6f);
  tailed.animateExtras(0.1f, 1.0f, false, false);
  // The phase is a rate times the whole clock, not a sum of steps: 12 * 0.1 = 1.2 at speed 2, then
  // 4 * 0.2 = 0.8 at speed 1. A change of speed can therefore make the tail jump.
  EXPECT_NEAR(tailed.tail->eulerAngles().y, 0.45f * std::sin(0.8f), 1e-6f);
}

TEST(DollModel, DollsShareMeshesButNotGeometries) {
  DollLook green;
  green.colors["cabeza"] = 0x4CAF50;
  Doll a(DollLook{}, 1.0f);
  Doll b(green, 1.0f);
  const auto& headA = a.parts.at(Part::cabeza).front().node->geometry;
  const auto& headB = b.parts.at(Part::cabeza).front().node->geometry;
  EXPECT_EQ(headA->mesh, headB->mesh);
  // The material hangs on the geometry, so each doll needs its own; with a shared one, colouring
  // one head would colour the other.
  EXPECT_NE(headA, headB);
  EXPECT_EQ(headA->firstMaterial(), Clay::mat(0xFF7A2F, 0.62f, 0.8f, 0.0f));
  EXPECT_EQ(headB->firstMaterial(), Clay::mat(0x4CAF50, 0.62f, 0.8f, 0.0f));
}
