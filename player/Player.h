#pragma once
// The child's character: a sphere of radius 0.42 whose centre stands 0.42 above the feet `pos`.
// Each step turns the stick into a camera-relative wish, eases the horizontal velocity toward it,
// handles jump (with buffer and coyote time), spin, glide and gravity, moves the sphere through
// the collision world in up to ten sub-steps, snaps down onto ground it walked off by less than a
// step's height, and reacts to what it stands on. animate() turns that state into the doll's pose.

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "player/Gear.h"

namespace eng {
class Node;
}

struct DollLook;
struct InputFrame;
class ActorServices;
class CameraRig;
class Collider;
class Doll;

class Player {
public:
  static constexpr float bodyRadius = 0.42f;

  Player();

  void place(glm::vec3 p, float yaw);
  void push(glm::vec3 from, float power);
  void launch(float v);
  // False (nothing changes) while invulnerable, frozen or hidden.
  bool hurt(glm::vec3 from, ActorServices& game);
  void setLook(const DollLook& look);

  void update(float dt, const InputFrame& frame, const CameraRig& cam, ActorServices& game);
  void animate(float dt, ActorServices& game);

  glm::vec3 center() const { return pos + glm::vec3(0.0f, radius, 0.0f); }

  std::shared_ptr<eng::Node> node;
  std::shared_ptr<eng::Node> yawNode;
  std::shared_ptr<Doll> doll;
  std::shared_ptr<eng::Node> shadow;
  float gravityScale = 1.0f;
  Gear gear;
  bool requestSpin = false;
  float radius = bodyRadius;
  glm::vec3 pos{0.0f};
  glm::vec3 vel{0.0f};
  float yaw = 0.0f;
  bool grounded = false;
  std::shared_ptr<Collider> groundCollider;
  glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};
  bool onIce = false;
  float coyote = 0.0f;
  float jumpBuffer = 0.0f;
  bool jumping = false;
  bool hovering = false;
  float hoverTime = 0.0f;
  float spinTime = 0.0f;
  float spinCooldown = 0.0f;
  bool airSpinUsed = false;
  float invuln = 0.0f;
  int hearts = 3;
  bool frozen = false;
  bool dancing = false;
  bool hidden = false;
  bool justLanded = false;
  float landingSpeed = 0.0f;
  bool jumpHeld = false;
  float squash = 0.0f, squashVel = 0.0f;
  float pancake = 0.0f;
  float runPhase = 0.0f;
  float blinkTimer = 2.0f, blinkLeft = 0.0f;
  glm::vec2 antennaOff{0.0f}, antennaVel{0.0f};
  float visualSpin = 0.0f;
  float time = 0.0f;
  float dustTimer = 0.0f;
  glm::vec3 lastVel{0.0f};
  bool wasHovering = false;
  glm::vec2 aL{0.0f, -0.3f}, aR{0.0f, 0.3f};
  float lL = 0.0f, lR = 0.0f;
  // The camera yaw the stick is read with: the view's. When the view turns by anything but the
  // player's own camera input, a held stick keeps the mapping it had (turned with that input)
  // until it is let go or turned by more than steerTurn, then follows the view again.
  float steerYaw = 0.0f;
  // The stick when the mapping was last the view's; zero while it is let go.
  glm::vec2 steerStick{0.0f};
  // The camera's `turned` as the last step saw it.
  float steerTurned = 0.0f;

private:
  void carry();
  float steer(glm::vec2 stick, const CameraRig& cam);
  void moveHorizontally(float dt, const InputFrame& frame, const CameraRig& cam, bool wasGrounded);
  void jumpAndSpin(float dt, const InputFrame& frame, ActorServices& game, bool wasGrounded);
  void fall(float dt, const InputFrame& frame, ActorServices& game);
};
