/*
 * Starts a geometry on an empty mesh, so its bounds can be read at once.
 */
#include "engine/scene/Geometry.h"

#include "engine/scene/Mesh.h"

namespace eng {

Geometry::Geometry() : mesh(std::make_shared<Mesh>()) {}

const Bounds& Geometry::bounds() const { return mesh->bounds; }

}  // namespace eng
