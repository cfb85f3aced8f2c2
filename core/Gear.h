#pragma once
// The player's weapon state. Updated first in every movement step; here the spin, which the
// player carries from the start.

#include <optional>
#include <vector>

#include "core/Weapon.h"
#include "engine/scene/Node.h"

struct InputFrame;
class Player;
class Game;

class Gear {
public:
  Gear() { beamNode->hidden = true; }

  void update(float dt, const InputFrame& frame, Player& player, Game& game);
  // Every landing ends a slam.
  void landed(Player& player, Game& game);
  // The arm angle the pose gives the weapon arm while an action lasts; none when the arm is free.
  std::optional<float> armPitch() const;

  std::vector<Weapon> owned{Weapon::giro};
  Weapon current = Weapon::giro;
  float cooldown = 0.0f;
  float swing = 0.0f;
  bool slamming = false;
  bool beamOn = false;
  std::shared_ptr<eng::Node> beamNode = eng::Node::make();
};
