#pragma once
// Text that has to read over whatever lies behind it, pale room or bright sky: white without
// outline on a dark rounded plate sized from the text (about 12.7:1 over any colour), and never
// under 16 pixels high, however small the window. The plate is a child of its label, beneath
// the text, so it moves, scales and fades with it.

#include <memory>
#include <string>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/ShapeNode.h"

namespace TextPlate {

// Makes the plate of a label and adds it beneath the label's text.
std::shared_ptr<eng::ShapeNode> under(eng::LabelNode& label);

// Sets the label's text at `points`, or larger where that would be drawn under 16 pixels at
// `pixelScale` pixels per point, and fits the plate around its lines `margin` away
// with corners of `radius`. A line wider than the label's max width is broken between its
// parts (" · ") before it wraps at words. Returns the plate's box in the label's coordinates.
eng::OverlayRect write(eng::LabelNode& label, eng::ShapeNode& plate, const std::string& text, double points,
                       double pixelScale, glm::dvec2 margin, double radius);

}  // namespace TextPlate
