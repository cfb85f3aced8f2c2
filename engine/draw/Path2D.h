#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace eng {

struct Rect2D {
  glm::dvec2 origin{0.0};
  glm::dvec2 size{0.0};
};

// A 2D outline of moves, lines and cubic curves, y up. Subpaths need not be closed for drawing;
// filling and extrusion close every subpath.
class Path2D {
public:
  enum class FillRule { nonZero, evenOdd };
  enum class Verb { move, line, cubic, close };
  struct Element {
    Verb verb;
    glm::dvec2 points[3];  // line/move: [0]; cubic: control 1, control 2, end
  };

  void moveTo(glm::dvec2 p);
  void lineTo(glm::dvec2 p);
  void cubicTo(glm::dvec2 control1, glm::dvec2 control2, glm::dvec2 end);
  void close();
  // Adds a circular arc around centre from one angle to another (radians, counter-clockwise
  // unless clockwise); it joins the current point with a line, or starts a subpath.
  void addArc(glm::dvec2 centre, double radius, double startAngle, double endAngle, bool clockwise = false);
  void addOval(Rect2D rect);
  void addRoundedRect(Rect2D rect, double radiusX, double radiusY);
  void append(const Path2D& other);

  static Path2D oval(Rect2D rect);
  static Path2D roundedRect(Rect2D rect, double radiusX, double radiusY);

  const std::vector<Element>& elements() const { return elements_; }
  bool empty() const { return elements_.empty(); }
  glm::dvec2 currentPoint() const { return current_; }
  // Box of every point, control points included (empty path: zero rect).
  Rect2D controlBounds() const;

  // The outline as polylines, one per subpath, with curves cut into lines that stay within
  // `flatness` of the curve. A closed subpath does not repeat its first point.
  struct Polyline {
    std::vector<glm::dvec2> points;
    bool closed = false;
  };
  std::vector<Polyline> flatten(double flatness) const;

  // The flatness extrusion uses, and the rule that decides what is inside.
  double flatness = 0.6;
  FillRule fillRule = FillRule::nonZero;

private:
  std::vector<Element> elements_;
  glm::dvec2 current_{0.0};
  glm::dvec2 start_{0.0};
  bool open_ = false;  // a subpath has been started
};

}  // namespace eng
