/*
 * Makes the controller picture that points out the button of a cue. pad() chooses between the
 * rastered PadArt and drawnPad(), which builds the controller from shapes. The highlight travels
 * as control names for PadArt::light() in the first case and as ring centres in the second.
 * drawnPad() works in units of 1/220 of the width, with the origin at the centre and y up, and
 * adds its nodes from back to front.
 */
#include <vector>

#include "hud/Glyphs.h"
#include "hud/Outlines.h"
#include "hud/PadArt.h"

using eng::OverlayAction;
using eng::OverlayColor;
using eng::OverlayNode;
using eng::Path2D;
using eng::ShapeNode;
using Outlines::circle;

namespace Glyphs {

namespace {

// The names have to match the keys of PadArt's marks, since light() passes over a name it has no
// mark for. The final empty set serves a value outside the listed cases.
std::set<std::string> highlightSet(Cue::Button b) {
  switch (b) {
    case Cue::Button::jump: return {"A"};
    case Cue::Button::spin: return {"X"};
    case Cue::Button::weapon: return {"Y"};
    case Cue::Button::switchWeapon: return {"L1", "R1"};
    case Cue::Button::move: return {"L3"};
    case Cue::Button::camera: return {"R3"};
    case Cue::Button::pause: return {"options"};
  }
  return {};
}

std::shared_ptr<ShapeNode> paint(Path2D path, std::uint32_t fill, std::optional<double> inkWidth) {
  auto s = ShapeNode::make(std::move(path));
  // Without an ink width the stroke is set to clear, so the shape shows its fill alone.
  if (inkWidth)
    s->setOutlined(OverlayColor(fill), OverlayColor(ink), *inkWidth);
  else {
    s->setFill(OverlayColor(fill));
    s->setStroke(OverlayColor::clear());
  }
  return s;
}

struct FaceMark {
  glm::dvec2 offset;  // in units
  const char* shape;
  std::uint32_t shapeColor;
  const char* letter;
  std::uint32_t letterColor;
};
// Both families share these offsets from the centre of the face buttons; PlayStation draws the
// shape and the other layout the letter.
constexpr FaceMark faceMarks[] = {
    {{0, 17}, "triangle", 0x4FD8A8, "Y", 0xF2C500},
    {{17, 0}, "circle", 0xFF6B6B, "B", 0xE8483F},
    {{0, -17}, "cross", 0x7CB2F0, "A", 0x5DC21E},
    {{-17, 0}, "square", 0xF29AC4, "X", 0x3B8EEA},
};

OverlayNode::Ptr drawnPad(Cue::Button highlight, VoiceStyle style, double width) {
  // A width of 330 makes one unit 1.5. The grips run from -108 to 108 units, so the body just fits
  // within the 220.
  const double u = width / 220;
  const bool ps = style == VoiceStyle::ps;
  const std::uint32_t bodyColor = ps ? 0xEEEFF4 : 0x3E434D;
  const std::uint32_t details = ps ? 0x2B2F38 : 0x22252C;
  // The d-pad and the left stick trade places between the two layouts; the right stick and the
  // face buttons stay where they are.
  const glm::dvec2 dpad = ps ? glm::dvec2(-62, 14) * u : glm::dvec2(-30, -18) * u;
  const glm::dvec2 leftStick = ps ? glm::dvec2(-30, -18) * u : glm::dvec2(-62, 14) * u;
  const glm::dvec2 rightStick = glm::dvec2(30, -18) * u;
  const glm::dvec2 faceCentre = glm::dvec2(62, 14) * u;

  auto n = OverlayNode::make();
  // These bars span y 44 to 62 and the body's top edge is at 50, so adding them before the body
  // leaves their upper part showing.
  for (const double x : {-62.0, 62.0})
    n->addChild(paint(Outlines::roundedAround(glm::dvec2(x, 53) * u, glm::dvec2(52, 18) * u, 8 * u), details, 2.5));

  Path2D body = Outlines::rounded(glm::dvec2(-100, -22) * u, glm::dvec2(200, 72) * u, 34 * u);
  for (const double x : {-108.0, 44.0}) body.append(Path2D::oval({glm::dvec2(x, -62) * u, glm::dvec2(64, 72) * u}));
  n->addChild(silhouette(body, bodyColor, 3));

  Path2D cross = Outlines::roundedAround(dpad, glm::dvec2(12, 36) * u, 0);
  cross.append(Outlines::roundedAround(dpad, glm::dvec2(36, 12) * u, 0));
  n->addChild(paint(std::move(cross), details, std::nullopt));

  for (const glm::dvec2& at : {leftStick, rightStick}) {
    n->addChild(paint(circle(at, 15 * u), details, 2));
    n->addChild(paint(circle(at, 9 * u), 0x5A6070, std::nullopt));
  }

  for (const FaceMark& f : faceMarks) {
    const glm::dvec2 at = faceCentre + f.offset * u;
    n->addChild(paint(circle(at, 8 * u), details, std::nullopt));
    eng::OverlayNode::Ptr mark;
    if (ps)
      mark = symbol(f.shape, 3.6 * u, f.shapeColor);
    else
      mark = label(f.letter, 10 * u, f.letterColor);
    mark->position = at;
    n->addChild(mark);
  }

  n->addChild(
      paint(Outlines::roundedAround(glm::dvec2(34, 34) * u, glm::dvec2(10, 14) * u, 4 * u), details, std::nullopt));

  // The centres for jump, spin and weapon repeat faceCentre plus a face offset: the cross is at
  // (62, 14 - 17), hence (62, -3). Moving the face buttons means changing these numbers too. A
  // radius of 13 leaves room around a button of radius 8.
  std::vector<glm::dvec2> points;
  double radius = 13;
  switch (highlight) {
    case Cue::Button::switchWeapon:
      points = {glm::dvec2(-62, 53) * u, glm::dvec2(62, 53) * u};
      radius = 20;
      break;
    case Cue::Button::move:
      points = {leftStick};
      radius = 21;
      break;
    case Cue::Button::camera:
      points = {rightStick};
      radius = 21;
      break;
    case Cue::Button::jump: points = {glm::dvec2(62, -3) * u}; break;
    case Cue::Button::spin: points = {glm::dvec2(45, 14) * u}; break;
    case Cue::Button::weapon: points = {glm::dvec2(62, 31) * u}; break;
    case Cue::Button::pause: points = {glm::dvec2(34, 34) * u}; break;
  }
  for (const glm::dvec2& at : points) {
    // The circle is drawn around (0, 0) and the node is moved into place, so the scaling below
    // swells the ring about its own centre instead of shifting it.
    auto ring = ShapeNode::make(circle({0, 0}, radius * u));
    ring->setFill(OverlayColor(0xFFE066, 0.35));
    ring->setStroke(OverlayColor(0xFFC12E));
    ring->setLineWidth(4);
    ring->setGlowWidth(3);
    ring->position = at;
    ring->run(OverlayAction::repeatForever(
        OverlayAction::sequence({OverlayAction::scaleTo(1.25, 0.45), OverlayAction::scaleTo(0.95, 0.45)})));
    n->addChild(ring);
  }
  return n;
}

}  // namespace

OverlayNode::Ptr pad(Cue::Button highlight, VoiceStyle style, double width) {
  // Asking for the raster first avoids a PadArt with marks and no picture. It costs no second
  // drawing, because the constructor asks for the same width and finds the stored raster.
  if (style == VoiceStyle::ps && PadArt::texture(width * 1.2)) {
    auto art = std::make_shared<PadArt>(width * 1.2, true);
    art->light(highlightSet(highlight));
    return art;
  }
  return drawnPad(highlight, style, width);
}

}  // namespace Glyphs
