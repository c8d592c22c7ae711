#include "shell/forms/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <map>

#include "ui/drawn_icon.h"

namespace {

// Every picture is drawn on a 24 × 24 grid.
using Drawing = Icon_Drawing;

using namespace Icon_Colors;
const QColor Concrete(170, 170, 160);
const QColor Yellow(235, 190, 40);

void Folder(QPainter& p) {
    QPainterPath back;
    back.moveTo(2, 6);
    back.lineTo(9, 6);
    back.lineTo(11, 8);
    back.lineTo(20, 8);
    back.lineTo(20, 19);
    back.lineTo(2, 19);
    back.closeSubpath();
    p.setPen(Icon_Pen(QColor(150, 110, 30), 1.2));
    p.setBrush(Yellow.darker(110));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(4, 11);
    front.lineTo(22, 11);
    front.lineTo(20, 19);
    front.lineTo(2, 19);
    front.closeSubpath();
    p.setBrush(Yellow);
    p.drawPath(front);
}

void Quit(QPainter& p) {
    // A door standing open, with the way out.
    p.setPen(Icon_Pen(Ink, 1.4));
    p.setBrush(QColor(140, 95, 55));
    p.drawRect(QRectF(4, 3, 11, 18));
    p.setBrush(QColor(245, 245, 240));
    QPolygonF door({QPointF(4, 3), QPointF(10, 5), QPointF(10, 22), QPointF(4, 21)});
    p.drawPolygon(door);
    p.setPen(Icon_Pen(Red, 2.2));
    p.drawLine(QPointF(14, 12), QPointF(22, 12));
    p.drawLine(QPointF(19, 9), QPointF(22, 12));
    p.drawLine(QPointF(19, 15), QPointF(22, 12));
}

void Information(QPainter& p) {
    // A sheet with lines of text.
    p.setPen(Icon_Pen(Ink, 1.2));
    p.setBrush(Qt::white);
    QPolygonF sheet({QPointF(5, 2), QPointF(15, 2), QPointF(20, 7), QPointF(20, 22), QPointF(5, 22)});
    p.drawPolygon(sheet);
    p.drawPolyline(QPolygonF({QPointF(15, 2), QPointF(15, 7), QPointF(20, 7)}));
    p.setPen(Icon_Pen(Blue, 1.4));
    for (double y : {10.0, 13.5, 17.0}) p.drawLine(QPointF(8, y), QPointF(17, y));
}

void Design(QPainter& p) {
    // A pour on a slab, with a pencil.
    p.setPen(Icon_Pen(Ink, 1));
    p.setBrush(Concrete.darker(115));
    p.drawRect(QRectF(2, 16, 20, 5));
    p.setBrush(Concrete);
    p.drawRect(QRectF(8, 5, 7, 11));
    p.setPen(Icon_Pen(Red, 2.4));
    p.drawLine(QPointF(15, 13), QPointF(22, 3));
    p.setPen(Icon_Pen(Ink, 1));
    p.drawLine(QPointF(14, 15), QPointF(15, 13));
}

void Mesh(QPainter& p) {
    p.setPen(Icon_Pen(Ink, 1));
    p.setBrush(QColor(200, 220, 240));
    p.drawRect(QRectF(3, 3, 18, 18));
    p.setPen(Icon_Pen(Blue, 1.2));
    for (double x : {7.5, 12.0, 16.5}) p.drawLine(QPointF(x, 3), QPointF(x, 21));
    for (double y : {9.0, 15.0}) p.drawLine(QPointF(3, y), QPointF(21, y));
}

void Runset(QPainter& p) {
    // A clock face: the run's time steps.
    p.setPen(Icon_Pen(Ink, 1.4));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.setPen(Icon_Pen(Ink, 1));
    for (int h = 0; h < 12; ++h) {
        double a = h * 3.14159265 / 6;
        p.drawLine(QPointF(12 + 7.5 * std::sin(a), 12 - 7.5 * std::cos(a)),
                   QPointF(12 + 8.6 * std::sin(a), 12 - 8.6 * std::cos(a)));
    }
    p.setPen(Icon_Pen(Red, 1.8));
    p.drawLine(QPointF(12, 12), QPointF(12, 6));
    p.drawLine(QPointF(12, 12), QPointF(16, 14));
}

void Compute(QPainter& p) {
    // Start: a play sign over a thermometer.
    p.setPen(Icon_Pen(Ink, 1.2));
    p.setBrush(QColor(245, 245, 245));
    p.drawRoundedRect(QRectF(3, 2, 6, 15), 3, 3);
    p.setBrush(Red);
    p.drawEllipse(QPointF(6, 18), 3.5, 3.5);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(5, 8, 2, 9));
    p.setBrush(Green);
    p.drawPolygon(QPolygonF({QPointF(11, 5), QPointF(22, 12), QPointF(11, 19)}));
}

