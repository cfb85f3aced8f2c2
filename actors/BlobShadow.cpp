/*
 * Builds a textured plane that lies flat, for the caller to position.
 */
#include "actors/BlobShadow.h"

#include "base/Images.h"
#include "base/Math.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Primitives.h"

std::shared_ptr<eng::Node> makeBlobShadow(float size, float transparency) {
  auto plane = eng::makePlane(size, size);
  // Each shadow gets its own material, so transparency can differ between them.
  auto m = eng::Material::make();
  m->lightingModel = eng::LightingModel::constant;
  m->diffuseImage = Images::blob();
  m->transparency = transparency;
  m->writesToDepthBuffer = false;
  plane->setMaterial(m);
  auto n = eng::Node::make(plane);
  // A quarter turn about x lays the upright square down.
  n->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});
  n->castsShadow = false;
  return n;
}
