#include "ui/picture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "ui/controls.h"

namespace {
bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

int Button_Code(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

int Shift_Code(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

Qt::PenStyle Pen_Style(Draw_Style style) {
    switch (style) {
        case Draw_Style::Solid: return Qt::SolidLine;
        case Draw_Style::Dash: return Qt::DashLine;
        case Draw_Style::Dot: return Qt::DotLine;
        case Draw_Style::Dash_Dot: return Qt::DashDotLine;
        case Draw_Style::Dash_Dot_Dot: return Qt::DashDotDotLine;
    }
    return Qt::SolidLine;
}
}  // namespace

bool Clip_Segment(QPointF& a, QPointF& b, const QRectF& rect) {
    if (!Finite(a) || !Finite(b)) return false;
    const QPointF start = a, d = b - a;
    if (!Finite(d)) return false;
    double t0 = 0, t1 = 1;
    // Keeps the part where p t <= q.
    auto keep = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!keep(-d.x(), start.x() - rect.left()) || !keep(d.x(), rect.right() - start.x()) ||
        !keep(-d.y(), start.y() - rect.top()) || !keep(d.y(), rect.bottom() - start.y()))
        return false;
    if (t1 < 1) b = start + t1 * d;
    if (t0 > 0) a = start + t0 * d;
    return true;
}

std::vector<QPointF> Clip_Polygon(const std::vector<QPointF>& polygon, const QRectF& rect) {
    for (QPointF p : polygon)
        if (!Finite(p)) return {};
    auto cross_x = [](QPointF a, QPointF b, double x) {
        return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
    };
    auto cross_y = [](QPointF a, QPointF b, double y) {
        return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
    };
    std::vector<QPointF> result = polygon;
    // One side of the rectangle at a time.
    for (int side = 0; side < 4 && !result.empty(); ++side) {
        auto inside = [&](QPointF p) {
            switch (side) {
                case 0: return p.x() >= rect.left();
                case 1: return p.x() <= rect.right();
                case 2: return p.y() >= rect.top();
                default: return p.y() <= rect.bottom();
            }
        };
        auto cross = [&](QPointF a, QPointF b) {
            switch (side) {
                case 0: return cross_x(a, b, rect.left());
                case 1: return cross_x(a, b, rect.right());
                case 2: return cross_y(a, b, rect.top());
                default: return cross_y(a, b, rect.bottom());
            }
        };
        std::vector<QPointF> kept;
        QPointF previous = result.back();
        for (QPointF p : result) {
            if (inside(p) != inside(previous)) kept.push_back(cross(previous, p));
            if (inside(p)) kept.push_back(p);
            previous = p;
        }
        result = std::move(kept);
    }
    return result;
}

Picture::Picture(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Fit_Image();
}

Picture::~Picture() { End_Painting(); }

double Picture::Scale_Width() const { return width() * Units_Per_Pixel(); }
double Picture::Scale_Height() const { return height() * Units_Per_Pixel(); }

QPainter& Picture::Painter() {
    if (!painter_) {
        Fit_Image();
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    // Set only when it changes: setting it tells the paint engine again for every line.
    if (painter_->testRenderHint(QPainter::Antialiasing) != Smooth)
        painter_->setRenderHint(QPainter::Antialiasing, Smooth);
    return *painter_;
}

void Picture::End_Painting() { painter_.reset(); }

void Picture::Fit_Image() {
    qreal ratio = devicePixelRatioF();
    QSize device(std::max(1, qCeil(width() * ratio)), std::max(1, qCeil(height() * ratio)));
    if (image_.size() == device && image_.devicePixelRatio() == ratio) return;
    End_Painting();
    QImage fitted(device, QImage::Format_RGB32);
    fitted.setDevicePixelRatio(ratio);
    fitted.fill(To_QColor(back_color_));
    if (!image_.isNull()) {
        QPainter copy(&fitted);
        copy.drawImage(QPointF(0, 0), image_);
    }
    image_ = std::move(fitted);
}

QPointF Picture::To_Device(double x, double y) const {
    // Pixel centres, so that thin lines stay sharp.
    double k = Units_Per_Pixel();
    return {x / k + 0.5, y / k + 0.5};
}

QRectF Picture::Clip_Rect() const {
    // Beyond the edges by more than a pen, so that clipped ends are never seen.
    double margin = Draw_Width + 2;
    return {-margin, -margin, width() + 2 * margin, height() + 2 * margin};
}

QPen Picture::Pen(Color color, int width) const {
    QPen pen(To_QColor(color), std::max(1, width), Pen_Style(Style), Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

void Picture::Stroke_Segment(QPainter& painter, QPointF a, QPointF b) {
    if (Clip_Segment(a, b, Clip_Rect())) painter.drawLine(a, b);
}

void Picture::Draw_Polygon(QPainter& painter, std::vector<QPointF> points) {
    QRectF clip = Clip_Rect();
    // Most polygons of a picture lie inside it: clipping would give them back as they are.
    bool inside = std::all_of(points.begin(), points.end(), [&](QPointF p) {
        return p.x() >= clip.left() && p.x() <= clip.right() && p.y() >= clip.top() && p.y() <= clip.bottom();
    });
    if (!inside) points = Clip_Polygon(points, clip);
    if (points.size() >= 3) painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void Picture::Changed() {
    // One repaint shows every change since the last: asking for one per line costs more than drawing it.
    if (repaint_asked_) return;
    repaint_asked_ = true;
    update();
}

void Picture::Set_Back_Color(Color color) {
    back_color_ = color;
    Cls();
}

void Picture::Cls() {
    Fit_Image();
    End_Painting();
    image_.fill(To_QColor(back_color_));
    Current_X = Current_Y = 0;
    Changed();
}

void Picture::Pset(double x, double y, Color color) {
    Current_X = x;
    Current_Y = y;
    QPointF p = To_Device(x, y);
    if (!Finite(p) || !rect().contains(QPoint(qFloor(p.x()), qFloor(p.y())))) return;
    double size = std::max(1, Draw_Width);
    Painter().fillRect(QRectF(p.x() - size / 2, p.y() - size / 2, size, size), To_QColor(color));
    Changed();
}

void Picture::Line(double x1, double y1, double x2, double y2, Color color) {
    Current_X = x2;
    Current_Y = y2;
    QPainter& painter = Painter();
    painter.setPen(Pen(color, Draw_Width));
    Stroke_Segment(painter, To_Device(x1, y1), To_Device(x2, y2));
    Changed();
}

void Picture::Line_To(double x, double y, Color color) { Line(Current_X, Current_Y, x, y, color); }

void Picture::Polyline(const std::vector<QPointF>& points, Color color) {
    if (points.empty()) return;
    QPainter& painter = Painter();
    painter.setPen(Pen(color, Draw_Width));
    QRectF clip = Clip_Rect();
    // One path, stroked once, so that smoothed edges do not darken where pieces meet;
    // a segment that leaves the picture is cut in doubles first.
    QPainterPath path;
    bool open = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        QPointF a = To_Device(points[i - 1].x(), points[i - 1].y()), b = To_Device(points[i].x(), points[i].y());
        QPointF from = a, to = b;
        if (!Clip_Segment(from, to, clip)) {
            open = false;
            continue;
        }
        if (from != a || !open) path.moveTo(from);
        path.lineTo(to);
        open = to == b;
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    Current_X = points.back().x();
    Current_Y = points.back().y();
    Changed();
}

void Picture::Box(double x1, double y1, double x2, double y2, Color color, bool filled) {
    Current_X = x2;
    Current_Y = y2;
    QPainter& painter = Painter();
    painter.setPen(Pen(color, Draw_Width));
    if (filled) painter.setBrush(To_QColor(color));
    else if (Fill_Solid) painter.setBrush(To_QColor(Fill_Color));
    else painter.setBrush(Qt::NoBrush);
    Draw_Polygon(painter, {To_Device(x1, y1), To_Device(x2, y1), To_Device(x2, y2), To_Device(x1, y2)});
    Changed();
}

void Picture::Circle(double x, double y, double radius, Color color) {
    Current_X = x;
    Current_Y = y;
    QPointF c = To_Device(x, y);
    double r = std::abs(radius) / Units_Per_Pixel();
    QRectF clip = Clip_Rect();
    if (!Finite(c) || !std::isfinite(r)) return;
    if (c.x() + r < clip.left() || c.x() - r > clip.right() || c.y() + r < clip.top() || c.y() - r > clip.bottom())
        return;
    QPainter& painter = Painter();
    painter.setPen(Pen(color, Draw_Width));
    painter.setBrush(Fill_Solid ? QBrush(To_QColor(Fill_Color)) : QBrush(Qt::NoBrush));
    double diagonal = std::hypot(clip.width(), clip.height());
    if (r <= 4 * diagonal) {
        painter.drawEllipse(c, r, r);
        Changed();
        return;
    }
    // A huge circle: only the arc that passes the picture is drawn.
    QPointF middle = clip.center();
    double distance = std::hypot(middle.x() - c.x(), middle.y() - c.y());
    if (distance > r + diagonal) return;
    if (distance < r - diagonal) {  // the picture lies inside the circle
        if (Fill_Solid) painter.fillRect(clip, To_QColor(Fill_Color));
        Changed();
        return;
    }
    double toward = std::atan2(middle.y() - c.y(), middle.x() - c.x());
    double half_span = std::asin(std::min(1.0, diagonal / distance)) + 0.01;
    constexpr int steps = 720;
    std::vector<QPointF> arc;
    for (int i = 0; i <= steps; ++i) {
        double angle = toward - half_span + 2 * half_span * i / steps;
        arc.emplace_back(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
    }
    if (Fill_Solid) {
        std::vector<QPointF> wedge = arc;
        wedge.push_back(c);
        painter.save();
        painter.setPen(Qt::NoPen);
        Draw_Polygon(painter, wedge);
        painter.restore();
    }
    for (std::size_t i = 1; i < arc.size(); ++i) Stroke_Segment(painter, arc[i - 1], arc[i]);
    Changed();
}

void Picture::Polygon(const std::vector<QPointF>& points, Color fill, Color outline) {
    std::vector<QPointF> device;
    device.reserve(points.size());
    for (QPointF p : points) device.push_back(To_Device(p.x(), p.y()));
    QPainter& painter = Painter();
    painter.setBrush(To_QColor(fill));
    if (outline >= 0) painter.setPen(Pen(outline, Draw_Width));
    else painter.setPen(Qt::NoPen);
    Draw_Polygon(painter, std::move(device));
    Changed();
}

double Picture::Text_Width(const QString& text) const {
    return QFontMetricsF(Text_Font, &image_).horizontalAdvance(text) * Units_Per_Pixel();
}

double Picture::Text_Height(const QString&) const {
    return QFontMetricsF(Text_Font, &image_).height() * Units_Per_Pixel();
}

void Picture::Print(const QString& text, bool new_line) {
    QPointF at = To_Device(Current_X, Current_Y) - QPointF(0.5, 0.5);
    double text_width = Text_Width(text), text_height = Text_Height(text);
    QRectF reach = Clip_Rect().adjusted(-text_width, -text_height, 0, 0);
    if (Finite(at) && reach.contains(at)) {
        QPainter& painter = Painter();
        painter.setFont(Text_Font);
        painter.setPen(To_QColor(Fore_Color));
        painter.drawText(QPointF(at.x(), at.y() + QFontMetricsF(Text_Font, &image_).ascent()), text);
        Changed();
    }
    if (new_line) {
        Current_X = 0;
        Current_Y += text_height;
    } else {
        Current_X += text_width;
    }
}

const QImage& Picture::Image() {
    End_Painting();
    return image_;
}

QImage Picture::Shown_Image() {
    End_Painting();
    return grab().toImage();
}

QLabel* Picture::Add_Label(const QString& name) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->show();
    return label;
}

void Picture::Set_Rubber_Bands(std::vector<Rubber_Band> bands) {
    bands_ = std::move(bands);
    update();
}

void Picture::Set_Rubber_Line(double x1, double y1, double x2, double y2, Color color) {
    Set_Rubber_Bands({{{QPointF(x1, y1), QPointF(x2, y2)}, false, color, 1}});
}

void Picture::Set_Rubber_Rect(double x1, double y1, double x2, double y2, Color color) {
    Set_Rubber_Bands({{{QPointF(x1, y1), QPointF(x2, y1), QPointF(x2, y2), QPointF(x1, y2)}, true, color, 1}});
}

void Picture::Clear_Rubber_Bands() { Set_Rubber_Bands({}); }

void Picture::paintEvent(QPaintEvent*) {
    repaint_asked_ = false;
    qreal ratio_before = image_.devicePixelRatio();
    Fit_Image();
    if (image_.devicePixelRatio() != ratio_before) QTimer::singleShot(0, this, &Picture::Resized);
    End_Painting();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image_);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Rubber_Band& band : bands_) {
        painter.setPen(QPen(To_QColor(band.Pen_Color), std::max(1, band.Width), Qt::SolidLine, Qt::RoundCap));
        std::size_t n = band.Points.size();
        for (std::size_t i = 1; i < n + (band.Closed && n > 2 ? 1 : 0); ++i) {
            QPointF a = band.Points[i - 1], b = band.Points[i % n];
            Stroke_Segment(painter, To_Device(a.x(), a.y()), To_Device(b.x(), b.y()));
        }
    }
}

void Picture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Fit_Image();
    emit Resized();
}

void Picture::Emit_Mouse(void (Picture::*signal)(int, int, double, double), QMouseEvent* event, int button) {
    double k = Units_Per_Pixel();
    emit(this->*signal)(button, Shift_Code(event->modifiers()), event->position().x() * k, event->position().y() * k);
}

void Picture::mousePressEvent(QMouseEvent* event) {
    Emit_Mouse(&Picture::Mouse_Down, event, Button_Code(event->button()));
}

void Picture::mouseMoveEvent(QMouseEvent* event) {
    Emit_Mouse(&Picture::Mouse_Move, event, Button_Code(event->buttons()));
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    Emit_Mouse(&Picture::Mouse_Up, event, Button_Code(event->button()));
}

void Picture::mouseDoubleClickEvent(QMouseEvent* event) {
    Emit_Mouse(&Picture::Mouse_Down, event, Button_Code(event->button()));
    emit Double_Click();
}

void Picture::keyPressEvent(QKeyEvent* event) {
    emit Key_Down(event->key(), Shift_Code(event->modifiers()));
    QWidget::keyPressEvent(event);
}

void Picture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) emit Lost_Focus();
}
