#include "plot/canvas.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "model/view_transform.h"
#include "plot/drawing_font.h"
#include "ui/picture.h"

struct Canvas::Saved_State {
    double Current_X, Current_Y;
    int Fore_Color, Fill_Color, Draw_Width;
    bool Fill_Solid, Smooth;
    Draw_Style Style;
    QFont Text_Font;
};

Canvas::Canvas(Picture& picture)
    : picture_(picture),
      units_(picture.Units_Per_Pixel()),
      width_(picture.width()),
      height_(picture.height()),
      saved_(new Saved_State{picture.Current_X, picture.Current_Y, picture.Fore_Color, picture.Fill_Color,
                             picture.Draw_Width, picture.Fill_Solid, picture.Smooth, picture.Style,
                             picture.Text_Font}) {
    picture_.Smooth = true;
    picture_.Style = Draw_Style::Solid;
    picture_.Text_Font = Drawing_Font();
}

Canvas::~Canvas() {
    picture_.Current_X = saved_->Current_X, picture_.Current_Y = saved_->Current_Y;
    picture_.Fore_Color = saved_->Fore_Color, picture_.Fill_Color = saved_->Fill_Color;
    picture_.Draw_Width = saved_->Draw_Width, picture_.Fill_Solid = saved_->Fill_Solid;
    picture_.Smooth = saved_->Smooth, picture_.Style = saved_->Style, picture_.Text_Font = saved_->Text_Font;
    delete saved_;
}

void Canvas::Clear() {
    if (picture_.Back_Color() != Rgb(255, 255, 255)) picture_.Set_Back_Color(Rgb(255, 255, 255));
    else picture_.Cls();
}

Picture_Point Canvas::At(double x, double y) const { return {Picture_X(x), Picture_Y(y)}; }

bool Canvas::Near_Picture(Picture_Point p, double margin) const {
    return p.X >= -margin && p.X <= width_ + margin && p.Y >= -margin && p.Y <= height_ + margin;
}

void Canvas::Line(Picture_Point a, Picture_Point b, int colour, int width) {
    picture_.Draw_Width = width;
    picture_.Line(X(a.X), Y(a.Y), X(b.X), Y(b.Y), colour);
}

void Canvas::Polyline(const std::vector<Picture_Point>& points, int colour, int width, Draw_Style style) {
    std::vector<QPointF> scaled;
    scaled.reserve(points.size());
    for (const Picture_Point& p : points) scaled.emplace_back(X(p.X), Y(p.Y));
    picture_.Draw_Width = width;
    picture_.Style = style;
    picture_.Polyline(scaled, colour);
    picture_.Style = Draw_Style::Solid;
}

void Canvas::Polygon(const std::vector<Picture_Point>& points, int fill, int outline, int width) {
    // Kept from polygon to polygon: a contour picture draws one per band of every element.
    scaled_.clear();
    for (const Picture_Point& p : points) scaled_.emplace_back(X(p.X), Y(p.Y));
    picture_.Draw_Width = width;
    picture_.Polygon(scaled_, fill, outline);
}

void Canvas::Hatched_Polygon(const std::vector<Picture_Point>& points, int colour, int width) {
    if (points.size() < 3) return;
    double left = points[0].X, right = left, top = points[0].Y, bottom = top;
    for (const Picture_Point& p : points)
        left = std::min(left, p.X), right = std::max(right, p.X), top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    // Only the part on the picture is hatched: a far-off edge costs nothing.
    double from = std::max(left, -10.0), to = std::min(right, width_ + 10);
    double high = std::max(top, -10.0), low = std::min(bottom, height_ + 10);
    constexpr double spacing = 8;
    // Lines x + y = s, cut to the box; a polygon here is a rectangle of the world.
    for (double s = std::ceil((from + high) / spacing) * spacing; s <= to + low; s += spacing) {
        double x1 = std::max(from, s - low), x2 = std::min(to, s - high);
        if (x1 < x2) Line({x1, s - x1}, {x2, s - x2}, colour, 1);
    }
    std::vector<Picture_Point> ring = points;
    ring.push_back(points.front());
    Polyline(ring, colour, width);
}

void Canvas::Circle(Picture_Point centre, double radius, int outline, int fill, int width) {
    if (!std::isfinite(radius) || radius <= 0 || !Near_Picture(centre, radius + 10)) return;
    picture_.Draw_Width = width;
    picture_.Fill_Solid = fill >= 0;
    if (fill >= 0) picture_.Fill_Color = fill;
    picture_.Circle(X(centre.X), Y(centre.Y), radius * units_, outline);
    picture_.Fill_Solid = false;
}

QRectF Canvas::Text_Place(Picture_Point point, double dx, double dy, const QString& text) const {
    double w = picture_.Text_Width(text) / units_, h = picture_.Text_Height(text) / units_;
    return Place_At(dx >= 0 ? point.X + dx : point.X + dx - w, dy <= 0 ? point.Y + dy - h : point.Y + dy, text);
}

void Canvas::Text(Picture_Point point, double dx, double dy, const QString& text, int colour) {
    Text_In(Text_Place(point, dx, dy, text), text, colour);
}

void Canvas::Centred_Text(Picture_Point point, const QString& text, int colour) {
    double w = picture_.Text_Width(text) / units_, h = picture_.Text_Height(text) / units_;
    Text_At(point.X - w / 2, point.Y - h / 2, text, colour);
}

QRectF Canvas::Place_At(double left, double top, const QString& text) const {
    if (!std::isfinite(left) || !std::isfinite(top)) return {};
    double w = picture_.Text_Width(text) / units_ + 1, h = picture_.Text_Height(text) / units_;
    // A number of a far-off item stays out of sight rather than crowding the edge.
    if (left < -w - 100 || left > width_ + 100 || top < -h - 100 || top > height_ + 100) return {};
    left = std::clamp(left, 1.0, std::max(1.0, width_ - w - 1));
    top = std::clamp(top, 1.0, std::max(1.0, height_ - h - 1));
    return {left, top, w, h};
}

void Canvas::Text_In(const QRectF& place, const QString& text, int colour) {
    if (place.isEmpty()) return;
    double left = place.left(), top = place.top();
    // A white halo keeps a number readable on any fill and across lines.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            picture_.Current_X = X(left + dx), picture_.Current_Y = Y(top + dy);
            picture_.Fore_Color = Rgb(255, 255, 255);
            picture_.Print(text, false);
        }
    picture_.Current_X = X(left), picture_.Current_Y = Y(top);
    picture_.Fore_Color = colour;
    picture_.Print(text, false);
}

void Plot_Dot(Picture& picture, double x, double y, int colour) {
    double k = picture.Units_Per_Pixel();
    bool fill_solid = picture.Fill_Solid;
    int fill_color = picture.Fill_Color, width = picture.Draw_Width;
    picture.Fill_Solid = true, picture.Fill_Color = colour, picture.Draw_Width = 1;
    picture.Circle(Picture_X(x) * k, Picture_Y(y) * k, 2 * k, colour);
    picture.Fill_Solid = fill_solid, picture.Fill_Color = fill_color, picture.Draw_Width = width;
}

void Plot_Line_Styled(Picture& picture, double x, double y, int mode) {
    double k = picture.Units_Per_Pixel();
    double px = Picture_X(x) * k, py = Picture_Y(y) * k;
    if (mode == 2) picture.Line_To(px, py, picture.Fore_Color);
    picture.Current_X = px, picture.Current_Y = py;
}
