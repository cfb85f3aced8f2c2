/*
 * Builds triangle meshes for basic solids and a plane, and wraps caller-supplied arrays as
 * geometry. Each primitive's make function forms a key from its parameters and passes it to
 * sharedGeometry with a lambda that runs the matching build function. The build functions raise
 * low segment counts, size a MeshBuilder, append vertices and triangles, and end with finish,
 * which computes bounds and moves the mesh into a Geometry. Curved sides and the plane go through
 * grid, while the box places its own vertices and sorts its triangles into six elements.
 * makeCustom uses no key and makes a new Geometry on each call.
 */
#include "engine/scene/Primitives.h"

#include "engine/scene/Mesh.h"
#include "engine/scene/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Appends vertices and triangles to a mesh that was reserved once.
struct MeshBuilder {
  // Helpers read positions.size() from here to learn where their own vertices start, so several
  // surfaces can be appended to one mesh.
  Mesh mesh;

  // Exact sizes up front: one allocation per array.
  MeshBuilder(std::size_t vertices, std::initializer_list<std::size_t> indicesPerElement) {
    // The reserved sizes only save reallocations; a wrong count would still give a correct mesh.
    // The length of the list matters more, as it fixes how many elements exist.
    mesh.positions.reserve(vertices);
    mesh.normals.reserve(vertices);
    mesh.uvs.reserve(vertices);
    mesh.elements.resize(indicesPerElement.size());
    std::size_t e = 0;
    for (std::size_t n : indicesPerElement) mesh.elements[e++].reserve(n);
  }
  // Pushes to all three arrays together, so one index is valid in each of them, and returns that
  // index.
  std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
  }
  // The element must be below the number of sizes given to the constructor; there is no bounds
  // check.
  void triangle(std::size_t element, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto& e = mesh.elements[element];
    e.push_back(a);
    e.push_back(b);
    e.push_back(c);
  }
  // Counter-clockwise seen from outside when a, b, c, d run counter-clockwise.
  void quad(std::size_t element, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(element, a, b, c);
    triangle(element, a, c, d);
  }
  // Call this last: it moves the mesh out, leaving the builder spent. Bounds are computed first,
  // while the mesh can still be changed, because the Geometry receives it as const.
  std::shared_ptr<Geometry> finish(PrimitiveParams params) {
    mesh.computeBounds();
    return Geometry::make(std::make_shared<const Mesh>(std::move(mesh)), params);
  }
};

// A grid of (cols + 1) × (rows + 1) vertices from a surface function f(u, v) → (position, normal),
// u, v in [0, 1]; faces wound counter-clockwise when d/du × d/dv points outwards.
template <typename F>
void grid(MeshBuilder& b, std::size_t element, int cols, int rows, F f) {
  // Indices are offset by the vertices already present, which lets the capsule append three grids
  // to the same element.
  const auto base = static_cast<std::uint32_t>(b.mesh.positions.size());
  // Both loops include their upper end, so a closed surface gets a second column at the seam: same
  // position as the first, but u = 1 instead of 0. Sharing one column would squeeze the whole
  // texture backwards into the last cell.
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i <= cols; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cols);
      const float v = static_cast<float>(j) / static_cast<float>(rows);
      auto [p, n] = f(u, v);
      // The second texture coordinate is flipped, so the row at v = 0 gets 1 and the row at v = 1
      // gets 0.
      b.vertex(p, n, {u, 1.0f - v});
    }
  }
  const auto stride = static_cast<std::uint32_t>(cols + 1);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      // Lower left corner of the cell. With cols = 4 the stride is 5, so cell i = 1, j = 2 starts
      // at base + 11 and its quad is 11, 12, 17, 16 past base.
      const std::uint32_t a = base + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
      b.quad(element, a, a + 1, a + 1 + stride, a + stride);
    }
  }
}

// What a surface function returns to grid, which unpacks it by position: the point must come first
// and the normal second.
struct PN {
  glm::vec3 p;
  glm::vec3 n;
};

