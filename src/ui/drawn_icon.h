#pragma once
// Toolbar pictures of our own, drawn in code on a 24 × 24 grid, so they stay
// sharp at any size and density.

#include <QIcon>
#include <QPen>
#include <QString>
#include <functional>
#include <map>

class QPainter;

using Icon_Drawing = std::function<void(QPainter&)>;

/// The icon that draws itself; a disabled one is drawn faint.
QIcon Drawn_Icon(Icon_Drawing drawing);

/// The drawing of a key in a table of drawings, or fallback for a key it lacks.
QIcon Drawn_Icon(const std::map<QString, Icon_Drawing>& drawings, const QString& key, const Icon_Drawing& fallback);

/// The colours the pictures share.
namespace Icon_Colors {
inline const QColor Ink{40, 40, 48};
inline const QColor Blue{40, 100, 190};
inline const QColor Red{200, 50, 40};
inline const QColor Green{40, 140, 60};
}  // namespace Icon_Colors

/// The rounded pen the pictures draw their lines with.
inline QPen Icon_Pen(const QColor& colour, double width = 1.6) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
