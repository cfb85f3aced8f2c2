#include "doll/Piece.h"

#include "core/Geo.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Primitives.h"

#include <algorithm>

namespace piece {

std::shared_ptr<eng::Geometry> sphere(float r, int segments) { return eng::makeSphere(r, segments); }

std::shared_ptr<eng::Geometry> capsule(float r, float h) { return eng::makeCapsule(r, std::max(h, 2.0f * r), 24, 1, 10); }

std::shared_ptr<eng::Geometry> cone(float top, float bottom, float h, int radial) {
    return eng::makeCone(top, bottom, h, radial);
}

std::shared_ptr<eng::Geometry> cylinder(float r, float h, int radial) { return eng::makeCylinder(r, h, radial); }

std::shared_ptr<eng::Geometry> tube(float inner, float outer, float h, int radial) {
    return eng::makeTube(inner, outer, h, radial);
}

std::shared_ptr<eng::Geometry> torus(float ring, float pipe) { return eng::makeTorus(ring, pipe, 48, 16); }

std::shared_ptr<eng::Geometry> box(glm::vec3 size, float chamfer) { return Geo::box(size, chamfer); }

std::shared_ptr<eng::Geometry> extruded(eng::Path2D outline, float depth, float chamfer) {
    outline.flatness = 0.01;
    return eng::makeShape(outline, depth, std::min(chamfer, 0.49f * depth), &Geo::roundProfile());
}

std::shared_ptr<eng::Node> add(const std::shared_ptr<eng::Node>& parent, std::shared_ptr<eng::Geometry> geometry,
                               std::shared_ptr<eng::Material> material, glm::vec3 pos, std::optional<glm::vec3> scale,
                               std::optional<glm::vec3> euler) {
    geometry->setMaterial(std::move(material));
    auto node = eng::Node::make(std::move(geometry));
    node->setPosition(pos);
    if (scale) node->setScale(*scale);
    if (euler) node->setEulerAngles(*euler);
    parent->addChild(node);
    return node;
}

std::shared_ptr<eng::Node> bare(const std::shared_ptr<eng::Node>& parent, glm::vec3 pos, std::optional<glm::vec3> euler) {
    auto node = eng::Node::make();
    node->setPosition(pos);
    if (euler) node->setEulerAngles(*euler);
    parent->addChild(node);
    return node;
}

}  // namespace piece
