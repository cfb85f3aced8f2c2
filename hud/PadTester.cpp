/*
 * Draws a controller from shapes and keeps it in step with a live reading. The constructor runs
 * build(), which files the pieces that can light up in parts, with their resting colours, and the
 * movable stick tops in caps, with their resting places. update() collects the pressed names,
 * moves the caps and hands the names to light(), which repaints from the stored colours. Since
 * light() sets both states, no record of the previous frame is needed.
 */
#include "hud/PadTester.h"

#include <algorithm>
#include <cmath>

#include "hud/Glyphs.h"
#include "hud/Outlines.h"

using eng::OverlayColor;
using eng::Path2D;
using eng::ShapeNode;
using Outlines::circle;
using Outlines::rounded;

// The keyboard family is replaced here, so build() has just two layouts to tell apart. It runs in
// the body, after u and style are set, because it reads both.
PadTester::PadTester(VoiceStyle family, double width)
    : u(width / 240), style(family == VoiceStyle::teclado ? VoiceStyle::ps : family), frameWidth(width) {
  build();
}

std::shared_ptr<ShapeNode> PadTester::addPart(const std::string& name, Path2D path, std::uint32_t fill,
                                              double inkWidth) {
  auto s = ShapeNode::make(std::move(path));
  s->setFill(OverlayColor(fill));
  if (inkWidth > 0) {
    s->setStroke(OverlayColor(Glyphs::ink));
    s->setLineWidth(inkWidth);
    s->setLineJoin(eng::LineJoin::round);
  } else {
    s->setStroke(OverlayColor::clear());
  }
  addChild(s);
  // The resting colour is stored beside the node so that light() can put it back. Names must be
  // unique, as a second part of the same name would take over the entry.
  parts[name] = Part{s, fill};
  return s;
}

void PadTester::label(const std::string& text, double size, std::uint32_t color, glm::dvec2 at) {
  auto l = Glyphs::label(text, size, color);
  l->position = at;
  addChild(l);
}

std::shared_ptr<ShapeNode> PadTester::symbol(std::string_view name, double r, std::uint32_t color) const {
  auto s = Glyphs::symbol(name, r, color);
  // The stroke follows the symbol's size but stays at least 2 wide. For the face symbols, with r =
  // 3.8 * u, the minimum applies below a frame width of about 361.
  s->setLineWidth(std::max(0.35 * r, 2.0));
  return s;
}

