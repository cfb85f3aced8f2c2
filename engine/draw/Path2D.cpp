/*
 * Builds outlines as a list of verbs with their points and turns them into polylines. The shape
 * builders and append go through moveTo, lineTo, cubicTo and close, which keep current_, start_
 * and open_ in step with the list. Their shared rule is that a line, curve or close is stored only
 * inside a started subpath, so a non-empty list begins with a move. flatten leans on this when it
 * extends the last polyline without checking that there is one.
 */
#include "engine/draw/Path2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

void Path2D::moveTo(glm::dvec2 p) {
  elements_.push_back({Verb::move, {p, {}, {}}});
  current_ = start_ = p;
  open_ = true;
}

void Path2D::lineTo(glm::dvec2 p) {
  // After a close, or on a fresh path, the line needs a move first: the new subpath starts at
  // current_, which is then the closed subpath's start or the origin.
  if (!open_) {
    moveTo(current_);
  }
  elements_.push_back({Verb::line, {p, {}, {}}});
  current_ = p;
}

void Path2D::cubicTo(glm::dvec2 c1, glm::dvec2 c2, glm::dvec2 end) {
  if (!open_) moveTo(current_);
  elements_.push_back({Verb::cubic, {c1, c2, end}});
  current_ = end;
}

void Path2D::close() {
  if (!open_) return;
  elements_.push_back({Verb::close, {}});
  current_ = start_;
  open_ = false;
}

void Path2D::addArc(glm::dvec2 c, double r, double a0, double a1, bool clockwise) {
  constexpr double twoPi = 2.0 * std::numbers::pi;
  double sweep = a1 - a0;
  // A clockwise sweep ends up in [-2π, 0], the other in [0, 2π]. Clockwise from 0 to π/2 starts as
  // +π/2 and becomes -3π/2, the long way round.
  if (clockwise) {
    while (sweep > 0.0) sweep -= twoPi;
    if (sweep < -twoPi) sweep = -twoPi;
  } else {
    while (sweep < 0.0) sweep += twoPi;
    if (sweep > twoPi) sweep = twoPi;
  }
  const glm::dvec2 first = c + r * glm::dvec2(std::cos(a0), std::sin(a0));
  if (open_)
    lineTo(first);
  else
    moveTo(first);
  // Cubic pieces of at most a quarter turn.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2.0) - 1e-9)));
  // The 1e-9 taken off above keeps rounding from splitting an exact quarter turn in two; a zero
  // sweep still gives one piece.
  const double step = sweep / pieces;
  // Handle length for a radius of 1, about 0.552 for a quarter turn. It takes the sign of step, so
  // a clockwise arc turns its handles round without a case of its own.
  const double k = 4.0 / 3.0 * std::tan(step / 4.0);
  double a = a0;
  for (int i = 0; i < pieces; ++i) {
    const double b = a + step;
    const glm::dvec2 p0 = c + r * glm::dvec2(std::cos(a), std::sin(a));
    const glm::dvec2 p1 = c + r * glm::dvec2(std::cos(b), std::sin(b));
    const glm::dvec2 t0(-std::sin(a), std::cos(a)), t1(-std::sin(b), std::cos(b));
    cubicTo(p0 + r * k * t0, p1 - r * k * t1, p1);
    a = b;
  }
}

void Path2D::addOval(Rect2D rect) {
  // Four quarter curves, counter-clockwise from the right-hand point.
  const glm::dvec2 c = rect.origin + rect.size * 0.5;
  const glm::dvec2 r = rect.size * 0.5;
  // Equals 4/3 · tan(π/8), which is addArc's k for a quarter turn, here scaled by each half-axis.
  constexpr double k = 0.5522847498307936;
  moveTo({c.x + r.x, c.y});
  cubicTo({c.x + r.x, c.y + k * r.y}, {c.x + k * r.x, c.y + r.y}, {c.x, c.y + r.y});
  cubicTo({c.x - k * r.x, c.y + r.y}, {c.x - r.x, c.y + k * r.y}, {c.x - r.x, c.y});
  cubicTo({c.x - r.x, c.y - k * r.y}, {c.x - k * r.x, c.y - r.y}, {c.x, c.y - r.y});
  cubicTo({c.x + k * r.x, c.y - r.y}, {c.x + r.x, c.y - k * r.y}, {c.x + r.x, c.y});
  close();
}

