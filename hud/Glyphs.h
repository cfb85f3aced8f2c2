#pragma once
// Pictures of buttons and keys in the three button families. Every call builds a fresh node
// tree centred on its own origin, y up, and keeps nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/OverlayNode.h"
#include "engine/overlay/ShapeNode.h"
#include "base/VoiceStyle.h"
#include "base/Cue.h"

namespace Glyphs {

// Outline colour of every glyph.
inline constexpr std::uint32_t ink = 0x2B1A3D;

struct Face {
  std::string_view symbol;  // a shape name for ps, a letter for xbox
  std::uint32_t color;
};

// The face button that stands for a button in a family; none for the others and the keyboard.
std::optional<Face> face(Cue::Button button, VoiceStyle style);

// The glyph of one button, about `size` wide (wider for long keys and pairs).
eng::OverlayNode::Ptr button(Cue::Button button, VoiceStyle style, double size);
// A ring that fills in a second from the top, clockwise, holds full, and starts again.
std::shared_ptr<eng::ShapeNode> holdRing(double radius);

// The whole controller with one button circled and pulsing, about `width` wide: the DualSense
// picture for ps when it is there, else a controller drawn from shapes in the family's colours.
eng::OverlayNode::Ptr pad(Cue::Button highlight, VoiceStyle style, double width);

// Pieces, also used by the controller pictures.
std::shared_ptr<eng::LabelNode> label(const std::string& text, double size, std::uint32_t color);
eng::OverlayNode::Ptr key(const std::string& text, double size, double wide);
// Keys up, left, down, right as an inverted T.
eng::OverlayNode::Ptr keyCluster(const std::array<std::string, 4>& keys, double size);
// Overlapping outlines filled as one shape with one ink line around the whole: the line is a
// stroke of twice the width beneath the fill, so the lines where the outlines cross stay hidden.
// The fill is the one child of the answer.
std::shared_ptr<eng::ShapeNode> silhouette(const eng::Path2D& path, std::uint32_t fill, double width);
// "cross", "square", "triangle", or a circle for any other name; stroked, not filled.
std::shared_ptr<eng::ShapeNode> symbol(std::string_view name, double r, std::uint32_t color);

}  // namespace Glyphs
