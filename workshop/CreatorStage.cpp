// The workshop's room: floor, dome, turntable and the pots and clay balls around it, built once.

#include <cmath>

#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "base/RNG.h"
#include "workshop/Creator.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "engine/scene/Primitives.h"

namespace {

// Sets the material on the geometry itself, so each call needs a geometry of its own. Position and
// scale are relative to the parent.
std::shared_ptr<eng::Node> add(const std::shared_ptr<eng::Node>& parent, std::shared_ptr<eng::Geometry> geometry,
                               std::shared_ptr<eng::Material> material, glm::vec3 position,
                               glm::vec3 scale = glm::vec3(1.0f)) {
  geometry->setMaterial(std::move(material));
  auto node = eng::Node::make(std::move(geometry));
  node->setPosition(position);
  node->setScale(scale);
  parent->addChild(node);
  return node;
}

}  // namespace

void Creator::buildStage() {
  stage->setPosition(origin);

  eng::Path2D round = eng::Path2D::oval({{-10.0, -10.0}, {20.0, 20.0}});
  round.flatness = 0.01;
  auto floor = add(stage, eng::makeShape(round, 0.6f, 0.25f, &Geo::roundProfile()),
                   Clay::mat(0xFFE8C7, 0.8f, 1.0f, 0.0f), {0.0f, -0.3f, 0.0f});
  // The outline is drawn upright in x and y; a quarter turn lays it flat.
  floor->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});

  // Seen from inside: the dome draws its back faces.
  auto inside = Clay::mat(0xFFD9EC, 0.9f, 1.6f, 0.0f)->copy();
  // Changed on a copy, so the material from Clay::mat keeps its own culling.
  inside->cullMode = eng::CullMode::front;
  auto dome = add(stage, eng::makeSphere(18.0f, 48), inside, {0.0f, -2.0f, 0.0f});
  // The dome encloses the room and would otherwise shade everything in it.
  dome->castsShadow = false;

  table->setPosition({0.0f, 0.0f, 0.0f});
  // Whatever hangs on the table turns with the spin; pieces added to the stage stay still.
  stage->addChild(table);
  add(table, eng::makeCylinder(1.15f, 0.24f, 48), Clay::mat(0xC68642, 0.7f, 1.2f, 0.0f), {0.0f, 0.12f, 0.0f});
  add(table, eng::makeTorus(1.15f, 0.07f, 48, 16), Clay::mat(0xFFC12E, 0.5f, 1.0f, 0.0f), {0.0f, 0.24f, 0.0f});
  // Eight studs, 45 degrees apart, take palette entries 0, 3, 6 and so on up to 21, so the palette
  // needs at least 22 colours.
  for (int i = 0; i < 8; ++i) {
    const float a = 2.0f * math::pi * static_cast<float>(i) / 8.0f;
    add(table, eng::makeSphere(0.07f, 10),
        Clay::mat(DollLook::palette[static_cast<std::size_t>(3 * i)], 0.5f, 1.0f, 0.0f),
        {0.95f * std::cos(a), 0.25f, 0.95f * std::sin(a)}, {1.0f, 0.5f, 1.0f});
  }

  // Pots and loose balls, in the same places on every run; none in front of the turntable.
  RNG rng(31);
  for (int i = 0; i < 26; ++i) {
    // The order of draws fixes the layout: one more or one fewer moves every later piece. Both of
    // these are drawn even for a piece that is then skipped.
    const float turn = rng.r(-0.1f, 0.1f);
    const float a = 2.0f * math::pi * static_cast<float>(i) / 26.0f + turn;
    const float d = rng.r(3.2f, 5.5f);
    const float x = d * std::cos(a);
    const float z = d * std::sin(a) - 1.0f;
    // Keeps the camera's side open. With no extra turn and d = 5, piece 7 lands near x = -0.6, z =
    // 4.0 and is left out.
    if (z > 1.2f && std::abs(x) < 3.5f) continue;
    const std::uint32_t col = DollLook::palette[static_cast<std::size_t>(i % 24)];
    if (i % 4 == 0) {
      add(stage, eng::makeCylinder(0.42f, 0.7f, 28), Clay::mat(0xFFFFFF, 0.6f, 1.0f, 0.0f), {x, 0.35f, z});
      add(stage, eng::makeSphere(0.4f, 24), Clay::mat(col, 0.6f, 1.2f, 0.0f), {x, 0.72f, z}, {1.0f, 0.55f, 1.0f});
    } else {
      const float rho = rng.r(0.25f, 0.5f);
      // The flattened ball is 0.85 rho from centre to bottom but sits at 0.8 rho, so it sinks
      // slightly into the ground.
      add(stage, eng::makeSphere(rho, 20), Clay::mat(col, 0.6f, 1.2f, 0.0f), {x, 0.8f * rho, z}, {1.0f, 0.85f, 1.0f});
    }
  }
}
