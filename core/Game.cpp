/*
 * Builds the game's objects, applies the launch options and runs the gameplay step with its falls,
 * defeats and returns. The constructor only wires objects together; start() reads the save,
 * dresses the player, fills the scene, loads a world and only then enters the first state. From
 * there play() moves the world on by one step at a time. The player's absence is held in respawnT:
 * fell() and defeated() set it, play() counts it down, and respawn() ends it.
 */
#include "core/Game.h"

#include <algorithm>
#include <cstdio>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "core/GameStates.h"
#include "base/Input.h"
#include "base/Math.h"
#include "player/Player.h"
#include "save/SaveStore.h"
#include "core/SceneLook.h"
#include "workshop/Creator.h"
#include "engine/scene/Scene.h"
#include "guide/Coach.h"
#include "guide/GuideServices.h"
#include "hud/HUD.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

// The parameters are moved into members, so later initializers and the body read `services` and
// `switches_`, never `s` or `sw`. This relies on `services` being declared before the members
// built from it.
Game::Game(Services s, Switches sw)
    : services(std::move(s)),
      scene(std::make_shared<eng::Scene>()),
      input(std::make_shared<Input>(services.pads)),
      hud(std::make_shared<HUD>()),
      cam(std::make_shared<CameraRig>(services.random)),
      player(std::make_shared<Player>()),
      world(std::make_shared<CollisionWorld>()),
      bits_(std::make_shared<Bits>()),
      switches_(std::move(sw)),
      sun_(eng::Node::make()) {
  cam->scenery = world;
  input->forcedStyle = switches_.padStyle;
  for (const State s : allCases<State>) states_[caseIndex(s)] = makeState(*this, s);
}

Game::~Game() {
  // The controller service outlives the game: its callbacks must not reach a game that is gone.
  if (padsWired) services.padOut->watch(nullptr, nullptr);
}

bool Game::writeSave() const { return services.saves && services.saves->write(save); }

// With no save store the answer is none, the same as after a successful save, so no words are
// shown.
std::optional<std::string> Game::writeLastSave() const {
  return services.saves ? services.saves->writeLast(save) : std::nullopt;
}

// ---------------------------------------------------------------- start

void Game::start(const LaunchOptions& options) {
  opts = options;
  clock.counted = switches_.frameTime;
  if (services.saves) {
    hud->notices = services.saves->notices;
    // A reset writes a default save first, so the read that follows starts from it.
    if (opts.reset) services.saves->write(SaveData{});
    save = services.saves->read();
  }
  services.sound->setMuted(opts.mute);
  services.voice->setMuted(opts.mute);
  // Rozi's first instructions are spoken only: a parent is told at once why nothing is heard.
  if (!opts.mute && !services.sound->started()) hud->popNotice("Sin sonido: no se pudo usar el audio de la compu");
  input->setScript(opts.script ? std::optional<InputScript>(InputScript(*opts.script)) : std::nullopt);
  player->setLook(save.look.value_or(DollLook::dovidu));
  setupPads();
  // The weapons go into the save itself, so the next writeSave() keeps them.
  if (opts.allWeapons) save.weapons = {Weapon::giro, Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna};
  player->gear.owned = save.weapons;
  player->gear.current = save.weapon;
  player->doll->hold(save.weapon);
  setupScene();
  load(opts.world.value_or(WorldID::hub), std::nullopt);

  if (opts.log && Worlds::place(level->id).value_or(Worlds::Place{0, 0}).index >= 1) {
    for (std::size_t i = 0; i < Worlds::lastHops.size(); ++i) {
      const Hop& h = Worlds::lastHops[i];
      std::printf("salto %zu %s: (%.1f, %.1f, %.1f) hueco %.1f subida %.1f\n", i, std::string(rawValue(h.kind)).c_str(),
                  static_cast<double>(h.to.x), static_cast<double>(h.to.y), static_cast<double>(h.to.z),
                  static_cast<double>(h.gap), static_cast<double>(h.rise));
    }
  }
  // An index outside the hops of the world just loaded is ignored. The checkpoint moves too, so a
  // fall brings the player back to this hop and not to the world's start.
  if (opts.hop && *opts.hop >= 0 && static_cast<std::size_t>(*opts.hop) < Worlds::lastHops.size()) {
    const glm::vec3 p = Worlds::lastHops[static_cast<std::size_t>(*opts.hop)].to + glm::vec3(0.0f, 0.1f, 0.0f);
    checkpoint = p;
    player->place(p, math::pi);
    cam->snap(p, 0.0f);
  }
  // Comes after the hop, so a position wins when both options are given.
  if (opts.pos) {
    checkpoint = *opts.pos;
    player->place(*opts.pos, math::pi);
    cam->snap(*opts.pos, opts.yaw.value_or(level->spawnYaw));
  }
  // The angles come after the snaps above, since CameraRig::snap overwrites the yaw.
  if (opts.yaw) cam->yaw = *opts.yaw;
  if (opts.pitch) cam->pitch = *opts.pitch;
  if (opts.dist) cam->dist = *opts.dist;

  enter(opts.skipTitle ? State::playing : State::title);
  if (state_ == State::playing) {
    showBanner();
    arrive();
  }
  // The workshop opens on top of the state just entered, and counts as the first visit when the
  // save holds no look.
  if (opts.creator) openCreator(!save.look);
}

