// Each frame's presentation after the steps: the guide and the voice, the see-through spot, the
// HUD's counters, hint and cue, its layers and the controller screen's picture, the save's
// notices, the battery and the log.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "core/Game.h"
#include "base/Input.h"
#include "player/Player.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Scene.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

// The cut round the doll is as wide on the screen as the doll's surroundings are where the first
// collider on the way from the eye stands: seen from just over a tower's top, the doll shows with
// the step it stands on, not through a pinhole in the top. The widening eases at a bounded pace,
// so the hole opens and closes over a few frames as things come into the way and leave it.
float widening(const CollisionWorld& world, glm::vec3 eye, glm::vec3 centre, float radius, std::optional<float> last,
               float dt) {
  constexpr float probe = 0.3f;  // the way's width, metres: what stands right beside it counts
  constexpr float most = 4.0f;   // the renderer bounds the circle anyway
  constexpr float pace = 4.0f;   // a second
  constexpr float front = 0.5f;  // the cut begins half the doll's size before its middle
  const glm::vec3 way = centre - eye;
  const float length = glm::length(way) - front * radius;
  float aim = 1.0f;
  if (length > probe && std::isfinite(length)) {
    const glm::vec3 along = glm::normalize(way);
    // Kept from frame to frame, so that the look allocates nothing once they have grown.
    static thread_local std::vector<const Collider*> near;
    static thread_local std::vector<Touch> touches;
    world.within(eye + 0.5f * length * along, 0.5f * length, probe, near);
    CollisionWorld::clearance(near, eye, along, length, probe, touches);
    if (!touches.empty())
      aim = std::clamp((length + front * radius) / std::max(touches.front().enter, 0.01f), 1.0f, most);
  }
  if (!last || !std::isfinite(*last)) return aim;
  return std::clamp(aim, *last - pace * dt, *last + pace * dt);
}

// The ball the view keeps the doll in sight through: its box's middle, half its longest side,
// and the ground a little above its feet kept whole, for ground not quite flat. The doll's pose
// (arms and legs out in a jump) changes that side from frame to frame: the size follows at a
// bounded pace from the last frame's. Scenery within two metres of the eye is cleared whole, as
// such a piece would fill the picture with its cut edge or its inside.
std::optional<eng::SeeThroughSpot> dollSpot(const Player& player, const CollisionWorld& world, glm::vec3 eye,
                                            const std::optional<eng::SeeThroughSpot>& last, float dt) {
  constexpr float groundKept = 0.15f;
  constexpr float eyeClearing = 2.0f;
  constexpr float radiusPace = 1.0f;  // metres a second
  if (player.node->hidden) return std::nullopt;
  const eng::Bounds box = player.node->worldBoundingBox();
  if (box.empty()) return std::nullopt;
  const glm::vec3 size = box.size();
  float radius = 0.5f * std::max({size.x, size.y, size.z});
  if (last) radius = std::clamp(radius, last->radius - radiusPace * dt, last->radius + radiusPace * dt);
  const float widen =
      widening(world, eye, box.center(), radius, last ? std::optional<float>(last->widen) : std::nullopt, dt);
  return eng::SeeThroughSpot{box.center(), radius, box.min.y + groundKept, eyeClearing, widen};
}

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

}  // namespace

void Game::frame(float dt) {
  const VoiceStyle style = input->padStyle();
  followGuide(dt, style);
  showCounters(style);
  showHint(dt, style);
  showLayers(style);
  // What the save told on standard output reaches the screen too, over whatever screen is up.
  hud->showNotices();
  checkBattery(dt);
  logFrame(dt);
}

