/*
 * Checks the weapon models part by part, and how the doll swaps them in its hand. Parts are found
 * by their index among the model's children, so their order matters throughout: a part added or
 * moved shifts what the other tests look at. Scale 1 is used where places and sizes are compared
 * with fixed numbers.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "doll/Arsenal.h"
#include "base/Clay.h"
#include "doll/Doll.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"

namespace {

using Kind = eng::PrimitiveKind;

// pos is the part's place at scale 1; alongZ says whether its y axis is turned to +z or left
// upright.
struct Expected {
  Kind kind;
  std::uint32_t color;
  glm::vec3 pos;
  bool alongZ;
};

TEST(Arsenal, SpinHasNoModel) { EXPECT_TRUE(Arsenal::model(Weapon::giro, 1.0f)->children().empty()); }

TEST(Arsenal, PartsInOrder) {
  struct Case {
    Weapon weapon;
    std::vector<Expected> parts;
  };
  const Case cases[] = {
      {Weapon::martillo,
       {{Kind::cylinder, 0x9C6B3A, {0, 0, 0.18f}, true},
        {Kind::box, 0xE63946, {0, 0, 0.45f}, false},
        {Kind::box, 0xFFD23F, {0, 0, 0.45f}, false}}},
      {Weapon::honda,
       {{Kind::capsule, 0x2EC4B6, {0, 0.02f, 0.2f}, true},
        {Kind::torus, 0xFFD23F, {0, 0.02f, 0.42f}, true},
        {Kind::sphere, 0xFF7A2F, {0, 0.13f, 0.12f}, false}}},
      {Weapon::agua,
       {{Kind::capsule, 0x3A86FF, {0, 0, 0.14f}, true},
        {Kind::sphere, 0x8FD3FF, {0, 0.13f, 0.08f}, false},
        {Kind::cone, 0xFFD23F, {0, 0, 0.36f}, true}}},
      {Weapon::linterna,
       {{Kind::cylinder, 0xFFC12E, {0, 0, 0.14f}, true},
        {Kind::cone, 0x3D405B, {0, 0, 0.36f}, true},
        {Kind::cylinder, 0xFFF6D8, {0, 0, 0.435f}, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.weapon)));
    const auto m = Arsenal::model(c.weapon, 1.0f);
    // Stops the test on a wrong count, as the loop below could index past the end of the shorter
    // list.
    ASSERT_EQ(m->children().size(), c.parts.size());
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
      const auto& n = *m->children()[i];
      EXPECT_EQ(n.geometry->params.kind, c.parts[i].kind) << i;
      EXPECT_EQ(n.geometry->firstMaterial()->diffuse, eng::srgb(c.parts[i].color)) << i;
      EXPECT_NEAR(glm::length(n.position() - c.parts[i].pos), 0.0f, 1e-6f) << i;
      // Along z: the primitive's y axis turns to +z.
      const glm::vec3 axis = n.orientation() * glm::vec3(0.0f, 1.0f, 0.0f);
      EXPECT_NEAR(glm::length(axis - (c.parts[i].alongZ ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0))), 0.0f, 1e-6f) << i;
      EXPECT_TRUE(n.castsShadow);
    }
  }
}

TEST(Arsenal, NozzlePointsItsNarrowEndAndTheLampItsWideEndForward) {
  auto front = [](Weapon w) {
    const auto model = Arsenal::model(w, 1.0f);
    // The cone is the third part of agua but the second of linterna, as in the table above.
    const auto& cone = *model->children()[w == Weapon::agua ? 2 : 1];
    // The cone's top (+y) ends up at +z.
    return cone.geometry->params.topRadius < cone.geometry->params.bottomRadius;
  };
  EXPECT_TRUE(front(Weapon::agua));
  EXPECT_FALSE(front(Weapon::linterna));
}

// The second scale is twice the first, so places and sizes must double: the hammer's part at z
// 0.45 goes from 0.585 to 1.17. The material must be the same one at both scales.
TEST(Arsenal, ScaleMultipliesEverySizeAndPositionAndMaterialsAreShared) {
  for (const Weapon w : {Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna}) {
    SCOPED_TRACE(std::string(rawValue(w)));
    const auto a = Arsenal::model(w, 1.3f);
    const auto b = Arsenal::model(w, 2.6f);
    ASSERT_EQ(a->children().size(), b->children().size());
    for (std::size_t i = 0; i < a->children().size(); ++i) {
      const auto& x = *a->children()[i];
      const auto& y = *b->children()[i];
      EXPECT_NEAR(glm::length(y.position() - 2.0f * x.position()), 0.0f, 1e-5f);
      EXPECT_NEAR(glm::length(y.geometry->bounds().size() - 2.0f * x.geometry->bounds().size()), 0.0f, 1e-4f);
      EXPECT_EQ(x.geometry->firstMaterial(), y.geometry->firstMaterial());
    }
  }
}

// Asking the cache again with the same four values must give the very material the model holds.
TEST(Arsenal, HammerFinishesComeFromTheClayCache) {
  const auto m = Arsenal::model(Weapon::martillo, 1.0f);
  EXPECT_EQ(m->children()[0]->geometry->firstMaterial(), Clay::mat(0x9C6B3A, 0.7f, 1.0f, 0.0f));
  EXPECT_EQ(m->children()[1]->geometry->firstMaterial(), Clay::mat(0xE63946, 0.5f, 0.8f, 0.0f));
  // Chamfer clamped to 0.49 of the band's 0.07 height stays at the given 0.025.
  EXPECT_FLOAT_EQ(m->children()[2]->geometry->params.chamferRadius, 0.025f);
}

TEST(Arsenal, DollShowsTheModelInItsHand) {
  Doll doll(DollLook{}, 1.0f);
  doll.hold(Weapon::honda);
  ASSERT_EQ(doll.held->children().size(), 1u);
  EXPECT_EQ(doll.held->children()[0]->children().size(), 3u);
  doll.hold(Weapon::linterna);
  // Still one child after the change: the new model replaces the old one.
  ASSERT_EQ(doll.held->children().size(), 1u);
  // The third part tells the two models apart: here a 0xFFF6D8 cylinder, on the honda a 0xFF7A2F
  // sphere.
  EXPECT_EQ(doll.held->children()[0]->children()[2]->geometry->firstMaterial(), Clay::mat(0xFFF6D8, 0.2f, 0.0f, 1.5f));
  doll.hold(Weapon::giro);
  // The hand itself must be empty, without even a node that has no parts.
  EXPECT_TRUE(doll.held->children().empty());
}

}  // namespace
