/*
 * Builds reusable geometry and outlines. Text takes its bevel from the shared roundProfile(), and
 * clayText() adds a clay material and a centred node on top of text(). The outlines are plain
 * paths that callers can extrude themselves.
 */
#include "base/Geo.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "base/Clay.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Node.h"
#include "engine/scene/Primitives.h"
#include "engine/scene/TextGeometry.h"

namespace Geo {

std::shared_ptr<eng::Geometry> box(glm::vec3 size, float chamfer) {
  // Keeps bevels on opposite sides from meeting: a box 0.03 wide asked for 0.02 gets 0.0147.
  const float r = std::min(chamfer, 0.49f * std::min({size.x, size.y, size.z}));
  return eng::makeBox(size.x, size.y, size.z, r, 5);
}

std::shared_ptr<eng::Geometry> text(const std::string& s, double size, double depth) {
  eng::FontSpec font;
  font.family = "Quicksand";
  font.weight = 700;
  font.size = size;
  // The profile is passed by address, which stays valid because it is a static object.
  return eng::makeText(s, font, static_cast<float>(depth), 0.02, static_cast<float>(depth * 0.35), &roundProfile());
}

eng::Path2D starPath(int points, double outer, double inner) {
  eng::Path2D p;
  // Without this check, zero points would still close an empty path and negative ones likewise.
  if (points <= 0) return p;
  const int corners = 2 * points;
  for (int k = 0; k < corners; ++k) {
    // Corners are pi / points apart, even ones outer and odd ones inner: 5 points give 10 corners,
    // 36 degrees apart, starting at the top.
    const double a = std::numbers::pi / 2.0 + static_cast<double>(k) * std::numbers::pi / static_cast<double>(points);
    const double r = (k % 2 == 0) ? outer : inner;
    const glm::dvec2 c(r * std::cos(a), r * std::sin(a));
    if (k == 0)
      p.moveTo(c);
    else
      p.lineTo(c);
  }
  p.close();
  return p;
}

eng::Path2D heartPath(double s) {
  eng::Path2D p;
  p.moveTo({0.0, -0.5 * s});
  // Two curves climb the left side to the notch at (0, 0.3 s); the next two are their mirror image
  // in reverse order, so both halves must be edited together.
  p.cubicTo({-0.2 * s, -0.25 * s}, {-0.5 * s, -0.1 * s}, {-0.5 * s, 0.15 * s});
  p.cubicTo({-0.5 * s, 0.5 * s}, {-0.05 * s, 0.5 * s}, {0.0, 0.3 * s});
  p.cubicTo({0.05 * s, 0.5 * s}, {0.5 * s, 0.5 * s}, {0.5 * s, 0.15 * s});
  p.cubicTo({0.5 * s, -0.1 * s}, {0.2 * s, -0.25 * s}, {0.0, -0.5 * s});
  p.close();
  return p;
}

const eng::Path2D& roundProfile() {
  static const eng::Path2D profile = [] {
    eng::Path2D p;
    p.moveTo({0.0, 1.0});
    p.cubicTo({0.55, 1.0}, {1.0, 0.55}, {1.0, 0.0});
    return p;
  }();
  return profile;
}

}  // namespace Geo

std::shared_ptr<eng::Node> clayText(const std::string& text, double size, double depth, std::uint32_t color) {
  auto geometry = Geo::text(text, size, depth);
  geometry->setMaterial(Clay::mat(color, 0.5f, 0.6f, 0.0f));
  auto node = eng::Node::make(geometry);
  const eng::Bounds b = geometry->bounds();
  // Blank text may have no bounds and then keeps the default pivot.
  if (!b.empty()) node->setPivot(glm::translate(glm::mat4(1.0f), b.center()));
  return node;
}