// The player's shadow and the beam are children of the root, not of the player's node, so hiding
// that node does not hide them. Asking for the creator and the coach here also makes both, if
// nothing has before.
void Game::setupScene() {
  auto light = SceneLook::sunLight();
  light->castsShadow = switches_.render.shadows;
  sun_->light = light;

  eng::Node& root = *scene->root;
  root.addChild(sun_);
  root.addChild(cam->node);
  root.addChild(player->node);
  root.addChild(player->shadow);
  root.addChild(bits_->root);
  root.addChild(creator().stage);
  root.addChild(player->gear.beamNode);
  root.addChild(coach().rozi.node);
}

Creator& Game::creator() {
  if (!creator_) creator_ = std::make_unique<Creator>(*hud, services.sound, services.random);
  return *creator_;
}

// ---------------------------------------------------------------- gameplay step

void Game::play(float dt, const InputFrame& frame) {
  // Actors never add to the list during a pass (newcomers wait in `spawned`), so walking the
  // count taken when the pass begins walks the list as it was then.
  std::vector<std::shared_ptr<Actor>>& actors = level->actors;
  // Platforms go first and the world follows them, so the player's update comes after they have
  // moved. The other actors then see the player where this step left it.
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

  // Newcomers join after both passes, so their first update comes in the next step.
  if (!spawned.empty()) {
    for (auto& a : spawned) level->add(a, {});
    spawned.clear();
  }

  // The node leaves the scene before the list drops its actor; otherwise the scene would go on
  // drawing it.
  std::erase_if(actors, [](const std::shared_ptr<Actor>& a) {
    if (a->dead) a->node->removeFromParent();
    return a->dead;
  });

  // Checked only while the player is present, so one fall or defeat is not counted again at every
  // step of the wait. The height is tested first: falling with no hearts left is a fall, not a
  // defeat.
  if (respawnT <= 0.0f && !player->hidden) {
    if (player->pos.y < level->killY)
      fell();
    else if (player->hearts < 1)
      defeated();
  }

  player->animate(dt, *this);
  bits_->update(dt);
  cam->update(dt, *player, frame);
}

void Game::idleWeapons() {
  Gear& gear = player->gear;
  gear.slamming = false;
  gear.swing = 0.0f;
  gear.beamOn = false;
  gear.beamNode->hidden = true;
  // The gear is not updated while the player is gone, so the last beam would stay lit.
  gear.beam.reset();
}

// Sets the flag that play() tests as well as the two nodes' own, so all three must change
// together.
void Game::hidePlayer(bool hide) {
  player->hidden = hide;
  player->node->hidden = hide;
  player->shadow->hidden = hide;
}

std::uint32_t Game::dollColor(DollLook::Part part) const { return player->doll->look.color(part); }

void Game::fell() {
  coach().fell();
  idleWeapons();
  sound(Sfx::splash, 1.0f);
  const glm::vec3 p = player->pos;
  // The splash is kept at or above the kill height: with killY at -10 and the player at -10.4 it
  // appears at -9.5.
  bits_->splat({p.x, std::max(p.y, level->killY) + 0.5f, p.z}, 0xFFFFFF);
  hidePlayer(true);
  // Counted down in play() by dt: at steps of 1/120 s the player is gone for about 84 of them.
  respawnT = 0.7f;
  refillHearts = false;
}

void Game::defeated() {
  coach().fell();
  idleWeapons();
  sound(Sfx::fail, 1.0f);
  const glm::vec3 c = player->center();
  bits_->splat(c, dollColor(DollLook::Part::cuerpo));
  bits_->burst(c, dollColor(DollLook::Part::manoD), false, 0.0f, 8, 4.0f, 6.0f, 0.12f, 0.6f, 18.0f, false);
  hidePlayer(true);
  respawnT = 1.0f;
  refillHearts = true;
}

// Runs once respawnT is used up. The player is shown again just above the checkpoint, turned half
// a turn from the camera's yaw, and cannot be hurt for a moment.
void Game::respawn() {
  hidePlayer(false);
  player->place(checkpoint + glm::vec3(0.0f, 0.05f, 0.0f), cam->yaw + math::pi);
  // The camera comes to the doll at once rather than gliding there through the scenery.
  cam->snap(player->pos, cam->yaw);
  // A fall keeps the hearts left, so 2 stay 2, but a fall with none left still gives 3, as a
  // defeat does.
  if (refillHearts || player->hearts < 1) player->hearts = 3;
  player->invuln = 1.0f;
  sound(Sfx::pop, 1.0f);
  bits_->sparkle(checkpoint + glm::vec3(0.0f, 0.8f, 0.0f), 0xFFFFFF);
}
