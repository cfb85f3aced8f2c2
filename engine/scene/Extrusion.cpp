#include "engine/scene/Extrusion.h"

#include "engine/draw/Path2D.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshCache.h"

#include <GL/glu.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {

// Clipper works on integers: this many steps per unit.
constexpr double kScale = 1.0e5;

using Loop = std::vector<glm::dvec2>;

ClipperLib::Paths toClipper(const std::vector<Path2D::Polyline>& lines) {
  ClipperLib::Paths out;
  out.reserve(lines.size());
  for (const auto& l : lines) {
    ClipperLib::Path p;
    p.reserve(l.points.size());
    for (const auto& q : l.points) {
      // A point Clipper cannot hold (not finite, or past its range) would wreck the outline.
      if (!std::isfinite(q.x) || !std::isfinite(q.y) || std::abs(q.x) > 1e9 || std::abs(q.y) > 1e9) continue;
      p.emplace_back(static_cast<ClipperLib::cInt>(std::llround(q.x * kScale)),
                     static_cast<ClipperLib::cInt>(std::llround(q.y * kScale)));
    }
    if (p.size() >= 3) out.push_back(std::move(p));
  }
  return out;
}

std::vector<Loop> fromClipper(const ClipperLib::Paths& paths) {
  std::vector<Loop> out;
  out.reserve(paths.size());
  for (const auto& p : paths) {
    if (p.size() < 3 || ClipperLib::Area(p) == 0.0) continue;
    Loop l;
    l.reserve(p.size());
    for (const auto& q : p) l.emplace_back(static_cast<double>(q.X) / kScale, static_cast<double>(q.Y) / kScale);
    out.push_back(std::move(l));
  }
  return out;
}

// Outward normal of the solid at each vertex: the solid lies left of every loop (outer loops
// counter-clockwise, holes clockwise), so outward is the edge direction turned clockwise.
glm::dvec2 edgeNormal(glm::dvec2 a, glm::dvec2 b) {
  const glm::dvec2 t = b - a;
  const double len = glm::length(t);
  return len > 0.0 ? glm::dvec2(t.y, -t.x) / len : glm::dvec2(0.0);
}

glm::dvec2 vertexNormal(const Loop& l, std::size_t i) {
  const std::size_t n = l.size();
  const glm::dvec2 prev = l[(i + n - 1) % n], cur = l[i], next = l[(i + 1) % n];
  const glm::dvec2 s = edgeNormal(prev, cur) + edgeNormal(cur, next);
  const double len = glm::length(s);
  return len > 1e-12 ? s / len : edgeNormal(cur, next);
}

// One inset of the outline at one height of the chamfer.
struct Ring {
  std::vector<Loop> loops;
  double z = 0.0;
  double nh = 0.0, nz = 1.0;                    // normal: nh · outward + nz · (+z)
  std::vector<std::vector<std::uint32_t>> ids;  // front vertex of each loop point
};

class Builder {
public:
  Mesh mesh;

  std::uint32_t vertex(glm::dvec3 p, glm::vec3 n) {
    mesh.positions.emplace_back(p);
    mesh.normals.push_back(n);
    mesh.uvs.push_back(uvOf(p));
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
  }
  void reserve(std::size_t more) {
    const std::size_t n = mesh.positions.size() + more;
    mesh.positions.reserve(n);
    mesh.normals.reserve(n);
    mesh.uvs.reserve(n);
  }
  void setUVFrame(glm::dvec2 lo, glm::dvec2 size) {
    uvLo_ = lo;
    uvSize_ = glm::max(size, glm::dvec2(1e-9));
  }
  // The back twin of a front vertex: z and the normal's z mirrored.
  std::uint32_t mirror(std::uint32_t v) {
    if (mirror_.size() < mesh.positions.size()) mirror_.resize(mesh.positions.size(), UINT32_MAX);
    if (mirror_[v] != UINT32_MAX) return mirror_[v];
    glm::vec3 p = mesh.positions[v], n = mesh.normals[v];
    p.z = -p.z;
    n.z = -n.z;
    const std::uint32_t m = vertex(glm::dvec3(p), n);
    mirror_.resize(mesh.positions.size(), UINT32_MAX);
    mirror_[v] = m;
    return m;
  }

