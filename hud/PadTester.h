#pragma once
// A whole controller drawn from shapes in the layout of its family, each part lit yellow while
// it is pressed and the stick caps following the sticks: the controller screen's live picture
// when the DualSense picture cannot be used.

#include <map>
#include <memory>
#include <string>

#include "engine/overlay/ShapeNode.h"
#include "base/VoiceStyle.h"
#include "hud/PadView.h"

class PadTester : public PadView {
public:
  static constexpr std::uint32_t lit = 0xFFC12E;

  // The keyboard family gets the PlayStation layout.
  PadTester(VoiceStyle style, double width);

  void update(const std::optional<LivePad>& pad) override;
  void light(const std::set<std::string>& names) override;
  double bottom() const override { return 66 * u; }

  struct Part {
    std::shared_ptr<eng::ShapeNode> node;
    std::uint32_t fill;
  };
  struct Cap {
    eng::OverlayNode::Ptr node;
    glm::dvec2 home;
  };
  std::map<std::string, Part> parts;
  std::map<std::string, Cap> caps;
  const double u;
  const VoiceStyle style;
  const double frameWidth;

private:
  void build();
  void label(const std::string& text, double size, std::uint32_t color, glm::dvec2 at);
  std::shared_ptr<eng::ShapeNode> symbol(std::string_view name, double r, std::uint32_t color) const;
  // A part filled with its resting colour, outlined in ink when the width is above 0.
  std::shared_ptr<eng::ShapeNode> addPart(const std::string& name, eng::Path2D path, std::uint32_t fill,
                                          double inkWidth);
};
