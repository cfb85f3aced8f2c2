#pragma once
// Contrast of overlay colours as the contrast guidelines for the web define it: 4.5:1 at least
// for text to read.

#include <algorithm>
#include <cmath>

#include "engine/overlay/OverlayColor.h"

// The relative luminance of a colour laid over an opaque one.
inline double luminance(const eng::OverlayColor& c, const eng::OverlayColor& under) {
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  auto mix = [&](double top, double bottom) { return linear(c.alpha * top + (1.0 - c.alpha) * bottom); };
  return 0.2126 * mix(c.red(), under.red()) + 0.7152 * mix(c.green(), under.green()) +
         0.0722 * mix(c.blue(), under.blue());
}

inline double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
