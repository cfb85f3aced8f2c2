/*
 * Turns a string into glyph contours, sets curve flatness and fill rule on them before makeShape
 * extrudes them, then relabels the resulting geometry's kind as text.
 */
#include "engine/scene/TextGeometry.h"

#include "engine/scene/Extrusion.h"

namespace eng {

std::shared_ptr<Geometry> makeText(const std::string& text, const FontSpec& font, float extrusionDepth, double flatness,
                                   float chamferRadius, const Path2D* chamferProfile) {
  Path2D outline = textOutline(text, font);
  outline.flatness = flatness;
  outline.fillRule = Path2D::FillRule::nonZero;  // glyph contours wind by the non-zero rule
  auto g = makeShape(outline, extrusionDepth, chamferRadius, chamferProfile);
  g->params.kind = PrimitiveKind::text;
  return g;
}

}  // namespace eng
