/*
 * Builds a ringed board on a pole and switches it once from upright to toppled. Until it is hit,
 * update sways the board and calls needs for the honda while the player is near. A pellet reaching
 * struck sets hit, and from then on update only tips the board over.
 */
#include "actors/Diana.h"

#include <cmath>

#include "actors/ModelParts.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/Weapon.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"

Diana::Diana(glm::vec3 pos, float yaw) : pos(pos) {
  node->setPosition(pos);
  node->setEulerY(yaw);
  ModelParts{*node}.one(eng::makeCylinder(0.1f, 2.2f, 12), Clay::mat(0x9C6B3A, 0.8f, 1.0f, 0.0f),
                        glm::vec3(0.0f, 1.1f, 0.0f));
  // The board is a node of its own, so it sways and tips about its centre while the pole stays
  // upright.
  board->setPosition({0.0f, 2.2f, 0.1f});
  node->addChild(board);
  constexpr std::uint32_t ringColors[] = {0xFFFFFF, 0xE63946, 0xFFFFFF, 0xE63946};
  // Radii run 0.8, 0.61, 0.42 and 0.23. The rings share one centre, so each extra 0.03 of
  // thickness brings a face 0.015 further forward.
  for (int k = 0; k < 4; ++k) {
    const float fk = static_cast<float>(k);
    // Each ring is a little thicker than the one around it, so its face stands out in front.
    ModelParts{*board}.one(eng::makeCylinder(0.8f - 0.19f * fk, 0.12f + 0.03f * fk, 32),
                           Clay::mat(ringColors[k], 0.5f, 0.5f, 0.0f), glm::vec3(0.0f),
                           glm::vec3(math::pi / 2.0f, 0.0f, 0.0f));
  }
  ModelParts{*board}.one(eng::makeSphere(0.12f, 12), Clay::mat(0xFFC12E, 0.4f, 1.0f, 0.4f),
                         glm::vec3(0.0f, 0.0f, 0.12f));
}

void Diana::update(float dt, ActorServices& game) {
  t += dt;
  if (hit) {
    // Only x is eased; the sway about z stays at the angle it had when hit.
    const float x = board->eulerAngles().x;
    board->setEulerX(x + (-math::pi / 2.0f - x) * math::ease(5.0f, dt));
    return;
  }
  board->setEulerZ(0.06f * std::sin(2.0f * t));
  const glm::vec3 e = game.hero().pos - pos;
  if (math::horizontalLength(e) < 14.0f && std::abs(e.y) < 5.0f)
    game.needs(Weapon::honda, "pegarle a la diana", "diana");
}

bool Diana::struck(Blow blow, glm::vec3, ActorServices& game) {
  // A second pellet gets false, so the confetti and the callback come once.
  if (hit || blow != Blow::pellet) return false;
  hit = true;
  game.sound(Sfx::checkpoint, 1.0f);
  game.bits().confetti(pos + glm::vec3(0.0f, 2.2f, 0.0f));
  // The callback is optional, and calling an empty std::function would throw.
  if (onHit) onHit(game);
  return true;
}
