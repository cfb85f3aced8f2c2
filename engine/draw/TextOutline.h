#pragma once
#include <string>

#include "engine/draw/Path2D.h"

namespace eng {

struct FontSpec {
  std::string family = "Quicksand";
  int weight = 700;    // CSS-style weight: 400 regular, 700 bold, 800 heavy
  double size = 12.0;  // points
};

// The outlines of a line of text laid out by pango: one point is one unit, y up, the baseline
// of the first line at y = 0 and the text starting at x = 0.
Path2D textOutline(const std::string& text, const FontSpec& font);

}  // namespace eng
