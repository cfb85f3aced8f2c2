#include "core/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actors/Challenge.h"
#include "actors/Coin.h"
#include "core/Bits.h"
#include "core/CameraRig.h"
#include "core/CollisionWorld.h"
#include "core/Images.h"
#include "core/Input.h"
#include "core/Math.h"
#include "core/MenuLines.h"
#include "core/Player.h"
#include "core/SaveStore.h"
#include "core/SceneLook.h"
#include "doll/Creator.h"
#include "engine/scene/Color.h"
#include "engine/scene/Scene.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

Game::Game(Services s, Switches sw)
    : services(std::move(s)),
      switches(std::move(sw)),
      scene(std::make_shared<eng::Scene>()),
      input(std::make_shared<Input>(services.pads)),
      hud(std::make_shared<HUD>()),
      cam(std::make_shared<CameraRig>(services.random)),
      player(std::make_shared<Player>()),
      world(std::make_shared<CollisionWorld>()),
      bits(std::make_shared<Bits>()),
      sun(eng::Node::make()) {
  cam->scenery = world;
  input->forcedStyle = switches.padStyle;
}

Game::~Game() {
  // The controller service outlives the game: its callbacks must not reach a game that is gone.
  if (padsWired) services.padOut->watch(nullptr, nullptr);
}

namespace {

// The ball the view keeps the doll in sight through: its box's middle, half its longest side,
// and the ground a little above its feet kept whole, for ground not quite flat. The doll's pose
// (arms and legs out in a jump) changes that side from frame to frame: the size follows at a
// bounded pace from the last frame's. Scenery within two metres of the eye is cleared whole, as
// such a piece would fill the picture with its cut edge or its inside.
std::optional<eng::SeeThroughSpot> dollSpot(const Player& player, const std::optional<eng::SeeThroughSpot>& last,
                                            float dt) {
  constexpr float groundKept = 0.15f;
  constexpr float eyeClearing = 2.0f;
  constexpr float radiusPace = 1.0f;  // metres a second
  if (player.node->hidden) return std::nullopt;
  const eng::Bounds box = player.node->worldBoundingBox();
  if (box.empty()) return std::nullopt;
  const glm::vec3 size = box.size();
  float radius = 0.5f * std::max({size.x, size.y, size.z});
  if (last) radius = std::clamp(radius, last->radius - radiusPace * dt, last->radius + radiusPace * dt);
  return eng::SeeThroughSpot{box.center(), radius, box.min.y + groundKept, eyeClearing};
}

}  // namespace

int Game::subSteps(double dt) { return std::max(1, static_cast<int>(std::ceil(dt * 120.0))); }

bool Game::writeSave() const { return services.saves && services.saves->write(save); }

// ---------------------------------------------------------------- start

void Game::start(const LaunchOptions& options) {
  opts = options;
  countedFrame = switches.frameTime;
  if (services.saves) {
    hud->notices = services.saves->notices;
    if (opts.reset) services.saves->write(SaveData{});
    save = services.saves->read();
  }
  services.sound->setMuted(opts.mute);
  services.voice->setMuted(opts.mute);
  input->setScript(opts.script ? std::optional<InputScript>(InputScript(*opts.script)) : std::nullopt);
  player->setLook(save.look.value_or(DollLook::dovidu));
  setupPads();
  if (opts.allWeapons) save.weapons = {Weapon::giro, Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna};
  player->gear.owned = save.weapons;
  player->gear.current = save.weapon;
  player->doll->hold(save.weapon);
  setupScene();
  load(opts.world.value_or(WorldID::hub), std::nullopt);

  if (opts.log && Worlds::place(level->id).value_or(Worlds::Place{0, 0}).index >= 1) {
    for (std::size_t i = 0; i < Worlds::lastHops.size(); ++i) {
      const Hop& h = Worlds::lastHops[i];
      std::printf("salto %zu %s: (%.1f, %.1f, %.1f) hueco %.1f subida %.1f\n", i, h.kind.c_str(),
                  static_cast<double>(h.to.x), static_cast<double>(h.to.y), static_cast<double>(h.to.z),
                  static_cast<double>(h.gap), static_cast<double>(h.rise));
    }
  }
  if (opts.hop && *opts.hop >= 0 && static_cast<std::size_t>(*opts.hop) < Worlds::lastHops.size()) {
    const glm::vec3 p = Worlds::lastHops[static_cast<std::size_t>(*opts.hop)].to + glm::vec3(0.0f, 0.1f, 0.0f);
    checkpoint = p;
    player->place(p, math::pi);
    cam->snap(p, 0.0f);
  }
  if (opts.pos) {
    checkpoint = *opts.pos;
    player->place(*opts.pos, math::pi);
    cam->snap(*opts.pos, opts.yaw.value_or(level->spawnYaw));
  }
  if (opts.yaw) cam->yaw = *opts.yaw;
  if (opts.pitch) cam->pitch = *opts.pitch;
  if (opts.dist) cam->dist = *opts.dist;

  state = opts.skipTitle ? State::playing : State::title;
  hud->showTitle(!opts.skipTitle, input->padStyle());
  if (state == State::playing) {
    showBanner();
    arrive();
  }
  if (opts.creator) openCreator(!save.look);
}

