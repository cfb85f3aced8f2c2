#pragma once
// The orbiting camera that follows the player: a focus just above the player, orbited by yaw
// and pitch at a distance the player turns and zooms, following jumps in height only as far as
// needed (a bounce as far as keeps the doll in the picture), shaking briefly after heavy blows.
// While following it keeps out of the scenery: the eye comes in at a bounded pace to what the
// scenery leaves on its arm and eases back out, but never nearer the doll than it takes to keep
// the doll whole in the picture; where that leaves too little room the arm rises over what stands
// behind the doll, and comes down again a while after the way is clear. Thin scenery between the
// eye and the doll (a trunk, a cap, an umbrella, an island's slab) is passed through: the
// renderer draws it see-through around the doll.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "collision/CollisionWorld.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"

struct InputFrame;
class Player;
class RandomSource;

class CameraRig {
public:
  // The shake draws from the given random source.
  explicit CameraRig(std::shared_ptr<RandomSource> random);

  void snap(glm::vec3 p, float yaw);
  void place();
  void update(float dt, const Player& player, const InputFrame& input);

  // The angle and distance of play, which the title's orbit hands back.
  static constexpr float playPitch = 0.5f;
  static constexpr float playDist = 10.5f;

  std::shared_ptr<eng::Node> node = eng::Node::make();
  std::shared_ptr<eng::Camera> camera = eng::Camera::make();
  float yaw = 0.0f;
  float pitch = playPitch;
  float dist = playDist;
  glm::vec3 focus{0.0f};
  float groundY = 0.0f;
  float focusY = 0.0f;
  float shakeT = 0.0f;
  // The scenery the camera keeps out of; none lets it pass through everything.
  std::shared_ptr<const CollisionWorld> scenery;
  // The eye's distance from the focus: dist, or less where the scenery leaves less.
  float arm = playDist;
  // How far the scenery has raised the camera's arm above pitch.
  float lifted = 0.0f;
  // The yaw the player's own camera input has turned, summed (wrapped into one turn): movement
  // tells by it a turn of the view that the player did not make.
  float turned = 0.0f;

  // The nearest the eye comes to the focus: from there the doll's box, seen at any pitch, is
  // whole in a 16:10 picture.
  static constexpr float closest = 3.4f;

private:
  // The way from the focus to the eye at an elevation, at the view's yaw or another.
  glm::vec3 orbit(float elevation) const;
  static glm::vec3 orbit(float elevation, float around);
  // The stretches of scenery on the arm raised by lift, as far as length (one query per focus,
  // direction and length).
  const std::vector<Touch>& measure(float lift, float length);
  // How far the arm is looked along for enough room: a thin stretch over enough is left again
  // within that.
  float probeLength(float enough) const;
  // Whether the arm raised by lift has a point out of the scenery at least enough out, with
  // nothing but thin scenery before it.
  bool roomy(float lift, float enough);
  // Where on the arm raised by lift the eye goes when it may go out as far as limit: as far as
  // the scenery leaves, through to the far side of thin scenery it would be in, and at least
  // closest out (on past thin scenery); none where no such point is free.
  std::optional<float> eyeAt(float lift, float limit);

  // How far in the eye comes in a step of dt with the arm raised by lift from before.
  float inMost(float lift, float before, float dt) const;
  // Where the eye goes from its place when the scenery would bring it in to `to`, by more than
  // it comes in a step of dt, the arm free to stay at `before` or to rise up to end.
  float comeInFrom(float to, float dt, float limit, float before, float end, bool mayRise);

  // The lowest rise of the arm that leaves the eye enough room, else the one that leaves the most
  // (in a step, where that is no place before thick scenery, no more than the rise it has).
  float riseNeeded(float enough, bool atOnce);
  // The lowest rise from least up at which the arm from `from` leaves the eye enough room, else
  // least.
  float riseAhead(glm::vec3 from, float least, float enough);
  void keepClear(float dt, bool atOnce);
  // The focus raised from the eased height only as far as keeps the middle of the doll's box in
  // the picture and not too near the eye (the eye's arm as it stands), and the easing raised as
  // far as that leaves it all but bound.
  void keepInPicture(const eng::Bounds& doll);

  // The doll falls with nothing below to land on.
  bool fallingFree(const Player& player) const;
  // Whether the arm from the focus lowered by drop, or by a part of it, meets the scenery before
  // the eye: the focus going on down would bring the eye in towards what the doll fell past.
  bool sinks(float drop);

  std::shared_ptr<RandomSource> random;
  // The eye was at the full distance after the last step.
  bool full = true;
  // Seconds the rise needed has stayed below lifted, since the last reversal of the rise's
  // direction, that direction (+1 up, -1 down, 0 not yet moved) and the furthest lifted has
  // gone that way.
  float lowerWait = 0.0f;
  float sinceReversal = 0.0f;
  int riseWay = 0;
  float riseFurthest = 0.0f;
  // The colliders within the arm's reach of the focus this step, and the stretches the last
  // clearance query among them met, from measuredFrom along measuredDir as far as
  // measuredLength (the lists' room is kept from step to step).
  std::vector<const Collider*> nearby;
  // The thin stretches the eye was beyond on the last step, and the list the next is gathered in.
  std::vector<Touch> seen, nextSeen;
  std::vector<Touch> touches;
  // How fast the focus moved on the last step, how fast that speed changed, and the stretches on
  // the arm from where it is heading.
  glm::vec3 focusSpeed{0.0f};
  glm::vec3 focusAccel{0.0f};
  std::vector<Touch> aheadTouches;
  glm::vec3 measuredFrom{0.0f};
  glm::vec3 measuredDir{0.0f};
  float measuredLength = -1.0f;
};
