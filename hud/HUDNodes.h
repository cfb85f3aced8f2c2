#pragma once
// Node makers the HUD's widgets share.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/OverlayColor.h"
#include "engine/overlay/ShapeNode.h"
#include "engine/overlay/SpriteNode.h"
#include "hud/HUD.h"

namespace HUDNodes {

inline std::shared_ptr<eng::LabelNode> centredLabel(eng::LabelAlignH h = eng::LabelAlignH::center) {
  auto l = eng::LabelNode::make();
  l->setAlignment(h, eng::LabelAlignV::center);
  return l;
}

// A filled shape with an ink outline of the given width (0: none).
inline std::shared_ptr<eng::ShapeNode> inked(eng::Path2D path, eng::OverlayColor fill, double width) {
  auto s = eng::ShapeNode::make(std::move(path));
  s->setFill(fill);
  s->setStroke(width > 0 ? eng::OverlayColor(HUD::ink) : eng::OverlayColor::clear());
  s->setLineWidth(width);
  return s;
}

// A sprite over the whole view, sized by the layout.
inline std::shared_ptr<eng::SpriteNode> backdrop(eng::OverlayColor color) {
  auto s = eng::SpriteNode::make(color, {1, 1});
  s->anchor = {0, 0};
  return s;
}

// Where content of that box (in its own coordinates) stands: at x, or further left where it
// would come within a few points of the weapon discs.
inline double leftOf(const eng::OverlayNode& weapons, double x, const eng::OverlayRect& box) {
  constexpr double weaponGap = 12.0;
  const eng::OverlayRect discs = weapons.accumulatedFrame();
  if (discs.null || box.null) return x;
  return std::min(x, discs.minX() - weaponGap - box.maxX());
}

inline std::string decimal(std::int64_t v) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

}  // namespace HUDNodes
