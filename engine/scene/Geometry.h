#pragma once
#include <memory>
#include <vector>

namespace eng {

struct Bounds;
struct Material;
struct Mesh;

enum class PrimitiveKind { custom, box, sphere, cylinder, cone, capsule, torus, tube, plane, shape, text };

// The parameters a primitive was built with (after clamping); fields a kind has no use for stay 0.
struct PrimitiveParams {
  PrimitiveKind kind = PrimitiveKind::custom;
  float width = 0.0f, height = 0.0f, length = 0.0f;
  float chamferRadius = 0.0f;
  float radius = 0.0f;
  float topRadius = 0.0f, bottomRadius = 0.0f;
  float innerRadius = 0.0f, outerRadius = 0.0f;
  float ringRadius = 0.0f, pipeRadius = 0.0f;
  float extrusionDepth = 0.0f;
};

// A mesh with its material list. Many nodes may hold one geometry; copy() gives a geometry that
// shares the mesh but has its own material list.
struct Geometry {
  Geometry();  // over an empty mesh

  std::shared_ptr<const Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;  // a null entry draws with the default look
  PrimitiveParams params;
  // The same shape with fewer triangles and as many elements, or null: the renderer draws it in
  // the shadow passes, and in the scene wherever coarseError comes to under half a pixel (or,
  // with that 0, wherever the geometry is small on screen).
  std::shared_ptr<const Mesh> coarse;
  float coarseError = 0.0f;  // the farthest the coarse surface strays from the shape, in mesh units

  static std::shared_ptr<Geometry> make(std::shared_ptr<const Mesh> mesh, PrimitiveParams params = {}) {
    auto g = std::make_shared<Geometry>();
    g->mesh = std::move(mesh);
    g->params = params;
    return g;
  }
  std::shared_ptr<Geometry> copy() const { return std::make_shared<Geometry>(*this); }

  std::shared_ptr<Material> firstMaterial() const { return materials.empty() ? nullptr : materials.front(); }
  void setMaterial(std::shared_ptr<Material> m) { materials = {std::move(m)}; }
  // The material element i is drawn with, or null for the renderer's default.
  std::shared_ptr<Material> materialFor(std::size_t element) const {
    return materials.empty() ? nullptr : materials[element % materials.size()];
  }
  const Bounds& bounds() const;
};

}  // namespace eng