// A flat disc at height y facing up (+y) or down.
void disc(MeshBuilder& b, std::size_t element, float radius, float y, bool up, int segments) {
  const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  const std::uint32_t centre = b.vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  const auto first = static_cast<std::uint32_t>(b.mesh.positions.size());
  // One rim vertex more than there are segments, the last repeating the first, so the triangle
  // loop can use p0 + 1 without wrapping. With the centre that makes segments + 2 vertices, the
  // count callers reserve.
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float s = std::sin(a), c = std::cos(a);
    b.vertex({radius * s, y, radius * c}, n, {0.5f + 0.5f * s, 0.5f - 0.5f * c});
  }
  // The angle runs from +z to +x, and +z cross +x is +y, so the order centre, p0, p1 faces up and
  // the swapped order faces down.
  for (int i = 0; i < segments; ++i) {
    const std::uint32_t p0 = first + static_cast<std::uint32_t>(i), p1 = p0 + 1;
    // Angle grows from +z towards +x: counter-clockwise seen from below.
    if (up)
      b.triangle(element, centre, p0, p1);
    else
      b.triangle(element, centre, p1, p0);
  }
}

// An annulus at height y facing up or down.
void ring(MeshBuilder& b, std::size_t element, float inner, float outer, float y, bool up, int segments) {
  const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  // v runs from the outer rim to the inner one. Going round the other way for a ring that faces
  // down reverses d/du, and with it the winding grid produces.
  grid(b, element, segments, 1, [&](float u, float v) {
    const float a = 2.0f * kPi * u * (up ? 1.0f : -1.0f);
    const float r = outer + (inner - outer) * v;
    return PN{{r * std::sin(a), y, r * std::cos(a)}, n};
  });
}

// Side of a solid of revolution about y: radius r(v) at height y(v), v from bottom to top.
void lathe(MeshBuilder& b, std::size_t element, int segments, int rows, float r0, float r1, float y0, float y1,
           bool inward) {
  // A side that narrows upwards has normals tilted up: radius 2 at the bottom, 0 at the top and
  // height 2 give slope 1, a 45 degree tilt. The lower limit on the height keeps a side of no
  // height with equal radii at slope 0 rather than 0 / 0.
  const float slope = (r0 - r1) / std::max(y1 - y0, 1e-6f);  // normal's y per unit radial
  grid(b, element, segments, rows, [&](float u, float v) {
    const float a = 2.0f * kPi * u * (inward ? -1.0f : 1.0f);
    const float s = std::sin(a), c = std::cos(a);
    const float r = r0 + (r1 - r0) * v;
    glm::vec3 n = glm::normalize(glm::vec3(s, slope, c));
    // The inward normal is purely radial and ignores the slope, so it is exact only when r0 equals
    // r1, as in the tube's inner wall. The negated angle above turns the winding to match.
    if (inward) n = -glm::vec3(s, 0.0f, c);
    return PN{{r * s, y0 + (y1 - y0) * v, r * c}, n};
  });
}

// Keeps segment counts from reaching zero, since grid divides by its column and row counts.
int atLeast(int n, int least) { return std::max(n, least); }

