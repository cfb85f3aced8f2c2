#pragma once
// What a player reads on a game's overlay.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/OverlayNode.h"

namespace gamerun {

// The texts of the overlay as the frame draws them, back to front (z, then tree order), that
// nothing drawn later covers: a text under a panel is not seen.
class Seen {
public:
  explicit Seen(const eng::OverlayNode& root) { collect(root, {}, 0.0); }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i].text.empty() || drawn[i].alpha < 0.9) continue;
      const bool covered = std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& later) {
        return std::pair(later.z, later.order) > std::pair(drawn[i].z, drawn[i].order) &&
               overlap(later.box, drawn[i].box);
      });
      if (!covered) out.push_back(drawn[i].text);
    }
    return out;
  }
  bool shows(const std::string& words) const {
    const auto all = texts();
    return std::find(all.begin(), all.end(), words) != all.end();
  }

private:
  static bool overlap(const eng::OverlayRect& a, const eng::OverlayRect& b) {
    constexpr double slack = 0.5;
    return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > slack &&
           std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > slack;
  }

  struct Drawn {
    std::string text;  // empty for what is no text
    eng::OverlayRect box;
    double alpha = 1.0, z = 0.0;
    int order = 0;
  };

  void collect(const eng::OverlayNode& node, const eng::OverlayPlacement& parent, double parentZ) {
    if (node.hidden) return;
    eng::OverlayPlacement at;
    at.alpha = parent.alpha * node.alpha;
    if (at.alpha <= 0.0) return;
    at.scale = parent.scale * glm::dvec2(node.xScale, node.yScale);
    at.offset = parent.offset + parent.scale * node.position;
    const double z = parentZ + node.zPosition;
    const auto* label = dynamic_cast<const eng::LabelNode*>(&node);
    const eng::OverlayRect own = label ? label->inkBounds() : node.contentBounds();
    if (!own.null)
      drawn.push_back({label ? label->text().string() : "", own.mapped(at.scale, at.offset), at.alpha, z, order++});
    for (const auto& child : node.children()) collect(*child, at, z);
  }

  std::vector<Drawn> drawn;
  int order = 0;
};

}  // namespace gamerun
