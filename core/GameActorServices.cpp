// The game's services for actors but the weapons' (GameWeapons.cpp): what a coin, a friend or
// the star is worth and when it is saved, the foes' touch and harm, the overlay, the camera and the
// voice, and the level's reads.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "actors/Challenge.h"
#include "actors/Coin.h"
#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "core/Game.h"
#include "base/Input.h"
#include "base/Math.h"
#include "player/Player.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "worlds/Level.h"

// Applies what actors do to the save, the HUD, the sounds, the coach and the camera. A rescue or a
// finished world is written out at once, while collecting a coin asks for no write here. Contact
// with a foe is split: touchEnemy classifies it and changes nothing, while hurtPlayer and
// bouncePlayer act on the player. New actors wait in spawned instead of joining level->actors
// here. A hint lasts one frame, as showHint clears it after use, so it must be requested again to
// stay up.
void Game::collectCoin(Coin& coin, glm::vec3 at) {
  save.addCoin();
  sound(Sfx::coin, 1.0f);
  bits_->sparkle(at, coin.blue ? 0x4DA3FF : 0xFFC12E);
  if (auto challenge = coin.challenge.lock()) challenge->collected += 1;
}

void Game::rescue(const std::string& id, glm::vec3 at) {
  save.rescued.insert(id);
  writeSave();
  hud->popMessage("¡Rescataste a un amigo!", 0xFFC12E);
  sound(Sfx::rescue, 1.0f);
  coach().rescued();
  bits_->confetti(at + glm::vec3(0.0f, 1.0f, 0.0f));
}

bool Game::completeWorld(glm::vec3 at) {
  // Entering celebrate below makes a repeated call return false, so touching the goal again during
  // the dance neither saves nor cheers twice.
  if (state_ != State::playing) return false;
  enter(State::celebrate);
  player->dancing = true;
  save.completed.insert(std::string(rawValue(level->id)));
  writeSave();
  sound(Sfx::goal, 1.0f);
  hud->popMessage("¡MUNDO COMPLETADO!", 0xFFC12E);
  coach().completed();
  bits_->confetti(at);
  bits_->confetti(player->pos + glm::vec3(0.0f, 0.42f + 1.5f, 0.0f));
  return true;
}

bool Game::isRescued(const std::string& id) const { return save.rescued.contains(id); }

int Game::rescuedCount() const { return static_cast<int>(save.rescued.size()); }

void Game::setCheckpoint(glm::vec3 at) { checkpoint = at; }

// The foe stands on a and is h tall. With r = 0.5, h = 1 and a.y = 0, a spin reaches 1.55 across
// and a body touch 0.836, with P.y between -0.72 and 1.1. That touch is a stomp only when P.y is
// above 0.45 and the player falls faster than 0.5.
EnemyContact Game::touchEnemy(glm::vec3 a, float r, float h, bool stompable) const {
  const Player& p = *player;
  if (p.hidden || respawnT > 0.0f) return EnemyContact::none;
  const glm::vec3 P = p.pos;
  const float d = math::horizontalLength(P - a);
  // Tested before the body touch, so a spin wins over stomp and hurt, and counts on foes that
  // can't be stomped.
  if (p.spinTime > 0.0f && d < r + 1.05f && std::abs((P.y + 0.42f) - (a.y + h * 0.5f)) < h * 0.5f + 0.9f)
    return EnemyContact::spin;
  if (!(d < r + 0.336f && P.y < a.y + h + 0.1f && P.y + 0.42f > a.y - 0.3f)) return EnemyContact::none;
  if (!stompable) return EnemyContact::hurt;
  if (p.vel.y < -0.5f && P.y > a.y + h * 0.45f) return EnemyContact::stomp;
  return EnemyContact::hurt;
}

void Game::hurtPlayer(glm::vec3 from) {
  // A hit the player refuses leaves no splat and no voice. Hearts are read after the hit, so at 0
  // neither line is spoken.
  if (!player->hurt(from, *this)) return;
  bits_->splat(player->center(), dollColor(DollLook::Part::cuerpo));
  if (player->hearts == 1)
    say("corazon.uno", VoicePrio::normal, 40.0f);
  else if (player->hearts > 1)
    say("golpe.*", VoicePrio::chatter, 30.0f);
}

void Game::bouncePlayer() { player->launch(player->jumpHeld ? 14.0f : 10.5f); }

void Game::spawnCoins(glm::vec3 at, int count) {
  for (int i = 0; i < count; ++i) {
    // Separate statements fix the order of the three draws; as constructor arguments they could be
    // drawn in any order.
    const float vx = services.random->uniform(-2.5f, 2.5f);
    const float vy = services.random->uniform(6.0f, 9.0f);
    const float vz = services.random->uniform(-2.5f, 2.5f);
    spawned.push_back(std::make_shared<Coin>(at, false, glm::vec3(vx, vy, vz), *services.random));
  }
}

namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  // The search resumes past the inserted text, so a replacement containing the placeholder isn't
  // expanded again. An empty from would match forever.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

void Game::requestHint(const std::string& text, std::optional<Cue> cue) {
  // The cue is chosen from the raw text, since cueFor looks for the placeholders that are replaced
  // below.
  hint.cue = cue ? cue : cueFor(text);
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
  hint.text = std::move(s);
}

std::optional<Cue> Game::cueFor(const std::string& text) {
  // Two placeholders name two buttons, which one cue can't show. The weapon tip has {weapon} and
  // {switch}, so it passes its own cue. Below here at most one placeholder can match.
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

void Game::popMessage(const std::string& text, std::uint32_t color) { hud->popMessage(text, color); }

void Game::showChallengeTime(std::optional<float> seconds) { challengeTime = seconds; }

// A short shake never cuts a longer one: 0.2 asked with 0.5 left keeps 0.5.
void Game::shakeCamera(float seconds) { cam->shakeT = std::max(cam->shakeT, seconds); }

bool Game::say(const std::string& id, VoicePrio prio, float cooldown) {
  // The line names the buttons of the device in use as it is asked for: the first comes before
  // any frame, and a press that leaves the title speaks in the frame it was made.
  services.voice->setStyle(input->padStyle());
  const bool taken = services.voice->say(id, prio, cooldown);
  if (taken && opts.log) std::printf("rozi: dice %s\n", id.c_str());
  return taken;
}

void Game::stopVoice() { services.voice->stop(); }

void Game::friendNear(const std::string& id) { coach().friendNear(id); }

void Game::portalNear(const Portal& portal) { coach().portalNear(portal); }

void Game::spawn(std::shared_ptr<Actor> actor) { spawned.push_back(std::move(actor)); }

const std::vector<std::shared_ptr<Actor>>& Game::levelActors() const { return level->actors; }

void Game::addToLevel(std::shared_ptr<eng::Node> node) { level->root->addChild(std::move(node)); }

float Game::killHeight() const { return level->killY; }

Player& Game::hero() { return *player; }

const CollisionWorld& Game::collisions() const { return *world; }

Bits& Game::bits() { return *bits_; }

RandomSource& Game::random() { return *services.random; }
