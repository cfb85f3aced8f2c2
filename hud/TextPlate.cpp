#include "hud/TextPlate.h"

#include <algorithm>
#include <cstdint>

#include "hud/HUD.h"
#include "hud/Outlines.h"

namespace TextPlate {

namespace {

constexpr std::uint32_t white = 0xFFFFFF;
constexpr double fewestPixels = 16.0;

}  // namespace

std::shared_ptr<eng::ShapeNode> under(eng::LabelNode& label) {
  auto plate = eng::ShapeNode::make();
  plate->setFill(eng::OverlayColor(HUD::ink, 0.9));
  plate->setStroke(eng::OverlayColor(white, 0.2));
  plate->setLineWidth(2);
  plate->zPosition = -0.5;
  label.addChild(plate);
  return plate;
}

eng::OverlayRect write(eng::LabelNode& label, eng::ShapeNode& plate, const std::string& text, double points,
                       double pixelScale, glm::dvec2 margin, double radius) {
  const double size = std::max(points, fewestPixels / pixelScale);
  label.setText(HUD::styled(text, size, eng::OverlayColor(white), 0));
  const eng::OverlayRect box = label.contentBounds().outset(margin.x, margin.y);
  plate.setPath(Outlines::rounded(box.origin, box.size, radius));
  return box;
}

}  // namespace TextPlate