  // Triangulates the region inside an odd number of the given loops (vertex ids into mesh),
  // wound counter-clockwise seen from +z; appends to `out`.
  void tessellate(const std::vector<const std::vector<std::uint32_t>*>& loops, std::vector<std::uint32_t>& out);

private:
  glm::vec2 uvOf(glm::dvec3 p) const {
    return {static_cast<float>((p.x - uvLo_.x) / uvSize_.x), static_cast<float>(1.0 - (p.y - uvLo_.y) / uvSize_.y)};
  }
  glm::dvec2 uvLo_{0.0}, uvSize_{1.0};
  std::vector<std::uint32_t> mirror_;
};

struct TessContext {
  Builder* builder;
  std::vector<std::uint32_t>* out;
  std::size_t first;
};

#ifndef CALLBACK
#define CALLBACK
#endif

void CALLBACK tessBegin(GLenum, void*) {}
void CALLBACK tessEdgeFlag(GLboolean, void*) {}  // its presence makes GLU emit plain triangles
void CALLBACK tessVertex(void* vertexData, void* user) {
  auto* ctx = static_cast<TessContext*>(user);
  ctx->out->push_back(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(vertexData)));
}
void CALLBACK tessEnd(void*) {}
void CALLBACK tessCombine(GLdouble coords[3], void* data[4], GLfloat weight[4], void** outData, void* user) {
  // Only where loops touch; the new point blends its neighbours' heights and normals.
  auto* ctx = static_cast<TessContext*>(user);
  Mesh& m = ctx->builder->mesh;
  glm::dvec3 p(coords[0], coords[1], 0.0);
  glm::vec3 n(0.0f);
  for (int i = 0; i < 4; ++i) {
    if (!data[i]) continue;
    const auto v = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data[i]));
    p.z += static_cast<double>(weight[i]) * static_cast<double>(m.positions[v].z);
    n += weight[i] * m.normals[v];
  }
  if (glm::length(n) > 0.0f) n = glm::normalize(n);
  *outData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(ctx->builder->vertex(p, n)));
}
void CALLBACK tessError(GLenum, void*) {}

void Builder::tessellate(const std::vector<const std::vector<std::uint32_t>*>& loops, std::vector<std::uint32_t>& out) {
  std::size_t count = 0;
  for (const auto* l : loops) count += l->size();
  if (count < 3) return;
  std::vector<GLdouble> coords(count * 3);
  GLUtesselator* tess = gluNewTess();
  if (!tess) return;
  TessContext ctx{this, &out, out.size()};
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<void(CALLBACK*)()>(tessBegin));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<void(CALLBACK*)()>(tessEdgeFlag));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<void(CALLBACK*)()>(tessVertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<void(CALLBACK*)()>(tessEnd));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<void(CALLBACK*)()>(tessCombine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<void(CALLBACK*)()>(tessError));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  gluTessNormal(tess, 0.0, 0.0, 1.0);
  gluTessBeginPolygon(tess, &ctx);
  std::size_t k = 0;
  for (const auto* l : loops) {
    gluTessBeginContour(tess);
    for (std::uint32_t v : *l) {
      GLdouble* c = &coords[k * 3];
      c[0] = static_cast<double>(mesh.positions[v].x);
      c[1] = static_cast<double>(mesh.positions[v].y);
      c[2] = 0.0;
      gluTessVertex(tess, c, reinterpret_cast<void*>(static_cast<std::uintptr_t>(v)));
      ++k;
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  out.resize(ctx.first + (out.size() - ctx.first) / 3 * 3);
  // Face +z whatever order the tessellator chose.
  for (std::size_t i = ctx.first; i + 2 < out.size(); i += 3) {
    const glm::vec3 a = mesh.positions[out[i]], b = mesh.positions[out[i + 1]], c = mesh.positions[out[i + 2]];
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area < 0.0f) std::swap(out[i + 1], out[i + 2]);
  }
}

