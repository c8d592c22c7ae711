#include "results/forms/result_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <map>

#include "shell/forms/toolbar_icons.h"
#include "ui/drawn_icon.h"

namespace {

// Every picture is drawn on a 24 × 24 grid.
using Drawing = Icon_Drawing;

using namespace Icon_Colors;
const QColor Paper(250, 250, 245);

/// Ten thin bands from blue to red, as a contour picture shows them.
void Bands(QPainter& p, QRectF r) {
    const QColor colours[] = {{0, 0, 128}, {0, 128, 255}, {0, 255, 200}, {180, 255, 0}, {255, 128, 0}};
    double h = r.height() / 5;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(colours[4 - i]);
        p.drawRect(QRectF(r.left(), r.top() + i * h, r.width(), h + 0.3));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(Icon_Pen(Ink, 1));
    p.drawRect(r);
}

void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& colour) {
    p.setPen(Icon_Pen(colour, 1));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({a, b, c}));
}

/// A graph's two axes, from the origin at the bottom left.
void Axes(QPainter& p) {
    p.setPen(Icon_Pen(Ink, 1.2));
    p.drawLine(QPointF(3, 21), QPointF(21, 21));
    p.drawLine(QPointF(3, 21), QPointF(3, 3));
}

void Step_Icon(QPainter& p, bool forward) {
    Bands(p, QRectF(3, 4, 9, 16));
    if (forward)
        Triangle(p, {14, 6}, {22, 12}, {14, 18}, Green);
    else
        Triangle(p, {22, 6}, {14, 12}, {22, 18}, Green);
}

void Movie(QPainter& p) {
    p.setPen(Icon_Pen(Ink, 1.2));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(2, 5, 20, 14));
    p.setBrush(Paper);
    for (int i = 0; i < 5; ++i) {
        p.drawRect(QRectF(3.5 + i * 4, 6, 2, 1.8));
        p.drawRect(QRectF(3.5 + i * 4, 16.2, 2, 1.8));
    }
    Triangle(p, {9, 9}, {16, 12}, {9, 15}, Green);
}

void Specific(QPainter& p) {
    // A clock over a list of times.
    p.setPen(Icon_Pen(Ink, 1.2));
    p.setBrush(Paper);
    p.drawRect(QRectF(3, 3, 12, 18));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(5, 6.5 + i * 3.2), QPointF(13, 6.5 + i * 3.2));
    p.setBrush(QColor(255, 240, 180));
    p.drawEllipse(QPointF(16.5, 15.5), 5.5, 5.5);
    p.setPen(Icon_Pen(Red, 1.4));
    p.drawLine(QPointF(16.5, 15.5), QPointF(16.5, 12));
    p.drawLine(QPointF(16.5, 15.5), QPointF(19, 15.5));
}

void Extreme(QPainter& p, bool maximum) {
    // A curve with its lowest or highest point marked.
    Axes(p);
    QPainterPath curve;
    curve.moveTo(4, maximum ? 18 : 6);
    curve.cubicTo(9, maximum ? 2 : 22, 15, maximum ? 2 : 22, 21, maximum ? 15 : 9);
    p.setPen(Icon_Pen(Blue, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    double y = maximum ? 6.2 : 17.8;
    p.setPen(Icon_Pen(Red, 1.2));
    p.setBrush(Red);
    p.drawEllipse(QPointF(12, y), 2.2, 2.2);
}

void History(QPainter& p, int curves) {
    Axes(p);
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < curves; ++k) {
        QPainterPath curve;
        double lift = 5.0 * k;
        curve.moveTo(4, 19 - lift);
        curve.cubicTo(8, 6 - lift, 12, 8 - lift, 21, 11 - lift);
        p.setPen(Icon_Pen(k == 0 ? Red : Blue, 1.8));
        p.drawPath(curve);
    }
}

void Linecut(QPainter& p) {
    Bands(p, QRectF(4, 4, 16, 16));
    p.setPen(QPen(Ink, 2, Qt::DotLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 19), QPointF(22, 6));
    p.setPen(Icon_Pen(Ink, 1.2));
    p.setBrush(Paper);
    p.drawEllipse(QPointF(2.5, 18.7), 1.8, 1.8);
    p.drawEllipse(QPointF(21.5, 6.3), 1.8, 1.8);
}

void Select(QPainter& p) {
    // Result sets as a pile of sheets.
    p.setPen(Icon_Pen(Ink, 1.2));
    for (int i = 2; i >= 0; --i) {
        p.setBrush(i == 0 ? QColor(255, 200, 80) : Paper);
        p.drawRect(QRectF(4 + i * 3, 3 + i * 3, 12, 12));
    }
}

void Reset(QPainter& p) {
    p.setPen(Icon_Pen(Green, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
    Triangle(p, {14, 1.5}, {20, 5}, {14, 9}, Green);
}

void Evolution(QPainter& p) {
    History(p, 1);
    p.setPen(Icon_Pen(Ink, 1));
    p.setBrush(Paper);
    p.drawEllipse(QPointF(9, 9), 2, 2);
    p.drawEllipse(QPointF(16, 12), 2, 2);
}

void Scale(QPainter& p) {
    // Two axes with arrows out along them.
    p.setPen(Icon_Pen(Ink, 1.6));
    p.drawLine(QPointF(5, 3), QPointF(5, 19));
    p.drawLine(QPointF(5, 19), QPointF(21, 19));
    p.setPen(Icon_Pen(Blue, 1.8));
    p.drawLine(QPointF(9, 15), QPointF(18, 6));
    Triangle(p, {19.5, 4.5}, {14.5, 6}, {18, 9.5}, Blue);
}

void Record(QPainter& p) {
    // A sheet of numbered lines.
    p.setPen(Icon_Pen(Ink, 1.2));
    p.setBrush(Paper);
    p.drawRect(QRectF(5, 2.5, 14, 19));
    p.setPen(Icon_Pen(Blue, 1.2));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(8, 6 + 3 * i), QPointF(16, 6 + 3 * i));
}

void Unknown(QPainter& p) {
    p.setPen(Icon_Pen(Ink, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 5, 14, 14));
}

const std::map<QString, Drawing>& Drawings() {
    static const std::map<QString, Drawing> drawings{
        {"Backward", [](QPainter& p) { Step_Icon(p, false); }},
        {"Forward", [](QPainter& p) { Step_Icon(p, true); }},
        {"Movie", Movie},
        {"Specific", Specific},
        {"Minimum", [](QPainter& p) { Extreme(p, false); }},
        {"Maximum", [](QPainter& p) { Extreme(p, true); }},
        {"History1", [](QPainter& p) { History(p, 1); }},
        {"History2", [](QPainter& p) { History(p, 2); }},
        {"Linecut", Linecut},
        {"Select", Select},
        {"Reset", Reset},
        {"Evolution", Evolution},
        {"Scale", Scale},
        {"Record", Record},
    };
    return drawings;
}

}  // namespace

QIcon Result_Icon(const QString& key) {
    // A command that other toolbars have too keeps its one picture.
    if (key == "StorePic" || key == "Zoomin" || key == "Zoomout") return Toolbar_Icon(key);
    return Drawn_Icon(Drawings(), key, Unknown);
}
