#include "hud/TextPlate.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/overlay/TextLayout.h"

#include "hud/HUD.h"
#include "hud/Outlines.h"

namespace TextPlate {

namespace {

constexpr std::uint32_t white = 0xFFFFFF;
constexpr double fewestPixels = 16.0;
constexpr std::string_view between = " · ";

// Each line of the text wider than `width` broken between its parts first, so that a phrase wraps
// whole instead of leaving its last word alone on a line; a part still too wide wraps at its words.
std::string brokenBetweenParts(const std::string& text, double size, double width) {
  if (width <= 0) return text;
  const auto fits = [&](const std::string& line) {
    return eng::TextLayout(HUD::styled(line, size, eng::OverlayColor(white), 0), 0).logical().width() <= width;
  };
  std::string out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    const std::string line = text.substr(from, end - from);
    if (line.find(between) == std::string::npos || fits(line)) {
      out += line;
    } else {
      std::string laid;  // the parts on the line being filled
      for (std::size_t at = 0; at <= line.size();) {
        const std::size_t cut = std::min(line.find(between, at), line.size());
        const std::string part = line.substr(at, cut - at);
        if (laid.empty()) {
          laid = part;
        } else if (std::string joined = laid + std::string(between) + part; fits(joined)) {
          laid = std::move(joined);
        } else {
          out += laid + '\n';
          laid = part;
        }
        at = cut + between.size();
      }
      out += laid;
    }
    if (end == text.size()) return out;
    out += '\n';
    from = end + 1;
  }
}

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
  label.setText(HUD::styled(brokenBetweenParts(text, size, label.maxWidth()), size, eng::OverlayColor(white), 0));
  const eng::OverlayRect box = label.contentBounds().outset(margin.x, margin.y);
  plate.setPath(Outlines::rounded(box.origin, box.size, radius));
  return box;
}

}  // namespace TextPlate
