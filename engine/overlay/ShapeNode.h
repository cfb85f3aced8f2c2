#pragma once
#include <memory>

#include "engine/draw/Image.h"
#include "engine/overlay/OverlayColor.h"
#include "engine/overlay/OverlayNode.h"
#include "engine/draw/Path2D.h"

namespace eng {

enum class LineCap { butt, round };
enum class LineJoin { miter, round };

// A path filled by the non-zero winding rule (so outlines added to one path unite) and stroked; the glow is a soft halo
// of the stroke colour around the line. Any change of path or paint remakes the raster at the next draw; setting equal
// values does not.
class ShapeNode : public OverlayNode {
public:
  static std::shared_ptr<ShapeNode> make(Path2D path = {});

  void setPath(Path2D path);
  const Path2D& path() const { return path_; }
  // The exact bounds of the path: curves at their extremes, not their control points.
  OverlayRect pathBounds() const;
  void setFill(OverlayColor c);
  const OverlayColor& fill() const { return fill_; }
  void setStroke(OverlayColor c);
  const OverlayColor& stroke() const { return stroke_; }
  void setLineWidth(double w);
  double lineWidth() const { return lineWidth_; }
  void setGlowWidth(double w);
  double glowWidth() const { return glowWidth_; }
  void setLineCap(LineCap cap);
  void setLineJoin(LineJoin join);
  // Fill, stroke, width, round caps and joins at once: the usual outlined shape.
  void setOutlined(OverlayColor fill, OverlayColor stroke, double width);

  // The path's bounds grown by half the line when it is stroked.
  OverlayRect contentBounds() const override;
  const std::shared_ptr<const Image>& image() const { return image_; }

protected:
  void drawContent(OverlayCanvas& canvas, const OverlayPlacement& at) override;

private:
  bool stroked() const { return stroke_.visible() && lineWidth_ > 0.0; }
  void changed() { image_.reset(); }

  Path2D path_;
  OverlayColor fill_ = OverlayColor::clear();
  OverlayColor stroke_{0xFFFFFF};
  double lineWidth_ = 1.0;
  double glowWidth_ = 0.0;
  LineCap cap_ = LineCap::butt;
  LineJoin join_ = LineJoin::miter;
  std::shared_ptr<const Image> image_;
  OverlayRect imageRect_;
  double imageScale_ = 0.0;
};

}  // namespace eng