void Game::setupScene() {
  auto light = SceneLook::sunLight();
  light->castsShadow = switches.render.shadows;
  sun->light = light;

  eng::Node& root = *scene->root;
  root.addChild(sun);
  root.addChild(cam->node);
  root.addChild(player->node);
  root.addChild(player->shadow);
  root.addChild(bits->root);
  root.addChild(creator().stage);
  root.addChild(player->gear.beamNode);
  root.addChild(coach().rozi.node);
}

void Game::setupPads() {
  PadOut& pads = *services.padOut;
  pads.setVibration(save.vibration);
  pads.setLight(save.padLight);
  pads.setLightColor(save.look.value_or(DollLook::dovidu).color(DollLook::Part::cuerpo));
  pads.applyLight();
  // The service calls these from the app loop's event dispatch, between two frames.
  pads.watch([this](eng::PadId pad) { padConnected(services.padOut->info(pad).link); },
             [this](bool anyLeft) { padDisconnected(anyLeft); });
  padsWired = true;
}

Coach& Game::coach() {
  if (!coach_) coach_ = std::make_unique<Coach>(*this);
  return *coach_;
}

Creator& Game::creator() {
  if (!creator_) creator_ = std::make_unique<Creator>(*hud, services.sound, services.random);
  return *creator_;
}

// ---------------------------------------------------------------- frame clock and states

void Game::renderer(double time) {
  double dt = countedFrame ? *countedFrame : lastTime == 0.0 ? 1.0 / 60.0 : time - lastTime;
  lastTime = time;
  frameInterval = std::max(dt, 0.0);
  dt = std::clamp(dt, 0.0, 0.1);
  clock += dt;
  const int steps = subSteps(dt);
  const double sub = dt / steps;
  for (int i = 0; i < steps; ++i) {
    // Input is read at every sub-step: what was recorded since the last frame comes with the
    // first, and scripted keys go down and up at their own times, not at the frame's.
    InputFrame f = input->poll(sub);
    // The About panel takes the presses that open and close it and every press while it shows;
    // beneath it the world goes on, except in play, where the pause menu would have stopped it.
    if (aboutTakes(f)) f = InputFrame{};
    if (!(hud->about.shown() && state == State::playing)) tick(static_cast<float>(sub), f);
  }
  // Only the workshop's name row takes text; elsewhere letters are only keys.
  input->wantText(state == State::creator && creator_ && creator_->row == Creator::Row::name);
  if (opts.overview) {
    const float L = level->length;
    cam->node->setPosition({0.55f * L, 0.5f * L, -0.35f * L});
    cam->node->lookAt({0.0f, 2.0f, -0.5f * L});
  }
  frame(static_cast<float>(dt));
  scene->update(static_cast<float>(dt), cam->node.get());
  hud->scene->update(dt);
  takeShots();
}

