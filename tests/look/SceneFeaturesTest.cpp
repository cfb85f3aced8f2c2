#include <gtest/gtest.h>

#include "base/Clay.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Color.h"
#include "engine/scene/Flatten.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Primitives.h"
#include "tests/support/Frames.h"

namespace {

constexpr int width = 160, height = 100;
const glm::vec2 centre{width / 2.0f, height / 2.0f};

// A bare scene on black: the default camera settings have no post effects, so pixels show the
// shading as it is.
struct Stage {
  std::shared_ptr<eng::Scene> scene = std::make_shared<eng::Scene>();
  std::shared_ptr<eng::Node> camera = eng::Node::make();

  Stage() {
    camera->camera = eng::Camera::make();
    camera->setPosition({0.0f, 0.0f, 5.0f});
    scene->root->addChild(camera);
  }
  std::shared_ptr<eng::Node> add(std::shared_ptr<eng::Geometry> g, std::shared_ptr<eng::Material> m, glm::vec3 at,
                                 const std::shared_ptr<eng::Node>& parent = nullptr) {
    g->setMaterial(std::move(m));
    auto node = eng::Node::make(std::move(g));
    node->setPosition(at);
    (parent ? parent : scene->root)->addChild(node);
    return node;
  }
  eng::Image draw(eng::FrameStats* stats = nullptr) const {
    eng::FrameContent content;
    content.scene = scene.get();
    content.pointOfView = camera.get();
    return renderFrame(content, width, height, false, stats);
  }
};

std::shared_ptr<eng::Material> unlit(std::uint32_t color, float alpha = 1.0f) {
  return Clay::unlit(color, alpha, nullptr);
}

// Where a point before the stage's camera (60 degrees high) lands in the frame.
glm::vec2 pixelOf(glm::vec3 p) {
  const float slope = std::tan(glm::radians(30.0f)) * (5.0f - p.z);
  return {(p.x / (slope * width / height) * 0.5f + 0.5f) * width, (0.5f - p.y / slope * 0.5f) * height};
}

void expectColor(glm::vec3 actual, glm::vec3 expected, float tolerance = 2.5f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST(SceneFeatures, ConstantMaterialShowsItsOwnColour) {
  Stage s;
  s.add(eng::makePlane(2.0f, 2.0f), unlit(0xFF8040), {0.0f, 0.0f, 0.0f});
  expectColor(pixelAt(s.draw(), centre), {255.0f, 128.0f, 64.0f});
}

TEST(SceneFeatures, OpacityIsInheritedAndHiddenSubtreesAreNotDrawn) {
  Stage s;
  auto parent = eng::Node::make();
  parent->opacity = 0.5f;
  s.scene->root->addChild(parent);
  s.add(eng::makePlane(2.0f, 2.0f), unlit(0xFFFFFF), {0.0f, 0.0f, 0.0f}, parent);
  // Half of white over black in linear light, shown in sRGB.
  expectColor(pixelAt(s.draw(), centre), glm::vec3(188.0f));
  parent->hidden = true;
  expectColor(pixelAt(s.draw(), centre), glm::vec3(0.0f));
}

TEST(SceneFeatures, AdditiveBlendingAddsToWhatIsBehind) {
  Stage s;
  s.add(eng::makePlane(2.0f, 2.0f), unlit(0x0000FF), {0.0f, 0.0f, 0.0f});
  auto glow = unlit(0xFF0000);
  glow->blendMode = eng::BlendMode::additive;
  glow->writesToDepthBuffer = false;
  s.add(eng::makePlane(2.0f, 2.0f), glow, {0.0f, 0.0f, 1.0f});
  expectColor(pixelAt(s.draw(), centre), {255.0f, 0.0f, 255.0f});
}

TEST(SceneFeatures, TransparentNodesAreSortedBackToFrontWithinTheirRenderingOrder) {
  Stage s;
  // Added nearest first, so only sorting puts the far one underneath.
  auto nearBlue = s.add(eng::makePlane(2.0f, 2.0f), unlit(0x0000FF, 0.5f), {0.0f, 0.0f, 1.0f});
  auto farRed = s.add(eng::makePlane(2.0f, 2.0f), unlit(0xFF0000, 0.5f), {0.0f, 0.0f, 0.0f});
  glm::vec3 c = pixelAt(s.draw(), centre);
  EXPECT_GT(c.b, c.r + 30.0f);
  // A higher rendering order draws later, over nearer nodes.
  farRed->renderingOrder = 1;
  c = pixelAt(s.draw(), centre);
  EXPECT_GT(c.r, c.b + 30.0f);
  (void)nearBlue;
}

TEST(SceneFeatures, BillboardsTurnToTheViewer) {
  Stage s;
  auto card = s.add(eng::makePlane(2.0f, 2.0f), unlit(0xFFFFFF), {0.0f, 0.0f, 0.0f});
  card->setEulerAngles({0.0f, 1.5707964f, 0.0f});  // edge-on
  expectColor(pixelAt(s.draw(), centre + glm::vec2(10.0f, 0.0f)), glm::vec3(0.0f));
  card->billboard = true;
  expectColor(pixelAt(s.draw(), centre + glm::vec2(10.0f, 0.0f)), glm::vec3(255.0f));
}

TEST(SceneFeatures, NodesOutsideTheViewAreNotDrawn) {
  Stage s;
  s.add(eng::makeBox(1.0f, 1.0f, 1.0f, 0.0f), unlit(0xFFFFFF), {0.0f, 0.0f, 0.0f});
  eng::FrameStats one, two;
  s.draw(&one);
  s.add(eng::makeBox(1.0f, 1.0f, 1.0f, 0.0f), unlit(0xFFFFFF), {0.0f, 0.0f, 20.0f});  // behind the camera
  s.draw(&two);
  EXPECT_GT(one.drawCalls, 0);
  EXPECT_EQ(two.drawCalls, one.drawCalls);
  EXPECT_EQ(two.triangles, one.triangles);
}

// A white lit plane facing the camera and one light in front of it.
eng::Image litPlane(const std::shared_ptr<eng::Light>& light, glm::vec3 lightAt) {
  Stage s;
  s.add(eng::makePlane(4.0f, 3.0f), Clay::mat(0xFFFFFF, 1.0f, 0.0f, 0.0f), {0.0f, 0.0f, 0.0f});
  auto node = eng::Node::make();
  node->light = light;
  node->setPosition(lightAt);
  s.scene->root->addChild(node);
  return s.draw();
}

TEST(SceneFeatures, LocalLightsFallOffWithDistanceAndCone) {
  auto omni = eng::Light::make(eng::LightType::omni);
  omni->attenuationStartDistance = 0.0f;
  omni->attenuationEndDistance = 3.0f;
  EXPECT_GT(luminance(pixelAt(litPlane(omni, {0.0f, 0.0f, 2.0f}), centre)), 60.0f);
  EXPECT_LT(luminance(pixelAt(litPlane(omni, {0.0f, 0.0f, 3.5f}), centre)), 1.0f);

  auto spot = eng::Light::make(eng::LightType::spot);
  spot->spotInnerAngle = 10.0f;
  spot->spotOuterAngle = 20.0f;
  const eng::Image image = litPlane(spot, {0.0f, 0.0f, 2.0f});
  EXPECT_GT(luminance(pixelAt(image, centre)), 60.0f);
  EXPECT_LT(luminance(pixelAt(image, {10.0f, 10.0f})), 1.0f);
}

// A light reaches the part of a wide surface within its distance, though the surface's middle
// lies beyond it.
TEST(SceneFeatures, ALocalLightLightsTheNearEndOfAWideSurface) {
  Stage s;
  s.add(eng::makePlane(8.0f, 3.0f), Clay::mat(0xFFFFFF, 1.0f, 0.0f, 0.0f), {0.0f, 0.0f, 0.0f});
  auto light = eng::Node::make();
  light->light = eng::Light::make(eng::LightType::omni);
  light->light->attenuationStartDistance = 0.0f;
  light->light->attenuationEndDistance = 1.5f;
  light->setPosition({-3.0f, 0.0f, 0.5f});
  s.scene->root->addChild(light);
  const eng::Image image = s.draw();
  EXPECT_GT(luminance(pixelAt(image, pixelOf({-3.0f, 0.0f, 0.0f}))), 60.0f);
  EXPECT_LT(luminance(pixelAt(image, pixelOf({0.0f, 0.0f, 0.0f}))), 1.0f);
}

// One mesh in three colours is one draw, each copy in its own place and colour.
TEST(SceneFeatures, CopiesOfOneMeshInOtherColoursAreOneDraw) {
  Stage s;
  const std::array<std::pair<float, std::uint32_t>, 3> planes{{{-1.5f, 0xFF0000}, {0.0f, 0x00FF00}, {1.5f, 0x0000FF}}};
  for (const auto& [x, color] : planes) s.add(eng::makePlane(1.0f, 1.0f), unlit(color), {x, 0.0f, 0.0f});
  eng::FrameStats stats;
  const eng::Image frame = s.draw(&stats);
  EXPECT_EQ(stats.drawCalls, 1);
  for (const auto& [x, color] : planes) {
    SCOPED_TRACE(x);
    expectColor(pixelAt(frame, pixelOf({x, 0.0f, 0.0f})),
                {float((color >> 16) & 0xFF), float((color >> 8) & 0xFF), float(color & 0xFF)});
  }
}

// A turned clay ball drawn on its own is drawn with its own turn, as when it is one of several
// copies drawn at once: its surface's bumps turn with it either way.
TEST(SceneFeatures, ClayDrawnAloneOrWithCopiesTurnsItsSurfaceTheSame) {
  const auto frame = [](bool withCopy) {
    Stage s;
    auto light = eng::Node::make();
    light->light = eng::Light::make(eng::LightType::omni);
    light->setPosition({0.0f, 1.0f, 3.0f});
    s.scene->root->addChild(light);
    const auto look = Clay::mat(0xFFFFFF, 0.3f, 1.0f, 0.0f);
    s.add(eng::makeSphere(0.9f, 32), look, {-1.0f, 0.0f, 0.0f})->setEulerAngles({1.1f, 0.7f, 0.3f});
    if (withCopy) s.add(eng::makeSphere(0.9f, 32), look, {1.2f, 0.0f, 0.0f});
    eng::FrameStats stats;
    eng::Image image = s.draw(&stats);
    EXPECT_EQ(stats.drawCalls, 1);
    return image;
  };
  const eng::Image alone = frame(false), withCopy = frame(true);
  const glm::vec2 ball = pixelOf({-1.0f, 0.0f, 0.0f});
  float largest = 0.0f;
  for (int dy = -12; dy <= 12; ++dy)
    for (int dx = -12; dx <= 12; ++dx) {
      const glm::vec2 at = ball + glm::vec2(float(dx), float(dy));
      largest = std::max(largest, glm::length(pixelAt(alone, at) - pixelAt(withCopy, at)));
    }
  EXPECT_LT(largest, 3.0f);
}

// A geometry's coarse mesh (here a speck, to tell them apart) stands in for it only where it is
// small on screen, or where it is said to stray by under half a pixel however large it is.
TEST(SceneFeatures, TheCoarseMeshIsDrawnOnlyWhereItsLossDoesNotShow) {
  struct Case {
    float size, coarseError, z;
    bool drawnFine;
  };
  for (const Case& c : {Case{2.0f, 0.0f, 3.0f, true}, Case{2.0f, 0.0f, -20.0f, false}, Case{30.0f, 0.0f, -45.0f, true},
                        Case{30.0f, 0.001f, -45.0f, false}, Case{30.0f, 0.5f, -45.0f, true}}) {
    SCOPED_TRACE(testing::Message() << c.size << " m, off by " << c.coarseError << " at z " << c.z);
    Stage s;
    auto plane = eng::makePlane(c.size, c.size)->copy();
    plane->coarse = eng::makePlane(0.01f, 0.01f)->mesh;
    plane->coarseError = c.coarseError;
    s.add(plane, unlit(0xFF0000), {0.0f, 0.0f, c.z});
    expectColor(pixelAt(s.draw(), pixelOf({0.0f, 0.0f, c.z})),
                c.drawnFine ? glm::vec3(255.0f, 0.0f, 0.0f) : glm::vec3(0.0f));
  }
}

// A flat piece of ground below the view, whose bounding sphere would reach into it, is left out;
// a little higher its far end shows, and it is drawn.
TEST(SceneFeatures, GroundBelowTheViewIsLeftOutThoughItsSphereReachesIn) {
  for (const auto& [y, drawn] : std::array<std::pair<float, bool>, 2>{{{-30.0f, false}, {-20.0f, true}}}) {
    SCOPED_TRACE(y);
    Stage s;
    s.add(eng::makePlane(30.0f, 30.0f), unlit(0xFF0000), {0.0f, y, -20.0f})
        ->setEulerAngles({-glm::half_pi<float>(), 0.0f, 0.0f});
    eng::FrameStats stats;
    s.draw(&stats);
    EXPECT_EQ(stats.triangles, drawn ? 2u : 0u);
  }
}

// Merged scenery spans the world: its cells out of view are not drawn.
TEST(SceneFeatures, TheCellsOfAWideMeshOutOfViewAreLeftOut) {
  auto scenery = eng::Node::make();
  for (float x : {0.0f, 100.0f}) {
    auto plane = eng::Node::make(eng::makePlane(1.0f, 1.0f));
    plane->geometry->setMaterial(unlit(0xFF0000));
    plane->setPosition({x, 0.0f, 0.0f});
    scenery->addChild(plane);
  }
  auto merged = eng::flattenedClone(*scenery);
  ASSERT_EQ(merged->geometry->mesh->triangleCount(), 4u);
  Stage s;
  s.scene->root->addChild(merged);
  eng::FrameStats stats;
  const eng::Image frame = s.draw(&stats);
  EXPECT_EQ(stats.triangles, 2u);
  expectColor(pixelAt(frame, pixelOf({0.0f, 0.0f, 0.0f})), {255.0f, 0.0f, 0.0f});
}

// The cells of merged scenery in view are drawn together, one call for each of its looks, each
// piece where the merged node stands.
TEST(SceneFeatures, TheCellsOfAWideMeshInViewAreOneDrawPerLook) {
  auto scenery = eng::Node::make();
  const std::array<std::pair<float, std::uint32_t>, 3> pieces{
      {{-40.0f, 0xFF0000}, {0.0f, 0x00FF00}, {40.0f, 0xFF0000}}};
  const auto red = unlit(0xFF0000), green = unlit(0x00FF00);
  for (const auto& [x, color] : pieces) {
    auto plane = eng::Node::make(eng::makePlane(4.0f, 4.0f));
    plane->geometry->setMaterial(color == 0xFF0000 ? red : green);
    plane->setPosition({x, 0.0f, -60.0f});
    scenery->addChild(plane);
  }
  auto merged = eng::flattenedClone(*scenery);
  merged->setPosition({0.0f, 10.0f, 0.0f});
  Stage s;
  s.scene->root->addChild(merged);
  eng::FrameStats stats;
  const eng::Image frame = s.draw(&stats);
  EXPECT_EQ(stats.drawCalls, 2);
  EXPECT_EQ(stats.triangles, 6u);
  for (const auto& [x, color] : pieces) {
    SCOPED_TRACE(x);
    expectColor(pixelAt(frame, pixelOf({x, 10.0f, -60.0f})),
                {float((color >> 16) & 0xFF), float((color >> 8) & 0xFF), float(color & 0xFF)});
    expectColor(pixelAt(frame, pixelOf({x, 0.0f, -60.0f})), glm::vec3(0.0f));
  }
}

}  // namespace
