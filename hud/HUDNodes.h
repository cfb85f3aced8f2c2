#pragma once
// Node makers the HUD's widgets share.

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/OverlayColor.h"
#include "engine/overlay/ShapeNode.h"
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

inline std::string decimal(std::int64_t v) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

}  // namespace HUDNodes
