/*
 * Gathers the images that nodes show in one frame and hands them over as quads sorted by depth.
 * Each add takes the depth set last, so setDepth must come before it.
 */
#include "engine/overlay/OverlayCanvas.h"

#include <algorithm>

namespace eng {

void OverlayCanvas::add(std::shared_ptr<const Image> image, const OverlayRect& rect, const OverlayPlacement& at) {
  if (!image || image->empty() || rect.null || at.alpha <= 0.0) return;
  const OverlayRect v = rect.mapped(at.scale, at.offset);
  if (v.width() <= 0.0 || v.height() <= 0.0) return;
  OverlayQuad q;
  q.image = std::move(image);
  // A negative scale mirrors the quad rather than only moving its rectangle.
  const glm::dvec2 lo = rect.origin * at.scale + at.offset;
  const glm::dvec2 span = rect.size * at.scale;
  // Columns of a matrix taking the unit square to the view: (0,0) lands on lo and (1,1) on lo +
  // span.
  q.transform = glm::dmat3(span.x, 0.0, 0.0, 0.0, span.y, 0.0, lo.x, lo.y, 1.0);
  q.alpha = static_cast<float>(at.alpha);
  entries_.push_back({depth_, entries_.size(), std::move(q)});
}

void OverlayCanvas::finish(OverlayDrawList& out) {
  // std::sort is not stable; comparing the insertion order as well keeps tree order among equal
  // depths.
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.depth != b.depth ? a.depth < b.depth : a.order < b.order; });
  out.quads.clear();
  for (auto& e : entries_) out.quads.push_back(std::move(e.quad));
  entries_.clear();
}

}  // namespace eng
