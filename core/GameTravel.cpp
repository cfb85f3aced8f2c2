// Travel and arrival: loading a world (its scenery, actors, sky and music, the player at its
// spawn or at the arrival from the world left), the banner, the guide's word on arrival or the
// ending, and the way out through the fade.

#include <algorithm>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "core/Game.h"
#include "base/Images.h"
#include "base/Math.h"
#include "player/Player.h"
#include "engine/scene/Color.h"
#include "engine/scene/Scene.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

void Game::settleColliders() { world->follow(); }

void Game::load(WorldID id, std::optional<WorldID> from) {
  if (level) level->root->removeFromParent();
  world->clear();
  bits_->clear();
  challengeTime.reset();
  spawned.clear();

  // --unlock opens everything in the built world only; the progress kept and saved is the real one.
  SaveData copy = save;
  if (opts.unlock) {
    for (WorldID w : Worlds::all()) {
      const std::string raw(rawValue(w));
      for (int n = 0; n < 4; ++n) copy.rescued.insert(raw + "-" + std::to_string(n));
      copy.completed.insert(raw);
    }
  }
  // The world's chance comes from the game's random source, so that a test's fake draws it too.
  level = Worlds::build(id, world, copy, switches_.mergeScenery, services.random);
  scene->root->addChild(level->root);
  apply(level->theme);

  glm::vec3 p = level->spawn;
  if (from) {
    WorldID key = *from;
    if (auto place = Worlds::place(*from)) key = Worlds::branches[static_cast<std::size_t>(place->branch)][0];
    if (auto it = level->arrivals.find(key); it != level->arrivals.end()) p = it->second;
  }
  checkpoint = p;
  player->place(p + glm::vec3(0.0f, 0.05f, 0.0f), level->spawnYaw + math::pi);
  player->gravityScale = level->gravity;
  idleWeapons();
  player->hearts = 3;
  player->dancing = false;
  hidePlayer(false);
  respawnT = 0.0f;
  cam->snap(p, level->spawnYaw);
  settleColliders();
  settleColliders();
  services.sound->playMusic(level->theme.music);
}

void Game::apply(const Theme& theme) {
  auto sky = Images::sky(theme.skyTop, theme.skyHorizon, theme.skyBottom);
  scene->background = sky;
  scene->lightingEnvironment = sky;
  scene->lightingEnvironmentIntensity = static_cast<float>(theme.envIntensity);
  scene->fogStartDistance = theme.fogStart;
  scene->fogEndDistance = theme.fogEnd;
  scene->fogColor = eng::srgb(theme.skyHorizon);
  scene->fogDensityExponent = 1.3f;
  sun_->light->color = glm::vec3(eng::srgb(theme.sunColor));
  sun_->light->intensity = static_cast<float>(theme.sunIntensity);
  sun_->setEulerAngles(theme.sunAngles);
  bits_->dustColor = theme.dust;
}

namespace {

// Home on the hub with every world done and the tutorial behind: the ending scene starts on arrival.
bool endingDue(const Level& level, const SaveData& save) {
  const bool allDone = std::all_of(Worlds::all().begin(), Worlds::all().end(),
                                   [&](WorldID w) { return save.completed.contains(std::string(rawValue(w))); });
  return level.id == WorldID::hub && save.tutorial && !save.ending && allDone;
}

}  // namespace

void Game::showBanner() {
  // The hub's banner asks for portals to be opened, which is wrong over the ending.
  if (endingDue(*level, save)) return;
  const Theme& t = level->theme;
  if (level->id == WorldID::hub) {
    hud->showBanner(t.name, t.subtitle);
    return;
  }
  hud->showBanner(t.name, t.subtitle + " · Amigos " + std::to_string(save.rescuedAmong(level->friendIDs)) + "/" +
                              std::to_string(level->friendIDs.size()));
}

void Game::arrive() {
  const std::optional<WorldID> from = travel.cameFrom;
  const bool finished = travel.cameFinished;
  travel.cameFrom.reset();
  travel.cameFinished = false;
  if (endingDue(*level, save)) {
    enter(State::story);
    player->frozen = true;
    coach().play(Coach::Scene::ending, [this] {
      save.ending = true;
      writeSave();
      enter(State::playing);
      player->frozen = false;
      cam->snap(player->pos, cam->yaw);
      coach().arrived(std::nullopt, false);
    });
    return;
  }
  coach().arrived(from, finished);
}

void Game::go(WorldID id) {
  if (travel.pending) return;
  if (state_ != State::celebrate) travel.cameFinished = false;
  travel.cameFrom = level->id;
  travel.pending = id;
  enter(State::transition);
  player->dancing = false;
  writeSave();
  sound(Sfx::portal, 1.0f);
}
