/*
 * Draws a rectangle by stretching a texture over it, whether it shows an image or a plain colour.
 * A colour becomes a one-pixel image, so both kinds take the same path through drawContent, and
 * solid_ records which kind texture_ holds.
 */
#include "engine/overlay/SpriteNode.h"

#include <algorithm>
#include <cmath>

#include "engine/overlay/OverlayCanvas.h"

namespace eng {

namespace {

std::shared_ptr<const Image> swatch(const OverlayColor& c) {
  auto img = std::make_shared<Image>(1, 1);
  const double a = std::clamp(c.alpha, 0.0, 1.0);
  // Channels are multiplied by alpha, so the pixel is premultiplied: full red at alpha 0.5 stores
  // 128, 0, 0, 128.
  auto channel = [a](double v) { return static_cast<std::uint8_t>(std::lround(v * a * 255.0)); };
  std::uint8_t* p = img->pixel(0, 0);
  p[0] = channel(c.red());
  p[1] = channel(c.green());
  p[2] = channel(c.blue());
  p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0));
  return img;
}

}  // namespace

std::shared_ptr<SpriteNode> SpriteNode::make(OverlayColor color, glm::dvec2 size) {
  auto s = std::make_shared<SpriteNode>();
  s->size = size;
  s->setColor(color);
  return s;
}

std::shared_ptr<SpriteNode> SpriteNode::make(std::shared_ptr<const Image> texture, glm::dvec2 size) {
  auto s = std::make_shared<SpriteNode>();
  s->size = size;
  s->setTexture(std::move(texture));
  return s;
}

void SpriteNode::setColor(OverlayColor color) {
  // color_ outlives a switch to an image, so equality alone does not prove that the swatch is
  // still in place.
  if (solid_ && color == color_) return;
  color_ = color;
  texture_ = swatch(color);
  solid_ = true;
}

void SpriteNode::setTexture(std::shared_ptr<const Image> texture) {
  texture_ = std::move(texture);
  solid_ = false;
}

OverlayRect SpriteNode::contentBounds() const { return {-anchor * size, size, false}; }

void SpriteNode::drawContent(OverlayCanvas& canvas, const OverlayPlacement& at) {
  canvas.add(texture_, contentBounds(), at);
}

}  // namespace eng