void Path2D::addRoundedRect(Rect2D rect, double rx, double ry) {
  // A radius stops at half its side, where the straight part shrinks to nothing: on a side of 10,
  // a radius of 8 becomes 5.
  rx = std::clamp(rx, 0.0, std::abs(rect.size.x) * 0.5);
  ry = std::clamp(ry, 0.0, std::abs(rect.size.y) * 0.5);
  const double x0 = rect.origin.x, y0 = rect.origin.y;
  const double x1 = x0 + rect.size.x, y1 = y0 + rect.size.y;
  constexpr double k = 0.5522847498307936;
  moveTo({x0 + rx, y0});
  lineTo({x1 - rx, y0});
  if (rx > 0.0 || ry > 0.0) cubicTo({x1 - rx + k * rx, y0}, {x1, y0 + ry - k * ry}, {x1, y0 + ry});
  lineTo({x1, y1 - ry});
  if (rx > 0.0 || ry > 0.0) cubicTo({x1, y1 - ry + k * ry}, {x1 - rx + k * rx, y1}, {x1 - rx, y1});
  lineTo({x0 + rx, y1});
  if (rx > 0.0 || ry > 0.0) cubicTo({x0 + rx - k * rx, y1}, {x0, y1 - ry + k * ry}, {x0, y1 - ry});
  lineTo({x0, y0 + ry});
  if (rx > 0.0 || ry > 0.0) cubicTo({x0, y0 + ry - k * ry}, {x0 + rx - k * rx, y0}, {x0 + rx, y0});
  close();
}

void Path2D::append(const Path2D& other) {
  for (const auto& e : other.elements_) {
    switch (e.verb) {
      case Verb::move: moveTo(e.points[0]); break;
      case Verb::line: lineTo(e.points[0]); break;
      case Verb::cubic: cubicTo(e.points[0], e.points[1], e.points[2]); break;
      case Verb::close: close(); break;
    }
  }
}

Path2D Path2D::oval(Rect2D rect) {
  Path2D p;
  p.addOval(rect);
  return p;
}

Path2D Path2D::roundedRect(Rect2D rect, double rx, double ry) {
  Path2D p;
  p.addRoundedRect(rect, rx, ry);
  return p;
}

Rect2D Path2D::controlBounds() const {
  if (elements_.empty()) return {};
  glm::dvec2 lo(1e300), hi(-1e300);
  for (const auto& e : elements_) {
    const int n = e.verb == Verb::cubic ? 3 : (e.verb == Verb::close ? 0 : 1);
    for (int i = 0; i < n; ++i) {
      lo = glm::min(lo, e.points[i]);
      hi = glm::max(hi, e.points[i]);
    }
  }
  if (lo.x > hi.x) return {};
  return {lo, hi - lo};
}

std::vector<Path2D::Polyline> Path2D::flatten(double flatness) const {
  // Keeps the division by flatness below away from zero.
  flatness = std::max(flatness, 1e-4);
  std::vector<Polyline> out;
  glm::dvec2 cur(0.0);
  auto finishOpen = [&] {
    // Drops a subpath that came to a single point, such as a move followed by another move.
    if (!out.empty() && out.back().points.size() < 2) out.pop_back();
  };
  for (const auto& e : elements_) {
    switch (e.verb) {
      case Verb::move:
        finishOpen();
        out.push_back({{e.points[0]}, false});
        cur = e.points[0];
        break;
      case Verb::line:
        out.back().points.push_back(e.points[0]);
        cur = e.points[0];
        break;
      case Verb::cubic: {
        // The distance of the control points from the chord bounds the error: split into
        // n lines with n chosen from the second differences (error ≤ 3/4 · d / n²).
        const glm::dvec2 p0 = cur, p1 = e.points[0], p2 = e.points[1], p3 = e.points[2];
        const double dd = std::max(glm::length(p0 - 2.0 * p1 + p2), glm::length(p1 - 2.0 * p2 + p3));
        // With dd = 80 and flatness 0.6, 0.75 · 80 / 0.6 = 100, so n = 10. A straight, evenly
        // spaced curve has dd = 0 and still gets one line.
        const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * dd / flatness))), 1, 1000);
        for (int i = 1; i <= n; ++i) {
          const double t = static_cast<double>(i) / n, u = 1.0 - t;
          out.back().points.push_back(u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3);
        }
        cur = p3;
        break;
      }
      case Verb::close: {
        auto& pts = out.back().points;
        // A curve that returns to its start, as in addOval, would repeat the first point, while
        // closed already implies the joining line.
        if (pts.size() > 1 && glm::length(pts.back() - pts.front()) < 1e-12) pts.pop_back();
        out.back().closed = true;
        cur = pts.front();
        break;
      }
    }
  }
  finishOpen();
  return out;
}

}  // namespace eng
