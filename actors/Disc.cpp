/*
 * Makes a thick disc by extruding a circle's outline, with the shared round profile shaping its
 * rim.
 */
#include "actors/Disc.h"

#include "base/Geo.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Extrusion.h"

std::shared_ptr<eng::Geometry> roundDisc(float radius, float depth, float chamfer) {
  const double r = radius;
  eng::Path2D outline = eng::Path2D::oval({{-r, -r}, {2.0 * r, 2.0 * r}});
  outline.flatness = 0.01;
  return eng::makeShape(outline, depth, chamfer, &Geo::roundProfile());
}
