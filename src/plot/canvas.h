#pragma once
// A painter on a picture, in picture units, with the shared view transform.
// Everything is clipped in doubles first; text is kept inside the picture.

#include <QColor>
#include <QPen>
#include <QString>
#include <vector>

#include "plot/clipping.h"

class QPainter;

class Canvas {
public:
    /// A canvas over a picture of width × height picture units.
    Canvas(QPainter& painter, double width, double height);

    double Width() const { return width_; }
    double Height() const { return height_; }
    QPainter& Painter() { return painter_; }

    /// The picture point of a world point [mm].
    Picture_Point At(double x, double y) const;

    void Line(Picture_Point a, Picture_Point b, const QPen& pen);
    void Polyline(const std::vector<Picture_Point>& points, const QPen& pen);
    /// A filled polygon; an empty pen leaves the outline out.
    void Polygon(const std::vector<Picture_Point>& points, const QBrush& brush, const QPen& pen);
    /// A circle of a radius in picture units, filled with the brush.
    void Circle(Picture_Point centre, double radius, const QBrush& brush, const QPen& pen);
    /// Text whose anchor corner sits at the point moved by (dx, dy): dx ≥ 0 puts the
    /// text to the right of it, dy ≤ 0 above it. It is moved inside the picture.
    void Text(Picture_Point point, double dx, double dy, const QString& text, const QColor& colour);

    /// Text centred on the point, moved inside the picture.
    void Centred_Text(Picture_Point point, const QString& text, const QColor& colour);

    bool Near_Picture(Picture_Point p, double margin) const;

private:
    void Text_In_Box(double left, double top, const QString& text, const QColor& colour);

    QPainter& painter_;
    double width_, height_;
    Clip_Box box_;
};

/// A pen of the given colour and width in picture units, round ends.
QPen Pen(const QColor& colour, double width = 1);

/// The colour of a model colour value (red + 256 green + 65536 blue).
QColor To_QColor(int rgb);
