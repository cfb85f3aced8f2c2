/*
 * Assembles the gate's model for the current unlocked state, then on each update turns the swirl
 * and uses the player's offset from pos to choose between hint, travel and push-back. The
 * constructor and open both call build, which adds nodes without clearing, so open has to empty
 * node and swirl first. The swirl node itself is kept for the portal's whole life and attached
 * again by build. size, the same number as the node's scale, stretches the horizontal distances,
 * while the vertical limits stay fixed.
 */
#include "actors/Portal.h"

#include <cmath>

#include "actors/Disc.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "player/Player.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"
#include "base/Cue.h"

namespace {

std::shared_ptr<eng::Geometry> star(int points, double outer, double inner, float depth, float chamfer) {
  eng::Path2D outline = Geo::starPath(points, outer, inner);
  outline.flatness = 0.01;
  return eng::makeShape(outline, depth, chamfer, &Geo::roundProfile());
}

// The material is set on the geometry, not on the node, so nodes that share a geometry show
// whichever material was set last. build passes foot through here twice, which works because both
// materials are made from the same values.
std::shared_ptr<eng::Node> part(std::shared_ptr<eng::Geometry> g, std::shared_ptr<eng::Material> m, glm::vec3 p) {
  g->setMaterial(std::move(m));
  auto n = eng::Node::make(std::move(g));
  n->setPosition(p);
  return n;
}

float width(const eng::Node& n) { return n.boundingBox().size().x; }

}  // namespace

Portal::Portal(glm::vec3 p, WorldID target, std::string title, std::uint32_t color, int required, bool unlocked,
               bool completed, float yaw, float scale, std::optional<std::string> lockText,
               std::optional<std::string> lockedHint, std::optional<std::string> progress)
    : target(target),
      required(required),
      title(std::move(title)),
      unlocked(unlocked),
      color(color),
      completed(completed),
      lockText(std::move(lockText)),
      progress(std::move(progress)),
      pos(p),
      size(scale),
      lockedHint(std::move(lockedHint)) {
  node->setPosition(p);
  node->setEulerY(yaw);
  node->setScale(scale);
  build();
}

void Portal::build() {
  // Greys are chosen here and color itself is left alone, so the rebuild in open can show the
  // portal's own colour.
  const std::uint32_t frame = unlocked ? color : 0xA4A4B0;
  const std::uint32_t swirlColor = unlocked ? color : 0x55556A;
  const std::uint32_t board = unlocked ? color : 0x8A8A99;

  auto disc = part(roundDisc(2.5f, 0.4f, 0.14f), Clay::mat(0xE3DCCB, 0.7f, 1.0f, 0.0f), glm::vec3(0.0f));
  disc->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});
  node->addChild(disc);
  auto ring = part(eng::makeTorus(1.9f, 0.32f, 48, 16), Clay::mat(frame, 0.45f, 0.8f, 0.0f), {0.0f, 2.25f, 0.0f});
  ring->setEulerAngles({math::pi / 2.0f, 0.0f, 0.0f});
  node->addChild(ring);
  auto foot = eng::makeSphere(0.42f, 20);
  for (float x : {-1.9f, 1.9f}) {
    auto n = part(foot, Clay::mat(frame, 0.45f, 1.0f, 0.0f), {x, 0.25f, 0.0f});
    n->setScale({1.0f, 0.7f, 1.0f});
    node->addChild(n);
  }

  // The swirl's origin is the ring's centre, so its turn about z in update spins disc and star in
  // place.
  swirl->setPosition({0.0f, 2.25f, 0.0f});
  node->addChild(swirl);
  auto swirlDisc = part(eng::makeCylinder(1.62f, 0.06f, 40), Clay::mat(swirlColor, 0.3f, 0.6f, unlocked ? 0.7f : 0.0f),
                        glm::vec3(0.0f));
  swirlDisc->setEulerAngles({math::pi / 2.0f, 0.0f, 0.0f});
  swirl->addChild(swirlDisc);

  if (unlocked) {
    swirl->addChild(part(star(6, 1.4, 0.35, 0.1f, 0.03f), Clay::mat(0xFFFFFF, 0.3f, 0.3f, 0.5f), glm::vec3(0.0f)));
  } else {
    // The padlock hangs on node and not on swirl, because update turns the swirl even while the
    // portal is locked.
    auto padlock = eng::Node::make();
    padlock->setPosition({0.0f, 2.0f, 0.3f});
    node->addChild(padlock);
    padlock->addChild(
        part(Geo::box({0.9f, 0.75f, 0.35f}, 0.12f), Clay::mat(0xC9A227, 0.4f, 0.6f, 0.0f), glm::vec3(0.0f)));
    auto shackle =
        part(eng::makeTorus(0.3f, 0.08f, 48, 16), Clay::mat(0x9AA0A6, 0.35f, 1.0f, 0.0f), {0.0f, 0.45f, 0.0f});
    shackle->setEulerAngles({math::pi / 2.0f, 0.0f, 0.0f});
    padlock->addChild(shackle);
    // Without lockText the padlock shows the count: required = 5 gives "5".
    auto text = clayText(lockText.value_or(std::to_string(required)), 0.45, 0.12, 0x3D2C00);
    text->setPosition({0.0f, -0.02f, 0.2f});
    padlock->addChild(text);
  }

  auto sign = eng::Node::make();
  sign->setPosition({0.0f, 4.85f, 0.0f});
  node->addChild(sign);
  auto titleText = clayText(title, 0.62, 0.22, 0xFFFFFF);
  titleText->setPosition({0.0f, 0.02f, 0.2f});
  // Measured while the text has no parent, so the portal's yaw and scale cannot enter the number.
  // The board and the completion star are laid out from it: w = 3 gives a board 3.8 wide, its edge
  // at x = 1.9, and a star centred at x = 2.25.
  const float w = width(*titleText);
  sign->addChild(part(Geo::box({w + 0.8f, 1.05f, 0.25f}, 0.15f), Clay::mat(board, 0.6f, 1.0f, 0.0f), glm::vec3(0.0f)));
  sign->addChild(titleText);

  if (completed) {
    node->addChild(
        part(star(5, 0.45, 0.2, 0.18f, 0.06f), Clay::mat(0xFFC12E, 0.3f, 1.0f, 0.6f), {w / 2.0f + 0.75f, 4.85f, 0.1f}));
  }
  if (progress) {
    auto upper = eng::Node::make();
    upper->setPosition({0.0f, 5.75f, 0.05f});
    node->addChild(upper);
    auto text = clayText(*progress, 0.38, 0.12, 0xFFFFFF);
    text->setPosition({0.0f, 0.01f, 0.12f});
    const float w2 = width(*text);
    upper->addChild(
        part(Geo::box({w2 + 0.5f, 0.6f, 0.18f}, 0.1f), Clay::mat(0x2B1A3D, 0.6f, 1.0f, 0.0f), glm::vec3(0.0f)));
    upper->addChild(text);
  }
}

