/*
 * Builds vector outlines as a flat list of move, line, cubic and close elements, and measures
 * them. Arcs, ellipses, polygons and stars are composed from the four basic calls, which share
 * open_: a line or curve with no open figure starts one, so each figure in the list begins with a
 * move. bounds() relies on that as it walks the list, carrying the current point along because a
 * cubic stores its controls and end but not its start.
 */
#include "engine/overlay/ShapePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

using Kind = ShapePath::Element::Kind;

ShapePath& ShapePath::moveTo(glm::dvec2 p) {
    elements_.push_back({Kind::move, {p, p, p}});
    open_ = true;
    return *this;
}

ShapePath& ShapePath::lineTo(glm::dvec2 p) {
    if (!open_) return moveTo(p);
    elements_.push_back({Kind::line, {p, p, p}});
    return *this;
}

ShapePath& ShapePath::curveTo(glm::dvec2 c1, glm::dvec2 c2, glm::dvec2 p) {
    // With no open figure the first control point also becomes the start, since a cubic element
    // needs a current point before it.
    if (!open_) moveTo(c1);
    elements_.push_back({Kind::cubic, {c1, c2, p}});
    return *this;
}

ShapePath& ShapePath::close() {
    // Closing twice, or before a figure is begun, adds nothing.
    if (open_) elements_.push_back({Kind::close, {}});
    open_ = false;
    return *this;
}

ShapePath& ShapePath::addArc(glm::dvec2 centre, double radius, double startAngle, double endAngle, bool clockwise) {
    constexpr double tau = 2.0 * std::numbers::pi;
    double sweep = endAngle - startAngle;
    // Whole turns bring the sweep to the sign asked for: from 0 to pi/2 clockwise, pi/2 loses one
    // turn and becomes -3pi/2. A sweep that already has the right sign is kept as it is.
    if (clockwise && sweep > 0.0) sweep -= tau * std::ceil(sweep / tau);
    if (!clockwise && sweep < 0.0) sweep += tau * std::ceil(-sweep / tau);
    auto at = [&](double a) { return centre + radius * glm::dvec2(std::cos(a), std::sin(a)); };
    lineTo(at(startAngle));
    // Each cubic covers at most a quarter turn. The 1e-9 stops rounding from splitting an exact
    // quarter in two, and the minimum of 1 keeps the division below valid for a zero sweep.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (0.5 * std::numbers::pi) - 1e-9)));
    const double step = sweep / pieces;
    // Handle length for one piece, about 0.5523 of the radius for a quarter turn. It takes the
    // sign of step, so the same tangents serve both directions.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0) * radius;
    for (int i = 0; i < pieces; ++i) {
        const double a0 = startAngle + step * i;
        const double a1 = a0 + step;
        const glm::dvec2 t0(-std::sin(a0), std::cos(a0));
        const glm::dvec2 t1(-std::sin(a1), std::cos(a1));
        curveTo(at(a0) + k * t0, at(a1) - k * t1, at(a1));
    }
    return *this;
}

ShapePath& ShapePath::addCircle(glm::dvec2 centre, double radius) {
    return addEllipse({centre - radius, glm::dvec2(2.0 * radius), false});
}

ShapePath& ShapePath::addEllipse(const OverlayRect& box) {
    constexpr double k = 0.5522847498307936;  // cubic handle of a quarter circle
    const glm::dvec2 c = box.mid();
    const glm::dvec2 r = box.size * 0.5;
    const glm::dvec2 h = r * k;
    moveTo({c.x + r.x, c.y});
    curveTo({c.x + r.x, c.y + h.y}, {c.x + h.x, c.y + r.y}, {c.x, c.y + r.y});
    curveTo({c.x - h.x, c.y + r.y}, {c.x - r.x, c.y + h.y}, {c.x - r.x, c.y});
    curveTo({c.x - r.x, c.y - h.y}, {c.x - h.x, c.y - r.y}, {c.x, c.y - r.y});
    curveTo({c.x + h.x, c.y - r.y}, {c.x + r.x, c.y - h.y}, {c.x + r.x, c.y});
    return close();
}

