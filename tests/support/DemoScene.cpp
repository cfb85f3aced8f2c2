#include "tests/support/DemoScene.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "camera/CameraRig.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Images.h"
#include "core/SceneLook.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Color.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "tests/support/Frames.h"
#include "worlds/Worlds.h"

namespace {

std::shared_ptr<eng::Material> clay(std::uint32_t color, float glow = 0.0f) {
  return Clay::mat(color, 0.62f, 1.0f, glow);
}

std::shared_ptr<eng::Node> place(std::shared_ptr<eng::Geometry> g, std::shared_ptr<eng::Material> m, glm::vec3 at,
                                 const std::shared_ptr<eng::Node>& parent) {
  g->setMaterial(std::move(m));
  auto node = eng::Node::make(std::move(g));
  node->setPosition(at);
  parent->addChild(node);
  return node;
}

}  // namespace

DemoScene DemoScene::build(const eng::RenderSwitches& switches) {
  DemoScene d;
  d.scene = std::make_shared<eng::Scene>();
  eng::Scene& s = *d.scene;
  // The hub's look: its sky as background and light, fog in its horizon colour.
  d.theme = Worlds::theme(WorldID::hub);
  const auto sky = Images::sky(d.theme.skyTop, d.theme.skyHorizon, d.theme.skyBottom);
  s.background = sky;
  s.lightingEnvironment = sky;
  s.lightingEnvironmentIntensity = static_cast<float>(d.theme.envIntensity);
  s.fogStartDistance = d.theme.fogStart;
  s.fogEndDistance = d.theme.fogEnd;
  s.fogDensityExponent = 1.3f;
  s.fogColor = eng::srgb(d.theme.skyHorizon);

  // The game's sun in the hub's colour, strength and direction.
  auto light = SceneLook::sunLight();
  light->color = glm::vec3(eng::srgb(d.theme.sunColor));
  light->intensity = static_cast<float>(d.theme.sunIntensity);
  d.sun = eng::Node::make();
  d.sun->light = light;
  d.sun->setEulerAngles(d.theme.sunAngles);
  s.root->addChild(d.sun);

  // The game's camera, with the switches applied.
  d.camera = CameraRig(nullptr).node;
  SceneLook::applySwitches(switches, *d.camera->camera, *d.sun->light);
  d.camera->setPosition({0.0f, 5.0f, 17.0f});
  d.camera->lookAt({0.0f, 1.6f, 0.0f});
  s.root->addChild(d.camera);

  const auto& root = s.root;
  // The island: a wide, low clay disc with its top at y = 0.
  auto island = place(eng::makeCylinder(14.0f, 2.0f, 96), clay(0x7CC46A), {0.0f, -1.0f, 0.0f}, root);
  (void)island;

  place(Geo::box({2.0f, 2.0f, 2.0f}, 0.25f), clay(0xF2A33A), {-4.0f, 1.0f, 1.0f}, root);
  auto tilted = place(Geo::box({1.4f, 1.4f, 1.4f}, 0.2f), clay(0x58A6E0), {-1.6f, 0.7f, 3.2f}, root);
  tilted->setEulerAngles({0.0f, 0.6f, 0.0f});
  place(eng::makeSphere(1.0f, 48), clay(0xE85D75), {1.0f, 1.0f, 3.0f}, root);
  place(eng::makeSphere(0.6f, 32), clay(0xF5E6C8), {-0.6f, 0.6f, 5.6f}, root);

  // A tall pillar, and a floating platform whose shadow falls on open ground.
  place(Geo::box({0.8f, 4.0f, 0.8f}, 0.12f), clay(0xC9B8F0), {4.5f, 2.0f, -1.5f}, root);
  const glm::vec3 platform{5.0f, 1.5f, 3.5f};
  place(Geo::box({2.5f, 0.3f, 2.5f}, 0.1f), clay(0xFF7F50), platform, root);
  const glm::vec3 travel = glm::normalize(glm::vec3(d.sun->worldTransform() * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f)));
  d.shadowed = platform + travel * (platform.y / -travel.y);
  d.lit = {6.6f, 0.0f, 1.0f};

  // A big box with a face square to the camera for the clay pattern.
  place(Geo::box({3.0f, 2.4f, 0.8f}, 0.1f), clay(0x8E6BBF), {-0.5f, 1.2f, -3.0f}, root);
  d.clayFace = {-0.5f, 1.5f, -2.6f};
  d.contact = {-3.5f, 0.08f, 7.52f};

  // A star and a word in clay.
  auto star = place(eng::makeShape(Geo::starPath(5, 1.1, 0.5), 0.5f, 0.12f, &Geo::roundProfile()), clay(0xFFD93D),
                    {-6.5f, 1.3f, 4.5f}, root);
  star->setEulerAngles({0.0f, 0.4f, 0.0f});
  auto word = clayText("Dovidu", 1.2, 0.4, 0x2EC4B6);
  word->setPosition({4.5f, 0.65f, 7.5f});
  word->setEulerAngles({0.0f, -0.3f, 0.0f});
  root->addChild(word);

  // The glowing ball: emission above 1 blooms.
  d.glowRadius = 0.5f;
  d.glow = {-2.4f, 3.6f, 0.5f};
  place(eng::makeSphere(d.glowRadius, 32), clay(0xFFD24A, 3.0f), d.glow, root);
  // A dark board behind it, where the bloom shows.
  place(Geo::box({2.4f, 2.4f, 0.2f}, 0.05f), clay(0x2A3550), d.glow + glm::vec3(0.0f, 0.0f, -1.2f), root);

  // A black unlit card against the sky, turned so its edges cross the pixel grid at a slant.
  auto card = place(eng::makePlane(2.5f, 0.6f), Clay::unlit(0x000000, 1.0, nullptr), d.slab, root);
  card->setEulerAngles({0.0f, 0.0f, 0.35f});

  // Red boxes: one near, one far out in the fog.
  place(Geo::box({1.0f, 1.0f, 1.0f}, 0.05f), clay(0xD03020), {-3.5f, 0.5f, 7.0f}, root);
  d.nearBox = {-3.5f, 0.5f, 7.5f};
  place(Geo::box({40.0f, 40.0f, 4.0f}, 0.2f), clay(0xD03020), {-60.0f, 14.0f, -250.0f}, root);
  d.farBox = {-60.0f, 14.0f, -248.0f};
  return d;
}

glm::vec2 DemoScene::project(glm::vec3 world, int width, int height) const {
  const eng::Camera& cam = *camera->camera;
  const glm::mat4 projection =
      glm::perspective(glm::radians(cam.fieldOfView), float(width) / float(height), cam.zNear, cam.zFar);
  const glm::vec4 clip = projection * glm::inverse(camera->worldTransform()) * glm::vec4(world, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * float(width), (0.5f - ndc.y * 0.5f) * float(height)};
}

eng::Image renderDemo(const eng::RenderSwitches& switches, int width, int height, DemoScene* out) {
  DemoScene demo = DemoScene::build(switches);
  eng::FrameContent content;
  content.scene = demo.scene.get();
  content.pointOfView = demo.camera.get();
  eng::Image image = renderFrame(content, width, height, switches.multisampling);
  if (out) *out = demo;
  return image;
}
