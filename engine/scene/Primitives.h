#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

struct Geometry;

// Primitive builders. All are centred on the origin; counts are segments, not vertices. Calls with
// equal parameters give fresh geometries sharing one mesh while any of them lives (MeshCache.h).
// Box: width x, height y, length z, chamfer radius clamped to half the smallest side; six
// elements (+z, +x, -z, -x, +y, -y).
std::shared_ptr<Geometry> makeBox(float width, float height, float length, float chamferRadius,
                                  int chamferSegments = 5);
// Sphere: segments around; half as many from pole to pole.
std::shared_ptr<Geometry> makeSphere(float radius, int segments = 48);
// Cylinder along y; elements side, top, bottom.
std::shared_ptr<Geometry> makeCylinder(float radius, float height, int radialSegments = 48, int heightSegments = 1);
// Cone along y with its top radius at +y (0 for a point, > 0 for a frustum); elements side,
// bottom, top (the top only when its radius is positive).
std::shared_ptr<Geometry> makeCone(float topRadius, float bottomRadius, float height, int radialSegments = 48,
                                   int heightSegments = 1);
// Capsule along y; the height includes both caps (height = max(height, 2 capRadius)).
std::shared_ptr<Geometry> makeCapsule(float capRadius, float height, int radialSegments = 48, int heightSegments = 1,
                                      int capSegments = 24);
// Torus lying in the xz plane.
std::shared_ptr<Geometry> makeTorus(float ringRadius, float pipeRadius, int ringSegments = 48, int pipeSegments = 24);
// Tube along y between inner and outer radius; elements outer, inner, top, bottom.
std::shared_ptr<Geometry> makeTube(float innerRadius, float outerRadius, float height, int radialSegments = 48,
                                   int heightSegments = 1);
// Plane in the xy plane facing +z; one-sided.
std::shared_ptr<Geometry> makePlane(float width, float height, int widthSegments = 1, int heightSegments = 1);
// Geometry from arrays: one triangle list; normals, colours and uvs may be empty (normals are
// then computed from the triangles, smooth per shared vertex).
std::shared_ptr<Geometry> makeCustom(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
                                     std::vector<glm::vec4> colors, std::vector<std::uint32_t> indices,
                                     std::vector<glm::vec2> uvs = {});

}  // namespace eng
