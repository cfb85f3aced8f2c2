#pragma once
// The orbiting camera that follows the player: a focus just above the player, orbited by yaw
// and pitch at a distance the player turns and zooms, following jumps in height only as far as
// needed, shaking briefly after heavy blows.

#include <memory>

#include <glm/vec3.hpp>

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

  std::shared_ptr<eng::Node> node = eng::Node::make();
  std::shared_ptr<eng::Camera> camera = eng::Camera::make();
  float yaw = 0.0f;
  float pitch = 0.5f;
  float dist = 10.5f;
  glm::vec3 focus{0.0f};
  float groundY = 0.0f;
  float focusY = 0.0f;
  float shakeT = 0.0f;

private:
  std::shared_ptr<RandomSource> random;
};