ShapePath& ShapePath::addRoundedRect(const OverlayRect& box, double cornerRadius) {
    // The radius stops at half the shorter side, so that corners never overlap: a 100 by 20 box
    // asked for 30 gets 10.
    const double r = std::clamp(cornerRadius, 0.0, std::min(box.width(), box.height()) * 0.5);
    if (r <= 0.0) return addPolyline({box.origin, {box.maxX(), box.minY()}, {box.maxX(), box.maxY()}, {box.minX(), box.maxY()}}, true);
    constexpr double half = 0.5 * std::numbers::pi;
    moveTo({box.minX() + r, box.minY()});
    // The lineTo at the start of each addArc draws the straight edge from the previous corner.
    addArc({box.maxX() - r, box.minY() + r}, r, -half, 0.0, false);
    addArc({box.maxX() - r, box.maxY() - r}, r, 0.0, half, false);
    addArc({box.minX() + r, box.maxY() - r}, r, half, 2.0 * half, false);
    addArc({box.minX() + r, box.minY() + r}, r, 2.0 * half, 3.0 * half, false);
    return close();
}

ShapePath& ShapePath::addPolyline(const std::vector<glm::dvec2>& points, bool closed) {
    if (points.empty()) return *this;
    moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
    // An open polyline also ends its figure, so a later lineTo starts a new one instead of
    // extending it.
    if (closed) close();
    else open_ = false;
    return *this;
}

ShapePath& ShapePath::add(const ShapePath& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
    // Drawing goes on from the end of the added path, so its open state replaces this one's.
    open_ = other.open_;
    return *this;
}

ShapePath ShapePath::star(int points, double outer, double inner) {
    std::vector<glm::dvec2> corners;
    // Outer and inner corners alternate, pi/n apart: 5 points give 10 corners, at 90 degrees, 126
    // degrees and so on.
    const int n = std::max(points, 2);
    for (int i = 0; i < 2 * n; ++i) {
        const double a = 0.5 * std::numbers::pi + i * std::numbers::pi / n;
        const double r = i % 2 == 0 ? outer : inner;
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return ShapePath().addPolyline(corners, true);
}

ShapePath ShapePath::heart(double a) {
    ShapePath p;
    p.moveTo({0.0, -0.5 * a});
    p.curveTo({-0.2 * a, -0.25 * a}, {-0.5 * a, -0.1 * a}, {-0.5 * a, 0.15 * a});
    p.curveTo({-0.5 * a, 0.5 * a}, {-0.05 * a, 0.5 * a}, {0.0, 0.3 * a});
    p.curveTo({0.05 * a, 0.5 * a}, {0.5 * a, 0.5 * a}, {0.5 * a, 0.15 * a});
    p.curveTo({0.5 * a, -0.1 * a}, {0.2 * a, -0.25 * a}, {0.0, -0.5 * a});
    return p.close();
}

namespace {

// Extremes of one coordinate of a cubic from p0 through handles p1, p2 to p3.
void cubicRange(double p0, double p1, double p2, double p3, double& lo, double& hi) {
    lo = std::min({lo, p0, p3});
    hi = std::max({hi, p0, p3});
    // A third of the derivative is a*t^2 + b*t + c, and its roots are the turning points. For 0,
    // 1, 1, 0 it is 1 - 2t, so t = 0.5 and the extreme is 0.75, not the handles' 1.
    const double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
    const double b = 2.0 * (p0 - 2.0 * p1 + p2);
    const double c = p1 - p0;
    auto visit = [&](double t) {
        if (t <= 0.0 || t >= 1.0) return;
        const double u = 1.0 - t;
        const double v = u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    // Without a square term the quadratic formula would divide by zero; the rest is linear, or
    // constant with no turning point.
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12) visit(-c / b);
        return;
    }
    const double d = b * b - 4.0 * a * c;
    if (d < 0.0) return;
    const double s = std::sqrt(d);
    visit((-b + s) / (2.0 * a));
    visit((-b - s) / (2.0 * a));
}

}  // namespace

OverlayRect ShapePath::bounds() const {
    if (elements_.empty()) return OverlayRect::none();
    glm::dvec2 lo(INFINITY), hi(-INFINITY);
    glm::dvec2 last(0.0), start(0.0);
    for (const auto& e : elements_) {
        switch (e.kind) {
            case Kind::move: start = e.p[2]; [[fallthrough]];
            case Kind::line:
                lo = glm::min(lo, e.p[2]);
                hi = glm::max(hi, e.p[2]);
                last = e.p[2];
                break;
            case Kind::cubic:
                cubicRange(last.x, e.p[0].x, e.p[1].x, e.p[2].x, lo.x, hi.x);
                cubicRange(last.y, e.p[0].y, e.p[1].y, e.p[2].y, lo.y, hi.y);
                last = e.p[2];
                break;
            // Closing returns the current point to the figure's start and cannot widen the bounds,
            // as both ends are already counted.
            case Kind::close: last = start; break;
        }
    }
    return OverlayRect::spanning(lo, hi);
}

}  // namespace eng
