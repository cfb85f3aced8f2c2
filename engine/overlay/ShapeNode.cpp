/*
 * Draws a path's fill, glow and stroke with cairo into an image, and places that image on the
 * canvas each frame. Setters compare before they store, so repeating a value does not count as a
 * change. The image is made again when there is none or when the pixel density differs; the node's
 * scale and opacity are applied to the finished quad. Path points have y up and cairo's have y
 * down, so y is negated on the way in and the image's rectangle is flipped back on the way out.
 */
#include "engine/overlay/ShapeNode.h"

#include <algorithm>
#include <cmath>

#include "engine/overlay/CairoRaster.h"
#include "engine/overlay/OverlayCanvas.h"

namespace eng {

namespace {

using Verb = Path2D::Verb;

// Cairo draws y down from the raster's top: flip the path's y so its top lands there.
void trace(cairo_t* cr, const Path2D& path) {
  cairo_new_path(cr);
  for (const auto& e : path.elements()) {
    const glm::dvec2* p = e.points;
    switch (e.verb) {
      case Verb::move: cairo_move_to(cr, p[0].x, -p[0].y); break;
      case Verb::line: cairo_line_to(cr, p[0].x, -p[0].y); break;
      case Verb::cubic: cairo_curve_to(cr, p[0].x, -p[0].y, p[1].x, -p[1].y, p[2].x, -p[2].y); break;
      case Verb::close: cairo_close_path(cr); break;
    }
  }
}

bool samePath(const Path2D& a, const Path2D& b) {
  const auto& x = a.elements();
  const auto& y = b.elements();
  // This form of std::equal also compares the lengths, so a path that is only the beginning of the
  // other does not match.
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const Path2D::Element& e, const Path2D::Element& f) {
    if (e.verb != f.verb) return false;
    // Only the points a verb uses are compared: three for a cubic, none for a close and one for
    // the rest.
    const int used = e.verb == Verb::cubic ? 3 : e.verb == Verb::close ? 0 : 1;
    return std::equal(e.points, e.points + used, f.points);
  });
}

// Extremes of one coordinate of a cubic from p0 through handles p1, p2 to p3.
void cubicRange(double p0, double p1, double p2, double p3, double& lo, double& hi) {
  lo = std::min({lo, p0, p3});
  hi = std::max({hi, p0, p3});
  // The slope of the curve, divided by three, is a*t*t + b*t + c; its roots are where the
  // coordinate turns. For 0, 1, 1, 0 this gives a = 0, b = -2 and c = 1, so t = 0.5 and the
  // extreme is 0.75, well short of the handles at 1.
  const double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
  const double b = 2.0 * (p0 - 2.0 * p1 + p2);
  const double c = p1 - p0;
  auto visit = [&](double t) {
    // The ends are already counted, and roots outside 0..1 are not on the drawn piece.
    if (t <= 0.0 || t >= 1.0) return;
    const double u = 1.0 - t;
    const double v = u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  // Without the square term the quadratic formula would divide by about zero, so the linear
  // equation is solved instead. If b vanishes too, the slope is constant and there is no turn to
  // visit.
  if (std::abs(a) < 1e-12) {
    if (std::abs(b) > 1e-12) visit(-c / b);
    return;
  }
  const double d = b * b - 4.0 * a * c;
  // No real root means the coordinate never turns, so its ends are its extremes.
  if (d < 0.0) return;
  const double s = std::sqrt(d);
  visit((-b + s) / (2.0 * a));
  visit((-b - s) / (2.0 * a));
}

void setSource(cairo_t* cr, const OverlayColor& c, double alpha) {
  cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha * alpha);
}

// Stores the value and tells whether it differed, so that setters call changed only when needed.
template <class T>
bool assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

std::shared_ptr<ShapeNode> ShapeNode::make(Path2D path) {
  auto s = std::make_shared<ShapeNode>();
  s->path_ = std::move(path);
  return s;
}

void ShapeNode::setPath(Path2D path) {
  if (samePath(path, path_)) return;
  path_ = std::move(path);
  changed();
}

void ShapeNode::setFill(OverlayColor c) {
  if (assign(fill_, c)) changed();
}
void ShapeNode::setStroke(OverlayColor c) {
  if (assign(stroke_, c)) changed();
}
void ShapeNode::setLineWidth(double w) {
  if (assign(lineWidth_, w)) changed();
}
void ShapeNode::setGlowWidth(double w) {
  if (assign(glowWidth_, w)) changed();
}
void ShapeNode::setLineCap(LineCap cap) {
  if (assign(cap_, cap)) changed();
}
void ShapeNode::setLineJoin(LineJoin join) {
  if (assign(join_, join)) changed();
}

