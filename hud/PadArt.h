#pragma once
// The DualSense picture "Imagenes/dualsense.svg" with a mark laid over every control, so that
// lighting a control changes only its mark. The picture is read once and rastered once per
// pixel width for the life of the process; without it the marks show alone.

#include <map>
#include <memory>
#include <string>

#include "engine/draw/Image.h"
#include "engine/draw/SvgImage.h"
#include "engine/overlay/ShapeNode.h"
#include "hud/PadView.h"

class PadArt : public PadView {
public:
  struct Spot {
    double x, y, r;  // picture units: 1400 × 1000, origin top left, y down
  };

  PadArt(double width, bool pulse);

  void update(const std::optional<LivePad>& pad) override;
  void light(const std::set<std::string>& names) override;
  double bottom() const override { return h / 2; }

  // The picture, read on first use; null when the file is missing or unreadable, and from the
  // first drawing that overran `eng::SvgImage::drawLimit` on.
  static const eng::SvgImage* svg();
  // Puts another picture (or none) in place of the file's and forgets every raster of the old.
  static void replacePicture(std::unique_ptr<eng::SvgImage> picture);
  static const std::map<std::string, Spot>& spots();
  static bool isShoulder(const std::string& name);
  // The picture rastered at twice the width, shared per pixel width; null without a picture or
  // when it cannot be drawn.
  static std::shared_ptr<const eng::Image> texture(double width);

  const double w;
  const double h;
  std::map<std::string, std::shared_ptr<eng::ShapeNode>> marks;
  struct Dot {
    std::shared_ptr<eng::ShapeNode> node;
    glm::dvec2 home;
  };
  std::map<std::string, Dot> dots;
  const bool pulse;

private:
  void build();
  glm::dvec2 at(double x, double y) const;  // a picture point in the node
};
