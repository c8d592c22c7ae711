#include "ui/toolbar.h"

#include <QSignalBlocker>
#include <stdexcept>

Toolbar::Toolbar(QWidget* parent, const QString& name) : QToolBar(parent) {
    setObjectName(name);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

int Toolbar::Add_Button(const QString& key, const QString& tooltip, const QIcon& icon, Button_Style style) {
    auto* action = addAction(icon, key);
    action->setObjectName(key);
    action->setToolTip(tooltip);
    action->setCheckable(true);  // every button can show pressed
    if (QWidget* widget = widgetForAction(action)) widget->setObjectName(key);
    buttons_.push_back({action, style});
    int index = Count();
    connect(action, &QAction::triggered, this, [this, index](bool checked) {
        const Entry& entry = At(index);
        if (entry.Style == Button_Style::Command) {
            QSignalBlocker quiet(entry.Action);
            entry.Action->setChecked(!checked);  // a command keeps its flag
        }
        emit Button_Click(index, entry.Action->objectName());
    });
    return index;
}

const Toolbar::Entry& Toolbar::At(int index) const {
    if (index < 1 || index > Count())
        throw std::out_of_range("toolbar " + objectName().toStdString() + ": no button " + std::to_string(index));
    return buttons_[static_cast<std::size_t>(index - 1)];
}

int Toolbar::Index(const QString& key) const {
    for (int i = 1; i <= Count(); ++i)
        if (At(i).Action->objectName() == key) return i;
    return 0;
}

QString Toolbar::Key(int index) const { return At(index).Action->objectName(); }
QAction* Toolbar::Action(int index) const { return At(index).Action; }

bool Toolbar::Pressed(int index) const { return At(index).Action->isChecked(); }
void Toolbar::Set_Pressed(int index, bool pressed) { At(index).Action->setChecked(pressed); }
bool Toolbar::Button_Visible(int index) const { return At(index).Action->isVisible(); }
void Toolbar::Set_Button_Visible(int index, bool visible) { At(index).Action->setVisible(visible); }
bool Toolbar::Button_Enabled(int index) const { return At(index).Action->isEnabled(); }
void Toolbar::Set_Button_Enabled(int index, bool enabled) { At(index).Action->setEnabled(enabled); }
void Toolbar::Set_Tooltip(int index, const QString& tooltip) { At(index).Action->setToolTip(tooltip); }
void Toolbar::Set_Icon(int index, const QIcon& icon) { At(index).Action->setIcon(icon); }

void Toolbar::Set_Image(int index, int image) {
    if (image < 1 || image > static_cast<int>(images_.size()))
        throw std::out_of_range("toolbar " + objectName().toStdString() + ": no image " + std::to_string(image));
    Set_Icon(index, images_[static_cast<std::size_t>(image - 1)]);
}