void ShapeNode::setOutlined(OverlayColor fill, OverlayColor stroke, double width) {
  setFill(fill);
  setStroke(stroke);
  setLineWidth(width);
  setLineCap(LineCap::round);
  setLineJoin(LineJoin::round);
}

OverlayRect ShapeNode::pathBounds() const {
  if (path_.empty()) return OverlayRect::none();
  // Starting from inverted infinities lets the first point set both corners.
  glm::dvec2 lo(INFINITY), hi(-INFINITY);
  glm::dvec2 last(0.0), start(0.0);
  for (const auto& e : path_.elements()) {
    switch (e.verb) {
      case Verb::move: start = e.points[0]; [[fallthrough]];
      case Verb::line:
        lo = glm::min(lo, e.points[0]);
        hi = glm::max(hi, e.points[0]);
        last = e.points[0];
        break;
      case Verb::cubic:
        cubicRange(last.x, e.points[0].x, e.points[1].x, e.points[2].x, lo.x, hi.x);
        cubicRange(last.y, e.points[0].y, e.points[1].y, e.points[2].y, lo.y, hi.y);
        last = e.points[2];
        break;
      // Closing returns the current point to the start of the subpath, which is where a cubic
      // straight after it would begin.
      case Verb::close: last = start; break;
    }
  }
  return OverlayRect::spanning(lo, hi);
}

OverlayRect ShapeNode::contentBounds() const {
  const OverlayRect b = pathBounds();
  if (!stroked()) return b;
  // Half the line lies outside the path. Glow and miter tips are not counted here; the raster
  // allows for them separately.
  return b.outset(lineWidth_ * 0.5, lineWidth_ * 0.5);
}

void ShapeNode::drawContent(OverlayCanvas& canvas, const OverlayPlacement& at) {
  if (path_.empty() || (!fill_.visible() && !stroked())) return;
  if (!image_ || imageScale_ != canvas.pixelScale) {
    // The glow belongs to the stroke, so without a visible stroke both widths are zero. For a line
    // of 4, the reach below allows 20 points for miter joins and 2 for round ones, plus the glow
    // and one spare point.
    const double line = stroked() ? lineWidth_ : 0.0;
    const double glow = stroked() ? glowWidth_ : 0.0;
    // Miter corners reach out to the limit of cairo's default of ten line widths.
    const double reach = line * (join_ == LineJoin::miter ? 5.0 : 0.5) + glow + 1.0;
    const OverlayRect b = pathBounds();
    // The raster's area in cairo's y-down points: the flipped bounds.
    const OverlayRect area = OverlayRect{{b.minX(), -b.maxY()}, b.size, false}.outset(reach, reach);
    CairoRaster raster(area, canvas.pixelScale);
    cairo_t* cr = raster.cr();
    cairo_set_line_cap(cr, cap_ == LineCap::round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, join_ == LineJoin::round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    trace(cr, path_);
    if (fill_.visible()) {
      setSource(cr, fill_, 1.0);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      // Keeps the path, since the glow and the line stroke it again.
      cairo_fill_preserve(cr);
    }
    if (glow > 0.0) {
      constexpr int rings = 4;
      // Strokes from wide to narrow in a faint colour, so the layers overlap and grow denser
      // towards the line. With a line of 2 and a glow of 8 the widths are 18, 14, 10 and 6.
      for (int i = rings; i >= 1; --i) {
        setSource(cr, stroke_, 0.22);
        cairo_set_line_width(cr, line + 2.0 * glow * i / rings);
        cairo_stroke_preserve(cr);
      }
    }
    // Drawn last so that the line lies over the glow.
    if (line > 0.0) {
      setSource(cr, stroke_, 1.0);
      cairo_set_line_width(cr, line);
      cairo_stroke_preserve(cr);
    }
    image_ = raster.image();
    imageScale_ = canvas.pixelScale;
    const OverlayRect c = raster.covered();
    // Flips back to y up: the lower edge is the negated bottom of the y-down area. An area from
    // -10 with height 10 gets its lower edge at 0.
    imageRect_ = {{c.minX(), -c.minY() - c.height()}, c.size, false};
  }
  canvas.add(image_, imageRect_, at);
}

}  // namespace eng
