// What the follow camera shows where the child stands still: at every stop of every world's
// route (with each set of weapons found) and hub path, and at pradera's first friend beside its tree, the doll standing
// there and the camera settled at the angle and distance of play, looking from four sides. The doll never takes more
// than a quarter of the picture, and the camera is never inside anything solid.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "base/Input.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/RawEnum.h"
#include "engine/scene/Camera.h"
#include "tests/core/PlayWorld.h"
#include "tests/game/GameRun.h"
#include "tests/support/CameraPicture.h"
#include "tests/support/InScenery.h"
#include "tests/worlds/WeaponSets.h"
#include "worlds/Checker.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

struct Spot {
  std::string what;
  glm::vec3 p;
};

struct View {
  std::string what;
  float share = 0.0f;
  bool inside = false;
};

std::string where(glm::vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return text;
}

// The doll standing on the floor under p, the camera snapped behind it at each of four yaws and
// left to settle for half a second.
void look(const CollisionWorld& world, const std::shared_ptr<const CollisionWorld>& scenery, const Spot& spot,
          std::vector<View>& views) {
  const std::optional<float> floor = Worlds::floorBelow(world, spot.p, 0.6f, 1.5f);
  const glm::vec3 feet(spot.p.x, floor.value_or(spot.p.y), spot.p.z);
  Player player;
  player.place(feet, 0.0f);
  player.grounded = true;
  const eng::Bounds doll = player.node->worldBoundingBox();
  CameraRig cam(std::make_shared<play::ScriptedRandom>());
  cam.scenery = scenery;
  for (int side = 0; side < 4; ++side) {
    const float yaw = 0.5f * math::pi * static_cast<float>(side);
    cam.pitch = CameraRig::playPitch;
    cam.dist = CameraRig::playDist;
    cam.snap(feet, yaw);
    for (int i = 0; i < 30; ++i) cam.update(1.0f / 60.0f, player, InputFrame{});
    const glm::vec3 eye = cam.node->position();
    char arm[48];
    std::snprintf(arm, sizeof arm, " %.2f out, %.2f up", static_cast<double>(glm::distance(eye, cam.focus)),
                  static_cast<double>(cam.pitch + cam.lifted));
    views.push_back({spot.what + " yaw " + std::to_string(side * 90) + " eye " + where(eye) + arm,
                     picture::share(cam, doll), inScenery(world, eye, cam.camera->zNear)});
  }
}

// Nearly all the views each world gives today (the prueba world has no route): a world whose
// stops were lost, or a sweep that looks at fewer, shows.
const std::map<WorldID, std::size_t> leastViews{
    {WorldID::hub, 30},         {WorldID::pradera, 1100}, {WorldID::bosque, 1330},    {WorldID::jardin, 1580},
    {WorldID::selva, 1410},     {WorldID::pantano, 1790}, {WorldID::otono, 1850},     {WorldID::cerezos, 2110},
    {WorldID::granja, 1730},    {WorldID::noche, 1880},   {WorldID::arcoiris, 2180},  {WorldID::playa, 1450},
    {WorldID::desierto, 1450},  {WorldID::oasis, 1500},   {WorldID::piramides, 1780}, {WorldID::canon, 1380},
    {WorldID::arrecife, 1420},  {WorldID::piratas, 1770}, {WorldID::volcan, 1770},    {WorldID::lava, 2050},
    {WorldID::dulces, 2070},    {WorldID::nieve, 850},    {WorldID::glaciar, 1240},   {WorldID::cristales, 1640},
    {WorldID::pinguinos, 1330}, {WorldID::aurora, 1550},  {WorldID::nubes, 1560},     {WorldID::tormenta, 1960},
    {WorldID::luna, 1820},      {WorldID::espacio, 1790}, {WorldID::galaxia, 2260},   {WorldID::prueba, 0}};

}  // namespace

// One world a test, so that they run side by side.
class CameraViewSweep : public ::testing::TestWithParam<WorldID> {};

TEST_P(CameraViewSweep, TheDollTakesAtMostAQuarterOfThePictureAndTheEyeStaysOutOfTheScenery) {
  const WorldID id = GetParam();
  ASSERT_TRUE(leastViews.contains(id)) << "a world with no count of views";
  // Where the walk to pradera's first friend ends, beside the tree.
  glm::vec3 walked;
  if (id == WorldID::pradera) {
    gamerun::GameRun run({"--play", "--world", "pradera", "--pos", "6,3.2,-52", "--script", "1-1.55:w,d;1.55-1.9:w"});
    run.frames(180);
    ASSERT_TRUE(run.game.player->grounded);
    walked = run.game.player->pos;
  }
  std::vector<View> views;
  const auto world = std::make_shared<CollisionWorld>();
  const std::vector<SaveData> sets = weaponSets();
  // The hub's paths do not depend on the weapons found.
  for (std::size_t set = 0; set < (id == WorldID::hub ? 1 : sets.size()); ++set) {
    world->clear();
    const auto level = Worlds::build(id, world, sets[set]);
    std::vector<Spot> spots;
    const std::string name = std::string(rawValue(id)) + " weapons " + std::to_string(set);
    for (std::size_t i = 0; i < level->route.size(); ++i)
      spots.push_back({name + " stop " + std::to_string(i) + " (" + std::string(rawValue(level->route[i].kind)) + ")",
                       level->route[i].p});
    for (const auto& [path, stops] : level->paths)
      for (std::size_t i = 0; i < stops.size(); ++i)
        spots.push_back({name + " " + path + " stop " + std::to_string(i), stops[i].p});
    if (id == WorldID::pradera && set == 0) {
      spots.push_back({"pradera's first friend", {9.2f, 3.2f, -57.0f}});
      spots.push_back({"pradera's walk to the friend", walked});
    }
    for (const Spot& spot : spots) look(*world, world, spot, views);
  }

  std::sort(views.begin(), views.end(), [](const View& a, const View& b) { return a.share > b.share; });
  int over = 0, inside = 0;
  for (const View& v : views) {
    over += v.share > 0.25f;
    inside += v.inside;
    EXPECT_LE(v.share, 0.25f) << v.what;
    EXPECT_FALSE(v.inside) << v.what;
  }
  std::cout << views.size() << " views: " << over << " with the doll over a quarter of the picture, " << inside
            << " with the eye in the scenery; the largest shares:\n";
  for (std::size_t i = 0; i < std::min<std::size_t>(8, views.size()); ++i)
    std::cout << "  " << views[i].share << " " << views[i].what << "\n";
  for (const View& v : views)
    if (v.what.starts_with("pradera's")) std::cout << "  " << v.share << " " << v.what << "\n";
  EXPECT_GE(views.size(), leastViews.at(id));
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, CameraViewSweep, ::testing::ValuesIn(allCases<WorldID>),
                         [](const auto& info) { return std::string(rawValue(info.param)); });
