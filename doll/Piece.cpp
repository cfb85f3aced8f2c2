/*
 * Makes the doll's meshes and the nodes that carry them. Each shape function packs its kind and
 * parameters into a key and passes it to shared with the code that builds the mesh; shared builds
 * on the first request and afterwards only copies. The copy then goes to add, which sets the
 * material on it and hangs it under a parent. Anything that changes a mesh must therefore be in
 * its key, or be a constant of its kind, or two different shapes would get the same mesh.
 */
#include "doll/Piece.h"

#include "base/Geo.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "engine/scene/Primitives.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace piece {

namespace {

using Make = std::function<std::shared_ptr<eng::Geometry>()>;

// Meshes depend only on their parameters and never change once built, so every doll shares
// them; each caller still gets a geometry of its own for its material. `makeCoarse`, when
// given, builds the same shape from fewer segments for the renderer's far and shadow draws.
std::shared_ptr<eng::Geometry> shared(std::vector<double> key, const Make& make, const Make& makeCoarse = nullptr) {
  static std::mutex lock;
  static std::map<std::vector<double>, std::shared_ptr<const eng::Geometry>> made;
  // Held during the build too, so threads asking for the same key build it once. A make function
  // must not call shared itself: this mutex is not recursive.
  std::lock_guard<std::mutex> hold(lock);
  auto it = made.find(key);
  if (it == made.end()) {
    auto geometry = make();
    if (makeCoarse) {
      geometry->coarse = makeCoarse()->mesh;
      geometry->coarseError = 0.0f;  // drawn coarse by its size on screen
    }
    it = made.emplace(std::move(key), std::move(geometry)).first;
  }
  // The map keeps its entry for the rest of the run; setting a material on the copy leaves the
  // stored geometry's own material alone.
  return it->second->copy();
}

// Segments of a coarse mesh: half, never fewer than a plain round shape needs.
int coarser(int segments) { return std::max(8, segments / 2); }

// First number of each key. Without it, a capsule and a torus with the same two sizes would have
// equal keys.
enum Kind : int { sphereKind, capsuleKind, coneKind, cylinderKind, tubeKind, torusKind, boxKind, shapeKind };

double wide(float x) { return static_cast<double>(x); }

}  // namespace

std::shared_ptr<eng::Geometry> sphere(float r, int segments) {
  return shared(
      {sphereKind, wide(r), double(segments)}, [&] { return eng::makeSphere(r, segments); },
      [&] { return eng::makeSphere(r, coarser(segments)); });
}

std::shared_ptr<eng::Geometry> capsule(float r, float h) {
  // Raised before the key is made, so heights 0.05 and 0.2 at radius 0.1 share one mesh.
  const float height = std::max(h, 2.0f * r);
  return shared(
      {capsuleKind, wide(r), wide(height)}, [&] { return eng::makeCapsule(r, height, 24, 1, 10); },
      [&] { return eng::makeCapsule(r, height, coarser(24), 1, 5); });
}

std::shared_ptr<eng::Geometry> cone(float top, float bottom, float h, int radial) {
  return shared(
      {coneKind, wide(top), wide(bottom), wide(h), double(radial)},
      [&] { return eng::makeCone(top, bottom, h, radial); },
      [&] { return eng::makeCone(top, bottom, h, coarser(radial)); });
}

std::shared_ptr<eng::Geometry> cylinder(float r, float h, int radial) {
  return shared(
      {cylinderKind, wide(r), wide(h), double(radial)}, [&] { return eng::makeCylinder(r, h, radial); },
      [&] { return eng::makeCylinder(r, h, coarser(radial)); });
}

std::shared_ptr<eng::Geometry> tube(float inner, float outer, float h, int radial) {
  return shared(
      {tubeKind, wide(inner), wide(outer), wide(h), double(radial)},
      [&] { return eng::makeTube(inner, outer, h, radial); },
      [&] { return eng::makeTube(inner, outer, h, coarser(radial)); });
}

std::shared_ptr<eng::Geometry> torus(float ring, float pipe) {
  // The segment counts are fixed here, so the key can leave them out.
  return shared(
      {torusKind, wide(ring), wide(pipe)}, [&] { return eng::makeTorus(ring, pipe, 48, 16); },
      [&] { return eng::makeTorus(ring, pipe, 24, 8); });
}

std::shared_ptr<eng::Geometry> box(glm::vec3 size, float chamfer) {
  return shared({boxKind, wide(size.x), wide(size.y), wide(size.z), wide(chamfer)},
                [&] { return Geo::box(size, chamfer); });
}

std::shared_ptr<eng::Geometry> extruded(eng::Path2D outline, float depth, float chamfer) {
  outline.flatness = 0.01;
  // The outline itself is the key: verbs and points in order. The flatness is the same for every
  // outline and needs no entry.
  std::vector<double> key{shapeKind, wide(depth), wide(chamfer)};
  for (const auto& e : outline.elements()) {
    key.push_back(static_cast<double>(e.verb));
    for (const auto& p : e.points) key.insert(key.end(), {p.x, p.y});
  }
  return shared(std::move(key),
                [&] { return eng::makeShape(outline, depth, std::min(chamfer, 0.49f * depth), &Geo::roundProfile()); });
}

std::shared_ptr<eng::Node> add(const std::shared_ptr<eng::Node>& parent, std::shared_ptr<eng::Geometry> geometry,
                               std::shared_ptr<eng::Material> material, glm::vec3 pos, std::optional<glm::vec3> scale,
                               std::optional<glm::vec3> euler) {
  // Changes the geometry passed in, so callers that hand the same one to several nodes change the
  // material for all of them.
  geometry->setMaterial(std::move(material));
  auto node = eng::Node::make(std::move(geometry));
  node->setPosition(pos);
  if (scale) node->setScale(*scale);
  if (euler) node->setEulerAngles(*euler);
  parent->addChild(node);
  return node;
}

std::shared_ptr<eng::Node> bare(const std::shared_ptr<eng::Node>& parent, glm::vec3 pos,
                                std::optional<glm::vec3> euler) {
  auto node = eng::Node::make();
  node->setPosition(pos);
  if (euler) node->setEulerAngles(*euler);
  parent->addChild(node);
  return node;
}

}  // namespace piece
