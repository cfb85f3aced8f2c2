/*
 * Assembles each weapon from clay primitives under a fresh node. model picks the builder, and the
 * builders add their pieces through part, which makes the material and tips the piece when asked.
 * Every length and offset is multiplied by s, so the proportions hold at any scale.
 */
#include "doll/Arsenal.h"

#include "base/Clay.h"
#include "base/Math.h"
#include "doll/Piece.h"

namespace Arsenal {

namespace {

// Primitives stand along y; a part along z is tipped forward.
const glm::vec3 alongZ{math::pi / 2.0f, 0.0f, 0.0f};

// The builders fill this by position, so a change in the order of the fields would silently swap
// their values.
struct Finish {
  std::uint32_t color;
  float rough, bump, glow;
};

// Tipping is a quarter turn about x that takes the piece's +y to +z. pos is not turned with it: it
// stays in the model's axes.
void part(const std::shared_ptr<eng::Node>& model, std::shared_ptr<eng::Geometry> geometry, Finish f, glm::vec3 pos,
          bool tipped) {
  piece::add(model, std::move(geometry), Clay::mat(f.color, f.rough, f.bump, f.glow), pos, std::nullopt,
             tipped ? std::optional<glm::vec3>(alongZ) : std::nullopt);
}

void hammer(const std::shared_ptr<eng::Node>& m, float s) {
  // The handle is 0.5 long and centred at 0.18, so it ends at z 0.43, inside the head, which
  // starts at 0.35.
  part(m, piece::cylinder(0.035f * s, 0.5f * s, 12), {0x9C6B3A, 0.7f, 1.0f, 0.0f}, glm::vec3(0.0f, 0.0f, 0.18f) * s,
       true);
  part(m, piece::box(glm::vec3(0.2f, 0.36f, 0.2f) * s, 0.06f * s), {0xE63946, 0.5f, 0.8f, 0.0f},
       glm::vec3(0.0f, 0.0f, 0.45f) * s, false);
  // The band is 0.22 wide against the head's 0.2, so it stands out 0.01 on each side instead of
  // sharing its faces.
  part(m, piece::box(glm::vec3(0.22f, 0.07f, 0.22f) * s, 0.025f * s), {0xFFD23F, 0.45f, 1.0f, 0.0f},
       glm::vec3(0.0f, 0.0f, 0.45f) * s, false);
}

void launcher(const std::shared_ptr<eng::Node>& m, float s) {
  part(m, piece::capsule(0.1f * s, 0.46f * s), {0x2EC4B6, 0.5f, 0.8f, 0.0f}, glm::vec3(0.0f, 0.02f, 0.2f) * s, true);
  part(m, piece::torus(0.085f * s, 0.03f * s), {0xFFD23F, 0.4f, 1.0f, 0.0f}, glm::vec3(0.0f, 0.02f, 0.42f) * s, true);
  part(m, piece::sphere(0.07f * s, 14), {0xFF7A2F, 0.5f, 1.0f, 0.0f}, glm::vec3(0.0f, 0.13f, 0.12f) * s, false);
}

void waterJet(const std::shared_ptr<eng::Node>& m, float s) {
  part(m, piece::capsule(0.08f * s, 0.34f * s), {0x3A86FF, 0.45f, 0.7f, 0.0f}, glm::vec3(0.0f, 0.0f, 0.14f) * s, true);
  part(m, piece::sphere(0.12f * s, 18), {0x8FD3FF, 0.2f, 0.3f, 0.25f}, glm::vec3(0.0f, 0.13f, 0.08f) * s, false);
  // The cone's top (+y) turns to +z: the narrow end points forward.
  part(m, piece::cone(0.03f * s, 0.06f * s, 0.16f * s, 14), {0xFFD23F, 0.4f, 1.0f, 0.0f},
       glm::vec3(0.0f, 0.0f, 0.36f) * s, true);
}

void flashlight(const std::shared_ptr<eng::Node>& m, float s) {
  part(m, piece::cylinder(0.065f * s, 0.32f * s, 16), {0xFFC12E, 0.45f, 0.6f, 0.0f}, glm::vec3(0.0f, 0.0f, 0.14f) * s,
       true);
  // Here the first radius is the larger one, so once tipped the wide end faces forward. The
  // glowing disc after it reaches z 0.445, just past the rim at 0.43.
  part(m, piece::cone(0.13f * s, 0.07f * s, 0.14f * s, 20), {0x3D405B, 0.4f, 1.0f, 0.0f},
       glm::vec3(0.0f, 0.0f, 0.36f) * s, true);
  part(m, piece::cylinder(0.11f * s, 0.02f * s, 20), {0xFFF6D8, 0.2f, 0.0f, 1.5f}, glm::vec3(0.0f, 0.0f, 0.435f) * s,
       true);
}

}  // namespace

std::shared_ptr<eng::Node> model(Weapon weapon, float s) {
  auto m = eng::Node::make();
  switch (weapon) {
    // The empty node is still returned, so the caller gets a node for this weapon too.
    case Weapon::giro: break;
    case Weapon::martillo: hammer(m, s); break;
    case Weapon::honda: launcher(m, s); break;
    case Weapon::agua: waterJet(m, s); break;
    case Weapon::linterna: flashlight(m, s); break;
  }
  return m;
}

}  // namespace Arsenal