void PadTester::build() {
  const bool ps = style == VoiceStyle::ps;
  const std::uint32_t details = ps ? 0x2B2F38 : 0x22252C;
  const std::uint32_t body = ps ? 0xEEEFF4 : 0x3E434D;
  const auto at = [this](double x, double y) { return glm::dvec2(x, y) * u; };

  // Here x and y are the lower left corner. L2 spans x -91 to -45 and y 62 to 78, so its middle is
  // (-68, 70), where its label is placed below.
  struct Shoulder {
    const char* name;
    double x, y, w, h, r;
  };
  for (const Shoulder& sh : {Shoulder{"L2", -91, 62, 46, 16, 7}, Shoulder{"R2", 45, 62, 46, 16, 7},
                             Shoulder{"L1", -96, 47, 56, 14, 6}, Shoulder{"R1", 40, 47, 56, 14, 6}})
    addPart(sh.name, rounded(at(sh.x, sh.y), at(sh.w, sh.h), sh.r * u), details, 2.5);
  label(ps ? "L2" : "LT", 8 * u, 0xFFFFFF, at(-68, 70));
  label(ps ? "R2" : "RT", 8 * u, 0xFFFFFF, at(68, 70));
  label(ps ? "L1" : "LB", 8 * u, 0xFFFFFF, at(-68, 54));
  label(ps ? "R1" : "RB", 8 * u, 0xFFFFFF, at(68, 54));

  Path2D shell = rounded(at(-110, -24), at(220, 72), 34 * u);
  for (const double x : {-118.0, 52.0}) shell.append(Path2D::oval({at(x, -66), at(66, 76)}));
  auto outline = Glyphs::silhouette(shell, body, 3);
  addChild(outline);
  // The cast is unchecked: the first child of what silhouette() returns has to be a ShapeNode.
  parts["body"] = Part{std::static_pointer_cast<ShapeNode>(outline->children().front()), body};

  // The other layout has no "touch" part; light() walks the parts it has, so an unmatched name
  // does nothing.
  if (ps) addPart("touch", rounded(at(-35, 13), at(70, 30), 8 * u), 0xD9DBE3, 1.5);
  addPart("home", circle(at(0, -4), 6 * u), details, 2.5);
  // On PlayStation the two small buttons flank the touchpad, which spans x -35 to 35; otherwise
  // they sit close to the centre.
  addPart("create", rounded(ps ? at(-45, 30.5) : at(-17, 6.5), at(6, 11), 3 * u), details, 2.5);
  addPart("options", rounded(ps ? at(39, 30.5) : at(11, 6.5), at(6, 11), 3 * u), details, 2.5);

  const glm::dvec2 dpad = ps ? at(-72, 12) : at(-34, -22);
  const glm::dvec2 leftStick = ps ? at(-34, -22) : at(-72, 12);
  addPart("up", Outlines::roundedAround(dpad + at(0, 11), at(10, 13), 2.5 * u), details, 0);
  addPart("down", Outlines::roundedAround(dpad + at(0, -11), at(10, 13), 2.5 * u), details, 0);
  addPart("left", Outlines::roundedAround(dpad + at(-11, 0), at(13, 10), 2.5 * u), details, 0);
  addPart("right", Outlines::roundedAround(dpad + at(11, 0), at(13, 10), 2.5 * u), details, 0);

  // Each stick has two lights: the fixed base, named "L3base" or "R3base", for being pushed, and
  // the top, named "L3" or "R3", for being clicked.
  for (const auto& [name, centre] : {std::pair<std::string, glm::dvec2>{"L3", leftStick}, {"R3", at(34, -22)}}) {
    addPart(name + "base", circle(centre, 16 * u), details, 2.5);
    auto cap = eng::OverlayNode::make();
    cap->position = centre;
    auto top = ShapeNode::make(circle({0, 0}, 10 * u));
    top->setFill(OverlayColor(0x5A6070));
    top->setStroke(OverlayColor(0xFFFFFF, 0.35));
    top->setLineWidth(1.5);
    cap->addChild(top);
    addChild(cap);
    // parts holds the top, which changes colour, and caps its parent, which moves; the top travels
    // along as a child.
    parts[name] = Part{top, 0x5A6070};
    caps[name] = Cap{cap, centre};
  }

  struct Face {
    const char* name;
    double dx, dy;
    const char* shape;
    std::uint32_t shapeColor;
    const char* letter;
    std::uint32_t letterColor;
  };
  const glm::dvec2 faces = at(72, 12);
  for (const Face& f :
       {Face{"Y", 0, 17, "triangle", 0x4FD8A8, "Y", 0xF2C500}, Face{"B", 17, 0, "circle", 0xFF6B6B, "B", 0xE8483F},
        Face{"A", 0, -17, "cross", 0x7CB2F0, "A", 0x5DC21E}, Face{"X", -17, 0, "square", 0xF29AC4, "X", 0x3B8EEA}}) {
    const glm::dvec2 centre = faces + at(f.dx, f.dy);
    addPart(f.name, circle(centre, 8.5 * u), details, 0);
    if (ps) {
      auto mark = symbol(f.shape, 3.8 * u, f.shapeColor);
      mark->position = centre;
      addChild(mark);
    } else {
      label(f.letter, 10 * u, f.letterColor, centre);
    }
  }
}

void PadTester::update(const std::optional<LivePad>& pad) {
  std::set<std::string> down;
  if (pad) {
    down = pressed(*pad);
    for (auto& [name, cap] : caps) {
      const glm::vec2 stick = name == "L3" ? pad->state.leftStick : pad->state.rightStick;
      // A push of 6 units from rest brings the cap, of radius 10, exactly to the edge of its base,
      // of radius 16.
      cap.node->position = cap.home + 6 * u * glm::dvec2(stick);
      // Either axis alone must pass 0.3: (0, 0.4) lights the base, (0.2, 0.2) does not. pressed()
      // never gives these names, so they are added here.
      if (std::abs(stick.x) > 0.3f || std::abs(stick.y) > 0.3f) down.insert(name + "base");
    }
  }
  light(down);
}

void PadTester::light(const std::set<std::string>& names) {
  for (auto& [name, part] : parts) {
    // The shell is filed among the parts but has no control behind it, so it keeps its colour.
    if (name == "body") continue;
    const bool on = names.contains(name);
    part.node->setFill(OverlayColor(on ? lit : part.fill));
    part.node->setGlowWidth(on ? 3 : 0);
  }
}
