#pragma once
// Outlines the HUD and its glyphs are drawn from, in points, y up.

#include <glm/glm.hpp>
#include <initializer_list>

#include "engine/draw/Path2D.h"

namespace Outlines {

inline eng::Path2D circle(glm::dvec2 centre, double radius) {
  return eng::Path2D::oval({centre - radius, glm::dvec2(2.0 * radius)});
}

inline eng::Path2D ellipse(glm::dvec2 centre, double width, double height) {
  return eng::Path2D::oval({centre - glm::dvec2(width, height) * 0.5, {width, height}});
}

inline eng::Path2D rounded(glm::dvec2 corner, glm::dvec2 size, double radius) {
  return eng::Path2D::roundedRect({corner, size}, radius, radius);
}

inline eng::Path2D roundedAround(glm::dvec2 centre, glm::dvec2 size, double radius) {
  return rounded(centre - size * 0.5, size, radius);
}

// Adds straight lines through the points to a path, as a closed figure or an open one.
inline void addPolyline(eng::Path2D& path, std::initializer_list<glm::dvec2> points, bool closed) {
  bool first = true;
  for (const glm::dvec2& p : points) {
    if (first)
      path.moveTo(p);
    else
      path.lineTo(p);
    first = false;
  }
  if (closed) path.close();
}

}  // namespace Outlines
