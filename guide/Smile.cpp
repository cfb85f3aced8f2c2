/*
 * Outlines a crescent with two arcs; at the middle it is 0.5 r thick, from -r to 0.35 r - 0.85 r.
 */
#include "guide/Smile.h"

#include <numbers>

eng::Path2D smilePath(double r) {
  const double deg = std::numbers::pi / 180.0;
  eng::Path2D path;
  path.addArc({0.0, 0.0}, r, 200.0 * deg, 340.0 * deg);
  path.addArc({0.0, 0.35 * r}, 0.85 * r, 340.0 * deg, 200.0 * deg, true);
  path.close();
  path.flatness = 0.01;
  return path;
}