// Rounded box made of flat faces, quarter-round edges and sphere-octant corners, each vertex being
// a point of the inner box pushed out by r along its normal. The three dimensions must not be
// negative, because std::clamp needs its upper limit to be at least the lower one.
std::shared_ptr<Geometry> buildBox(float width, float height, float length, float chamferRadius, int chamferSegments) {
  const glm::vec3 half(width * 0.5f, height * 0.5f, length * 0.5f);
  // The rounding cannot exceed the smallest half size. A 4 × 2 × 6 box with chamfer 1.5 gets r =
  // 1, leaving an inner box with half sizes 1, 0 and 2.
  const float r = std::clamp(chamferRadius, 0.0f, std::min({half.x, half.y, half.z}));
  const int S = r > 0.0f ? atLeast(chamferSegments, 1) : 0;
  const glm::vec3 in = half - glm::vec3(r);  // the inner box the rounding wraps

  // Four vertices for each face, 2 (S + 1) for each of 12 edges and (S + 1)(S + 2) / 2 for each of
  // 8 corners. S = 3 gives 24 + 96 + 80 = 200.
  const std::size_t verts =
      24 +
      (S > 0 ? 12u * 2u * static_cast<std::size_t>(S + 1) + 8u * static_cast<std::size_t>((S + 1) * (S + 2) / 2) : 0u);
  MeshBuilder b(verts, {0, 0, 0, 0, 0, 0});
  // Triangles are sorted into the six elements at the end, once their counts are known.
  struct Tagged {
    std::uint32_t v[3];
    std::size_t element;
  };
  std::vector<Tagged> tagged;
  // Upper bound: 12 triangles on the faces, 2 S on each edge and S * S on each corner. Collapsed
  // ones are dropped, so fewer may be stored.
  tagged.reserve(12u + static_cast<std::size_t>(24 * S + 8 * S * S));

  // Element of a triangle by its dominant outward direction: +z, +x, -z, -x, +y, -y.
  auto elementOf = [](glm::vec3 n) -> std::size_t {
    const glm::vec3 a = glm::abs(n);
    // Ties go to z first, then x, then y, so an edge normal midway between +z and +x counts as +z.
    if (a.z >= a.x && a.z >= a.y) return n.z > 0.0f ? 0 : 2;
    if (a.x >= a.y) return n.x > 0.0f ? 1 : 3;
    return n.y > 0.0f ? 4 : 5;
  };
  // Texture coordinates project each vertex onto the face its normal leans to.
  auto uvOf = [&](glm::vec3 p, glm::vec3 n) -> glm::vec2 {
    // Position within the box as 0 to 1 on each axis. The lower limit on the divisor avoids
    // dividing by zero when the box has no thickness on an axis.
    const glm::vec3 t = (p + half) / glm::max(2.0f * half, glm::vec3(1e-6f));
    switch (elementOf(n)) {
      case 0: return {t.x, 1.0f - t.y};
      case 1: return {1.0f - t.z, 1.0f - t.y};
      case 2: return {1.0f - t.x, 1.0f - t.y};
      case 3: return {t.z, 1.0f - t.y};
      case 4: return {t.x, t.z};
      default: return {t.x, 1.0f - t.z};
    }
  };
  // Position and normal come from the same unit vector, so with r = 0 the vertex is simply the box
  // corner.
  auto vertexAt = [&](glm::vec3 inner, glm::vec3 n) { return b.vertex(inner + n * r, n, uvOf(inner + n * r, n)); };
  // Winds each triangle so it faces along its vertices' normals.
  auto triangle = [&](std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
    const auto& P = b.mesh.positions;
    const auto& N = b.mesh.normals;
    const glm::vec3 face = glm::cross(P[i1] - P[i0], P[i2] - P[i0]);
    const glm::vec3 avg = N[i0] + N[i1] + N[i2];
    // Pieces with no area have no direction to wind by. They occur when the chamfer uses up a
    // whole dimension: the inner box is then flat on that axis and some faces and edge strips
    // collapse.
    if (glm::length(face) <= 0.0f) return;
    // The loops below mirror the same corner order over both signs, which reverses it for half of
    // the pieces. Correcting it here lets them pass vertices in either order.
    if (glm::dot(face, avg) < 0.0f) std::swap(i1, i2);
    tagged.push_back({{i0, i1, i2}, elementOf(avg)});
  };

  // Six flat faces of the inner box pushed out by r.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      std::uint32_t q[4];
      // k walks round the perimeter as (-, -), (+, -), (+, +), (-, +) in ua and va, so the two
      // triangles after the loop share the diagonal from 0 to 2.
      for (int k = 0; k < 4; ++k) {
        glm::vec3 c(0.0f);
        c[axis] = sign * in[axis];
        c[ua] = ((k == 1 || k == 2) ? 1.0f : -1.0f) * in[ua];
        c[va] = (k >= 2 ? 1.0f : -1.0f) * in[va];
        q[k] = vertexAt(c, n);
      }
      triangle(q[0], q[1], q[2]);
      triangle(q[0], q[2], q[3]);
    }
  }
  if (S > 0) {
    // Quarter turn from a to c in S steps. The result has unit length because a and c are
    // perpendicular unit vectors.
    auto arc = [&](glm::vec3 a, glm::vec3 c, int k) {
      const float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(S);
      return a * std::cos(t) + c * std::sin(t);
    };
    // Twelve edges: quarter-round strips along each axis.
    for (int axis = 0; axis < 3; ++axis) {
      const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      for (float su : {1.0f, -1.0f}) {
        for (float sv : {1.0f, -1.0f}) {
          glm::vec3 du(0.0f), dv(0.0f);
          du[ua] = su;
          dv[va] = sv;
          std::uint32_t prev[2] = {0, 0};
          // Each step adds one vertex at either end of the edge; from the second step on, the pair
          // is joined to the previous pair by two triangles.
          for (int k = 0; k <= S; ++k) {
            const glm::vec3 n = arc(du, dv, k);
            std::uint32_t cur[2];
            for (int e = 0; e < 2; ++e) {
              glm::vec3 c(0.0f);
              c[axis] = (e ? 1.0f : -1.0f) * in[axis];
              c[ua] = su * in[ua];
              c[va] = sv * in[va];
              cur[e] = vertexAt(c, n);
            }
            if (k > 0) {
              triangle(prev[0], prev[1], cur[1]);
              triangle(prev[0], cur[1], cur[0]);
            }
            prev[0] = cur[0];
            prev[1] = cur[1];
          }
        }
      }
    }
    // Eight corners: octants of a sphere on a triangular grid whose borders match the edges.
    std::vector<std::uint32_t> rowPrev, rowCur;
    rowPrev.reserve(static_cast<std::size_t>(S + 1));
    rowCur.reserve(static_cast<std::size_t>(S + 1));
    for (int corner = 0; corner < 8; ++corner) {
      // The bits of the index choose the signs of x, y and z: corner 5 is binary 101, so +x, -y,
      // +z.
      const glm::vec3 s((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
      const glm::vec3 c = s * in;
      const glm::vec3 X(s.x, 0.0f, 0.0f), Y(0.0f, s.y, 0.0f), Z(0.0f, 0.0f, s.z);
      // Row i holds i + 1 vertices, from a single one at the x pole to S + 1 on the arc between y
      // and z. Alpha uses the same angle steps as arc, so the border vertices coincide with those
      // of the edge strips.
      for (int i = 0; i <= S; ++i) {
        rowCur.clear();
        const float alpha = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(S);
        for (int j = 0; j <= i; ++j) {
          // Row 0 has one vertex and would divide 0 by 0, so its angle is set directly.
          const float beta = i == 0 ? 0.0f : 0.5f * kPi * static_cast<float>(j) / static_cast<float>(i);
          const glm::vec3 n = X * std::cos(alpha) + (Y * std::cos(beta) + Z * std::sin(beta)) * std::sin(alpha);
          rowCur.push_back(vertexAt(c, n));
        }
        // Between two rows lie i triangles based on the longer row and i - 1 on the shorter one: 2
        // i - 1 per row, S * S in total.
        if (i > 0) {
          for (int j = 0; j < i; ++j) {
            triangle(rowPrev[static_cast<std::size_t>(j)], rowCur[static_cast<std::size_t>(j)],
                     rowCur[static_cast<std::size_t>(j + 1)]);
            if (j + 1 < i)
              triangle(rowPrev[static_cast<std::size_t>(j)], rowCur[static_cast<std::size_t>(j + 1)],
                       rowPrev[static_cast<std::size_t>(j + 1)]);
          }
        }
        // The finished row becomes the previous one, and the old buffer is cleared and reused. Row
        // 0 of each corner makes no triangles, so leftovers from the corner before are not read.
        std::swap(rowPrev, rowCur);
      }
    }
  }
  // Counting first allows each element one exact reservation of three indices per triangle.
  std::size_t counts[6] = {0, 0, 0, 0, 0, 0};
  for (const auto& t : tagged) ++counts[t.element];
  for (std::size_t e = 0; e < 6; ++e) b.mesh.elements[e].reserve(3 * counts[e]);
  for (const auto& t : tagged) b.triangle(t.element, t.v[0], t.v[1], t.v[2]);
  PrimitiveParams params;
  params.kind = PrimitiveKind::box;
  params.width = width;
  params.height = height;
  params.length = length;
  // Records the radius after clamping, not the one asked for.
  params.chamferRadius = r;
  return b.finish(params);
}

// Latitude and longitude grid with half as many rows as columns: 16 segments give 16 × 8 cells, 17
// × 9 = 153 vertices and 768 indices. The triangles that collapse at the poles are kept and
// counted.
std::shared_ptr<Geometry> buildSphere(float radius, int segments) {
  const int lon = atLeast(segments, 3);
  const int lat = atLeast(segments / 2, 2);
  const auto cells = static_cast<std::size_t>(lon * lat);
  MeshBuilder b(static_cast<std::size_t>((lon + 1) * (lat + 1)), {6 * cells});
  grid(b, 0, lon, lat, [&](float u, float v) {
    const float theta = kPi * (v - 0.5f);  // latitude, bottom to top
    const float phi = 2.0f * kPi * u;
    // In float, cos(pi / 2) is not exactly zero, which would leave the pole vertices of different
    // columns slightly apart.
    const float ring = (v <= 0.0f || v >= 1.0f) ? 0.0f : std::cos(theta);  // poles exactly on the axis
    const glm::vec3 n(ring * std::sin(phi), std::sin(theta), ring * std::cos(phi));
    return PN{n * radius, n};
  });
  PrimitiveParams params;
  params.kind = PrimitiveKind::sphere;
  params.radius = radius;
  return b.finish(params);
}

// Element 0 is the side, 1 the top cap and 2 the bottom cap. Caps have their own rim vertices
// because their normals differ from the side's.
std::shared_ptr<Geometry> buildCylinder(float radius, float height, int radialSegments, int heightSegments) {
  const int rs = atLeast(radialSegments, 3), hs = atLeast(heightSegments, 1);
  const auto side = static_cast<std::size_t>(6 * rs * hs), cap = static_cast<std::size_t>(3 * rs);
  MeshBuilder b(static_cast<std::size_t>((rs + 1) * (hs + 1) + 2 * (rs + 2)), {side, cap, cap});
  const float h = height * 0.5f;
  lathe(b, 0, rs, hs, radius, radius, -h, h, false);
  disc(b, 1, radius, h, true, rs);
  disc(b, 2, radius, -h, false, rs);
  PrimitiveParams params;
  params.kind = PrimitiveKind::cylinder;
  params.radius = radius;
  params.height = height;
  return b.finish(params);
}

// Element 0 is the side, 1 the bottom cap and 2 the top cap, which exists only when the top radius
// is above zero. This order of caps is the reverse of the cylinder's.
std::shared_ptr<Geometry> buildCone(float topRadius, float bottomRadius, float height, int radialSegments,
                                    int heightSegments) {
  const int rs = atLeast(radialSegments, 3), hs = atLeast(heightSegments, 1);
  // Negative radii become 0, and the params record these clamped values.
  topRadius = std::max(topRadius, 0.0f);
  bottomRadius = std::max(bottomRadius, 0.0f);
  const bool top = topRadius > 0.0f;
  const auto side = static_cast<std::size_t>(6 * rs * hs), cap = static_cast<std::size_t>(3 * rs);
  MeshBuilder b(
      static_cast<std::size_t>((rs + 1) * (hs + 1) + (top ? 2 : 1) * (rs + 2)),
      top ? std::initializer_list<std::size_t>{side, cap, cap} : std::initializer_list<std::size_t>{side, cap});
  const float h = height * 0.5f;
  lathe(b, 0, rs, hs, bottomRadius, topRadius, -h, h, false);
  disc(b, 1, bottomRadius, -h, false, rs);
  if (top) disc(b, 2, topRadius, h, true, rs);
  PrimitiveParams params;
  params.kind = PrimitiveKind::cone;
  params.topRadius = topRadius;
  params.bottomRadius = bottomRadius;
  params.height = height;
  return b.finish(params);
}

std::shared_ptr<Geometry> buildCapsule(float capRadius, float height, int radialSegments, int heightSegments,
                                       int capSegments) {
  const int rs = atLeast(radialSegments, 3), hs = atLeast(heightSegments, 1), cs = atLeast(capSegments / 2, 2);
  // Height includes both caps and is raised to at least two radii. Radius 1 and height 5 leave a
  // straight half length of 1.5; height 1 becomes 2 with no straight part, giving a sphere.
  const float total = std::max(height, 2.0f * capRadius);
  const float half = total * 0.5f - capRadius;  // half length of the straight part
  MeshBuilder b(static_cast<std::size_t>((rs + 1) * (hs + 1 + 2 * (cs + 1))),
                {static_cast<std::size_t>(6 * rs * (hs + 2 * cs))});
  // Bottom cap, side, top cap as three grids sharing a seam position.
  grid(b, 0, rs, cs, [&](float u, float v) {
    const float theta = 0.5f * kPi * (v - 1.0f);
    const float phi = 2.0f * kPi * u;
    const float ring = v <= 0.0f ? 0.0f : std::cos(theta);
    const glm::vec3 n(ring * std::sin(phi), std::sin(theta), ring * std::cos(phi));
    return PN{n * capRadius - glm::vec3(0.0f, half, 0.0f), n};
  });
  // Both caps meet the side with purely radial normals, so shading is continuous across the joins.
  // Each of the three grids runs its own texture coordinates from 0 to 1, so a texture repeats per
  // part.
  lathe(b, 0, rs, hs, capRadius, capRadius, -half, half, false);
  grid(b, 0, rs, cs, [&](float u, float v) {
    const float theta = 0.5f * kPi * v;
    const float phi = 2.0f * kPi * u;
    const float ring = v >= 1.0f ? 0.0f : std::cos(theta);
    const glm::vec3 n(ring * std::sin(phi), std::sin(theta), ring * std::cos(phi));
    return PN{n * capRadius + glm::vec3(0.0f, half, 0.0f), n};
  });
  PrimitiveParams params;
  params.kind = PrimitiveKind::capsule;
  params.radius = capRadius;
  params.height = total;
  return b.finish(params);
}

// Closed in both directions, so the first row is repeated as well as the first column: (rs + 1)(ps
// + 1) vertices. The ring lies in the xz plane and ringRadius reaches to the middle of the pipe.
std::shared_ptr<Geometry> buildTorus(float ringRadius, float pipeRadius, int ringSegments, int pipeSegments) {
  const int rs = atLeast(ringSegments, 3), ps = atLeast(pipeSegments, 3);
  MeshBuilder b(static_cast<std::size_t>((rs + 1) * (ps + 1)), {static_cast<std::size_t>(6 * rs * ps)});
  grid(b, 0, rs, ps, [&](float u, float v) {
    const float a = 2.0f * kPi * u;  // around the ring, from +z towards +x
    const float t = 2.0f * kPi * v;  // around the pipe, outside first
    const glm::vec3 out(std::sin(a), 0.0f, std::cos(a));
    const glm::vec3 n = out * std::cos(t) + glm::vec3(0.0f, std::sin(t), 0.0f);
    return PN{out * ringRadius + n * pipeRadius, n};
  });
  PrimitiveParams params;
  params.kind = PrimitiveKind::torus;
  params.ringRadius = ringRadius;
  params.pipeRadius = pipeRadius;
  return b.finish(params);
}

// Element 0 is the outer wall, 1 the inner wall, 2 the top ring and 3 the bottom ring. The inner
// wall is built inward so that it faces the axis.
std::shared_ptr<Geometry> buildTube(float innerRadius, float outerRadius, float height, int radialSegments,
                                    int heightSegments) {
  const int rs = atLeast(radialSegments, 3), hs = atLeast(heightSegments, 1);
  const auto side = static_cast<std::size_t>(6 * rs * hs), cap = static_cast<std::size_t>(6 * rs);
  MeshBuilder b(static_cast<std::size_t>(2 * (rs + 1) * (hs + 1) + 4 * (rs + 1)), {side, side, cap, cap});
  const float h = height * 0.5f;
  lathe(b, 0, rs, hs, outerRadius, outerRadius, -h, h, false);
  lathe(b, 1, rs, hs, innerRadius, innerRadius, -h, h, true);
  ring(b, 2, innerRadius, outerRadius, h, true, rs);
  ring(b, 3, innerRadius, outerRadius, -h, false, rs);
  PrimitiveParams params;
  params.kind = PrimitiveKind::tube;
  params.innerRadius = innerRadius;
  params.outerRadius = outerRadius;
  params.height = height;
  return b.finish(params);
}

// Lies in the xy plane, centred on the origin and facing +z.
std::shared_ptr<Geometry> buildPlane(float width, float height, int widthSegments, int heightSegments) {
  const int ws = atLeast(widthSegments, 1), hs = atLeast(heightSegments, 1);
  MeshBuilder b(static_cast<std::size_t>((ws + 1) * (hs + 1)), {static_cast<std::size_t>(6 * ws * hs)});
  grid(b, 0, ws, hs, [&](float u, float v) {
    return PN{{(u - 0.5f) * width, (v - 0.5f) * height, 0.0f}, {0.0f, 0.0f, 1.0f}};
  });
  PrimitiveParams params;
  params.kind = PrimitiveKind::plane;
  params.width = width;
  params.height = height;
  return b.finish(params);
}

}  // namespace

