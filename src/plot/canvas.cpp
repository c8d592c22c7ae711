#include "plot/canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/view_transform.h"

namespace {

// Lines run on this far past the edges, so that thick ends stay out of sight.
constexpr double Clip_Margin = 20;
// Circles larger than this are drawn as clipped polygons.
constexpr double Largest_Painted_Radius = 20000;

QPointF Q(Picture_Point p) { return {p.X, p.Y}; }

}  // namespace

Canvas::Canvas(QPainter& painter, double width, double height)
    : painter_(painter),
      width_(width),
      height_(height),
      box_{-Clip_Margin, -Clip_Margin, width + Clip_Margin, height + Clip_Margin} {}

Picture_Point Canvas::At(double x, double y) const { return {Picture_X(x), Picture_Y(y)}; }

bool Canvas::Near_Picture(Picture_Point p, double margin) const {
    return p.X >= -margin && p.X <= width_ + margin && p.Y >= -margin && p.Y <= height_ + margin;
}

void Canvas::Line(Picture_Point a, Picture_Point b, const QPen& pen) {
    auto clipped = Clip_Segment(a, b, box_);
    if (!clipped) return;
    painter_.setPen(pen);
    painter_.drawLine(Q(clipped->first), Q(clipped->second));
}

void Canvas::Polyline(const std::vector<Picture_Point>& points, const QPen& pen) {
    for (std::size_t k = 1; k < points.size(); ++k) Line(points[k - 1], points[k], pen);
}

void Canvas::Polygon(const std::vector<Picture_Point>& points, const QBrush& brush, const QPen& pen) {
    std::vector<Picture_Point> clipped = Clip_Polygon(points, box_);
    if (clipped.size() < 3) return;
    QPolygonF polygon;
    for (const Picture_Point& p : clipped) polygon << Q(p);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(brush);
    painter_.drawPolygon(polygon);
    painter_.setBrush(Qt::NoBrush);
    // The outline follows the polygon's own sides, not the cuts at the edges.
    if (pen.style() != Qt::NoPen)
        for (std::size_t k = 0; k < points.size(); ++k) Line(points[k], points[(k + 1) % points.size()], pen);
}

void Canvas::Circle(Picture_Point centre, double radius, const QBrush& brush, const QPen& pen) {
    if (!std::isfinite(radius) || radius <= 0) return;
    if (!Near_Picture(centre, radius + Clip_Margin)) return;
    if (radius > Largest_Painted_Radius) {
        std::vector<Picture_Point> ring;
        for (int k = 0; k < 720; ++k) {
            double a = k * std::numbers::pi / 360;
            ring.push_back({centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a)});
        }
        Polygon(ring, brush, pen);
        return;
    }
    painter_.setPen(pen);
    painter_.setBrush(brush);
    painter_.drawEllipse(Q(centre), radius, radius);
    painter_.setBrush(Qt::NoBrush);
}

void Canvas::Text(Picture_Point point, double dx, double dy, const QString& text, const QColor& colour) {
    QFontMetricsF metrics(painter_.font());
    double w = metrics.horizontalAdvance(text), h = metrics.height();
    Text_In_Box(dx >= 0 ? point.X + dx : point.X + dx - w, dy <= 0 ? point.Y + dy - h : point.Y + dy, text, colour);
}

void Canvas::Centred_Text(Picture_Point point, const QString& text, const QColor& colour) {
    QFontMetricsF metrics(painter_.font());
    Text_In_Box(point.X - metrics.horizontalAdvance(text) / 2, point.Y - metrics.height() / 2, text, colour);
}

void Canvas::Text_In_Box(double left, double top, const QString& text, const QColor& colour) {
    if (!std::isfinite(left) || !std::isfinite(top)) return;
    QFontMetricsF metrics(painter_.font());
    double w = metrics.horizontalAdvance(text) + 2, h = metrics.height();
    // Far-off items keep their numbers out of sight rather than crowding the edge.
    if (left < -w - 100 || left > width_ + 100 || top < -h - 100 || top > height_ + 100) return;
    left = std::clamp(left, 1.0, std::max(1.0, width_ - w - 1));
    top = std::clamp(top, 1.0, std::max(1.0, height_ - h - 1));
    painter_.setPen(colour);
    painter_.drawText(QRectF(left, top, w, h), Qt::AlignLeft | Qt::AlignVCenter, text);
}

QPen Pen(const QColor& colour, double width) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QColor To_QColor(int rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
