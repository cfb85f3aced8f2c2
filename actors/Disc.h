#pragma once
// A flat clay-ready disc with a rounded rim: the extruded circle that checkpoints and portals
// stand on. It lies in the xz plane once turned by -pi/2 about x; no material.

#include <memory>

namespace eng {
struct Geometry;
}

std::shared_ptr<eng::Geometry> roundDisc(float radius, float depth, float chamfer);