// The profile as (inset fraction, height fraction) from the side wall (1, 0) to the face (0, 1),
// cut at a flatness given in its unit square, thinned so consecutive insets differ enough to nest
// cleanly after offsetting.
std::vector<glm::dvec2> profileSamples(const Path2D* profile, double flatness) {
  std::vector<glm::dvec2> pts;
  if (profile) {
    for (const auto& line : profile->flatten(flatness)) pts.insert(pts.end(), line.points.begin(), line.points.end());
  }
  if (pts.size() < 2) pts = {{0.0, 1.0}, {1.0, 0.0}};
  std::reverse(pts.begin(), pts.end());
  // inset = 1 - x (0 at the wall, 1 at the face), height = y.
  std::vector<glm::dvec2> out;
  out.push_back({0.0, 0.0});
  constexpr double minStep = 1.0 / 16.0;
  for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
    const glm::dvec2 s(std::clamp(1.0 - pts[i].x, 0.0, 1.0), std::clamp(pts[i].y, 0.0, 1.0));
    if (s.x - out.back().x >= minStep && 1.0 - s.x >= minStep) out.push_back(s);
  }
  out.push_back({1.0, 1.0});
  return out;
}

// Each outer loop with the holes straight inside it: islands never meet, so each is inset alone.
std::vector<ClipperLib::Paths> islandsOf(const ClipperLib::PolyTree& tree) {
  std::vector<ClipperLib::Paths> out;
  std::vector<const ClipperLib::PolyNode*> outers;
  for (const ClipperLib::PolyNode* n = tree.GetFirst(); n; n = n->GetNext()) {
    if (!n->IsHole()) outers.push_back(n);
  }
  out.reserve(outers.size());
  for (const auto* o : outers) {
    ClipperLib::Paths island{o->Contour};
    for (const auto* h : o->Childs) island.push_back(h->Contour);
    out.push_back(std::move(island));
  }
  return out;
}