void Game::tick(float dt, const InputFrame& f) {
  static const InputFrame empty;
  switch (state) {
    case State::title:
      titleT += dt;
      play(dt, empty);
      cam->yaw = titleT * 0.12f;
      cam->focus = level->spawn + glm::vec3(0.0f, 2.0f, -8.0f);
      cam->pitch = 0.38f;
      cam->dist = 26.0f;
      cam->place();
      if (f.anyPressed && titleT > 0.4f) {
        hud->showTitle(false, input->padStyle());
        // Play starts at its own angle and distance, not at the orbit's.
        cam->pitch = opts.pitch.value_or(CameraRig::playPitch);
        cam->dist = opts.dist.value_or(CameraRig::playDist);
        sound(Sfx::portal, 1.0f);
        if (save.intro) {
          afterIntro();
        } else {
          state = State::story;
          hud->showPlay(false);
          coach().play(Coach::Scene::intro, [this] { afterIntro(); });
        }
      }
      break;
    case State::playing:
      if (f.pausePressed) {
        state = State::paused;
        pauseIndex = 0;
        sound(Sfx::blip, 1.0f);
        break;
      }
      play(dt, f);
      if (state == State::playing) coach().update(dt, f);
      break;
    case State::paused: pausedTick(f); break;
    case State::transition:
      transT += dt;
      if (pending && transT >= 0.45f) {
        const WorldID w = *pending;
        pending.reset();
        load(w, w == WorldID::hub ? std::optional<WorldID>(level->id) : std::nullopt);
        player->frozen = true;
        showBanner();
      }
      play(dt, empty);
      if (!pending && transT >= 1.0f) {
        state = State::playing;
        player->frozen = false;
        arrive();
      }
      break;
    case State::celebrate:
      celebrateT += dt;
      play(dt, empty);
      if (player->grounded && celebrateT > 0.5f && celebrateT < 3.5f) player->launch(6.5f);
      if (celebrateT > 4.2f && (services.voice->idle() || celebrateT > 12.0f)) {
        cameFinished = true;
        go(Worlds::next(level->id).value_or(WorldID::hub));
      }
      break;
    case State::creator: {
      creator().ui.gamepad = input->usingGamepad();
      const glm::dvec2 size = hud->scene->size();
      const float aspect = static_cast<float>(std::max(size.x, 1.0) / std::max(size.y, 1.0));
      if (creator().update(dt, f, *cam, aspect, *bits)) closeCreator();
      bits->update(dt);
      break;
    }
    case State::story:
      if (f.pausePressed && coach().scene) {
        services.voice->stop();
        coach().finishScene();
      }
      play(dt, empty);
      break;
    case State::control: controlTick(f); break;
  }
}

std::vector<PauseLine> Game::pauseLines() const {
  using enum PauseLine;
  if (level && level->id == WorldID::hub) return {resume, workshop, controller, quit};
  return {resume, island, workshop, controller, quit};
}

std::vector<std::string> Game::pauseItems() const {
  std::vector<std::string> items;
  for (const PauseLine line : pauseLines()) items.emplace_back(label(line));
  return items;
}

const std::string& Game::pauseHelp(VoiceStyle style) {
  static const std::string ps =
      "Moverse: stick izquierdo · Saltar: ✕ (mantené para planear) · Girar: □\n"
      "Arma: △ · Cambiar de arma: L1 / R1 · Cámara: stick derecho · Pausa: OPTIONS";
  static const std::string xbox =
      "Moverse: stick izquierdo · Saltar: A (mantené para planear) · Girar: X\n"
      "Arma: Y · Cambiar de arma: LB / RB · Cámara: stick derecho · Pausa: MENU";
  static const std::string keys =
      "Moverse: W A S D · Saltar: ESPACIO (mantené para planear) · Girar: J, Shift o clic\n"
      "Arma: K · Cambiar de arma: TAB o 1 a 5 · Cámara: Q/E o flechas\n"
      "Pantalla completa: F11 · Acerca de Dovidu: F1";
  return style == VoiceStyle::ps ? ps : style == VoiceStyle::xbox ? xbox : keys;
}

