/*
 * Builds the mushroom and runs its cap as a damped spring. sq is the stretch and sqv its speed;
 * both rest at zero until something kicks them. Squash scales the cap node and leaves the
 * collider's shape alone.
 */
#include "actors/Bouncer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"

std::shared_ptr<Bouncer> Bouncer::make(glm::vec3 p, std::uint32_t capColor, std::uint32_t spots) {
  std::shared_ptr<Bouncer> b(new Bouncer(p, capColor, spots));
  // Set after construction, because a link to the owner needs the shared pointer that now holds
  // it.
  b->collider->owner = b;
  return b;
}

Bouncer::Bouncer(glm::vec3 p, std::uint32_t capColor, std::uint32_t spots)
    : collider(std::make_shared<Collider>(Collider::Shape::cylinder(1.05f, 0.25f),
                                          glm::translate(glm::mat4(1.0f), p + glm::vec3(0.0f, 1.15f, 0.0f)))) {
  collider->surface = SurfaceKind::bouncy;
  node->setPosition(p);

  auto stem = eng::Node::make(eng::makeCylinder(0.42f, 0.85f, 40));
  stem->geometry->setMaterial(Clay::mat(0xF5E6CC, 0.6f, 0.8f, 0.0f));
  stem->setPosition({0.0f, 0.42f, 0.0f});
  node->addChild(stem);

  // The cap's origin sits at the top of the stem, so dome and spots squash about that point
  // instead of the ground.
  cap->setPosition({0.0f, 0.85f, 0.0f});
  node->addChild(cap);
  auto dome = eng::Node::make(eng::makeSphere(1.1f, 40));
  dome->geometry->setMaterial(Clay::mat(capColor, 0.5f, 0.7f, 0.0f));
  dome->setScale({1.0f, 0.5f, 1.0f});
  cap->addChild(dome);

  auto spotGeometry = eng::makeSphere(0.17f, 14);
  spotGeometry->setMaterial(Clay::mat(spots, 0.45f, 0.4f, 0.0f));
  auto addSpot = [&](glm::vec3 at) {
    auto spot = eng::Node::make(spotGeometry);
    spot->setPosition(at);
    spot->setScale({1.0f, 0.45f, 1.0f});
    cap->addChild(spot);
  };
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * math::pi / 3.0f;
    // These centres lie just inside the dome's surface, so the flattened spots bulge out of it.
    addSpot({0.8952f * std::sin(a), 0.2718f, 0.8952f * std::cos(a)});
  }
  addSpot({0.0f, 0.52f, 0.0f});
}

void Bouncer::update(float dt, ActorServices&) {
  // Speed is updated before position, which keeps the wobble from gaining energy; one swing takes
  // about 0.4 s.
  sqv += dt * (-260.0f * sq - 9.0f * sqv);
  sq += dt * sqv;
  // The width gives half of what the height takes: sq = -0.4 makes the cap 0.6 high and 1.2 wide.
  cap->setScale({1.0f - 0.5f * sq, 1.0f + sq, 1.0f - 0.5f * sq});
}