void Portal::open(ActorServices& game) {
  unlocked = true;
  // The loop walks a copy of the child list, since removing children while iterating over the list
  // itself could invalidate the iteration.
  for (const auto& child : std::vector(node->children())) child->removeFromParent();
  // The loop above detaches swirl but leaves its children in place; without this second pass the
  // grey disc would stay beside the new one.
  for (const auto& child : std::vector(swirl->children())) child->removeFromParent();
  build();
  game.sound(Sfx::powerup, 1.0f);
  game.bits().confetti(pos + glm::vec3(0.0f, 2.5f, 0.0f));
  game.popMessage("¡Se abrió el portal!", color);
}

void Portal::update(float dt, ActorServices& game) {
  t += dt;
  swirl->setEulerAngles({0.0f, 0.0f, -1.6f * t});
  const int rescued = game.rescuedCount();
  // Opening by count comes before the distance checks, so in the same step the player already
  // meets an unlocked portal. open sets unlocked, which keeps this branch from running again.
  if (!unlocked && required >= 1 && !lockedHint && rescued >= required) open(game);

  Player& player = game.hero();
  const glm::vec3 d = player.pos - pos;
  const float h = math::horizontalLength(d);
  // At size 2 the hint reaches 12 units sideways but still 3 up or down.
  if (h < 6.0f * size && std::abs(d.y) < 3.0f) {
    game.portalNear(*this);
    if (unlocked)
      game.requestHint(title + "\nCaminá dentro del portal para entrar", std::nullopt);
    else if (lockedHint)
      game.requestHint(*lockedHint, std::nullopt);
    else
      game.requestHint("Este portal se abre con " + std::to_string(required) + " amigos rescatados.\nTenés " +
                           std::to_string(rescued) + ".",
                       std::nullopt);
  }
  // entered is set before go and not reset in these methods, so a player who stays inside starts
  // the travel once. The height limit leaves out somebody passing over the gate.
  if (unlocked && h < 1.2f * size && !entered && player.pos.y < pos.y + 2.5f) {
    entered = true;
    game.go(target);
  }
  // bump is the cooldown of the thud: the push below acts on every step inside the circle, the
  // sound at most about once in 0.8 s.
  bump = std::max(bump - dt, 0.0f);
  if (!unlocked && h < 2.0f * size) {
    glm::vec3 n(d.x, 0.0f, d.z);
    // Close to the centre the direction from portal to player is undefined and normalising would
    // divide by almost zero, so +z is used there.
    n = glm::length(n) < 0.01f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::normalize(n);
    // Moves the player out to the circle of radius 2 * size: with size 1 and h = 1.5 the push is
    // 0.5. n has no y part, so height is unchanged.
    player.pos += n * (2.0f * size - h);
    if (bump <= 0.0f) {
      game.sound(Sfx::locked, 1.0f);
      bump = 0.8f;
    }
  }
}
