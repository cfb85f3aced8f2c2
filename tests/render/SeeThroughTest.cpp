// The see-through cut from the scene's spot to what the frame shows: marked scenery nearer the eye
// than the spot, within its circle on screen, is cut away; the rest of the picture stays as drawn.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/SeeThroughCut.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Flatten.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/Primitives.h"
#include "engine/scene/Scene.h"
#include "tests/support/Frames.h"

namespace {

constexpr int width = 320, height = 200;
constexpr float eyeZ = 6.0f;

// The eye on the z axis looking down -z at a green ball (the spot's doll, never marked) before a
// blue backdrop of marked scenery; the spot is a ball a little larger than the doll, its floor at
// the ball's foot.
struct Stage {
  std::shared_ptr<eng::Scene> scene = std::make_shared<eng::Scene>();
  std::shared_ptr<eng::Node> camera = eng::Node::make();
  std::shared_ptr<eng::Node> doll, backdrop;

  Stage() {
    camera->camera = eng::Camera::make();
    camera->setPosition({0.0f, 0.0f, eyeZ});
    scene->root->addChild(camera);
    doll = add(eng::makeSphere(0.25f, 32), flat({0.0f, 1.0f, 0.0f}), {0.0f, 0.0f, 0.0f});
    backdrop = add(eng::makePlane(30.0f, 30.0f), flat({0.0f, 0.0f, 1.0f}), {0.0f, 0.0f, -3.0f});
    backdrop->seeThrough = true;
    scene->seeThroughSpot = eng::SeeThroughSpot{{0.0f, 0.0f, 0.0f}, 0.6f, -0.6f};
  }
  static std::shared_ptr<eng::Material> flat(glm::vec3 color) {
    auto m = eng::Material::make();
    m->lightingModel = eng::LightingModel::constant;
    m->diffuse = glm::vec4(color, 1.0f);
    return m;
  }
  std::shared_ptr<eng::Node> add(std::shared_ptr<eng::Geometry> g, std::shared_ptr<eng::Material> m, glm::vec3 at) {
    g->setMaterial(std::move(m));
    auto node = eng::Node::make(std::move(g));
    node->setPosition(at);
    scene->root->addChild(node);
    return node;
  }
  eng::Image draw() const {
    eng::FrameContent content;
    content.scene = scene.get();
    content.pointOfView = camera.get();
    return renderFrame(content, width, height, false);
  }
};

// Where a point before the stage's camera (60 degrees high) lands in the frame.
glm::vec2 pixelOf(glm::vec3 p) {
  const float slope = std::tan(glm::radians(30.0f)) * (eyeZ - p.z);
  return {(p.x / (slope * width / height) * 0.5f + 0.5f) * width, (0.5f - p.y / slope * 0.5f) * height};
}

enum class Shows { doll, backdrop, occluder };

Shows shown(const eng::Image& image, glm::vec2 at) {
  const glm::vec3 c = pixelAt(image, at, 0);
  if (c.g > 200.0f && c.r < 50.0f && c.b < 50.0f) return Shows::doll;
  if (c.b > 200.0f && c.r < 50.0f && c.g < 50.0f) return Shows::backdrop;
  EXPECT_TRUE(c.r > 200.0f && c.g < 50.0f && c.b < 50.0f) << c.r << ", " << c.g << ", " << c.b;
  return Shows::occluder;
}

// A red board across the view at z; merged, it is one mesh with a strip far to the side, wide
// enough to be drawn by cells.
std::shared_ptr<eng::Node> board(float z, bool merged) {
  auto g = eng::makePlane(4.0f, 4.0f);
  g->setMaterial(Stage::flat({1.0f, 0.0f, 0.0f}));
  auto node = eng::Node::make(std::move(g));
  node->setPosition({0.0f, 0.0f, z});
  if (!merged) return node;
  auto group = eng::Node::make();
  group->addChild(node);
  auto strip = eng::Node::make(eng::makePlane(40.0f, 1.0f));
  strip->geometry->setMaterial(Stage::flat({1.0f, 0.0f, 0.0f}));
  strip->setPosition({0.0f, 30.0f, z});
  group->addChild(strip);
  return eng::flattenedClone(*group);
}

TEST(SeeThrough, MarkedSceneryBeforeTheSpotIsCutAroundIt) {
  const struct Case {
    const char* what;
    float z;  // of the board
    bool marked, merged, spot;
    Shows centre, aside, far;  // the doll's middle, beside the doll within the spot, far from it
    bool clearedNearEye = false;
    float clearing = 0.0f;
  } cases[] = {
      {"marked, between", 3.0f, true, false, true, Shows::doll, Shows::backdrop, Shows::occluder},
      {"merged into wide scenery", 3.0f, true, true, true, Shows::doll, Shows::backdrop, Shows::occluder},
      {"not marked", 3.0f, false, false, true, Shows::occluder, Shows::occluder, Shows::occluder},
      {"no spot this frame", 3.0f, true, false, false, Shows::occluder, Shows::occluder, Shows::occluder},
      {"beyond the spot", -1.0f, true, false, true, Shows::doll, Shows::occluder, Shows::occluder},
      {"touching the spot's front", 0.2f, true, false, true, Shows::doll, Shows::occluder, Shows::occluder},
      {"cleared only near the eye", 3.0f, false, false, true, Shows::occluder, Shows::occluder, Shows::occluder,
       true},
      // A figure passing before the doll just beyond the eye's clearing (a friend, a foe) is drawn
      // by the cutting program, yet never holed round the doll.
      {"cleared only near the eye, within reach of the clearing", 2.9f, false, false, true, Shows::occluder,
       Shows::occluder, Shows::occluder, true, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    auto b = board(c.z, c.merged);
    b->seeThrough = c.marked;
    b->clearedNearEye = c.clearedNearEye;
    s.scene->root->addChild(b);
    s.scene->seeThroughSpot->clearing = c.clearing;
    if (!c.spot) s.scene->seeThroughSpot.reset();
    const eng::Image image = s.draw();
    EXPECT_EQ(shown(image, pixelOf({0.0f, 0.0f, 0.0f})), c.centre);
    EXPECT_EQ(shown(image, pixelOf({0.42f, 0.0f, 0.0f})), c.aside);
    EXPECT_EQ(shown(image, pixelOf({0.0f, 0.9f, c.z})), c.far);
  }
}

// The share of the picture that shows the red board.
float boardShare(const eng::Image& image) {
  int red = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const glm::vec3 c = pixelAt(image, {x + 0.5f, y + 0.5f}, 0);
      red += c.r > 200.0f && c.g < 50.0f && c.b < 50.0f;
    }
  return float(red) / float(width * height);
}

// Marked scenery within the spot's clearing of the eye is cut away wherever it is in the picture,
// so a board right before the eye leaves the view open, and so is a piece marked to be cleared
// only there; beyond the clearing's rim, or unmarked, it is cut only round the spot; a piece round
// the eye shows nothing of its inside.
TEST(SeeThrough, MarkedSceneryRightBeforeTheEyeIsCutAwayWhole) {
  const struct Case {
    const char* what;
    float distance;  // of the board from the eye
    bool marked;
    float clearing;
    float most, least;  // of the picture the board covers
    bool clearedNearEye = false;
  } cases[] = {
      {"half a metre before the eye", 0.5f, true, 2.0f, 0.0f, 0.0f},
      {"1.2 m before the eye, its corners within 2 m", 1.2f, true, 2.0f, 0.0f, 0.0f},
      {"1.9 m before the eye, its corners beyond", 1.9f, true, 2.0f, 0.7f, 0.1f},
      {"half a metre before the eye, no clearing", 0.5f, true, 0.0f, 1.0f, 0.9f},
      {"half a metre before the eye, unmarked", 0.5f, false, 2.0f, 1.0f, 1.0f},
      {"within the clearing's rim, thinned out", 2.5f, true, 2.0f, 0.8f, 0.3f},
      {"beyond the clearing's rim", 3.1f, true, 2.0f, 1.0f, 0.5f},
      {"half a metre before the eye, cleared only there", 0.5f, false, 2.0f, 0.0f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    s.camera->camera->zNear = 0.1f;
    s.scene->seeThroughSpot->floor = -10.0f;
    s.scene->seeThroughSpot->clearing = c.clearing;
    auto b = board(eyeZ - c.distance, false);
    b->seeThrough = c.marked;
    b->clearedNearEye = c.clearedNearEye;
    s.scene->root->addChild(b);
    const float share = boardShare(s.draw());
    EXPECT_LE(share, c.most);
    EXPECT_GE(share, c.least);
  }
  // A piece larger than the clearing that holds the eye is not drawn from inside either.
  Stage s;
  s.camera->camera->zNear = 0.1f;
  s.scene->seeThroughSpot->clearing = 2.0f;
  auto block = s.add(eng::makeBox(8.0f, 8.0f, 8.0f, 0.0f), Stage::flat({1.0f, 0.0f, 0.0f}), {0.0f, 0.0f, eyeZ});
  block->seeThrough = true;
  EXPECT_EQ(boardShare(s.draw()), 0.0f);
}

// The cut is whole within the spot's outline and thins out by the screen door towards its rim,
// where more and more of the scenery stays, so the hole has a soft edge.
TEST(SeeThrough, TheCutThinsOutTowardsItsRim) {
  Stage s;
  auto b = board(3.0f, false);
  b->seeThrough = true;
  s.scene->root->addChild(b);
  const eng::Image image = s.draw();
  const glm::vec2 centre = pixelOf({0.0f, 0.0f, 0.0f});
  const float outline = pixelOf({0.6f, 0.0f, 0.0f}).x - centre.x;
  // Share of the board's pixels on rings between the outline and the rim.
  std::vector<float> kept;
  constexpr float rim = eng::SeeThroughCut::rim;
  for (const float at :
       {0.9f, 1.0f + 0.25f * (rim - 1.0f), 1.0f + 0.5f * (rim - 1.0f), 1.0f + 0.75f * (rim - 1.0f), rim + 0.1f}) {
    int board = 0, all = 0;
    for (int a = 0; a < 360; ++a) {
      const float turn = glm::radians(float(a));
      const glm::vec2 p = centre + at * outline * glm::vec2(std::cos(turn), std::sin(turn));
      board += shown(image, glm::floor(p) + 0.5f) == Shows::occluder;
      ++all;
    }
    kept.push_back(float(board) / float(all));
  }
  EXPECT_EQ(kept.front(), 0.0f);
  for (size_t i = 1; i < kept.size(); ++i) EXPECT_GE(kept[i], kept[i - 1]) << i;
  EXPECT_GT(kept[2], 0.1f);
  EXPECT_LT(kept[2], 0.9f);
  EXPECT_EQ(kept.back(), 1.0f);
}

// Widened, the cut shows the spot's surroundings through a piece in the way, wholly within the
// widened outline and not beyond its rim; never wider than 0.3 of the picture's height, unless the
// spot's own outline is (a doll right before the eye still shows whole).
TEST(SeeThrough, AWidenedCutShowsMoreRoundTheSpotUpToAPartOfThePicture) {
  const float outline = pixelOf({0.6f, 0.0f, 0.0f}).x - pixelOf({0.0f, 0.0f, 0.0f}).x;  // pixels
  constexpr float rim = eng::SeeThroughCut::rim;
  const float widest = eng::SeeThroughCut::widest * float(height);
  const struct Case {
    const char* what;
    float radius, widen;
    float cut, kept;  // pixels right of the spot's middle shown through the board, and on it
  } cases[] = {
      {"as wide as the outline", 0.6f, 1.0f, 0.9f * outline, rim * outline + 2.0f},
      {"twice as wide", 0.6f, 2.0f, 1.9f * outline, 2.0f * rim * outline + 2.0f},
      {"widened past a part of the picture", 0.6f, 10.0f, 0.95f * widest / rim, widest + 2.0f},
      {"a spot wider than that part, not widened", 3.0f, 1.0f, 5.0f * outline * 0.9f, 5.0f * rim * outline + 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    s.doll->hidden = true;
    s.scene->seeThroughSpot->radius = c.radius;
    s.scene->seeThroughSpot->floor = -10.0f;
    s.scene->seeThroughSpot->widen = c.widen;
    auto b = board(3.0f, false);
    b->seeThrough = true;
    s.scene->root->addChild(b);
    const eng::Image image = s.draw();
    const glm::vec2 centre = pixelOf({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(shown(image, centre + glm::vec2(c.cut, 0.0f)), Shows::backdrop);
    EXPECT_EQ(shown(image, centre + glm::vec2(c.kept, 0.0f)), Shows::occluder);
    if (c.widen > 1.0f) {
      // Without the widening the same pixel stays on the board.
      s.scene->seeThroughSpot->widen = 1.0f;
      EXPECT_EQ(shown(s.draw(), centre + glm::vec2(c.cut, 0.0f)), Shows::occluder);
    }
  }
}

// Below the spot's floor (the ground it stands on, seen in front of it) nothing is cut.
TEST(SeeThrough, NothingBelowTheSpotsFloorIsCut) {
  Stage s;
  s.scene->seeThroughSpot->floor = 0.0f;
  auto b = board(3.0f, false);
  b->seeThrough = true;
  s.scene->root->addChild(b);
  const eng::Image image = s.draw();
  // The lines of sight through these points meet the board 0.15 above and below the floor.
  EXPECT_EQ(shown(image, pixelOf({0.0f, 0.3f, 0.0f})), Shows::backdrop);
  EXPECT_EQ(shown(image, pixelOf({0.0f, -0.3f, 0.0f})), Shows::occluder);
}

// Marked scenery beside the line to the spot (its box reaches into the cut's cone, none of its
// pixels into the circle) and a spot with nothing before it leave every pixel as without a spot.
TEST(SeeThrough, WithNothingBeforeTheSpotThePictureIsUnchanged) {
  const auto frame = [](bool spot) {
    Stage s;
    auto post = s.add(eng::makeBox(0.3f, 4.0f, 0.3f, 0.0f), Stage::flat({1.0f, 0.0f, 0.0f}), {0.9f, 0.0f, 3.0f});
    post->seeThrough = true;
    if (!spot) s.scene->seeThroughSpot.reset();
    return s.draw();
  };
  const eng::Image with = frame(true), without = frame(false);
  ASSERT_FALSE(with.empty());
  EXPECT_EQ(with.rgba, without.rgba);
}

// The sun behind the eye throws the cut board's shadow straight back onto the backdrop: seen
// through the hole, the backdrop is as dark as in the rest of the shadow, not lit.
TEST(SeeThrough, ShadowsOfCutSceneryStayWhole) {
  Stage s;
  s.doll->hidden = true;
  s.backdrop->geometry->setMaterial(eng::Material::make());
  auto b = board(3.0f, false);
  b->seeThrough = true;
  s.scene->root->addChild(b);
  auto sun = eng::Node::make();
  sun->light = eng::Light::make(eng::LightType::directional);
  sun->light->castsShadow = true;
  sun->light->shadowColor = {0.0f, 0.0f, 0.0f, 1.0f};
  s.scene->root->addChild(sun);
  const eng::Image image = s.draw();
  const float hole = luminance(pixelAt(image, pixelOf({0.0f, 0.0f, 0.0f})));
  const float lit = luminance(pixelAt(image, {8.0f, height / 2.0f}));
  EXPECT_GT(lit, 100.0f);
  EXPECT_LT(hole, 10.0f);
}

// The cut's reach as the renderer sorts items by it: never wrongly left out, and nothing
// wholly behind its front or beside its cone.
TEST(SeeThrough, TheCutReachesOnlyWhatStandsBeforeTheSpotInItsCone) {
  const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, eyeZ)));
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.6f, 1.0f, 100.0f);
  const auto cut = eng::SeeThroughCut::of({{0.0f, 0.0f, 0.0f}, 0.6f, -0.6f}, view, projection, {320.0f, 200.0f}, 1.0f);
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->mayCut({0.0f, 0.0f, 3.0f}, 0.1f));
  EXPECT_TRUE(cut->mayCut({0.0f, 0.0f, eyeZ}, 0.5f));  // round the eye
  const auto clearing =
      eng::SeeThroughCut::of({{0.0f, 0.0f, 0.0f}, 0.6f, -0.6f, 2.0f}, view, projection, {320.0f, 200.0f}, 1.0f);
  ASSERT_TRUE(clearing);
  EXPECT_FALSE(cut->mayCut({2.0f, 0.0f, eyeZ}, 0.5f));      // beside the eye, outside the cone
  EXPECT_TRUE(clearing->mayCut({2.0f, 0.0f, eyeZ}, 0.5f));  // within the clearing's rim
  EXPECT_TRUE(cut->mayCut({1.5f, 0.0f, 3.0f}, 1.2f));       // reaching in from the side
  EXPECT_FALSE(cut->mayCut({3.0f, 0.0f, 3.0f}, 0.5f));      // beside the cone
  EXPECT_FALSE(cut->mayCut({0.0f, 0.0f, -0.5f}, 0.1f));     // behind the spot
  EXPECT_FALSE(cut->mayCut({0.0f, 0.0f, 0.0f}, 0.25f));     // within its front
  EXPECT_FALSE(cut->mayCut({0.0f, -1.0f, 3.0f}, 0.3f));     // below its floor
  eng::SeeThroughSpot wide{{0.0f, 0.0f, 0.0f}, 0.6f, -0.6f};
  wide.widen = 3.0f;
  const auto widened = eng::SeeThroughCut::of(wide, view, projection, {320.0f, 200.0f}, 1.0f);
  ASSERT_TRUE(widened);
  EXPECT_FALSE(cut->mayCut({1.2f, 0.0f, 3.0f}, 0.3f));     // beside the cone
  EXPECT_TRUE(widened->mayCut({1.2f, 0.0f, 3.0f}, 0.3f));  // within the widened one
  // Behind the eye, or holding it: no cut.
  EXPECT_FALSE(eng::SeeThroughCut::of({{0.0f, 0.0f, 8.0f}, 0.6f, 0.0f}, view, projection, {320.0f, 200.0f}, 1.0f));
  EXPECT_FALSE(eng::SeeThroughCut::of({{0.0f, 0.0f, 5.5f}, 0.6f, 0.0f}, view, projection, {320.0f, 200.0f}, 1.0f));
}

}  // namespace
