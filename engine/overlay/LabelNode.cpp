/*
 * Places and draws a text label from two cached results: the layout, built on first need, and its
 * raster, built at the canvas's pixel scale. Setters that alter the layout clear both through
 * changed(). Alignment enters only when toLocal turns layout coordinates into the node's, so a new
 * alignment costs no new raster.
 */
#include "engine/overlay/LabelNode.h"

#include "engine/overlay/OverlayCanvas.h"

namespace eng {

void LabelNode::changed() {
  layout_.reset();
  image_.reset();
  imageScale_ = 0.0;
}

void LabelNode::setText(const StyledText& text) {
  if (text == text_) return;
  text_ = text;
  changed();
}

void LabelNode::setAlignment(LabelAlignH h, LabelAlignV v) {
  alignH_ = h;
  alignV_ = v;  // placement only: the raster stays
}

void LabelNode::setMaxWidth(double width) {
  if (width == maxWidth_) return;
  maxWidth_ = width;
  changed();
}

const TextLayout* LabelNode::layout() const {
  if (text_.empty()) return nullptr;
  if (!layout_) layout_ = std::make_unique<TextLayout>(text_, maxWidth_);
  return layout_.get();
}

glm::dvec2 LabelNode::anchor() const {
  // layout_ is used unchecked here, so callers must first go through layout() and its null test.
  const OverlayRect& b = layout_->logical();
  glm::dvec2 a;
  switch (alignH_) {
    case LabelAlignH::left: a.x = b.minX(); break;
    case LabelAlignH::center: a.x = b.mid().x; break;
    case LabelAlignH::right: a.x = b.maxX(); break;
  }
  switch (alignV_) {
    case LabelAlignV::baseline: a.y = b.minY() + layout_->baseline(); break;
    case LabelAlignV::center: a.y = b.mid().y; break;
    case LabelAlignV::top: a.y = b.minY(); break;
    case LabelAlignV::bottom: a.y = b.maxY(); break;
  }
  return a;
}

// Layout points run y down from the block's top; the node's run y up from its origin.
OverlayRect LabelNode::toLocal(const OverlayRect& r) const {
  const glm::dvec2 a = anchor();
  // The rectangle's bottom edge becomes its lowest y: with the anchor at 14, a block from 0 to 20
  // spans -6 to 14.
  return {{r.minX() - a.x, a.y - r.maxY()}, r.size, false};
}

OverlayRect LabelNode::contentBounds() const {
  if (!layout()) return OverlayRect::none();
  return toLocal(layout_->logical());
}

OverlayRect LabelNode::inkBounds() const {
  if (!layout()) return OverlayRect::none();
  return toLocal(layout_->coverage());
}

void LabelNode::drawContent(OverlayCanvas& canvas, const OverlayPlacement& at) {
  const TextLayout* l = layout();
  if (!l) return;
  // The same image pointer is handed on until the text, width or pixel scale changes, which spares
  // the renderer a new upload.
  if (!image_ || imageScale_ != canvas.pixelScale) {
    image_ = l->raster(canvas.pixelScale);
    imageScale_ = canvas.pixelScale;
    const OverlayRect& c = l->coverage();
    // The pixels cover whole pixel steps from the coverage's top left corner.
    const glm::dvec2 size{static_cast<double>(image_->width) / imageScale_,
                          static_cast<double>(image_->height) / imageScale_};
    imageRect_ = {c.origin, size, false};
  }
  canvas.add(image_, toLocal(imageRect_), at);
}

}  // namespace eng