std::shared_ptr<Geometry> makeBox(float width, float height, float length, float chamferRadius, int chamferSegments) {
  // The key must hold every argument that shapes the mesh; a builder parameter left out of it
  // would give two different shapes equal keys. The same holds for the other primitives below.
  return sharedGeometry(
      MeshKey(PrimitiveKind::box).add(width).add(height).add(length).add(chamferRadius).add(chamferSegments),
      [&] { return buildBox(width, height, length, chamferRadius, chamferSegments); });
}

std::shared_ptr<Geometry> makeSphere(float radius, int segments) {
  return sharedGeometry(MeshKey(PrimitiveKind::sphere).add(radius).add(segments), [&] {
    auto g = buildSphere(radius, segments);
    // From 16 segments up, a mesh with half as many is attached too. The halved count is at least
    // 8, well above buildSphere's minimum, so the error below is worked out for the count really
    // used.
    if (segments >= 16) {
      const int coarse = segments / 2;
      g->coarse = buildSphere(radius, coarse)->mesh;
      // Its faces sag from the sphere across both their sides.
      const float c = std::cos(kPi / float(coarse));
      // One factor c is for the sag between columns and one for that between rows, since both
      // steps span the same angle for an even count. Radius 1 and 16 segments give coarse = 8, c =
      // 0.924 and an error of about 0.146.
      g->coarseError = std::abs(radius) * (1.0f - c * c);
    }
    return g;
  });
}