// The insets of one island from the side wall (inset 0) to the face (inset r); fewer when thin
// parts close up before the face.
std::vector<Ring> ringsOf(const ClipperLib::Paths& island, const std::vector<glm::dvec2>& samples, double r,
                          double depth) {
  std::vector<Ring> rings;
  if (r <= 0.0) {
    Ring ring;
    ring.loops = fromClipper(island);
    ring.z = depth * 0.5;
    rings.push_back(std::move(ring));
    return rings;
  }
  for (std::size_t i = 0; i < samples.size(); ++i) {
    Ring ring;
    const double inset = samples[i].x * r;
    ring.z = depth * 0.5 - r + samples[i].y * r;
    // Surface tangent in (outward, z) is (-d inset, d z); the normal is (d z, d inset).
    const glm::dvec2 a = samples[i == 0 ? 0 : i - 1], c = samples[std::min(i + 1, samples.size() - 1)];
    glm::dvec2 n(c.y - a.y, c.x - a.x);
    if (i == 0) n = {1.0, 0.0};
    if (i + 1 == samples.size()) n = {0.0, 1.0};
    n = glm::normalize(n);
    ring.nh = n.x;
    ring.nz = n.y;
    if (inset <= 0.0) {
      ring.loops = fromClipper(island);
    } else {
      // Arc points close enough that neighbouring insets never cross.
      const double step = samples[i].x - samples[i - 1].x;
      ClipperLib::ClipperOffset off(2.0, std::max(1.0, 0.25 * step * r * kScale));
      off.AddPaths(island, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
      ClipperLib::Paths inner;
      off.Execute(inner, -inset * kScale);
      ring.loops = fromClipper(inner);
    }
    if (ring.loops.empty()) break;  // the last band caps the ridge
    rings.push_back(std::move(ring));
  }
  return rings;
}

double signedArea(const Loop& l) {
  double a = 0.0;
  for (std::size_t i = 0; i < l.size(); ++i) {
    const glm::dvec2 p = l[i], q = l[(i + 1) % l.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return 0.5 * a;
}

// Triangles between an outer ring's loops and their insets, one strip per pair of loops; false
// when the loops do not pair up one to one.
bool zipRings(const Builder& b, const Ring& outer, const Ring& inner, std::vector<std::uint32_t>& out) {
  const std::size_t n = outer.loops.size();
  if (inner.loops.size() != n) return false;
  const std::size_t first = out.size();
  // Partner of each inner loop: the outer loop of the same turn nearest its first point.
  std::vector<std::size_t> partner(n);
  std::vector<bool> taken(n, false);
  for (std::size_t k = 0; k < n; ++k) {
    const glm::dvec2 p = inner.loops[k].front();
    const bool ccw = signedArea(inner.loops[k]) > 0.0;
    double best = 1e300;
    std::size_t which = n;
    for (std::size_t a = 0; a < n; ++a) {
      if ((signedArea(outer.loops[a]) > 0.0) != ccw) continue;
      for (const auto& q : outer.loops[a]) {
        const double d = glm::dot(q - p, q - p);
        if (d < best) {
          best = d;
          which = a;
        }
      }
    }
    if (which == n || taken[which]) return false;
    taken[which] = true;
    partner[k] = which;
  }
  const auto& P = b.mesh.positions;
  auto at = [&](std::uint32_t v) { return glm::dvec2(P[v].x, P[v].y); };
  for (std::size_t k = 0; k < n; ++k) {
    const auto& A = outer.ids[partner[k]];
    const auto& B = inner.ids[k];
    const std::size_t na = A.size(), nb = B.size();
    // Start the inner loop at the point nearest the outer loop's first point.
    std::size_t j0 = 0;
    double best = 1e300;
    for (std::size_t j = 0; j < nb; ++j) {
      const glm::dvec2 d = at(B[j]) - at(A[0]);
      if (glm::dot(d, d) < best) {
        best = glm::dot(d, d);
        j0 = j;
      }
    }
    // The band lies left of both loops' direction: (A[i], A[i+1], B[j]) and
    // (A[i], B[j+1], B[j]) are counter-clockwise. Advance on the shorter diagonal.
    std::size_t i = 0, j = 0;
    while (i < na || j < nb) {
      const std::uint32_t a0 = A[i % na], a1 = A[(i + 1) % na];
      const std::uint32_t b0 = B[(j0 + j) % nb], b1 = B[(j0 + j + 1) % nb];
      const bool stepA = j == nb || (i < na && glm::length(at(a1) - at(b0)) <= glm::length(at(a0) - at(b1)));
      if (stepA) {
        out.insert(out.end(), {a0, a1, b0});
        ++i;
      } else {
        out.insert(out.end(), {a0, b1, b0});
        ++j;
      }
    }
  }
  // A strip that folded over itself is no band: let the tessellator do it.
  for (std::size_t t = first; t + 2 < out.size(); t += 3) {
    const glm::dvec2 p = at(out[t]), q = at(out[t + 1]), w = at(out[t + 2]);
    if ((q.x - p.x) * (w.y - p.y) - (q.y - p.y) * (w.x - p.x) < 0.0) return false;
  }
  return true;
}

void extrudeIsland(Builder& b, std::vector<Ring>& rings, double r, double depth) {
  if (rings.empty()) return;
  for (auto& ring : rings) {
    for (const auto& l : ring.loops) {
      std::vector<std::uint32_t> ids;
      ids.reserve(l.size());
      for (std::size_t i = 0; i < l.size(); ++i) {
        const glm::dvec2 n2 = vertexNormal(l, i) * ring.nh;
        ids.push_back(b.vertex({l[i].x, l[i].y, ring.z}, glm::normalize(glm::vec3(glm::dvec3(n2, ring.nz)))));
      }
      ring.ids.push_back(std::move(ids));
    }
  }
  auto& elements = b.mesh.elements;
  auto mirrorInto = [&](std::size_t from, std::size_t src, std::size_t dst) {
    for (std::size_t i = from; i + 2 < elements[src].size(); i += 3) {
      const std::uint32_t a = b.mirror(elements[src][i]), c = b.mirror(elements[src][i + 2]),
                          m = b.mirror(elements[src][i + 1]);
      elements[dst].insert(elements[dst].end(), {a, c, m});
    }
  };
  auto tessellateInto = [&](std::initializer_list<const Ring*> from, std::size_t element) {
    std::vector<const std::vector<std::uint32_t>*> loops;
    for (const Ring* ring : from) {
      for (const auto& ids : ring->ids) loops.push_back(&ids);
    }
    const std::size_t start = elements[element].size();
    b.tessellate(loops, elements[element]);
    return start;
  };
  // Chamfer bands: the flat region between two insets, each vertex lifted to its ring's height.
  // Strips follow the outline where every loop has one successor; where the inset changed the
  // loops (parts closing up or splitting), the tessellator fills the region instead.
  if (r > 0.0) {
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
      const std::size_t from = elements[3].size();
      if (!zipRings(b, rings[i], rings[i + 1], elements[3])) {
        elements[3].resize(from);
        tessellateInto({&rings[i], &rings[i + 1]}, 3);
      }
      mirrorInto(from, 3, 4);
    }
  }
  // The face: the innermost ring.
  mirrorInto(tessellateInto({&rings.back()}, 0), 0, 1);
  // The side wall, creased where the outline turns sharply.
  const double wallZ = depth * 0.5 - r;
  if (wallZ <= 0.0) return;
  constexpr double creaseCos = 0.82;  // about 35°
  auto& sides = elements[2];
  for (const auto& l : rings.front().loops) {
    const std::size_t n = l.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      const glm::dvec2 e = edgeNormal(l[i], l[j]);
      auto normalAt = [&](std::size_t k) {
        const glm::dvec2 v = vertexNormal(l, k);
        return glm::dot(v, e) >= creaseCos ? v : e;
      };
      const glm::vec3 ni(glm::dvec3(normalAt(i), 0.0)), nj(glm::dvec3(normalAt(j), 0.0));
      const std::uint32_t a = b.vertex({l[i].x, l[i].y, -wallZ}, ni);
      const std::uint32_t bb = b.vertex({l[j].x, l[j].y, -wallZ}, nj);
      const std::uint32_t c = b.vertex({l[j].x, l[j].y, wallZ}, nj);
      const std::uint32_t d = b.vertex({l[i].x, l[i].y, wallZ}, ni);
      sides.insert(sides.end(), {a, bb, c, a, c, d});
    }
  }
}

// The rounding's radius: at most half the depth.
double chamferOf(float extrusionDepth, float chamferRadius) {
  return std::clamp(static_cast<double>(chamferRadius), 0.0, std::max(0.0, static_cast<double>(extrusionDepth)) * 0.5);
}

// The rounding is cut as finely as the outline, relative to its radius, at most this coarsely (in
// the profile's unit square); the coarse mesh cuts it at coarseProfileFlatness.
constexpr double profileFlatnessCap = 0.012, coarseProfileFlatness = 0.06;

std::shared_ptr<Geometry> buildShape(const Path2D& outline, float extrusionDepth, float chamferRadius,
                                     const Path2D* chamferProfile, double profileFlatness) {
  const double depth = std::max(0.0, static_cast<double>(extrusionDepth));
  const double r = chamferOf(extrusionDepth, chamferRadius);
  PrimitiveParams params;
  params.kind = PrimitiveKind::shape;
  params.extrusionDepth = static_cast<float>(depth);
  params.chamferRadius = static_cast<float>(r);

  // The outline made simple: overlaps merged by the fill rule, outer loops counter-clockwise.
  const ClipperLib::Paths input = toClipper(outline.flatten(outline.flatness));
  ClipperLib::PolyTree tree;
  {
    ClipperLib::Clipper c;
    c.AddPaths(input, ClipperLib::ptSubject, true);
    const auto rule = outline.fillRule == Path2D::FillRule::evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
    c.StrictlySimple(true);
    c.Execute(ClipperLib::ctUnion, tree, rule, rule);
  }
  Builder b;
  b.mesh.elements.resize(r > 0.0 ? 5 : 3);
  {
    ClipperLib::cInt lx = 0, ly = 0, hx = 0, hy = 0;
    bool first = true;
    for (const auto& p : input) {
      for (const auto& q : p) {
        if (first) {
          lx = hx = q.X;
          ly = hy = q.Y;
          first = false;
        }
        lx = std::min(lx, q.X);
        hx = std::max(hx, q.X);
        ly = std::min(ly, q.Y);
        hy = std::max(hy, q.Y);
      }
    }
    b.setUVFrame(glm::dvec2(static_cast<double>(lx), static_cast<double>(ly)) / kScale,
                 glm::dvec2(static_cast<double>(hx - lx), static_cast<double>(hy - ly)) / kScale);
  }
  const auto samples = profileSamples(chamferProfile, profileFlatness);
  std::vector<std::vector<Ring>> islands;
  std::size_t points = 0;  // front and back of every ring, and four per side-wall edge
  for (const auto& island : islandsOf(tree)) {
    islands.push_back(ringsOf(island, samples, r, depth));
    for (const auto& ring : islands.back()) {
      for (const auto& l : ring.loops) points += 2 * l.size();
    }
    if (!islands.back().empty()) {
      for (const auto& l : islands.back().front().loops) points += 4 * l.size();
    }
  }
  b.reserve(points);
  for (auto& rings : islands) extrudeIsland(b, rings, r, depth);
  b.mesh.computeBounds();
  return Geometry::make(std::make_shared<const Mesh>(std::move(b.mesh)), params);
}

// Every element's points that its verb uses, then the path's settings.
void addPath(MeshKey& key, const Path2D& path) {
  key.add(static_cast<std::int32_t>(path.elements().size()));
  for (const auto& e : path.elements()) {
    key.add(static_cast<std::int32_t>(e.verb));
    const int used = e.verb == Path2D::Verb::cubic ? 3 : e.verb == Path2D::Verb::close ? 0 : 1;
    for (int i = 0; i < used; ++i) key.add(e.points[i].x).add(e.points[i].y);
  }
  key.add(path.flatness).add(static_cast<std::int32_t>(path.fillRule));
}

}  // namespace

std::shared_ptr<Geometry> makeShape(const Path2D& outline, float extrusionDepth, float chamferRadius,
                                    const Path2D* chamferProfile) {
  MeshKey key(PrimitiveKind::shape);
  key.add(extrusionDepth).add(chamferRadius);
  addPath(key, outline);
  key.add(static_cast<std::int32_t>(chamferProfile != nullptr));
  if (chamferProfile) addPath(key, *chamferProfile);
  return sharedGeometry(key, [&] {
    const double r = chamferOf(extrusionDepth, chamferRadius);
    const double fine =
        r > 0.0 ? std::clamp(0.5 * outline.flatness / r, 0.004, profileFlatnessCap) : profileFlatnessCap;
    auto g = buildShape(outline, extrusionDepth, chamferRadius, chamferProfile, fine);
    // A rounded edge's many rings are lost on a far shape: the coarse mesh has a few.
    if (chamferProfile && r > 0.0) {
      g->coarse = buildShape(outline, extrusionDepth, chamferRadius, chamferProfile, coarseProfileFlatness)->mesh;
      g->coarseError = static_cast<float>(r * (coarseProfileFlatness + fine));
    }
    return g;
  });
}

}  // namespace eng