void Results(QPainter& p) {
    // Contour bands.
    const QColor bands[] = {QColor(0, 0, 200), QColor(0, 160, 255), QColor(0, 200, 120), QColor(240, 220, 0),
                            QColor(250, 120, 0), QColor(220, 0, 0)};
    p.setPen(Qt::NoPen);
    for (int i = 5; i >= 0; --i) {
        p.setBrush(bands[i]);
        double r = 3 + i * 3;
        p.drawEllipse(QPointF(21, 21), r, r);
    }
    p.setPen(Icon_Pen(Ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 2.5, 19, 19));
}

void Database(QPainter& p) {
    // A stack of records.
    p.setPen(Icon_Pen(Ink, 1.2));
    for (int i = 2; i >= 0; --i) {
        double y = 5 + i * 5.5;
        p.setBrush(i == 0 ? QColor(120, 170, 220) : QColor(90, 140, 200));
        p.drawRect(QRectF(4, y, 16, 5));
        p.drawEllipse(QRectF(4, y - 2.5, 16, 5));
    }
}

void Printer(QPainter& p) {
    p.setPen(Icon_Pen(Ink, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 2, 10, 8));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 14, 10, 8));
    p.setPen(Icon_Pen(Ink, 1));
    p.drawLine(QPointF(9, 17), QPointF(15, 17));
    p.drawLine(QPointF(9, 19.5), QPointF(15, 19.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Green);
    p.drawEllipse(QPointF(19, 12), 1.2, 1.2);
}

void Unit_Text(QPainter& p, const QString& top, const QString& bottom, const QColor& colour) {
    p.setPen(Icon_Pen(Ink, 1));
    p.setBrush(QColor(250, 250, 240));
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 3, 3);
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(1, 2, 22, 10), Qt::AlignCenter, top);
    p.drawText(QRectF(1, 12, 22, 10), Qt::AlignCenter, bottom);
}

void Units_SI(QPainter& p) { Unit_Text(p, "S.I.", "mm", Blue); }
void Units_Imperial(QPainter& p) { Unit_Text(p, "IMP", "in", Red); }

void Camera(QPainter& p) {
    p.setPen(Icon_Pen(Ink, 1.2));
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(2, 7, 20, 13), 2, 2);
    p.drawRect(QRectF(8, 4, 8, 3));
    p.setBrush(QColor(180, 210, 240));
    p.drawEllipse(QPointF(12, 13.5), 4.5, 4.5);
}

void Magnifier(QPainter& p, bool in) {
    p.setPen(Icon_Pen(Ink, 1.6));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QPointF(10, 10), 7, 7);
    p.setPen(Icon_Pen(Ink, 3));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(Icon_Pen(in ? Green : Red, 2));
    p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
    if (in) p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
}

void Settings(QPainter& p) {
    // A grid with a snapping point.
    p.setPen(Icon_Pen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 19, 19));
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
    for (double v : {7.0, 12.0, 17.0}) {
        p.drawLine(QPointF(v, 3), QPointF(v, 21));
        p.drawLine(QPointF(3, v), QPointF(21, v));
    }
    p.setPen(Icon_Pen(Red, 1.4));
    p.drawLine(QPointF(12, 8), QPointF(12, 16));
    p.drawLine(QPointF(8, 12), QPointF(16, 12));
}

void Unknown(QPainter& p) {
    p.setPen(Icon_Pen(Ink, 1));
    p.setBrush(Concrete);
    p.drawRect(QRectF(4, 4, 16, 16));
}

const std::map<QString, Drawing>& Drawings() {
    static const std::map<QString, Drawing> drawings = {
        {"Open", Folder},
        {"Quit", Quit},
        {"Project_information", Information},
        {"Design_Panel", Design},
        {"Mesh", Mesh},
        {"Runset", Runset},
        {"Compute", Compute},
        {"Results", Results},
        {"MDV", Database},
        {"Print", Printer},
        {"Units", Units_SI},
        {"Units_SI", Units_SI},
        {"Units_Imperial", Units_Imperial},
        {"StorePic", Camera},
        {"Zoomin", [](QPainter& p) { Magnifier(p, true); }},
        {"Zoomout", [](QPainter& p) { Magnifier(p, false); }},
        {"Settings", Settings},
    };
    return drawings;
}

}  // namespace

QIcon Toolbar_Icon(const QString& key) { return Drawn_Icon(Drawings(), key, Unknown); }
