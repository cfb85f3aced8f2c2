/*
 * Builds a boulder with dark crack capsules around a sphere collider and answers the blows it
 * gets. update watches the player, clonking at a close spin and calling needs for the hammer when
 * the player is near. struck shares the clonk timer with update, so spins and repeated hits do not
 * pile up sounds, and a hammer blow ends the rock.
 */
#include "actors/CrackedRock.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "actors/ModelParts.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/RNG.h"
#include "base/Weapon.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"
#include "base/PositionText.h"

CrackedRock::CrackedRock(glm::vec3 spot, float r, std::uint32_t color)
    : center(spot + glm::vec3(0.0f, 0.85f * r, 0.0f)), r(r), color(color) {
  collider = std::make_shared<Collider>(Collider::Shape::sphere(r), glm::translate(glm::mat4(1.0f), center));
  node->setPosition(center);

  // Only the model is stretched; the collider stays a true sphere. With r at 2 the model is 1.8
  // deep each way where the collider is 2.
  ModelParts{*node}.one(eng::makeSphere(r, 32), Clay::mat(color, 0.85f, 2.0f, 0.0f), glm::vec3(0.0f), glm::vec3(0.0f),
                        glm::vec3(1.05f, 0.95f, 0.9f));
  const auto crack = Clay::mat(0x2B1A3D, 0.9f, 1.0f, 0.0f);
  const auto capsule = [&](float height) { return eng::makeCapsule(0.05f, std::max(height, 0.1f), 24, 1, 10); };
  // The cracks are seeded from the spot spelt with this type name: every rock's cracks depend on it.
  RNG rng(stableHash(positionText(spot, "SIMD3<Float>")));
  for (int k = 0; k < 5; ++k) {
    // Named draws fix the order in which the numbers are used, which the repeatable cracks rely
    // on.
    const float f1 = rng.f();
    const float f2 = rng.f();
    const float f3 = rng.f();
    ModelParts{*node}.one(capsule(r * (0.5f + 0.4f * f1)), crack,
                          glm::vec3(r * (0.8f * f2 - 0.4f), r * (0.8f * f3 - 0.3f), 0.86f * r),
                          glm::vec3(0.0f, 0.0f, 0.5f * static_cast<float>(k) - 1.0f));
  }
  // The loop above marks only the +z side; this adds one slanting crack to each side, so the back
  // shows one too.
  for (float z : {0.86f, -0.86f})
    ModelParts{*node}.one(capsule(0.8f * r), crack, glm::vec3(0.1f * r, 0.1f, z * r), glm::vec3(0.0f, 0.0f, 0.6f));
}

void CrackedRock::update(float dt, ActorServices& game) {
  clonkT -= dt;
  const Player& player = game.hero();
  if (player.spinTime > 0.0f &&
      glm::distance(player.pos + glm::vec3(0.0f, Player::bodyRadius, 0.0f), center) < r + 1.2f && clonkT <= 0.0f) {
    game.sound(Sfx::clonk, 1.0f);
    clonkT = 0.5f;
  }
  const glm::vec3 e = player.pos - center;
  // The range grows with the rock: at r = 1.5 the player is near within 6.5 units sideways.
  if (math::horizontalLength(e) < r + 5.0f && std::abs(e.y) < 4.0f)
    game.needs(Weapon::martillo, "romper las rocas rajadas", "roca");
}

bool CrackedRock::struck(Blow blow, glm::vec3, ActorServices& game) {
  // A broken rock ignores further blows, so the coins are paid once.
  if (dead) return false;
  if (blow != Blow::hammer) {
    if (clonkT <= 0.0f) {
      game.sound(Sfx::clonk, 0.6f);
      clonkT = 0.3f;
    }
    // Of the blows that leave the rock whole, only a pellet reports true, whether or not the clonk
    // sounded.
    return blow == Blow::pellet;
  }
  dead = true;
  // The collider is shared, so it is switched off here for whoever else holds it, and the way
  // opens at once.
  collider->enabled = false;
  game.sound(Sfx::smash, 1.0f);
  game.sound(Sfx::crack, 1.0f);
  game.bits().burst(center, color, true, 0.0f, 22, 6.0f, 7.0f, 0.25f, 1.0f, 20.0f, true);
  game.spawnCoins(center, 2);
  game.shakeCamera(0.25f);
  return true;
}
