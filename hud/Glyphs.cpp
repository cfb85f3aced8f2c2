/*
 * Draws buttons, keys and sticks as small trees of overlay shapes, in the look of the keyboard or
 * of a controller family. button() turns a cue into key() or keyCluster() for the keyboard, and
 * otherwise into a face button, a stick, a pair of shoulder buttons or the menu button, whose
 * parts scale from half the asked size. Parts are added from back to front, so the order of the
 * addChild() calls matters.
 */
#include "hud/Glyphs.h"

#include "hud/Outlines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using eng::OverlayColor;
using eng::OverlayNode;
using eng::Path2D;
using eng::ShapeNode;
using Outlines::addPolyline;
using Outlines::circle;

namespace Glyphs {

namespace {

constexpr std::uint32_t capShadow = 0xB8B3AA;
constexpr std::uint32_t capTop = 0xF4F1EA;
constexpr std::uint32_t body = 0x3A3F4A;
constexpr std::uint32_t stickCap = 0x5A6070;
constexpr std::uint32_t faceDisc = 0x2B2F38;
constexpr std::uint32_t ringGold = 0xFFC12E;

// Characters as the player counts them: UTF-8 lead bytes.
std::size_t characters(std::string_view text) {
  // Continuation bytes have the form 10xxxxxx and are left out, so the three bytes of ↑ count as
  // one character.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::shared_ptr<ShapeNode> outlined(Path2D path, std::uint32_t fill, double width) {
  auto s = ShapeNode::make(std::move(path));
  s->setOutlined(OverlayColor(fill), OverlayColor(ink), width);
  return s;
}

// At size 40 the keys are 104 wide for ESPACIO, 60 for TAB and ESC, and 40 for J.
double keyWidth(std::string_view text) {
  if (text == "ESPACIO") return 2.6;
  return characters(text) > 1 ? 1.5 : 1.0;
}

OverlayNode::Ptr faceButton(const Face& f, VoiceStyle style, double s) {
  auto n = OverlayNode::make();
  n->addChild(outlined(circle({0, 0}, s), faceDisc, 3.5));
  if (style == VoiceStyle::ps)
    n->addChild(symbol(f.symbol, 0.42 * s, f.color));
  else
    n->addChild(label(std::string(f.symbol), 1.1 * s, f.color));
  return n;
}

OverlayNode::Ptr stick(double s) {
  auto n = OverlayNode::make();
  n->addChild(outlined(circle({0, 0}, s), body, 3.5));
  auto cap = outlined(circle({0, 0}, 0.55 * s), stickCap, 2);
  cap->setStroke(OverlayColor(0xFFFFFF, 0.35));
  n->addChild(cap);
  for (int quarter = 0; quarter < 4; ++quarter) {
    // Quarter 0 points right, 1 up, 2 left and 3 down; across is along turned a quarter to the
    // left. With s = 20 the arrow's tip is 18.8 from the centre and its base 12.4, between the
    // cap's edge at 11 and the rim at 20.
    const double a = quarter * 0.5 * std::numbers::pi;
    const glm::dvec2 along(std::cos(a), std::sin(a));
    const glm::dvec2 across(-along.y, along.x);
    Path2D tri;
    addPolyline(tri, {0.94 * s * along, 0.62 * s * along + 0.13 * s * across, 0.62 * s * along - 0.13 * s * across},
                true);
    auto arrow = ShapeNode::make(std::move(tri));
    arrow->setFill(OverlayColor(0xFFFFFF));
    arrow->setStroke(OverlayColor::clear());
    n->addChild(arrow);
  }
  return n;
}

OverlayNode::Ptr shoulderPair(const char* left, const char* right, double size, double s) {
  auto n = OverlayNode::make();
  const char* texts[2] = {left, right};
  for (int i = 0; i < 2; ++i) {
    auto b = OverlayNode::make();
    // i - 0.5 gives one half to either side: at size 30 the centres lie at -17.25 and 17.25. Each
    // plate is 16.5 wide, so the pair spans 51, more than the size asked for.
    b->position = {size * (i - 0.5) * 1.15, 0.0};
    b->addChild(outlined(Outlines::rounded({-0.55 * s, -0.42 * s}, {1.1 * s, 0.84 * s}, 0.3 * s), body, 3.5));
    b->addChild(label(texts[i], 0.5 * s, 0xFFFFFF));
    n->addChild(b);
  }
  return n;
}

OverlayNode::Ptr menuButton(double s) {
  auto n = OverlayNode::make();
  n->addChild(outlined(Outlines::rounded({-0.5 * s, -0.32 * s}, {s, 0.64 * s}, 0.3 * s), body, 3.5));
  Path2D lines;
  for (const double y : {-0.14 * s, 0.0, 0.14 * s}) addPolyline(lines, {{-0.22 * s, y}, {0.22 * s, y}}, false);
  auto strokes = ShapeNode::make(std::move(lines));
  strokes->setOutlined(OverlayColor::clear(), OverlayColor(0xFFFFFF), 2.5);
  n->addChild(strokes);
  return n;
}

}  // namespace

std::optional<Face> face(Cue::Button button, VoiceStyle style) {
  if (style == VoiceStyle::teclado) return std::nullopt;
  const bool ps = style == VoiceStyle::ps;
  switch (button) {
    case Cue::Button::jump: return ps ? Face{"cross", 0x7CB2F0} : Face{"A", 0x5DC21E};
    case Cue::Button::spin: return ps ? Face{"square", 0xF29AC4} : Face{"X", 0x3B8EEA};
    case Cue::Button::weapon: return ps ? Face{"triangle", 0x4FD8A8} : Face{"Y", 0xF2C500};
    default: return std::nullopt;
  }
}

std::shared_ptr<eng::LabelNode> label(const std::string& text, double size, std::uint32_t color) {
  auto l = eng::LabelNode::make();
  l->setText(eng::TextRun{text, size, OverlayColor(color), 0.0, OverlayColor(ink)});
  l->setAlignment(eng::LabelAlignH::center, eng::LabelAlignV::center);
  return l;
}

OverlayNode::Ptr key(const std::string& text, double size, double wide) {
  const double w = size * wide;
  auto n = OverlayNode::make();
  // The darker plate lies 5 lower whatever the size and is added first, so only its lower edge
  // shows beneath the cap.
  n->addChild(outlined(Outlines::roundedAround({0, -5}, {w, size}, 12), capShadow, 3));
  n->addChild(outlined(Outlines::roundedAround({0, 0}, {w, size}, 12), capTop, 3));
  n->addChild(label(text, size * (characters(text) < 4 ? 0.48 : 0.3), ink));
  return n;
}

OverlayNode::Ptr keyCluster(const std::array<std::string, 4>& keys, double size) {
  // At size 40 each cap is 24.8 wide and the step 27.776, which leaves a gap of about 3. The lower
  // row is then about 80 wide, twice the size, and the two rows lie evenly above and below the
  // origin.
  const double k = size * 0.62;
  const double step = k * 1.12;
  const glm::dvec2 at[4] = {{0, step / 2}, {-step, -step / 2}, {0, -step / 2}, {step, -step / 2}};
  auto n = OverlayNode::make();
  for (int i = 0; i < 4; ++i) {
    auto cap = key(keys[static_cast<std::size_t>(i)], k, 1);
    cap->position = at[i];
    n->addChild(cap);
  }
  return n;
}

// The same path goes into two nodes. With width 3 the line is stroked 6 wide; the fill covers the
// inner 3 and the outer 3 remain.
std::shared_ptr<ShapeNode> silhouette(const Path2D& path, std::uint32_t fill, double width) {
  auto line = ShapeNode::make(path);
  line->setOutlined(OverlayColor::clear(), OverlayColor(ink), 2 * width);
  auto inside = ShapeNode::make(path);
  inside->setFill(OverlayColor(fill));
  inside->setStroke(OverlayColor::clear());
  line->addChild(inside);
  return line;
}

std::shared_ptr<ShapeNode> symbol(std::string_view name, double r, std::uint32_t color) {
  Path2D p;
  if (name == "cross") {
    addPolyline(p, {{-r, -r}, {r, r}}, false);
    addPolyline(p, {{-r, r}, {r, -r}}, false);
  } else if (name == "square") {
    addPolyline(p, {{-0.9 * r, -0.9 * r}, {0.9 * r, -0.9 * r}, {0.9 * r, 0.9 * r}, {-0.9 * r, 0.9 * r}}, true);
  } else if (name == "triangle") {
    addPolyline(p, {{0, 1.05 * r}, {1.05 * r, -0.75 * r}, {-1.05 * r, -0.75 * r}}, true);
  } else {
    p = circle({0, 0}, r);
  }
  auto s = ShapeNode::make(std::move(p));
  // Below r = 6.25 the stroke would get thinner than 2, so 2 is the floor: r = 5 gives 2, r = 10
  // gives 3.2.
  s->setOutlined(OverlayColor::clear(), OverlayColor(color), std::max(0.32 * r, 2.0));
  return s;
}

OverlayNode::Ptr button(Cue::Button button, VoiceStyle style, double size) {
  using B = Cue::Button;
  if (style == VoiceStyle::teclado) {
    auto single = [size](const char* text) { return key(text, size, keyWidth(text)); };
    switch (button) {
      case B::jump: return single("ESPACIO");
      case B::spin: return single("J");
      case B::weapon: return single("K");
      case B::switchWeapon: return single("TAB");
      case B::move: return keyCluster({"W", "A", "S", "D"}, size);
      case B::camera: return keyCluster({"↑", "←", "↓", "→"}, size);
      case B::pause: return single("ESC");
    }
  }
  const double s = size / 2;
  const bool ps = style == VoiceStyle::ps;
  switch (button) {
    case B::jump:
    case B::spin:
    // face() holds a value for these three in both controller families, and the keyboard has
    // already returned above, so the optional can be read directly.
    case B::weapon: return faceButton(*face(button, style), style, s);
    case B::switchWeapon: return ps ? shoulderPair("L1", "R1", size, s) : shoulderPair("LB", "RB", size, s);
    case B::move:
    case B::camera: return stick(s);
    case B::pause: return menuButton(s);
  }
  return OverlayNode::make();
}

std::shared_ptr<ShapeNode> holdRing(double radius) {
  auto ring = ShapeNode::make();
  ring->setOutlined(OverlayColor::clear(), OverlayColor(ringGold), 7);
  ring->setGlowWidth(2);
  const double top = 0.5 * std::numbers::pi;
  // The action runs for 1.2 s but the sweep stops growing at 1 s, so together with the wait after
  // it the full ring stands for 0.45 s. Subtracting the sweep turns clockwise with y up: at 0.5 s
  // the arc runs from the top over the right side to the bottom.
  auto fill = eng::OverlayAction::custom(1.2, [radius, top](OverlayNode& node, double elapsed) {
    const double sweep = 2.0 * std::numbers::pi * std::min(elapsed, 1.0);
    Path2D arc;
    arc.addArc({0, 0}, radius, top, top - sweep, true);
    static_cast<ShapeNode&>(node).setPath(std::move(arc));
  });
  ring->run(eng::OverlayAction::repeatForever(eng::OverlayAction::sequence({fill, eng::OverlayAction::wait(0.25)})));
  return ring;
}

}  // namespace Glyphs