bool Game::aboutTakes(const InputFrame& f) {
  AboutPanel& about = hud->about;
  if (!about.shown()) {
    if (f.aboutPressed) about.show(true);
    return f.aboutPressed;
  }
  if (f.aboutPressed || f.backPressed || !f.clicks.empty() || f.padPressed) about.show(false);
  return true;
}

void Game::pausedTick(const InputFrame& f) {
  const std::vector<PauseLine> lines = pauseLines();
  const int n = static_cast<int>(lines.size());
  if (f.upPressed) {
    pauseIndex = (pauseIndex + n - 1) % n;
    sound(Sfx::blip, 1.0f);
  }
  if (f.downPressed) {
    pauseIndex = (pauseIndex + 1) % n;
    sound(Sfx::blip, 1.0f);
  }
  if (f.pausePressed || f.backPressed) {
    state = State::playing;
    return;
  }
  if (!f.confirmPressed) return;
  switch (lines[static_cast<std::size_t>(pauseIndex)]) {
    case PauseLine::island:
      state = State::playing;
      go(WorldID::hub);
      break;
    case PauseLine::workshop: openCreator(false); break;
    case PauseLine::controller:
      state = State::control;
      hud->showPlay(false);
      controlIndex = 0;
      controlBluetooth = false;
      say("control.pantalla", VoicePrio::high, 120.0f);
      break;
    case PauseLine::quit:
      writeSave();
      if (host.quit) host.quit();
      break;
    case PauseLine::resume: state = State::playing;
  }
}

void Game::afterIntro() {
  if (!save.intro) {
    save.intro = true;
    writeSave();
  }
  if (save.look) {
    state = State::playing;
    hud->showPlay(true);
    cam->snap(player->pos, level->spawnYaw);
    showBanner();
    arrive();
  } else {
    openCreator(true);
  }
}

// ---------------------------------------------------------------- gameplay step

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
    if (player->pos.y < level->killY)
      fell();
    else if (player->hearts < 1)
      defeated();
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
  // The gear is not updated while the player is gone, so the last beam would stay lit.
  beam.reset();
}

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
  bits->splat({p.x, std::max(p.y, level->killY) + 0.5f, p.z}, 0xFFFFFF);
  hidePlayer(true);
  respawnT = 0.7f;
  refillHearts = false;
}

void Game::defeated() {
  coach().fell();
  idleWeapons();
  sound(Sfx::fail, 1.0f);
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
  // The camera comes to the doll at once rather than gliding there through the scenery.
  cam->snap(player->pos, cam->yaw);
  if (refillHearts || player->hearts < 1) player->hearts = 3;
  player->invuln = 1.0f;
  sound(Sfx::pop, 1.0f);
  bits->sparkle(checkpoint + glm::vec3(0.0f, 0.8f, 0.0f), 0xFFFFFF);
}

// ---------------------------------------------------------------- worlds

void Game::settleColliders() { world->follow(); }

void Game::load(WorldID id, std::optional<WorldID> from) {
  if (level) level->root->removeFromParent();
  world->clear();
  bits->clear();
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
  level = Worlds::build(id, world, copy, switches.mergeScenery, services.random);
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
  beam.reset();
  player->hearts = 3;
  player->frozen = false;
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
  sun->light->color = glm::vec3(eng::srgb(theme.sunColor));
  sun->light->intensity = static_cast<float>(theme.sunIntensity);
  sun->setEulerAngles(theme.sunAngles);
  bits->dustColor = theme.dust;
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
  const std::optional<WorldID> from = cameFrom;
  const bool finished = cameFinished;
  cameFrom.reset();
  cameFinished = false;
  if (endingDue(*level, save)) {
    state = State::story;
    hud->showPlay(false);
    player->frozen = true;
    coach().play(Coach::Scene::ending, [this] {
      save.ending = true;
      writeSave();
      state = State::playing;
      player->frozen = false;
      hud->showPlay(true);
      cam->snap(player->pos, cam->yaw);
      coach().arrived(std::nullopt, false);
    });
    return;
  }
  coach().arrived(from, finished);
}

