#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/overlay/OverlayRect.h"

namespace eng {

// Outlines of an overlay shape in points, y up: any number of figures, open or closed, filled
// together by the non-zero winding rule, so that figures added to one path form their union.
class ShapePath {
public:
    struct Element {
        enum class Kind { move, line, cubic, close } kind;
        glm::dvec2 p[3];  // the end point last; a cubic's two control points before it
        friend bool operator==(const Element&, const Element&) = default;
    };

    ShapePath& moveTo(glm::dvec2 p);
    ShapePath& lineTo(glm::dvec2 p);
    ShapePath& curveTo(glm::dvec2 c1, glm::dvec2 c2, glm::dvec2 p);
    ShapePath& close();
    // An arc of a circle, angles from +x counter-clockwise; joined to the figure being drawn.
    ShapePath& addArc(glm::dvec2 centre, double radius, double startAngle, double endAngle, bool clockwise);
    ShapePath& addCircle(glm::dvec2 centre, double radius);
    // The ellipse inscribed in a rectangle.
    ShapePath& addEllipse(const OverlayRect& box);
    ShapePath& addRoundedRect(const OverlayRect& box, double cornerRadius);
    ShapePath& addPolyline(const std::vector<glm::dvec2>& points, bool closed);
    ShapePath& add(const ShapePath& other);

    static ShapePath circle(glm::dvec2 centre, double radius) { return ShapePath().addCircle(centre, radius); }
    static ShapePath roundedRect(const OverlayRect& box, double cornerRadius) { return ShapePath().addRoundedRect(box, cornerRadius); }
    // A star of n points around the origin, the first point straight up.
    static ShapePath star(int points, double outer, double inner);
    // A heart of size a around the origin.
    static ShapePath heart(double a);

    bool empty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }
    // The exact bounds of the outlines (curves at their extremes, not their control points).
    OverlayRect bounds() const;

    friend bool operator==(const ShapePath&, const ShapePath&) = default;

private:
    std::vector<Element> elements_;
    bool open_ = false;  // a figure is being drawn
};

}  // namespace eng
