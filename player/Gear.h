#pragma once
// The player's weapon state, updated first in every movement step: switching, the hammer swing
// and its air slam, pellets, water, and the flashlight with its beam node (an additive cone and a
// spot light, which the game adds to the scene). It also gives the pose the weapon arm's angle.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {
class Node;
}

enum class Weapon : std::uint8_t;
struct InputFrame;
class Player;
class ActorServices;

class Gear {
public:
  Gear();

  void update(float dt, const InputFrame& frame, Player& player, ActorServices& game);
  // Every landing ends a slam, striking around the feet.
  void landed(Player& player, ActorServices& game);
  // The arm angle the pose gives the weapon arm while an action lasts; none when the arm is free.
  std::optional<float> armPitch() const;

  std::vector<Weapon> owned;  // canonical order; the spin from the start
  Weapon current;
  float cooldown = 0.0f;  // counts down without a floor
  float swing = 0.0f;     // time left of the hammer swing
  bool hitDone = true;    // the current swing has struck
  bool slamming = false;
  float aimT = 0.0f;  // time left of the aiming pose after a shot
  bool beamOn = false;
  std::shared_ptr<eng::Node> beamNode;
  // The flashlight's origin and unit direction of this step; none while it is off.
  struct Beam {
    glm::vec3 o;
    glm::vec3 d;
  };
  std::optional<Beam> beam;

private:
  void select(Weapon w, Player& player, ActorServices& game);
  void switching(const InputFrame& frame, Player& player, ActorServices& game);
  void fire(Player& player, ActorServices& game);
  void shine(Player& player, ActorServices& game);
  void shoot(Player& player, ActorServices& game);
  void spray(Player& player, ActorServices& game);
};