void Game::go(WorldID id) {
  if (pending) return;
  if (state != State::celebrate) cameFinished = false;
  cameFrom = level->id;
  pending = id;
  transT = 0.0f;
  state = State::transition;
  player->frozen = true;
  player->dancing = false;
  writeSave();
  sound(Sfx::portal, 1.0f);
}

// ---------------------------------------------------------------- presentation

namespace {

std::string weaponTipText(Weapon w) {
  static const std::array<std::string_view, 5> about{
      "Girá para pegarle a los bichos",
      "Rompe caparazones y rocas rajadas. En el aire, ¡martillazo al piso!",
      "Tira bolitas de doviduina: baja a los bichos que vuelan y pega en las dianas",
      "Apaga a las llamitas y al fuego, y hace crecer los brotes",
      "Mantenela prendida: a los fantasmas no les gusta la luz",
  };
  return std::string(icon(w)) + " " + std::string(label(w)) + ": " + std::string(about[caseIndex(w)]) +
         ".\nUsalo con {weapon} · cambiá de arma con {switch}";
}

const char* stateName(Game::State s) {
  static constexpr std::array<const char*, 8> names{"title",     "playing", "paused", "transition",
                                                    "celebrate", "creator", "story",  "control"};
  return names[static_cast<std::size_t>(s)];
}

}  // namespace

std::string Game::friendsText() const {
  if (level->id == WorldID::hub) return std::to_string(save.rescued.size());
  return std::to_string(save.rescuedAmong(level->friendIDs)) + "/" + std::to_string(level->friendIDs.size());
}

void Game::frame(float dt) {
  const VoiceStyle style = input->padStyle();
  services.voice->setStyle(style);
  if (state == State::story) coach().updateScene(dt);
  services.voice->update(dt);
  Coach& guide = coach();
  guide.rozi.update(dt, *player, *cam, services.voice->level(), *bits);
  guide.rozi.node->hidden = state == State::creator || state == State::title;
  // Scenery between the eye and the doll is drawn see-through around it, wherever the view is on the doll.
  scene->seeThroughSpot =
      state == State::creator || state == State::title ? std::nullopt : dollSpot(*player, scene->seeThroughSpot, dt);

  hud->setStats(save.coins, friendsText(), std::max(player->hearts, 0));
  hud->setWeapons(player->gear.owned, player->gear.current, style);
  const int stars = static_cast<int>(std::count_if(Worlds::all().begin(), Worlds::all().end(), [&](WorldID w) {
    return save.completed.contains(std::string(rawValue(w)));
  }));
  hud->setStars(stars, static_cast<int>(Worlds::all().size()));

  if (weaponTipT > 0.0f && weaponTip) {
    weaponTipT -= dt;
    requestHint(weaponTipText(*weaponTip), Cue{std::string(icon(*weaponTip)), Cue::Button::weapon, false});
  }
  const bool playing = state == State::playing;
  hud->setHint(playing ? hint : std::nullopt, dt);
  hud->setCue(playing && !guide.carrying() ? (guide.cue ? guide.cue : hintCue) : std::nullopt, style, dt);
  hint.reset();
  hintCue.reset();

  // The world's banner belongs to play: the menus, About and the story scenes take it down and it
  // stays down (a notice over them takes its place).
  if (state == State::paused || state == State::creator || state == State::control || state == State::story ||
      hud->about.shown())
    hud->hideBanner();
  hud->setTimer(playing || state == State::paused ? challengeTime : std::nullopt);

  float fade = 0.0f;
  if (state == State::transition)
    fade = std::clamp(transT < 0.45f ? transT / 0.45f : 1.0f - 2.0f * (transT - 0.45f), 0.0f, 1.0f);
  hud->setFade(fade);

  hud->showPause(state == State::paused ? std::optional(pauseItems()) : std::nullopt, pauseIndex, pauseHelp(style));

  if (state == State::control) {
    HUD::ControlScreen screen{std::nullopt, controlItems(), controlIndex, controlBluetooth};
    std::optional<LivePad> live;
    if (const auto pad = services.padOut->current()) {
      screen.info = services.padOut->info(*pad);
      live = LivePad::of(*pad);
    }
    hud->showControl(screen, live);
  } else {
    hud->showControl(std::nullopt, std::nullopt);
  }

  if (state == State::title && titleStyle != style) {
    titleStyle = style;
    hud->showTitle(true, style);
  }
  hud->about.setStyle(style);
  // What the save told on standard output reaches the screen too, over whatever screen is up.
  hud->showWorkshop(state == State::creator);
  hud->showNotices();

  checkBattery(dt);

  if (opts.log) {
    logT += dt;
    // Real frames over the renderer's time: the game step's clamp would hide a slow frame rate.
    fpsFrames += 1;
    fpsTime += frameInterval;
    if (fpsTime >= 1.0) {
      std::printf("cuadros por segundo: %.0f\n", static_cast<double>(fpsFrames) / fpsTime);
      fpsFrames = 0;
      fpsTime = 0.0;
    }
    if (logT > 0.05f) {
      logT = 0.0f;
      const Player& p = *player;
      std::printf("t=%.2f pos=(%.2f, %.2f, %.2f) vel=(%.1f, %.1f, %.1f) piso=%s estado=%s vidas=%d\n", clock,
                  static_cast<double>(p.pos.x), static_cast<double>(p.pos.y), static_cast<double>(p.pos.z),
                  static_cast<double>(p.vel.x), static_cast<double>(p.vel.y), static_cast<double>(p.vel.z),
                  p.grounded ? "sí" : "no", stateName(state), p.hearts);
    }
    std::fflush(stdout);
  }
}

