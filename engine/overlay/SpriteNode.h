#pragma once
#include <memory>

#include "engine/draw/Image.h"
#include "engine/overlay/OverlayColor.h"
#include "engine/overlay/OverlayNode.h"

namespace eng {

// A rectangle of a given size, filled with one colour or showing an image, placed by its anchor
// point ((0,0) its lower left corner, (0.5,0.5) its centre, the default).
class SpriteNode : public OverlayNode {
public:
  static std::shared_ptr<SpriteNode> make(OverlayColor color, glm::dvec2 size);
  static std::shared_ptr<SpriteNode> make(std::shared_ptr<const Image> texture, glm::dvec2 size);

  glm::dvec2 size{0.0};
  glm::dvec2 anchor{0.5};

  void setColor(OverlayColor color);
  void setTexture(std::shared_ptr<const Image> texture);

  OverlayRect contentBounds() const override;

protected:
  void drawContent(OverlayCanvas& canvas, const OverlayPlacement& at) override;

private:
  OverlayColor color_ = OverlayColor::clear();
  std::shared_ptr<const Image> texture_;
  bool solid_ = false;
};

}  // namespace eng
