#pragma once
#include <memory>

namespace eng {

struct Geometry;
class Path2D;

// A closed outline extruded along z, centred on z = 0. Every subpath is closed; the path's fill
// rule decides the holes; curves are cut at the path's flatness. The front (+z) and back edges are rounded by a chamfer
// of the given radius whose shape follows `chamferProfile` (a path from (0, 1) to (1, 0) in the unit square: x is the
// inset, y the depth left; null for a straight 45° bevel). Elements: front, back, sides, front chamfer, back chamfer
// (the chamfers only when the radius is positive). Equal outlines and settings share one mesh, like the primitives.
std::shared_ptr<Geometry> makeShape(const Path2D& outline, float extrusionDepth, float chamferRadius = 0.0f,
                                    const Path2D* chamferProfile = nullptr);

}  // namespace eng
