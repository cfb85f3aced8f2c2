#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/draw/Image.h"
#include "engine/draw/TextOutline.h"

namespace eng {

// A line of text drawn by pango (colour emoji fall back to a colour face).
struct TextRaster {
  Image image;
  double baseline = 0.0;  // pixels from the image's top to the first line's baseline
  glm::dvec2 size{0.0};   // logical size of the laid-out text, pixels
};

// Draws text in a colour (sRGB, straight alpha) at `pixelsPerPoint` pixels per font point,
// leaving `padding` pixels of clear border all round.
TextRaster rasterText(const std::string& text, const FontSpec& font, glm::dvec4 color, double pixelsPerPoint = 1.0,
                      int padding = 1);

// The logical size of the laid-out text in points.
glm::dvec2 measureText(const std::string& text, const FontSpec& font);

}  // namespace eng
