#pragma once
// The box the doll covers in a view of that size, projected through the game's camera: x right,
// y up, in the view's units.

#include "camera/CameraRig.h"
#include "core/Game.h"
#include "player/Player.h"
#include "engine/overlay/OverlayRect.h"
#include "tests/support/CameraPicture.h"

inline eng::OverlayRect dollOnScreen(const Game& game, glm::dvec2 size) {
  const eng::Bounds b = game.player->node->worldBoundingBox();
  const glm::mat4 clip = picture::clip(*game.cam, static_cast<float>(size.x / size.y));
  eng::OverlayRect box = eng::OverlayRect::none();
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
    const glm::vec4 p = clip * glm::vec4(c, 1.0f);
    const glm::dvec2 ndc{p.x / p.w, p.y / p.w};
    const glm::dvec2 at = (ndc + 1.0) * 0.5 * size;
    box = box.united(eng::OverlayRect::spanning(at, at));
  }
  return box;
}
