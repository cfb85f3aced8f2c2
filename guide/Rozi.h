#pragma once
// The fairy who guides the child: a glowing clay ball with a face, two wings and an antenna,
// a soft additive glow and a warm point light. The coach sets her mode; she flies there, bobs,
// flaps and swells with the loudness of the voice while it speaks.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/draw/Image.h"
#include "engine/scene/Light.h"
#include "engine/scene/Node.h"

class Bits;
class CameraRig;
class Player;

class Rozi {
public:
  // What she does: lead towards p, hover at p, fly beside the child, hold the child.
  struct Mode {
    enum class Kind { guide, stay, follow, carry };
    Kind kind = Kind::follow;
    glm::vec3 p{0.0f};

    static Mode guide(glm::vec3 p) { return {Kind::guide, p}; }
    static Mode stay(glm::vec3 p) { return {Kind::stay, p}; }
    static Mode follow() { return {Kind::follow, glm::vec3(0.0f)}; }
    static Mode carry() { return {Kind::carry, glm::vec3(0.0f)}; }
    // The point only matters for the two modes that have one.
    bool operator==(const Mode& o) const {
      return kind == o.kind && ((kind != Kind::guide && kind != Kind::stay) || p == o.p);
    }
  };

  // Without `lit`, her light stays off the scene (it is still adjusted every frame).
  explicit Rozi(bool lit = true);

  // Once per rendered frame; talk is the loudness of the line being spoken, 0..1.
  void update(float dt, const Player& player, const CameraRig& cam, float talk, Bits& bits);

  // The glow's 128 × 128 radial gradient; made once.
  static const std::shared_ptr<const eng::Image>& glowImage();

  std::shared_ptr<eng::Node> node = eng::Node::make();
  Mode mode = Mode::follow();
  std::optional<glm::vec3> ahead;
  glm::vec3 pos{0.0f};
  std::shared_ptr<eng::Node> bob = eng::Node::make();
  std::shared_ptr<eng::Node> face = eng::Node::make();
  std::vector<std::shared_ptr<eng::Node>> wings;
  std::shared_ptr<eng::Node> halo;
  std::shared_ptr<eng::Light> light = eng::Light::make(eng::LightType::omni);
  float t = 0.0f;
  float trailT = 0.0f;
  bool placed = false;

private:
  glm::vec3 target(const Player& player, const CameraRig& cam) const;
};
