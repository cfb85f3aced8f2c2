/*
 * Builds the cloud and blends his face between gloomy and cheerful. The constructor hangs all the
 * pieces on puff, and puff on node; update then moves only puff and the pivots of the brows, the
 * mouth and the smile, so node stays free for whoever places him. happy is set from outside and
 * read afresh on each update, with no easing here.
 */
#include "guide/Ventarron.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/ModelParts.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Primitives.h"
#include "guide/Smile.h"

namespace {

// A pivot at `at` holding one piece at its origin, turned by `turn`.
std::shared_ptr<eng::Node> hang(const std::shared_ptr<eng::Node>& pivot, std::shared_ptr<eng::Geometry> g,
                                std::shared_ptr<eng::Material> m, glm::vec3 at, glm::vec3 turn = glm::vec3(0.0f)) {
  g->setMaterial(std::move(m));
  auto piece = eng::Node::make(std::move(g));
  // The turn goes on the piece, not the pivot, so update can set the pivot's rotation and scale
  // outright without undoing it.
  piece->setEulerAngles(turn);
  pivot->setPosition(at);
  pivot->addChild(std::move(piece));
  return pivot;
}

}  // namespace

Ventarron::Ventarron() {
  node->addChild(puff);

  struct Ball {
    float r;
    glm::vec3 at;
  };
  static constexpr Ball balls[] = {
      {3.2f, {0.0f, 0.0f, 0.0f}},   {2.3f, {-2.8f, -0.5f, 0.2f}}, {2.4f, {2.9f, -0.4f, 0.0f}},
      {2.1f, {-1.4f, 1.7f, -0.3f}}, {2.2f, {1.5f, 1.8f, -0.4f}},  {2.2f, {0.0f, -1.3f, 0.6f}},
      {1.4f, {-4.3f, -1.2f, 0.0f}}, {1.5f, {4.4f, -1.1f, 0.0f}},
  };
  const auto cloud = Clay::mat(0xC9D3E6, 0.8f, 0.6f, 0.0f);
  ModelParts parts{*puff};
  for (const Ball& b : balls) parts.one(eng::makeSphere(b.r, 28), cloud, b.at);

  const auto dark = Clay::mat(0x2B1A3D, 0.4f, 1.0f, 0.0f);
  const glm::vec3 flat(1.0f, 1.2f, 0.5f), none(0.0f);
  parts.pair(eng::makeSphere(0.62f, 20), Clay::mat(0xFFFFFF, 0.4f, 1.0f, 0.0f), {-1.1f, 0.6f, 2.75f}, none, flat);
  parts.pair(eng::makeSphere(0.3f, 16), dark, {0.95f * -1.1f, 0.5f, 3.05f}, none, flat);

  const auto brow = [] { return eng::makeBox(1.1f, 0.22f, 0.25f, 0.1f, 5); };
  puff->addChild(hang(browL, brow(), dark, {-1.1f, 1.55f, 2.85f}));
  puff->addChild(hang(browR, brow(), dark, {1.1f, 1.55f, 2.85f}));

  puff->addChild(hang(mouth, eng::makeTorus(0.42f, 0.16f, 48, 16), dark, {0.0f, -0.6f, 3.0f},
                      {std::numbers::pi_v<float> / 2.0f, 0.0f, 0.0f}));

  puff->addChild(
      hang(smile, eng::makeShape(smilePath(0.9), 0.2f, 0.06f, &Geo::roundProfile()), dark, {0.0f, -0.55f, 3.05f}));

  parts.pair(eng::makeSphere(0.45f, 14), Clay::mat(0xFF9EB5, 0.6f, 1.0f, 0.0f), {-2.0f, -0.4f, 2.7f}, none,
             {1.0f, 0.6f, 0.4f});
  // Puts the face into its gloomy pose before the first frame; otherwise the smile would show at
  // full size beside the mouth.
  update(0.0f);
}

void Ventarron::update(float dt) {
  t += dt;
  // The breath runs from 0 to 1 when gloomy and fades with happy: at 0.5 it peaks at 0.5, at 1 it
  // stays 0.
  const float b = (1.0f - happy) * (0.5f + 0.5f * std::sin(3.0f * t));
  puff->setScale({1.0f + 0.08f * b, 1.0f - 0.04f * b, 1.0f});
  const glm::vec3 p = puff->position();
  puff->setPosition({p.x, 0.4f * std::sin(0.9f * t), p.z});
  browL->setEulerZ(0.15f * happy - 0.35f * (1.0f - happy));
  browR->setEulerZ(0.35f * (1.0f - happy) - 0.15f * happy);
  // Gloomy, the mouth swings between 0.8 and 1.2 with the breath. The floor of 0.01 here and on
  // the smile keeps the scale from reaching zero, which would leave a transform with no inverse.
  mouth->setScale(std::max((1.0f - happy) * (0.8f + 0.4f * b), 0.01f));
  smile->setScale(std::max(happy, 0.01f));
}