void Game::takeShots() {
  const std::size_t i = shotIndex;
  if (i >= opts.shots.size() || opts.shots[i].time > clock) return;
  shotIndex = i + 1;
  if (host.shoot) host.shoot(opts.shots[i].path, i + 1 == opts.shots.size());
}

// ---------------------------------------------------------------- controllers and workshop

void Game::padConnected(PadLink link) {
  const char* text = link == PadLink::cable       ? "🎮 ¡Conectado por cable!"
                     : link == PadLink::bluetooth ? "🎮 ¡Conectado por Bluetooth!"
                                                  : "🎮 ¡Joystick conectado!";
  hud->popMessage(text, 0x80ED99);
  say("control.conectado", VoicePrio::high, 5.0f);
  services.padOut->buzz(Buzz::party);
}

void Game::padDisconnected(bool anyLeft) {
  if (anyLeft) return;
  hud->popMessage("🎮 Se desconectó el joystick", 0xFF8C42);
  say("control.desconectado", VoicePrio::high, 5.0f);
  if (state == State::playing) {
    state = State::paused;
    pauseIndex = 0;
  }
}

void Game::checkBattery(float dt) {
  batteryT -= dt;
  if (batteryT > 0.0f) return;
  batteryT = 30.0f;
  const auto pad = services.padOut->current();
  if (!pad) return;
  const PadInfo info = services.padOut->info(*pad);
  if (info.battery && *info.battery < 0.15f && !info.charging && state == State::playing) {
    hud->popMessage("🪫 Al joystick le queda poca batería", 0xFF8C42);
    say("control.bateria", VoicePrio::high, 600.0f);
  }
}

std::string Game::controlLabel(ControlLine line) const {
  const std::string text(controlLabels[static_cast<std::size_t>(line)]);
  switch (line) {
    case ControlLine::vibration: return text + (save.vibration ? "sí" : "no");
    case ControlLine::light: return text + (save.padLight ? "sí" : "no");
    case ControlLine::bluetooth: return controlBluetooth ? std::string(controlPairingLabel) : text;
    case ControlLine::buttons:
    case ControlLine::back: break;
  }
  return text;
}

