#include "ui/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* Arrow(QWidget* parent, const QString& name, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return button;
}
}  // namespace

Up_Down::Up_Down(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    up_ = Arrow(this, name + "_Up", Qt::UpArrow);
    down_ = Arrow(this, name + "_Down", Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &Up_Down::Up_Click);
    connect(down_, &QToolButton::clicked, this, &Up_Down::Down_Click);
}
