#include "engine/render/SeeThroughCut.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::optional<SeeThroughCut> SeeThroughCut::of(const SeeThroughSpot& spot, const glm::mat4& view,
                                               const glm::mat4& projection, glm::vec2 target, float zNear) {
  const glm::vec3 at = glm::vec3(view * glm::vec4(spot.centre, 1.0f));
  const float depth = -at.z;
  if (spot.radius <= 0.0f || depth <= spot.radius + zNear) return std::nullopt;
  const glm::vec4 clip = projection * glm::vec4(at, 1.0f);
  SeeThroughCut cut;
  cut.centrePixels = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * target;
  // Pixels per unit of size at unit depth, along the target's height.
  const float focal = 0.5f * target.y * projection[1][1];
  const float outline = rim * spot.radius * focal / depth;
  cut.rimPixels = std::max(outline, std::min(outline * std::max(spot.widen, 1.0f), widest * target.y));
  cut.begins = depth - front * spot.radius;
  cut.floor = spot.floor;
  cut.clearingRim = clearingFade * std::max(spot.clearing, 0.0f);
  cut.view = view;
  cut.axis = glm::normalize(at);
  // Off the view's middle a circle of the target spans a narrower angle than in it: the cone of
  // the middle's (with some room) holds it.
  cut.slope = 1.1f * cut.rimPixels / focal;
  return cut;
}

bool SeeThroughCut::mayClear(glm::vec3 centre, float r) const {
  if (centre.y + r <= floor) return false;
  const glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
  return -c.z - r < begins && glm::length(c) <= r + clearingRim;
}

bool SeeThroughCut::mayCut(glm::vec3 centre, float r) const {
  if (mayClear(centre, r)) return true;
  if (centre.y + r <= floor) return false;
  const glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
  if (-c.z - r >= begins) return false;  // wholly behind where the cut begins
  const float along = glm::dot(c, axis);
  const float off = glm::length(c - along * axis);
  // Within r of the cone from the eye through the rim.
  return off - along * slope <= r * std::sqrt(1.0f + slope * slope);
}

glm::vec4 SeeThroughCut::circle() const { return {centrePixels, 1.0f / (rimPixels * rimPixels), 1.0f / (rim * rim)}; }

glm::vec4 SeeThroughCut::bounds() const {
  return {begins, floor, clearingRim > 0.0f ? 1.0f / (clearingRim * clearingRim) : 0.0f,
          1.0f / (clearingFade * clearingFade)};
}

}  // namespace eng
