// The game's services for the weapons: the hint of what a foe or gate calls for, the
// flashlight's cone, the slingshot's auto-aim, and giving a weapon.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/Game.h"
#include "base/Math.h"
#include "player/Player.h"
#include "actors/Targets.h"
#include "doll/Doll.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "worlds/Level.h"

void Game::needs(Weapon w, const std::string& phrase, const std::string& voice) {
  const Gear& gear = player->gear;
  const std::string name = std::string(icon(w)) + " " + std::string(label(w));
  const std::string symbol(icon(w));
  const bool owned = std::find(gear.owned.begin(), gear.owned.end(), w) != gear.owned.end();
  if (!owned) {
    // The flyer's guide line says it all: no hint for it.
    if (voice != "volador")
      requestHint("Para " + phrase + " hace falta " + name + ".\n¡Buscalo por este mundo!",
                  Cue{symbol, std::nullopt, false});
  } else if (gear.current != w) {
    requestHint("Para " + phrase + " usá " + name + ".\nCambiá de arma con {switch}",
                Cue{symbol, Cue::Button::switchWeapon, false});
  } else if (weaponTip.t <= 0.0f) {
    // While the weapon's own tip shows, it says more than this.
    requestHint(name + ": usalo con {weapon}", Cue{symbol, Cue::Button::weapon, false});
  }
  coach().weaponHelp(w, voice, false);
}

bool Game::inBeam(glm::vec3 p) const {
  const auto& beam = player->gear.beam;
  if (!beam) return false;
  const glm::vec3 v = p - beam->o;
  const float L = glm::length(v);
  if (L > 9.5f) return false;
  if (L < 1.2f) return true;
  return glm::dot(v / L, beam->d) > 0.9f;
}

std::optional<glm::vec3> Game::aimTarget(glm::vec3 o, glm::vec3 dir, float range) const {
  // The tiny z keeps a straight up or down direction defined.
  const glm::vec3 f = glm::normalize(glm::vec3(dir.x, 0.0f, dir.z + 0.0001f));
  Target* best = nullptr;
  float bestScore = 0.0f;
  forEachTarget(level->actors, [&](Target& target) {
    if (!target.aimable()) return;
    const glm::vec3 v = target.aim() - o;
    const float L = glm::length(v);
    if (L > range || L < 0.6f) return;
    const float h = math::horizontalLength(v);
    const float k = h < 0.01f ? 1.0f : glm::dot(f, glm::vec3(v.x / h, 0.0f, v.z / h));
    if (k < 0.8f) return;  // outside a cone of about 37 degrees around the facing
    const float score = L * (2.2f - k);
    if (!best || score < bestScore) {
      best = &target;
      bestScore = score;
    }
  });
  if (!best) return std::nullopt;
  return best->aim();
}

void Game::giveWeapon(Weapon w) {
  Gear& gear = player->gear;
  if (std::find(gear.owned.begin(), gear.owned.end(), w) == gear.owned.end()) {
    std::vector<Weapon> owned;
    for (const Weapon c : allCases<Weapon>)
      if (c == w || std::find(gear.owned.begin(), gear.owned.end(), c) != gear.owned.end()) owned.push_back(c);
    gear.owned = std::move(owned);
  }
  gear.current = w;
  player->doll->hold(w);
  save.weapons = gear.owned;
  save.weapon = w;
  writeSave();
  sound(Sfx::powerup, 1.0f);
  hud->popMessage("¡Conseguiste: " + std::string(label(w)) + "!", color(w));
  weaponTip = {w, 7.0f};
  coach().weapon(w);
}

void Game::chooseWeapon(Weapon w) {
  save.weapon = w;
  weaponTip.t = 0.0f;
}
