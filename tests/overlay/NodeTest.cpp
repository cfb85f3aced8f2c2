/*
 * Builds small overlay trees and checks what comes out of them: the order, alpha and transform of
 * the quads in the scene's draw list, the frames of nodes, and the links between parent and child.
 * Draw-list tests change a node and then ask the scene for its list again, so they also need the
 * list to follow the tree's current state. No renderer is involved.
 */
#include <gtest/gtest.h>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/OverlayScene.h"
#include "engine/overlay/ShapeNode.h"
#include "engine/overlay/SpriteNode.h"

using namespace eng;

namespace {

// The default anchor is the middle, so the square spans half a side each way around its position.
// Tests on drawing order use the colour as an identity.
std::shared_ptr<SpriteNode> square(std::uint32_t rgb, double side, glm::dvec2 at) {
  auto s = SpriteNode::make(OverlayColor(rgb), {side, side});
  s->position = at;
  return s;
}

// The colour of the 1x1 swatch a solid sprite's quad shows.
std::uint32_t swatchRgb(const OverlayQuad& q) {
  const std::uint8_t* p = q.image->pixel(0, 0);
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

}  // namespace

TEST(OverlayNode, ZOrderIsRelativeToParentAndStableByChildOrder) {
  auto scene = OverlayScene::make({100, 100});
  auto low = OverlayNode::make();
  auto high = OverlayNode::make();
  high->zPosition = 5;
  scene->addChild(high);
  scene->addChild(low);
  high->addChild(square(0x000001, 2, {0, 0}));
  auto lifted = square(0x000002, 2, {0, 0});
  lifted->zPosition = -10;  // -5 in the scene: below the plain sprites
  high->addChild(lifted);
  low->addChild(square(0x000003, 2, {0, 0}));
  low->addChild(square(0x000004, 2, {0, 0}));

  // Depths add up along the parents: 1 is at 5, 2 at 5 - 10 = -5, and 3 and 4 at 0, where the one
  // added first is drawn first.
  const auto& list = scene->drawList();
  std::vector<std::uint32_t> order;
  for (const auto& q : list.quads) order.push_back(swatchRgb(q));
  EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 3, 4, 1}));
}

TEST(OverlayNode, AlphaIsInheritedAndHiddenOrTransparentSubtreesDrawNothing) {
  auto scene = OverlayScene::make({100, 100});
  auto outer = OverlayNode::make();
  outer->alpha = 0.5;
  auto inner = OverlayNode::make();
  inner->alpha = 0.4;
  auto s = square(0xFF0000, 10, {0, 0});
  s->alpha = 0.5;
  scene->addChild(outer);
  outer->addChild(inner);
  inner->addChild(s);
  ASSERT_EQ(scene->drawList().quads.size(), 1u);
  // The alphas multiply down the tree: 0.5 × 0.4 × 0.5 = 0.1.
  EXPECT_FLOAT_EQ(scene->drawList().quads[0].alpha, 0.1f);

  inner->hidden = true;
  EXPECT_TRUE(scene->drawList().quads.empty());
  inner->hidden = false;
  outer->alpha = 0.0;
  EXPECT_TRUE(scene->drawList().quads.empty());
}

TEST(OverlayNode, QuadMapsTheUnitSquareOntoViewPoints) {
  auto scene = OverlayScene::make({200, 100});
  auto parent = OverlayNode::make();
  parent->position = {100, 50};
  parent->setScale(2);
  auto s = SpriteNode::make(OverlayColor(0x00FF00), {10, 4});
  // With the anchor at the lower left corner, the unit square's origin lands exactly on the
  // sprite's position.
  s->anchor = {0, 0};
  s->position = {5, -5};
  s->yScale = 0.5;
  parent->addChild(s);
  scene->addChild(parent);
  // The corner is 100 + 2 × 5 = 110 across and 50 - 2 × 5 = 40 up. The size is 10 × 2 = 20 by 4 ×
  // 0.5 × 2 = 4, as the two scales multiply.
  const auto& q = scene->drawList().quads.at(0);
  const glm::dvec3 lo = q.transform * glm::dvec3(0, 0, 1);
  const glm::dvec3 hi = q.transform * glm::dvec3(1, 1, 1);
  EXPECT_DOUBLE_EQ(lo.x, 110);
  EXPECT_DOUBLE_EQ(lo.y, 40);
  EXPECT_DOUBLE_EQ(hi.x, 130);
  EXPECT_DOUBLE_EQ(hi.y, 44);
}

TEST(OverlayNode, AccumulatedFrameUnitesTheSubtreeInTheParentsCoordinates) {
  auto root = OverlayNode::make();
  root->position = {100, 100};
  root->setScale(2);
  EXPECT_TRUE(root->accumulatedFrame().null);

  auto a = square(0x111111, 10, {-20, 0});  // -25..-15, -5..5
  auto b = square(0x222222, 4, {30, 8});    // 28..32, 6..10
  b->alpha = 0;                             // transparent children still count
  auto holder = OverlayNode::make();
  holder->hidden = true;  // so do hidden ones
  holder->addChild(b);
  root->addChild(a);
  root->addChild(holder);

  // In the root's own coordinates the union is -25..32 by -5..10; doubled and moved by 100 it
  // becomes 50..164 by 90..120.
  const OverlayRect f = root->accumulatedFrame();
  EXPECT_DOUBLE_EQ(f.minX(), 100 - 50);
  EXPECT_DOUBLE_EQ(f.maxX(), 100 + 64);
  EXPECT_DOUBLE_EQ(f.minY(), 100 - 10);
  EXPECT_DOUBLE_EQ(f.maxY(), 100 + 20);
  EXPECT_TRUE(root->frame().null);  // a container has no content of its own

  auto ring = ShapeNode::make(Path2D::oval({{-10, -10}, {20, 20}}));
  // The stroke straddles the outline, so half its width, 2, is added on each side of the oval; a
  // clear stroke adds nothing.
  ring->setLineWidth(4);
  EXPECT_EQ(ring->frame(), OverlayRect::spanning({-12, -12}, {12, 12}));
  ring->setStroke(OverlayColor::clear());
  EXPECT_EQ(ring->frame(), OverlayRect::spanning({-10, -10}, {10, 10}));
}

TEST(OverlayNode, ChildrenByNameAndReparenting) {
  auto a = OverlayNode::make();
  auto b = OverlayNode::make();
  auto c = OverlayNode::make();
  c->name = "c";
  a->addChild(c);
  EXPECT_EQ(a->childNamed("c"), c);
  EXPECT_EQ(a->childNamed("x"), nullptr);
  // Adding a child that already has a parent moves it, so it is never listed under both.
  b->addChild(c);
  EXPECT_TRUE(a->children().empty());
  EXPECT_EQ(c->parent(), b);
  c->removeFromParent();
  EXPECT_TRUE(b->children().empty());
  EXPECT_EQ(c->parent(), nullptr);
  b->addChild(c);
  b->addChild(OverlayNode::make());
  b->removeAllChildren();
  EXPECT_TRUE(b->children().empty());
  EXPECT_EQ(c->parent(), nullptr);
}
