#include "engine/scene/Extrusion.h"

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
            p.emplace_back(static_cast<ClipperLib::cInt>(std::llround(q.x * kScale)), static_cast<ClipperLib::cInt>(std::llround(q.y * kScale)));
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
    double nh = 0.0, nz = 1.0;  // normal: nh · outward + nz · (+z)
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
// thinned so consecutive insets differ enough to nest cleanly after offsetting.
std::vector<glm::dvec2> profileSamples(const Path2D* profile) {
    std::vector<glm::dvec2> pts;
    if (profile) {
        for (const auto& line : profile->flatten(0.002)) pts.insert(pts.end(), line.points.begin(), line.points.end());
    }
    if (pts.size() < 2) pts = {{0.0, 1.0}, {1.0, 0.0}};
    std::reverse(pts.begin(), pts.end());
    // inset = 1 - x (0 at the wall, 1 at the face), height = y.
    std::vector<glm::dvec2> out;
    out.push_back({0.0, 0.0});
    constexpr double minStep = 1.0 / 32.0;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        const glm::dvec2 s(std::clamp(1.0 - pts[i].x, 0.0, 1.0), std::clamp(pts[i].y, 0.0, 1.0));
        if (s.x - out.back().x >= minStep && 1.0 - s.x >= minStep) out.push_back(s);
    }
    out.push_back({1.0, 1.0});
    return out;
}

}  // namespace

std::shared_ptr<Geometry> makeShape(const Path2D& outline, float extrusionDepth, float chamferRadius, const Path2D* chamferProfile) {
    const double depth = std::max(0.0, static_cast<double>(extrusionDepth));
    const double r = std::clamp(static_cast<double>(chamferRadius), 0.0, depth * 0.5);
    PrimitiveParams params;
    params.kind = PrimitiveKind::shape;
    params.extrusionDepth = static_cast<float>(depth);
    params.chamferRadius = static_cast<float>(r);

    // The outline made simple: overlaps merged by the fill rule, outer loops counter-clockwise.
    ClipperLib::Paths base;
    {
        ClipperLib::Clipper c;
        c.AddPaths(toClipper(outline.flatten(outline.flatness)), ClipperLib::ptSubject, true);
        const auto rule = outline.fillRule == Path2D::FillRule::evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
        c.StrictlySimple(true);
        c.Execute(ClipperLib::ctUnion, base, rule, rule);
    }
    Builder b;
    const std::size_t elementCount = r > 0.0 ? 5 : 3;
    b.mesh.elements.resize(elementCount);
    if (base.empty()) {
        b.mesh.computeBounds();
        return Geometry::make(std::make_shared<const Mesh>(std::move(b.mesh)), params);
    }

    // Rings from the side wall (inset 0) to the face (inset r).
    std::vector<Ring> rings;
    if (r > 0.0) {
        const auto samples = profileSamples(chamferProfile);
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
                ring.loops = fromClipper(base);
            } else {
                // Arc points close enough that neighbouring insets never cross.
                const double step = samples[i].x - samples[i - 1].x;
                ClipperLib::ClipperOffset off(2.0, std::max(1.0, 0.25 * step * r * kScale));
                off.AddPaths(base, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
                ClipperLib::Paths inner;
                off.Execute(inner, -inset * kScale);
                ring.loops = fromClipper(inner);
            }
            if (ring.loops.empty()) break;  // thin parts end in a ridge, capped by the last band
            rings.push_back(std::move(ring));
        }
    } else {
        Ring ring;
        ring.loops = fromClipper(base);
        ring.z = depth * 0.5;
        rings.push_back(std::move(ring));
    }

    {
        glm::dvec2 lo(1e300), hi(-1e300);
        for (const auto& l : rings.front().loops) {
            for (const auto& p : l) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        b.setUVFrame(lo, hi - lo);
    }

    std::size_t reserve = 0;
    for (const auto& ring : rings) {
        for (const auto& l : ring.loops) reserve += l.size();
    }
    b.mesh.positions.reserve(reserve * 2 + rings.front().loops.size() * 8 + reserve / 2);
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

    auto& front = b.mesh.elements[0];
    auto& back = b.mesh.elements[1];
    auto& sides = b.mesh.elements[2];
    auto mirrorInto = [&](const std::vector<std::uint32_t>& tris, std::size_t from, std::vector<std::uint32_t>& dst) {
        for (std::size_t i = from; i + 2 < tris.size(); i += 3) {
            const std::uint32_t a = b.mirror(tris[i]), c = b.mirror(tris[i + 2]), m = b.mirror(tris[i + 1]);
            dst.insert(dst.end(), {a, c, m});
        }
    };

    // Chamfer bands: the flat region between two insets, each vertex lifted to its ring's height.
    if (r > 0.0) {
        auto& frontChamfer = b.mesh.elements[3];
        auto& backChamfer = b.mesh.elements[4];
        for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
            std::vector<const std::vector<std::uint32_t>*> loops;
            for (const auto& ids : rings[i].ids) loops.push_back(&ids);
            for (const auto& ids : rings[i + 1].ids) loops.push_back(&ids);
            const std::size_t from = frontChamfer.size();
            b.tessellate(loops, frontChamfer);
            mirrorInto(frontChamfer, from, backChamfer);
        }
    }
    // The face: the innermost ring.
    {
        std::vector<const std::vector<std::uint32_t>*> loops;
        for (const auto& ids : rings.back().ids) loops.push_back(&ids);
        b.tessellate(loops, front);
        mirrorInto(front, 0, back);
    }
    // The side wall, creased where the outline turns sharply.
    const double wallZ = depth * 0.5 - r;
    if (wallZ > 0.0) {
        constexpr double creaseCos = 0.82;  // about 35°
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
    b.mesh.computeBounds();
    return Geometry::make(std::make_shared<const Mesh>(std::move(b.mesh)), params);
}

}  // namespace eng
