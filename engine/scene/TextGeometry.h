#pragma once
#include <memory>
#include <string>

#include "engine/draw/Path2D.h"
#include "engine/draw/TextOutline.h"
#include "engine/scene/Geometry.h"

namespace eng {

// Extruded text: the glyph outlines of a face (one point is one unit, baseline at y = 0, the
// text starting at x = 0) extruded like makeShape.
std::shared_ptr<Geometry> makeText(const std::string& text, const FontSpec& font, float extrusionDepth, double flatness,
                                   float chamferRadius = 0.0f, const Path2D* chamferProfile = nullptr);

}  // namespace eng
