/*
 * Draws a controller as one rastered picture with highlight marks around and over it. The
 * constructor's build() makes the nodes and files them by control name; update() then turns a live
 * reading into stick offsets and a set of names, and light() turns that set into fills, glow and
 * alpha. The picture and its rasters are one process-wide state shared by all instances, while
 * marks and dots belong to the instance.
 */
#include "hud/PadArt.h"

#include <algorithm>
#include <cmath>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/SpriteNode.h"
#include "hud/Glyphs.h"
#include "hud/Outlines.h"
#include "base/Recursos.h"

using eng::OverlayAction;
using eng::OverlayColor;
using eng::ShapeNode;

namespace {

constexpr std::uint32_t lit = 0xFFC12E;
constexpr std::uint32_t shoulderFill = 0x2B2F38;

// Rasters are keyed by pixel width and held by shared pointer, so one still in use survives the
// clearing of the map.
struct Picture {
  bool loaded = false;
  std::unique_ptr<eng::SvgImage> svg;
  std::map<int, std::shared_ptr<const eng::Image>> textures;
};

// Touched only from the renderer's thread.
Picture& picture() {
  static Picture p;
  // The flag is set before the file is read, so a missing or unreadable file is tried once and not
  // again on each call.
  if (!p.loaded) {
    p.loaded = true;
    if (const auto file = Recursos::url("Imagenes/dualsense.svg")) p.svg = eng::SvgImage::load(file->string());
  }
  return p;
}

struct Shoulder {
  const char* name;
  double x, y;
};
constexpr Shoulder shoulderMarks[] = {{"L2", 250, -10}, {"R2", 1150, -10}, {"L1", 250, 82}, {"R1", 1150, 82}};

}  // namespace

// The pointer stays owned by the shared state and is good until replacePicture() or an overrun in
// texture() drops the picture.
const eng::SvgImage* PadArt::svg() { return picture().svg.get(); }

void PadArt::replacePicture(std::unique_ptr<eng::SvgImage> replacement) {
  // Going through picture() marks the file as loaded first, so a later call cannot read it over
  // the replacement.
  Picture& p = picture();
  p.svg = std::move(replacement);
  p.textures.clear();
}

const std::map<std::string, PadArt::Spot>& PadArt::spots() {
  // Holds the round controls; build() makes the shoulders and the touchpad itself. The keys are
  // the names pressed() returns, which lets light() match them directly.
  static const std::map<std::string, Spot> table{
      {"up", {232, 225, 42}},     {"down", {232, 392, 42}},     {"left", {150, 308, 42}}, {"right", {314, 308, 42}},
      {"create", {351, 165, 30}}, {"options", {1049, 165, 30}}, {"home", {703, 505, 46}}, {"Y", {1172, 208, 48}},
      {"X", {1072, 306, 48}},     {"B", {1272, 306, 48}},       {"A", {1172, 404, 48}},   {"L3", {462, 512, 104}},
      {"R3", {985, 496, 104}},
  };
  return table;
}

bool PadArt::isShoulder(const std::string& name) {
  return name == "L1" || name == "R1" || name == "L2" || name == "R2";
}

std::shared_ptr<const eng::Image> PadArt::texture(double width) {
  Picture& p = picture();
  // Written as !(width > 0) so that NaN is turned away too. The upper limit keeps the integers in
  // range: 1.0e5 gives pw 200000, and pw * 1000 is 200 million, which fits in 32 bits.
  if (!p.svg || !(width > 0) || width > 1.0e5) return nullptr;
  const int pw = static_cast<int>(width * 2);
  // Multiplying before dividing keeps the ratio: a width of 700 gives 1400 by 1000 pixels. A pw of
  // 1 gives a height of 0, refused below.
  const int ph = pw * 1000 / 1400;
  if (const auto found = p.textures.find(pw); found != p.textures.end()) return found->second;
  if (pw <= 0 || ph <= 0) return nullptr;
  auto image = std::make_shared<const eng::Image>(p.svg->render(pw, ph));
  if (image->empty()) {
    // A picture too costly to draw is given up: from now on the controller is drawn from shapes.
    if (p.svg->overran()) p.svg.reset();
    return nullptr;
  }
  p.textures.emplace(pw, image);
  return image;
}

PadArt::PadArt(double width, bool pulse_) : w(width), h(width * 1000 / 1400), pulse(pulse_) { build(); }