std::shared_ptr<Geometry> makeCylinder(float radius, float height, int radialSegments, int heightSegments) {
  return sharedGeometry(
      MeshKey(PrimitiveKind::cylinder).add(radius).add(height).add(radialSegments).add(heightSegments),
      [&] { return buildCylinder(radius, height, radialSegments, heightSegments); });
}

std::shared_ptr<Geometry> makeCone(float topRadius, float bottomRadius, float height, int radialSegments,
                                   int heightSegments) {
  return sharedGeometry(
      MeshKey(PrimitiveKind::cone).add(topRadius).add(bottomRadius).add(height).add(radialSegments).add(heightSegments),
      [&] { return buildCone(topRadius, bottomRadius, height, radialSegments, heightSegments); });
}

std::shared_ptr<Geometry> makeCapsule(float capRadius, float height, int radialSegments, int heightSegments,
                                      int capSegments) {
  return sharedGeometry(MeshKey(PrimitiveKind::capsule)
                            .add(capRadius)
                            .add(height)
                            .add(radialSegments)
                            .add(heightSegments)
                            .add(capSegments),
                        [&] { return buildCapsule(capRadius, height, radialSegments, heightSegments, capSegments); });
}

std::shared_ptr<Geometry> makeTorus(float ringRadius, float pipeRadius, int ringSegments, int pipeSegments) {
  return sharedGeometry(
      MeshKey(PrimitiveKind::torus).add(ringRadius).add(pipeRadius).add(ringSegments).add(pipeSegments), [&] {
        auto g = buildTorus(ringRadius, pipeRadius, ringSegments, pipeSegments);
        // Half the segments each way: a ring far off needs no more.
        if (ringSegments >= 12 && pipeSegments >= 8) {
          // The limits above leave at least 6 and 4 segments after halving, so buildTorus does not
          // raise them and the error matches the mesh.
          const int rs = ringSegments / 2, ps = pipeSegments / 2;
          g->coarse = buildTorus(ringRadius, pipeRadius, rs, ps)->mesh;
          // A chord of n segments falls short of its circle by r (1 - cos(pi / n)).
          g->coarseError = (std::abs(ringRadius) + std::abs(pipeRadius)) * (1.0f - std::cos(kPi / float(rs))) +
                           std::abs(pipeRadius) * (1.0f - std::cos(kPi / float(ps)));
        }
        return g;
      });
}

