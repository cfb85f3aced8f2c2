#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {
struct Geometry;
class Node;
class Path2D;
}  // namespace eng

// Shared shape helpers: chamfered boxes, rounded extruded text, star and heart outlines and the
// bevel profile of every extruded shape.
namespace Geo {

// Chamfer clamped to 0.49 of the smallest side; 5 chamfer segments; no material.
std::shared_ptr<eng::Geometry> box(glm::vec3 size, float chamfer);
// Rounded heavy text, depth `depth`, chamfer 0.35 · depth along roundProfile(); no material.
std::shared_ptr<eng::Geometry> text(const std::string& text, double size, double depth);
// Closed star with 2 · points corners, the first straight up at (0, outer).
eng::Path2D starPath(int points, double outer, double inner);
// Closed heart, point down at (0, -0.5 size), width `size`.
eng::Path2D heartPath(double size);
// The quarter-round chamfer profile from (0, 1) to (1, 0); made once.
const eng::Path2D& roundProfile();

}  // namespace Geo

// Text in clay (rough 0.5, bump 0.6), centred on the node's origin by its pivot.
std::shared_ptr<eng::Node> clayText(const std::string& text, double size, double depth, std::uint32_t color);
