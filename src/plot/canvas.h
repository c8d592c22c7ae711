#pragma once
// Drawing onto a picture in picture units (pixels) with the shared view
// transform. The picture clips in doubles; the canvas keeps text inside it and
// gives the picture back its pen, colours and widths as it found them.

#include <QRectF>
#include <QString>
#include <vector>

#include "ui/picture.h"

struct Picture_Point {
    double X = 0, Y = 0;
};

class Canvas {
public:
    explicit Canvas(Picture& picture);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    double Width() const { return width_; }
    double Height() const { return height_; }

    /// Clears the picture to white paper.
    void Clear();

    /// The picture point of a world point [mm].
    Picture_Point At(double x, double y) const;

    void Line(Picture_Point a, Picture_Point b, int colour, int width = 1);
    void Polyline(const std::vector<Picture_Point>& points, int colour, int width = 1,
                  Draw_Style style = Draw_Style::Solid);
    /// A filled polygon, outlined when outline is not negative.
    void Polygon(const std::vector<Picture_Point>& points, int fill, int outline = -1, int width = 1);
    /// A polygon's inside hatched with diagonal lines, and its outline.
    void Hatched_Polygon(const std::vector<Picture_Point>& points, int colour, int width = 1);
    /// A circle of a radius in picture units, filled unless fill is negative.
    void Circle(Picture_Point centre, double radius, int outline, int fill = -1, int width = 1);
    /// Text beside the point moved by (dx, dy): to its right when dx ≥ 0, above it
    /// when dy ≤ 0. Text near the picture is moved inside it.
    void Text(Picture_Point point, double dx, double dy, const QString& text, int colour);
    /// Where Text would print the text [picture units]; empty when it would print nothing.
    QRectF Text_Place(Picture_Point point, double dx, double dy, const QString& text) const;
    /// Prints the text at a place that Text_Place gave.
    void Text_In(const QRectF& place, const QString& text, int colour);
    /// Text centred on the point.
    void Centred_Text(Picture_Point point, const QString& text, int colour);

    bool Near_Picture(Picture_Point p, double margin) const;

private:
    struct Saved_State;
    QRectF Place_At(double left, double top, const QString& text) const;
    void Text_At(double left, double top, const QString& text, int colour) { Text_In(Place_At(left, top, text), text, colour); }
    double X(double picture_x) const { return picture_x * units_; }  // to the picture's scale units
    double Y(double picture_y) const { return picture_y * units_; }

    Picture& picture_;
    double units_;
    double width_, height_;
    Saved_State* saved_;
    std::vector<QPointF> scaled_;  // a polygon's points in scale units
};

/// A filled dot of radius 2 pixels at the world point [mm]; colours as red + 256 green + 65536 blue.
void Plot_Dot(Picture& picture, double x, double y, int colour);
/// Mode 3 moves the picture's pen to the world point; mode 2 draws a line to it
/// in the picture's foreground colour and moves the pen there.
void Plot_Line_Styled(Picture& picture, double x, double y, int mode);