std::vector<std::string> Game::controlItems() const {
  std::vector<std::string> items;
  for (const ControlLine line : controlLines) items.push_back(controlLabel(line));
  return items;
}

void Game::controlTick(const InputFrame& f) {
  const int n = static_cast<int>(controlLines.size());
  if (f.upPressed) {
    controlIndex = (controlIndex + n - 1) % n;
    sound(Sfx::blip, 1.0f);
  }
  if (f.downPressed) {
    controlIndex = (controlIndex + 1) % n;
    sound(Sfx::blip, 1.0f);
  }
  auto back = [this] {
    state = State::paused;
    hud->showPlay(true);
    controlBluetooth = false;
    sound(Sfx::blip, 1.0f);
  };
  if (f.pausePressed) {
    back();
    return;
  }
  if (!f.confirmPressed) return;
  PadOut& pads = *services.padOut;
  // An index off the list goes back.
  const bool listed = controlIndex >= 0 && controlIndex < n;
  switch (listed ? controlLines[static_cast<std::size_t>(controlIndex)] : ControlLine::back) {
    case ControlLine::buttons:
      pads.buzz(Buzz::party);
      sound(Sfx::heart, 1.0f);
      break;
    case ControlLine::vibration:
      save.vibration = !save.vibration;
      pads.setVibration(save.vibration);
      if (save.vibration) pads.buzz(Buzz::bump);
      sound(Sfx::blip, 1.0f);
      writeSave();
      break;
    case ControlLine::light:
      save.padLight = !save.padLight;
      pads.setLight(save.padLight);
      pads.applyLight();
      sound(Sfx::blip, 1.0f);
      writeSave();
      break;
    case ControlLine::bluetooth:
      controlBluetooth = !controlBluetooth;
      sound(Sfx::blip, 1.0f);
      // A capture run never opens another program's window.
      if (controlBluetooth && opts.shots.empty() && host.bluetoothSettings)
        host.bluetoothSettings([this] {
          if (state == State::control)
            hud->popControlNotice("No encontré la configuración de Bluetooth de la computadora");
        });
      break;
    case ControlLine::back: back();
  }
}

void Game::openCreator(bool firstTime) {
  state = State::creator;
  player->frozen = true;
  hud->showTitle(false, input->padStyle());
  hud->showPlay(false);
  creator().open(save.look.value_or(player->doll->look), firstTime);
  if (firstTime) {
    say("taller.hola", VoicePrio::story, 0.0f);
    say("taller.como", VoicePrio::story, 0.0f);
    say("taller.listo", VoicePrio::story, 0.0f);
  }
  apply(Creator::theme());
  services.sound->playMusic(Creator::theme().music);
}

void Game::closeCreator() {
  Creator& c = creator();
  const bool first = c.firstTime;
  c.stage->hidden = true;
  c.ui.root->hidden = true;
  DollLook look = c.look;
  const auto blank = look.name.find_first_not_of(" \t");
  if (blank == std::string::npos) look.name = "Dovidu";
  save.look = look;
  writeSave();
  player->setLook(look);
  services.padOut->setLightColor(look.color(DollLook::Part::cuerpo));
  services.padOut->applyLight();
  apply(level->theme);
  services.sound->playMusic(level->theme.music);
  hud->showPlay(true);
  player->frozen = false;
  state = State::playing;
  cam->snap(player->pos, first ? level->spawnYaw : cam->yaw);
  services.voice->stop();
  if (first) {
    say("taller.fin", VoicePrio::story, 0.0f);
    hud->showBanner("¡Hola, " + look.name + "!", "Rescatá a tus amigos y abrí los portales");
    arrive();
  } else {
    hud->popMessage("¡Qué lindo quedó " + look.name + "!", 0xFFC12E);
  }
}

// ---------------------------------------------------------------- services for actors

void Game::collectCoin(Coin& coin, glm::vec3 at) {
  save.addCoin();
  sound(Sfx::coin, 1.0f);
  bits->sparkle(at, coin.blue ? 0x4DA3FF : 0xFFC12E);
  if (auto challenge = coin.challenge.lock()) challenge->collected += 1;
}

