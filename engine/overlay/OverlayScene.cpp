/*
 * Reports size changes and rebuilds the draw list on each request, by emptying the canvas, drawing
 * the tree into it and sorting the result.
 */
#include "engine/overlay/OverlayScene.h"

namespace eng {

void OverlayScene::setSize(glm::dvec2 size) {
  if (size == size_) return;
  const glm::dvec2 old = size_;
  size_ = size;
  // Called after size_ is updated, so an override sees the new size through size().
  didChangeSize(old);
}

const OverlayDrawList& OverlayScene::drawList() {
  canvas_.reset(pixelScale_);
  draw(canvas_, OverlayPlacement{}, 0.0);
  list_.width = size_.x;
  list_.height = size_.y;
  canvas_.finish(list_);
  // The list is reused, so the next call overwrites what this reference shows.
  return list_;
}

}  // namespace eng
