#include "ui/input_gate.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {
bool Is_User_Input(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}
}  // namespace

Input_Gate::Input_Gate(QSet<QString> open_windows) : open_(std::move(open_windows)) {
    qApp->installEventFilter(this);
}

Input_Gate::~Input_Gate() { qApp->removeEventFilter(this); }

bool Input_Gate::Lets_Through(const QWidget* target) const {
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* w = target; w; w = w->parentWidget()) {
        if (w == modal || open_.contains(w->objectName())) return true;
        // Menu entries that could change the model are off during a run; Exit stays.
        if (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w)) return true;
    }
    return false;
}

bool Input_Gate::eventFilter(QObject* watched, QEvent* event) {
    if (!Is_User_Input(event->type()) || !watched->isWidgetType()) return false;
    return !Lets_Through(static_cast<QWidget*>(watched));
}
