#pragma once
#include <memory>

#include "engine/overlay/OverlayNode.h"
#include "engine/overlay/StyledText.h"
#include "engine/overlay/TextLayout.h"

namespace eng {

enum class LabelAlignH { left, center, right };
enum class LabelAlignV { baseline, center, top, bottom };

// A text node. Its raster is remade only when what it shows changes: setting the same text
// again keeps the image it has.
class LabelNode : public OverlayNode {
public:
  static std::shared_ptr<LabelNode> make() { return std::make_shared<LabelNode>(); }

  void setText(const StyledText& text);
  const StyledText& text() const { return text_; }
  void setAlignment(LabelAlignH h, LabelAlignV v);
  // Lines longer than a max width above 0 wrap onto further lines.
  void setMaxWidth(double width);
  double maxWidth() const { return maxWidth_; }

  OverlayRect contentBounds() const override;
  // What the raster covers, the ink and its outlines, in the node's own coordinates.
  OverlayRect inkBounds() const;
  // The image last drawn (empty until the label is first drawn); for tests and the benchmark.
  const std::shared_ptr<const Image>& image() const { return image_; }

protected:
  void drawContent(OverlayCanvas& canvas, const OverlayPlacement& at) override;

private:
  const TextLayout* layout() const;
  glm::dvec2 anchor() const;  // the node's origin in the layout's coordinates
  OverlayRect toLocal(const OverlayRect& r) const;
  void changed();

  StyledText text_;
  LabelAlignH alignH_ = LabelAlignH::center;
  LabelAlignV alignV_ = LabelAlignV::baseline;
  double maxWidth_ = 0.0;
  mutable std::unique_ptr<TextLayout> layout_;
  std::shared_ptr<const Image> image_;
  OverlayRect imageRect_;
  double imageScale_ = 0.0;
};

}  // namespace eng
