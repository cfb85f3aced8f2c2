#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/SeeThrough.h"

namespace eng {

// Where a frame's see-through spot cuts the scenery: a circle on the scene's target around the
// spot's outline (widened as the spot asks, up to `widest`; never narrower than the outline's own
// rim), wholly cut inside it and dithered away towards a rim a little wider, and a ball
// of the spot's clearing round the eye, with a wider rim; there only what stands nearer the eye
// than the spot's front and higher than its floor.
class SeeThroughCut {
public:
  // How far beyond the spot's outline the dithered rim reaches, in its radii on screen.
  static constexpr float rim = 1.25f;
  // How far the clearing's dithered rim reaches, in its radii: wider, so a piece the eye comes up
  // to thins out over a few frames rather than going in one.
  static constexpr float clearingFade = 1.5f;
  // How much nearer the eye than the spot's centre the cut begins, in the spot's radii.
  static constexpr float front = 0.5f;
  // The widest a widened circle's rim comes, in the target's heights: the cut never fills the picture.
  static constexpr float widest = 0.3f;

  // None where the spot lies behind the eye or holds it: nothing can stand between them then.
  // `view` and `projection` are the frame's, `target` the scene target's size in pixels.
  static std::optional<SeeThroughCut> of(const SeeThroughSpot& spot, const glm::mat4& view, const glm::mat4& projection,
                                         glm::vec2 target, float zNear);

  // Whether some of a sphere of the world may be cut (never wrongly false): by the circle or the
  // clearing, or by the clearing alone.
  bool mayCut(glm::vec3 centre, float radius) const;
  bool mayClear(glm::vec3 centre, float radius) const;

  // For the shader: the circle's centre in pixels, 1 / its rim's radius², and the share of that
  // (radius² over rim radius²) cut whole.
  glm::vec4 circle() const;
  // For the shader: the view depth the cut begins at, the floor's height, 1 / the clearing's rim
  // radius² (0 for none), and the share of that (radius² over rim radius²) cut whole.
  glm::vec4 bounds() const;


private:
  glm::vec2 centrePixels{0.0f};
  float rimPixels = 0.0f;
  float begins = 0.0f;  // view depth
  float floor = 0.0f;
  float clearingRim = 0.0f;
  glm::mat4 view{1.0f};
  glm::vec3 axis{0.0f, 0.0f, -1.0f};  // towards the spot, in the view's space
  float slope = 0.0f;                 // of the cone through the rim, about the axis
};

}  // namespace eng
