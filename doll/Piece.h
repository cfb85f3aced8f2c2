#pragma once

#include "engine/draw/Path2D.h"
#include "engine/scene/Material.h"
#include "engine/scene/Node.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>

// Mesh pieces of the doll: primitives with the doll's segment counts, and the node that holds one.
namespace piece {

std::shared_ptr<eng::Geometry> sphere(float r, int segments);
// Cap radius r; the height never drops below the two caps.
std::shared_ptr<eng::Geometry> capsule(float r, float h);
std::shared_ptr<eng::Geometry> cone(float top, float bottom, float h, int radial);
std::shared_ptr<eng::Geometry> cylinder(float r, float h, int radial);
std::shared_ptr<eng::Geometry> tube(float inner, float outer, float h, int radial);
std::shared_ptr<eng::Geometry> torus(float ring, float pipe);
std::shared_ptr<eng::Geometry> box(glm::vec3 size, float chamfer);
// A flat outline extruded along z with a rounded chamfer.
// Flattened finely enough for face-sized shapes.
std::shared_ptr<eng::Geometry> extruded(eng::Path2D outline, float depth, float chamfer);

// A node of geometry and material at pos (scaled units), added to parent.
std::shared_ptr<eng::Node> add(const std::shared_ptr<eng::Node>& parent, std::shared_ptr<eng::Geometry> geometry,
                               std::shared_ptr<eng::Material> material, glm::vec3 pos,
                               std::optional<glm::vec3> scale = std::nullopt,
                               std::optional<glm::vec3> euler = std::nullopt);
// A bare node at pos (scaled units), added to parent.
std::shared_ptr<eng::Node> bare(const std::shared_ptr<eng::Node>& parent, glm::vec3 pos,
                                std::optional<glm::vec3> euler = std::nullopt);

}  // namespace piece
