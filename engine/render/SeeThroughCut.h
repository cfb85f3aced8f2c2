#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/SeeThrough.h"

namespace eng {

// Where a frame's see-through spot cuts the scenery drawn before it: a circle on the scene's
// target around the spot's outline, wholly cut inside it and dithered away towards a rim a little
// wider, and only what stands nearer the eye than the spot's front. Towards the rim the cut keeps
// to what stands nearer still, so the ground the spot rests on, seen just below it, stays whole.
class SeeThroughCut {
public:
  // How far beyond the spot's outline the dithered rim reaches, in its radii on screen.
  static constexpr float rim = 1.4f;
  // How much nearer the eye than the spot's centre the cut begins, in the spot's radii, at its
  // centre and at its rim.
  static constexpr float frontAtCentre = 0.5f;
  static constexpr float frontAtRim = 2.0f;

  // None where the spot lies behind the eye or holds it: nothing can stand between them then.
  // `view` and `projection` are the frame's, `target` the scene target's size in pixels.
  static std::optional<SeeThroughCut> of(const SeeThroughSpot& spot, const glm::mat4& view, const glm::mat4& projection,
                                         glm::vec2 target, float zNear);

  // Whether some of a sphere of the world may be cut (never wrongly false).
  bool mayCut(glm::vec3 centre, float radius) const;

  // For the shader: the circle's centre in pixels, 1 / its rim's radius², and the share of that
  // (radius² over rim radius²) cut whole.
  glm::vec4 circle() const;
  // For the shader: the view depth the cut begins at in the circle's centre, and how much nearer
  // it begins at the rim (in between by the square of the distance from the centre).
  glm::vec2 front() const;

private:
  glm::vec2 centrePixels{0.0f};
  float rimPixels = 0.0f;
  float depth = 0.0f;   // of the spot's centre
  float radius = 0.0f;  // of the spot
  glm::mat4 view{1.0f};
  glm::vec3 axis{0.0f, 0.0f, -1.0f};  // towards the spot, in the view's space
  float slope = 0.0f;                 // of the cone through the rim, about the axis
};

}  // namespace eng
