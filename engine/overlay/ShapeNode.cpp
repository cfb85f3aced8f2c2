#include "engine/overlay/ShapeNode.h"

#include "engine/overlay/CairoRaster.h"
#include "engine/overlay/OverlayCanvas.h"

namespace eng {

namespace {

// Cairo draws y down from the raster's top: flip the path's y so its top lands there.
void trace(cairo_t* cr, const ShapePath& path) {
    using Kind = ShapePath::Element::Kind;
    cairo_new_path(cr);
    for (const auto& e : path.elements()) {
        switch (e.kind) {
            case Kind::move: cairo_move_to(cr, e.p[2].x, -e.p[2].y); break;
            case Kind::line: cairo_line_to(cr, e.p[2].x, -e.p[2].y); break;
            case Kind::cubic: cairo_curve_to(cr, e.p[0].x, -e.p[0].y, e.p[1].x, -e.p[1].y, e.p[2].x, -e.p[2].y); break;
            case Kind::close: cairo_close_path(cr); break;
        }
    }
}

void setSource(cairo_t* cr, const OverlayColor& c, double alpha) {
    cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha * alpha);
}

template <class T>
bool assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

std::shared_ptr<ShapeNode> ShapeNode::make(ShapePath path) {
    auto s = std::make_shared<ShapeNode>();
    s->path_ = std::move(path);
    return s;
}

void ShapeNode::setPath(ShapePath path) {
    if (path == path_) return;
    path_ = std::move(path);
    changed();
}

void ShapeNode::setFill(OverlayColor c) { if (assign(fill_, c)) changed(); }
void ShapeNode::setStroke(OverlayColor c) { if (assign(stroke_, c)) changed(); }
void ShapeNode::setLineWidth(double w) { if (assign(lineWidth_, w)) changed(); }
void ShapeNode::setGlowWidth(double w) { if (assign(glowWidth_, w)) changed(); }
void ShapeNode::setLineCap(LineCap cap) { if (assign(cap_, cap)) changed(); }
void ShapeNode::setLineJoin(LineJoin join) { if (assign(join_, join)) changed(); }

void ShapeNode::setOutlined(OverlayColor fill, OverlayColor stroke, double width) {
    setFill(fill);
    setStroke(stroke);
    setLineWidth(width);
    setLineCap(LineCap::round);
    setLineJoin(LineJoin::round);
}

OverlayRect ShapeNode::contentBounds() const {
    const OverlayRect b = path_.bounds();
    if (!stroked()) return b;
    return b.outset(lineWidth_ * 0.5, lineWidth_ * 0.5);
}

void ShapeNode::drawContent(OverlayCanvas& canvas, const OverlayPlacement& at) {
    if (path_.empty() || (!fill_.visible() && !stroked())) return;
    if (!image_ || imageScale_ != canvas.pixelScale) {
        const double line = stroked() ? lineWidth_ : 0.0;
        const double glow = stroked() ? glowWidth_ : 0.0;
        // Miter corners reach out to the limit of cairo's default of ten line widths.
        const double reach = line * (join_ == LineJoin::miter ? 5.0 : 0.5) + glow + 1.0;
        const OverlayRect b = path_.bounds();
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
            cairo_fill_preserve(cr);
        }
        if (glow > 0.0) {
            constexpr int rings = 4;
            for (int i = rings; i >= 1; --i) {
                setSource(cr, stroke_, 0.22);
                cairo_set_line_width(cr, line + 2.0 * glow * i / rings);
                cairo_stroke_preserve(cr);
            }
        }
        if (line > 0.0) {
            setSource(cr, stroke_, 1.0);
            cairo_set_line_width(cr, line);
            cairo_stroke_preserve(cr);
        }
        image_ = raster.image();
        imageScale_ = canvas.pixelScale;
        const OverlayRect c = raster.covered();
        imageRect_ = {{c.minX(), -c.minY() - c.height()}, c.size, false};
    }
    canvas.add(image_, imageRect_, at);
}

}  // namespace eng
