#pragma once
// The orbiting camera that follows the player: a focus just above the player, orbited by yaw
// and pitch at a distance the player turns and zooms, following jumps in height only as far as
// needed, shaking briefly after heavy blows. While following, static scenery between the focus
// and the camera brings it in to just in front of it (at once, so it never sits inside), but never
// nearer the doll than a few metres: where the scenery leaves less room, the camera's arm rises
// over it instead, within about a quarter of a second, or where no rise clears it (a trunk under
// its crown beside the doll) the arm swings round the doll at once. It eases back out, down and
// round once the way is clear.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/scene/Node.h"

class CollisionWorld;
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
  // The scenery the camera keeps in front of; none lets it pass through everything.
  std::shared_ptr<const CollisionWorld> scenery;
  // How far the scenery has brought the camera in from dist.
  float pulled = 0.0f;
  // How far the scenery has raised the camera's arm above pitch.
  float lifted = 0.0f;
  // How far the scenery has swung the camera's arm round the focus from yaw, where no rise
  // leaves it room.
  float swung = 0.0f;
  // How much further in than pulled the camera comes while its arm is still rising.
  float covering = 0.0f;

private:
  glm::vec3 orbit(float elevation, float turn = 0.0f) const;
  void keepClear(float dt);

  std::shared_ptr<RandomSource> random;
};
