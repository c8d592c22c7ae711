#include "ui/drawn_icon.h"

#include <QIconEngine>
#include <QPainter>

namespace {

/// Draws the picture afresh at whatever size and density the button asks.
class Drawn_Icon_Engine : public QIconEngine {
public:
    explicit Drawn_Icon_Engine(Icon_Drawing drawing) : drawing_(std::move(drawing)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 24.0, rect.height() / 24.0);
        if (mode == QIcon::Disabled) painter->setOpacity(0.35);
        drawing_(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new Drawn_Icon_Engine(drawing_); }

private:
    Icon_Drawing drawing_;
};

}  // namespace

QIcon Drawn_Icon(Icon_Drawing drawing) { return QIcon(new Drawn_Icon_Engine(std::move(drawing))); }

QIcon Drawn_Icon(const std::map<QString, Icon_Drawing>& drawings, const QString& key, const Icon_Drawing& fallback) {
    auto found = drawings.find(key);
    return Drawn_Icon(found != drawings.end() ? found->second : fallback);
}
