#include "core/Game.h"

#include <algorithm>
#include <cmath>

#include "actors/Coin.h"
#include "core/Bits.h"
#include "core/CameraRig.h"
#include "core/CollisionWorld.h"
#include "core/Input.h"
#include "core/Math.h"
#include "core/Player.h"
#include "worlds/Level.h"

Game::Game(Services s)
    : services(std::move(s)),
      input(std::make_shared<Input>(services.pads)),
      cam(std::make_shared<CameraRig>(services.random)),
      player(std::make_shared<Player>()),
      world(std::make_shared<CollisionWorld>()),
      bits(std::make_shared<Bits>()) {}

Game::~Game() = default;

int Game::subSteps(double dt) { return std::max(1, static_cast<int>(std::ceil(dt * 120.0))); }

void Game::play(float dt, const InputFrame& frame) {
  // Actors never add to the list during a pass (newcomers wait in `spawned`), so walking the
  // count taken when the pass begins walks the list as it was then.
  std::vector<std::shared_ptr<Actor>>& actors = level->actors;
  for (std::size_t i = 0, n = actors.size(); i < n; ++i) {
    Actor& a = *actors[i];
    if (a.isPlatform() && !a.dead) a.update(dt, *this);
  }
  world->follow();

  if (respawnT <= 0.0f) {
    player->update(dt, frame, *cam, *this);
  } else {
    respawnT -= dt;
    if (respawnT <= 0.0f) respawn();
  }

  for (std::size_t i = 0, n = actors.size(); i < n; ++i) {
    Actor& a = *actors[i];
    if (!a.isPlatform() && !a.dead) a.update(dt, *this);
  }

  if (!spawned.empty()) {
    for (auto& a : spawned) level->add(a, {});
    spawned.clear();
  }

  std::erase_if(actors, [](const std::shared_ptr<Actor>& a) {
    if (a->dead) a->node->removeFromParent();
    return a->dead;
  });

  if (respawnT <= 0.0f && !player->hidden) {
    if (player->pos.y < level->killY) fell();
    else if (player->hearts < 1) defeated();
  }

  player->animate(dt, *this);
  bits->update(dt);
  cam->update(dt, *player, frame);
}

void Game::idleWeapons() {
  Gear& gear = player->gear;
  gear.slamming = false;
  gear.swing = 0.0f;
  gear.beamOn = false;
  gear.beamNode->hidden = true;
}

void Game::hidePlayer(bool hide) {
  player->hidden = hide;
  player->node->hidden = hide;
  player->shadow->hidden = hide;
}

std::uint32_t Game::dollColor(DollLook::Part part) const { return player->doll->look.color(part); }

void Game::fell() {
  idleWeapons();
  sound(Audio::Sfx::splash, 1.0f);
  const glm::vec3 p = player->pos;
  bits->splat({p.x, std::max(p.y, level->killY) + 0.5f, p.z}, 0xFFFFFF);
  hidePlayer(true);
  respawnT = 0.7f;
  refillHearts = false;
}

void Game::defeated() {
  idleWeapons();
  sound(Audio::Sfx::fail, 1.0f);
  const glm::vec3 c = player->center();
  bits->splat(c, dollColor(DollLook::Part::cuerpo));
  bits->burst(c, dollColor(DollLook::Part::manoD), false, 0.0f, 8, 4.0f, 6.0f, 0.12f, 0.6f, 18.0f, false);
  hidePlayer(true);
  respawnT = 1.0f;
  refillHearts = true;
}

void Game::respawn() {
  hidePlayer(false);
  player->place(checkpoint + glm::vec3(0.0f, 0.05f, 0.0f), cam->yaw + math::pi);
  if (refillHearts || player->hearts < 1) player->hearts = 3;
  player->invuln = 1.0f;
  sound(Audio::Sfx::pop, 1.0f);
  bits->sparkle(checkpoint + glm::vec3(0.0f, 0.8f, 0.0f), 0xFFFFFF);
}

void Game::collectCoin(Coin& coin, glm::vec3 at) {
  save.coins += 1;
  sound(Audio::Sfx::coin, 1.0f);
  bits->sparkle(at, coin.blue ? 0x4DA3FF : 0xFFC12E);
}

EnemyContact Game::touchEnemy(glm::vec3 a, float r, float h, bool stompable) const {
  const Player& p = *player;
  if (p.hidden || respawnT > 0.0f) return EnemyContact::none;
  const glm::vec3 P = p.pos;
  const float d = std::sqrt((P.x - a.x) * (P.x - a.x) + (P.z - a.z) * (P.z - a.z));
  if (p.spinTime > 0.0f && d < r + 1.05f && std::abs((P.y + 0.42f) - (a.y + h * 0.5f)) < h * 0.5f + 0.9f)
    return EnemyContact::spin;
  if (!(d < r + 0.336f && P.y < a.y + h + 0.1f && P.y + 0.42f > a.y - 0.3f)) return EnemyContact::none;
  if (!stompable) return EnemyContact::hurt;
  if (p.vel.y < -0.5f && P.y > a.y + h * 0.45f) return EnemyContact::stomp;
  return EnemyContact::hurt;
}

void Game::spawnCoins(glm::vec3 at, int count) {
  for (int i = 0; i < count; ++i) {
    const float vx = services.random->uniform(-2.5f, 2.5f);
    const float vy = services.random->uniform(6.0f, 9.0f);
    const float vz = services.random->uniform(-2.5f, 2.5f);
    spawned.push_back(std::make_shared<Coin>(at, false, glm::vec3(vx, vy, vz), *services.random));
  }
}

void Game::hurtPlayer(glm::vec3 from) {
  if (!player->hurt(from, *this)) return;
  bits->splat(player->center(), dollColor(DollLook::Part::cuerpo));
  if (player->hearts == 1) services.voice->say("corazon.uno", VoicePrio::normal, 40.0f);
  else if (player->hearts > 1) services.voice->say("golpe.*", VoicePrio::chatter, 30.0f);
}