void Game::rescue(const std::string& id, glm::vec3 at) {
  save.rescued.insert(id);
  writeSave();
  hud->popMessage("¡Rescataste a un amigo!", 0xFFC12E);
  sound(Sfx::rescue, 1.0f);
  coach().rescued();
  bits->confetti(at + glm::vec3(0.0f, 1.0f, 0.0f));
}

EnemyContact Game::touchEnemy(glm::vec3 a, float r, float h, bool stompable) const {
  const Player& p = *player;
  if (p.hidden || respawnT > 0.0f) return EnemyContact::none;
  const glm::vec3 P = p.pos;
  const float d = math::horizontalLength(P - a);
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
  if (player->hearts == 1)
    say("corazon.uno", VoicePrio::normal, 40.0f);
  else if (player->hearts > 1)
    say("golpe.*", VoicePrio::chatter, 30.0f);
}

bool Game::completeWorld(glm::vec3 at) {
  if (state != State::playing) return false;
  state = State::celebrate;
  celebrateT = 0.0f;
  player->frozen = true;
  player->dancing = true;
  save.completed.insert(std::string(rawValue(level->id)));
  writeSave();
  sound(Sfx::goal, 1.0f);
  hud->popMessage("¡MUNDO COMPLETADO!", 0xFFC12E);
  coach().completed();
  bits->confetti(at);
  bits->confetti(player->pos + glm::vec3(0.0f, 0.42f + 1.5f, 0.0f));
  return true;
}

namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

bool Game::say(const std::string& id, VoicePrio prio, float cooldown) {
  // The line names the buttons of the device in use as it is asked for: the first comes before
  // any frame, and a press that leaves the title speaks in the frame it was made.
  services.voice->setStyle(input->padStyle());
  const bool taken = services.voice->say(id, prio, cooldown);
  if (taken && opts.log) std::printf("rozi: dice %s\n", id.c_str());
  return taken;
}

void Game::requestHint(const std::string& text, std::optional<Cue> cue) {
  hintCue = cue ? cue : cueFor(text);
  const VoiceStyle f = input->padStyle();
  const std::size_t k = f == VoiceStyle::ps ? 0 : f == VoiceStyle::xbox ? 1 : 2;
  static const std::array<std::pair<std::string_view, std::array<std::string_view, 3>>, 6> words{{
      {"{move}", {"el stick izquierdo", "el stick izquierdo", "W A S D"}},
      {"{jump}", {"✕", "A", "ESPACIO"}},
      {"{spin}", {"□", "X", "J"}},
      {"{cam}", {"el stick derecho", "el stick derecho", "Q/E o las flechas"}},
      {"{weapon}", {"△", "Y", "K"}},
      {"{switch}", {"L1 o R1", "LB o RB", "TAB"}},
  }};
  std::string s = text;
  for (const auto& [placeholder, by] : words) replaceAll(s, placeholder, by[k]);
  hint = std::move(s);
}

std::optional<Cue> Game::cueFor(const std::string& text) {
  if (std::count(text.begin(), text.end(), '{') >= 2) return std::nullopt;
  auto has = [&](std::string_view w) { return text.find(w) != std::string::npos; };
  if (has("{jump}")) {
    if (has("planear") || has("planeá")) return Cue{"🥞", Cue::Button::jump, true};
    if (has("hongo") || has("Hongo")) return Cue{"🍄", Cue::Button::jump, true};
    return Cue{"⬆️", Cue::Button::jump, false};
  }
  if (has("{spin}")) return Cue{"🌀", Cue::Button::spin, false};
  if (has("{weapon}")) return Cue{std::nullopt, Cue::Button::weapon, false};
  if (has("{switch}")) return Cue{std::nullopt, Cue::Button::switchWeapon, false};
  if (has("{move}")) return Cue{"🚶", Cue::Button::move, false};
  if (has("{cam}")) return Cue{"👀", Cue::Button::camera, false};
  return std::nullopt;
}