std::shared_ptr<Geometry> makeTube(float innerRadius, float outerRadius, float height, int radialSegments,
                                   int heightSegments) {
  return sharedGeometry(MeshKey(PrimitiveKind::tube)
                            .add(innerRadius)
                            .add(outerRadius)
                            .add(height)
                            .add(radialSegments)
                            .add(heightSegments),
                        [&] { return buildTube(innerRadius, outerRadius, height, radialSegments, heightSegments); });
}

std::shared_ptr<Geometry> makePlane(float width, float height, int widthSegments, int heightSegments) {
  return sharedGeometry(MeshKey(PrimitiveKind::plane).add(width).add(height).add(widthSegments).add(heightSegments),
                        [&] { return buildPlane(width, height, widthSegments, heightSegments); });
}

std::shared_ptr<Geometry> makeCustom(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
                                     std::vector<glm::vec4> colors, std::vector<std::uint32_t> indices,
                                     std::vector<glm::vec2> uvs) {
  Mesh m;
  // Indices past the vertices, and a ragged last triangle, are dropped rather than read.
  const auto count = static_cast<std::uint32_t>(positions.size());
  std::vector<std::uint32_t> tris;
  tris.reserve(indices.size());
  // Testing i + 2 rather than subtracting from the size keeps an empty list from wrapping round.
  // Seven indices give two triangles and the last index is ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] < count && indices[i + 1] < count && indices[i + 2] < count) {
      tris.insert(tris.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
  }
  // Normals that do not match the positions in number are all replaced. The cross product is twice
  // the triangle's area in length, so larger triangles weigh more in a shared vertex's normal.
  if (normals.size() != positions.size()) {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i < tris.size(); i += 3) {
      const glm::vec3 f =
          glm::cross(positions[tris[i + 1]] - positions[tris[i]], positions[tris[i + 2]] - positions[tris[i]]);
      for (int k = 0; k < 3; ++k) normals[tris[i + static_cast<std::size_t>(k)]] += f;
    }
    // Vertices that no triangle uses, or whose sums cancel out, get +y, as normalising a zero
    // vector would give NaN.
    for (auto& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  // Optional arrays of the wrong length are dropped whole. These checks must come before the moves
  // below, which leave positions without a dependable size.
  if (colors.size() != positions.size()) colors.clear();
  if (uvs.size() != positions.size()) uvs.clear();
  m.positions = std::move(positions);
  m.normals = std::move(normals);
  m.colors = std::move(colors);
  m.uvs = std::move(uvs);
  // One element is added even if no triangle survived the index check.
  m.elements.push_back(std::move(tris));
  m.computeBounds();
  return Geometry::make(std::make_shared<const Mesh>(std::move(m)));
}

}  // namespace eng
