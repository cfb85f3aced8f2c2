#pragma once
#include <algorithm>
#include <glm/glm.hpp>

namespace eng {

// An axis-aligned rectangle of overlay points; a null rectangle holds nothing and vanishes in unions.
struct OverlayRect {
  glm::dvec2 origin{0.0};
  glm::dvec2 size{0.0};
  bool null = false;

  static OverlayRect none() { return {{0.0, 0.0}, {0.0, 0.0}, true}; }
  static OverlayRect spanning(glm::dvec2 a, glm::dvec2 b) { return {glm::min(a, b), glm::abs(b - a), false}; }

  double minX() const { return origin.x; }
  double minY() const { return origin.y; }
  double maxX() const { return origin.x + size.x; }
  double maxY() const { return origin.y + size.y; }
  double width() const { return size.x; }
  double height() const { return size.y; }
  glm::dvec2 mid() const { return origin + size * 0.5; }

  OverlayRect united(const OverlayRect& o) const {
    if (null) return o;
    if (o.null) return *this;
    return spanning(glm::min(origin, o.origin), glm::max(origin + size, o.origin + o.size));
  }
  OverlayRect outset(double dx, double dy) const {
    if (null) return *this;
    return {origin - glm::dvec2(dx, dy), size + glm::dvec2(2.0 * dx, 2.0 * dy), false};
  }
  // The rectangle under a scale about the origin followed by a move; negative scales flip it.
  OverlayRect mapped(glm::dvec2 scale, glm::dvec2 offset) const {
    if (null) return *this;
    return spanning(origin * scale + offset, (origin + size) * scale + offset);
  }

  friend bool operator==(const OverlayRect&, const OverlayRect&) = default;
};

}  // namespace eng
