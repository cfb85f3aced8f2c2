#pragma once
#include <memory>

#include "engine/draw/Image.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/StyledText.h"

namespace eng {

// Styled text laid out by pango in points, y down from the top left of the text block.
class TextLayout {
public:
  // A max width above 0 wraps lines at that width; otherwise only line breaks in the text do.
  TextLayout(const StyledText& text, double maxWidth);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // The text block: the lines' advances and heights.
  const OverlayRect& logical() const { return logical_; }
  // Everything the raster may touch: the ink and its outlines.
  const OverlayRect& coverage() const { return coverage_; }
  // Distance from the block's top to the first line's baseline.
  double baseline() const { return baseline_; }

  // The coverage drawn at a number of pixels per point.
  std::shared_ptr<const Image> raster(double pixelScale) const;

private:
  struct Pango;
  std::unique_ptr<Pango> pango_;
  StyledText text_;
  std::vector<std::size_t> runStarts_;  // byte offset of each run in the joined text
  OverlayRect logical_;
  OverlayRect coverage_;
  double baseline_ = 0.0;
};

}  // namespace eng