void Game::followGuide(float dt, VoiceStyle style) {
  services.voice->setStyle(style);
  if (state_ == State::story) coach().updateScene(dt);
  services.voice->update(dt);
  Coach& guide = coach();
  guide.rozi.update(dt, *player, *cam, services.voice->level(), *bits_);
  const bool away = state_ == State::creator || state_ == State::title;
  guide.rozi.node->hidden = away;
  // Scenery between the eye and the doll is drawn see-through around it, wherever the view is on the doll.
  scene->seeThroughSpot =
      away ? std::nullopt : dollSpot(*player, *level->world, cam->node->worldPosition(), scene->seeThroughSpot, dt);
}

std::string Game::friendsText() const {
  if (level->id == WorldID::hub) return std::to_string(save.rescued.size());
  return std::to_string(save.rescuedAmong(level->friendIDs)) + "/" + std::to_string(level->friendIDs.size());
}

void Game::showCounters(VoiceStyle style) {
  hud->setStats(save.coins, friendsText(), std::max(player->hearts, 0));
  hud->setWeapons(player->gear.owned, player->gear.current, style);
  const int stars = static_cast<int>(std::count_if(Worlds::all().begin(), Worlds::all().end(), [&](WorldID w) {
    return save.completed.contains(std::string(rawValue(w)));
  }));
  hud->setStars(stars, static_cast<int>(Worlds::all().size()));
}

void Game::showHint(float dt, VoiceStyle style) {
  if (weaponTip.t > 0.0f && weaponTip.weapon) {
    weaponTip.t -= dt;
    const Weapon w = *weaponTip.weapon;
    requestHint(weaponTipText(w), Cue{std::string(icon(w)), Cue::Button::weapon, false});
  }
  const bool playing = state_ == State::playing;
  Coach& guide = coach();
  hud->setHint(playing ? hint.text : std::nullopt, dt);
  hud->setCue(playing && !guide.carrying() ? (guide.cue ? guide.cue : hint.cue) : std::nullopt, style, dt);
  hint = {};
}

void Game::showLayers(VoiceStyle style) {
  // The world's banner and the message belong to play: the menus, About and the story scenes take
  // them down and they stay down (a notice over them takes their place).
  if (state_ == State::paused || state_ == State::creator || state_ == State::control || state_ == State::story ||
      hud->about.shown()) {
    hud->hideBanner();
    hud->hideMessage();
  }
  hud->setTimer(state_ == State::playing || state_ == State::paused ? challengeTime : std::nullopt);

  float fade = 0.0f;
  if (state_ == State::transition) {
    const float t = travel.t;
    fade = std::clamp(t < 0.45f ? t / 0.45f : 1.0f - 2.0f * (t - 0.45f), 0.0f, 1.0f);
  }
  hud->setFade(fade);

  if (state_ == State::control) {
    std::optional<PadInfo> info;
    std::optional<LivePad> live;
    if (const auto pad = services.padOut->current()) {
      info = services.padOut->info(*pad);
      live = LivePad::of(*pad);
    }
    hud->control.follow(info, live);
  }
  hud->setStyle(style);
  hud->noticesBesideWorkshop(state_ == State::creator);
}

void Game::logFrame(float dt) {
  if (!opts.log) return;
  log.t += dt;
  // Real frames over the renderer's time: the game step's clamp would hide a slow frame rate.
  log.frames += 1;
  log.time += clock.interval;
  if (log.time >= 1.0) {
    std::printf("cuadros por segundo: %.0f\n", static_cast<double>(log.frames) / log.time);
    log.frames = 0;
    log.time = 0.0;
  }
  if (log.t > 0.05f) {
    log.t = 0.0f;
    const Player& p = *player;
    std::printf("t=%.2f pos=(%.2f, %.2f, %.2f) vel=(%.1f, %.1f, %.1f) piso=%s estado=%s vidas=%d\n", clock.time,
                static_cast<double>(p.pos.x), static_cast<double>(p.pos.y), static_cast<double>(p.pos.z),
                static_cast<double>(p.vel.x), static_cast<double>(p.vel.y), static_cast<double>(p.vel.z),
                p.grounded ? "sí" : "no", rawValue(state_).data(), p.hearts);
  }
  std::fflush(stdout);
}
