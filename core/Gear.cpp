/*
 * Turns a weapon press into a spin request when the giro is in hand, the cooldown has run out and
 * the player is neither frozen nor hidden.
 */
#include "core/Gear.h"

#include "core/Input.h"
#include "core/Player.h"

void Gear::update(float dt, const InputFrame& frame, Player& player, Game& game) {
  (void)game;
  cooldown -= dt;
  const bool blocked = player.frozen || player.hidden;
  if (frame.weaponPressed && cooldown <= 0.0f && !blocked && current == Weapon::giro) player.requestSpin = true;
}

void Gear::landed(Player& player, Game& game) {
  (void)player;
  (void)game;
  slamming = false;
}

std::optional<float> Gear::armPitch() const { return std::nullopt; }
