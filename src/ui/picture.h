#pragma once
// A picture box: a retained image that the program draws into and that is
// shown as it stands, sharp at any screen density. Coordinates are twips (15 a
// pixel) or pixels, y downwards; far-off coordinates are clipped in doubles
// before they reach the painter. Rubber bands are drawn over the image, never
// into it. Labels made with Add_Label let the mouse through to the picture.

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <vector>

#include "model/color.h"

class QLabel;

enum class Scale_Units { Twips, Pixels };
enum class Draw_Style { Solid, Dash, Dot, Dash_Dot, Dash_Dot_Dot };

/// A line drawn over the picture while the mouse drags.
struct Rubber_Band {
    std::vector<QPointF> Points;  // in scale units
    bool Closed = false;
    Color Pen_Color = Rgb(0, 0, 0);
    int Width = 1;               // [pixels]
};

class Picture : public QWidget {
    Q_OBJECT
public:
    Picture(QWidget* parent, const QString& name);
    ~Picture() override;

    void Set_Scale_Units(Scale_Units units) { units_ = units; }
    Scale_Units Units() const { return units_; }
    double Scale_Width() const;
    double Scale_Height() const;
    /// Scale units per pixel: 15 for twips, 1 for pixels.
    double Units_Per_Pixel() const { return units_ == Scale_Units::Twips ? 15.0 : 1.0; }

    // The drawing state, read by every drawing call.
    double Current_X = 0;  // pen position [scale units]
    double Current_Y = 0;
    Color Fore_Color = Rgb(0, 0, 0);
    Color Fill_Color = Rgb(0, 0, 0);
    bool Fill_Solid = false;  // boxes and circles are filled with Fill_Color
    int Draw_Width = 1;       // [pixels]
    Draw_Style Style = Draw_Style::Solid;
    bool Smooth = true;       // antialiased edges
    QFont Text_Font;

    Color Back_Color() const { return back_color_; }
    /// Sets the background and clears the picture.
    void Set_Back_Color(Color color);

    /// Clears to the background; the pen goes to the top left corner.
    void Cls();
    void Pset(double x, double y, Color color);
    /// Draws a line; the pen moves to its end.
    void Line(double x1, double y1, double x2, double y2, Color color);
    void Line_To(double x, double y, Color color);
    /// Lines through the points in one stroke, so that a dash runs on across them.
    void Polyline(const std::vector<QPointF>& points, Color color);
    /// A rectangle outline (filled as Fill_Solid says), or filled with color.
    void Box(double x1, double y1, double x2, double y2, Color color, bool filled);
    void Circle(double x, double y, double radius, Color color);
    /// A filled polygon, outlined unless outline is negative.
    void Polygon(const std::vector<QPointF>& points, Color fill, Color outline = -1);
    /// Prints text with its top left at the pen; the pen goes to the next line,
    /// or past the text when new_line is false.
    void Print(const QString& text, bool new_line = true);
    double Text_Width(const QString& text) const;
    double Text_Height(const QString& text = "X") const;

    /// The retained image, at the screen's density.
    const QImage& Image();
    /// What the picture shows: the image with the labels over it.
    QImage Shown_Image();

    /// A label over the picture that lets the mouse through.
    QLabel* Add_Label(const QString& name);

    void Set_Rubber_Bands(std::vector<Rubber_Band> bands);
    void Set_Rubber_Line(double x1, double y1, double x2, double y2, Color color);
    void Set_Rubber_Rect(double x1, double y1, double x2, double y2, Color color);
    void Clear_Rubber_Bands();
    const std::vector<Rubber_Band>& Rubber_Bands() const { return bands_; }

    void Set_Mouse_Pointer(Qt::CursorShape shape) { setCursor(shape); }

    QSize sizeHint() const override { return {400, 300}; }

signals:
    // button: 1 left, 2 right, 4 middle; shift: 1 shift, 2 control, 4 alt; x, y in scale units.
    void Mouse_Down(int button, int shift, double x, double y);
    void Mouse_Move(int button, int shift, double x, double y);
    void Mouse_Up(int button, int shift, double x, double y);
    /// After the second press of a double click, which is also a Mouse_Down.
    void Double_Click();
    void Key_Down(int key, int shift);
    /// The focus went to another control; a popup or a switch of window is no loss.
    void Lost_Focus();
    /// The size or the screen density changed; the retained image keeps what fits.
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPainter& Painter();
    void End_Painting();
    void Fit_Image();
    QPointF To_Device(double x, double y) const;
    QRectF Clip_Rect() const;
    QPen Pen(Color color, int width) const;
    void Stroke_Segment(QPainter& painter, QPointF a, QPointF b);
    void Draw_Polygon(QPainter& painter, std::vector<QPointF> points);
    /// Asks for a repaint, unless one is asked for already.
    void Changed();
    void Emit_Mouse(void (Picture::*signal)(int, int, double, double), QMouseEvent* event, int button);

    Scale_Units units_ = Scale_Units::Twips;
    Color back_color_ = Rgb(255, 255, 255);
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::vector<Rubber_Band> bands_;
    bool repaint_asked_ = false;  // until the next paint
};

/// Clips a segment to a rectangle (Liang-Barsky); false when nothing is left.
bool Clip_Segment(QPointF& a, QPointF& b, const QRectF& rect);
/// Clips a polygon to a rectangle (Sutherland-Hodgman).
std::vector<QPointF> Clip_Polygon(const std::vector<QPointF>& polygon, const QRectF& rect);