// Moves the origin from the top left to the centre and turns y upward: (700, 500) becomes (0, 0)
// and (0, 0) becomes (-w/2, h/2).
glm::dvec2 PadArt::at(double x, double y) const { return {w * (x / 1400 - 0.5), h * (0.5 - y / 1000)}; }

void PadArt::build() {
  const double s = w / 1400;
  for (const Shoulder& sh : shoulderMarks) {
    auto mark = ShapeNode::make(Outlines::roundedAround({0, 0}, {220 * s, 68 * s}, 28 * s));
    mark->setFill(OverlayColor(shoulderFill));
    mark->setStroke(OverlayColor(0xFFFFFF, 0.5));
    mark->setLineWidth(4 * s);
    mark->position = at(sh.x, sh.y);
    mark->addChild(Glyphs::label(sh.name, 40 * s, 0xFFFFFF));
    addChild(mark);
    marks[sh.name] = mark;
  }
  if (auto tex = texture(w)) addChild(eng::SpriteNode::make(std::move(tex), {w, h}));
  // L1 and R1 cover y 48 to 116 of the picture's own area but were added before it, so they are
  // raised above it.
  marks["L1"]->zPosition = 1;
  marks["R1"]->zPosition = 1;

  // Below a width of about 389 the scaled line would be thinner than 2.5, so the minimum takes
  // over.
  const double line = std::max(9 * s, 2.5);
  for (const auto& [name, spot] : spots()) {
    auto mark = ShapeNode::make(Outlines::circle({0, 0}, 1.1 * spot.r * s));
    mark->setFill(OverlayColor(lit, 0.4));
    mark->setStroke(OverlayColor(lit));
    mark->setLineWidth(line);
    mark->setGlowWidth(std::max(8 * s, 2.0));
    mark->position = at(spot.x, spot.y);
    mark->alpha = 0;
    addChild(mark);
    marks[name] = mark;
  }
  auto touch = ShapeNode::make(Outlines::roundedAround({0, 0}, {600 * s, 268 * s}, 30 * s));
  touch->setFill(OverlayColor(lit, 0.35));
  touch->setStroke(OverlayColor(lit));
  touch->setLineWidth(line);
  touch->position = {0, 0.27 * h};
  touch->alpha = 0;
  addChild(touch);
  marks["touch"] = touch;

  for (const char* name : {"L3", "R3"}) {
    const Spot& spot = spots().at(name);
    auto dot = ShapeNode::make(Outlines::circle({0, 0}, 20 * s));
    dot->setFill(OverlayColor(lit));
    dot->setStroke(OverlayColor(Glyphs::ink));
    dot->setLineWidth(4 * s);
    dot->position = at(spot.x, spot.y);
    dot->alpha = 0;
    addChild(dot);
    // The resting place is kept because update() sets the dot from it each time; adding to the
    // current position would make the dot drift.
    dots[name] = Dot{dot, dot->position};
  }
}

void PadArt::update(const std::optional<LivePad>& pad) {
  std::set<std::string> down;
  if (pad) {
    down = pressed(*pad);
    const double s = w / 1400;
    for (auto& [name, dot] : dots) {
      const glm::vec2 stick = name == "L3" ? pad->state.leftStick : pad->state.rightStick;
      // A full push moves the dot 60 picture units. With its radius of 20 it stays inside the
      // stick's ring, whose radius is 1.1 * 104, about 114.
      dot.node->position = dot.home + 60 * s * glm::dvec2(stick);
      // The whole "or" chain is the condition: the dot shows past 0.15 on either axis, or when the
      // stick is clicked while centred.
      dot.node->alpha = std::abs(stick.x) > 0.15f || std::abs(stick.y) > 0.15f || down.contains(name) ? 1 : 0;
    }
  }
  light(down);
}

void PadArt::light(const std::set<std::string>& names) {
  for (auto& [name, mark] : marks) {
    const bool on = names.contains(name);
    // Shoulder marks are the visible drawing of those buttons, so they change colour; the other
    // marks lie over the picture and are faded in and out.
    if (isShoulder(name)) {
      mark->setFill(OverlayColor(on ? lit : shoulderFill));
      mark->setGlowWidth(on ? 4 : 0);
    } else {
      mark->alpha = on ? 1 : 0;
    }
    // The "late" key stops a repeated call from starting the pulse again on a mark that already
    // has it.
    if (pulse && on && !mark->hasAction("late"))
      mark->run(OverlayAction::repeatForever(
                    OverlayAction::sequence({OverlayAction::scaleTo(1.18, 0.45), OverlayAction::scaleTo(0.92, 0.45)})),
                "late");
  }
}
