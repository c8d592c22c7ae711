#include "ui/controls.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <stdexcept>

QString Control_Name(const QString& name, int index) { return name + "_" + QString::number(index); }

QColor To_QColor(Color color) { return QColor(Red_Of(color), Green_Of(color), Blue_Of(color)); }
Color From_QColor(const QColor& color) { return Rgb(color.red(), color.green(), color.blue()); }

void Set_Text_Color(QWidget* control, Color color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Text, To_QColor(color));
    palette.setColor(QPalette::WindowText, To_QColor(color));
    control->setPalette(palette);
}

Button::Button(QWidget* parent, const QString& name, const QString& caption) : QPushButton(caption, parent) {
    setObjectName(name);
    setAutoDefault(false);
    setDefault(false);
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

QLabel* Make_Label(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

std::pair<QWidget*, Option_Group*> Option_Column(QWidget* parent, const QString& frame_name, const QString& group_name,
                                                 std::initializer_list<const char*> captions) {
    auto* frame = new QWidget(parent);
    frame->setObjectName(frame_name);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    auto* group = new Option_Group(frame, group_name);
    int index = 0;
    for (const char* caption : captions) column->addWidget(group->Add(index++, caption));
    return {frame, group};
}

Option_Group::Option_Group(QWidget* parent, const QString& name) : QObject(parent), parent_(parent), name_(name) {
    setObjectName(name);
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked) emit Click(index);
    });
}

QRadioButton* Option_Group::Add(int index, const QString& caption) {
    auto* option = new QRadioButton(caption, parent_);
    option->setObjectName(Control_Name(name_, index));
    group_.addButton(option, index);
    return option;
}

QRadioButton* Option_Group::Option(int index) const { return qobject_cast<QRadioButton*>(group_.button(index)); }

int Option_Group::Value() const { return group_.checkedId(); }

void Option_Group::Set_Value(int index) {
    if (index == Value()) return;
    if (index != -1) {
        QAbstractButton* option = group_.button(index);
        if (!option) throw std::out_of_range(name_.toStdString() + ": no option " + std::to_string(index));
        option->setChecked(true);
        return;
    }
    // An exclusive group keeps its choice; none is chosen with exclusion off.
    if (QAbstractButton* chosen = group_.checkedButton()) {
        group_.setExclusive(false);
        chosen->setChecked(false);
        group_.setExclusive(true);
    }
}

Check_Box::Check_Box(QWidget* parent, const QString& name, const QString& caption) : QCheckBox(caption, parent) {
    setObjectName(name);
    connect(this, &QCheckBox::toggled, this, &Check_Box::Click);
}

Text_Box::Text_Box(QWidget* parent, const QString& name, const QString& text) : QLineEdit(text, parent), last_(text) {
    setObjectName(name);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (now == last_) return;
        last_ = now;
        emit Change();
    });
}

List_Box::List_Box(QWidget* parent, const QString& name) : QListWidget(parent) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &List_Box::Selection_Changed);
}

int List_Box::Selected_Row() const {
    QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void List_Box::Selection_Changed() {
    int now = Selected_Row();
    if (now == index_) return;
    index_ = now;
    emit Click();
}

void List_Box::Add_Item(const QString& text) {
    QSignalBlocker quiet(this);
    addItem(text);
}

void List_Box::Remove_Item(int index) {
    QSignalBlocker quiet(this);
    delete takeItem(index);
    index_ = Selected_Row();
}

void List_Box::Clear() {
    QSignalBlocker quiet(this);
    clear();
    index_ = -1;
}

QString List_Box::List(int index) const {
    const QListWidgetItem* line = item(index);
    return line ? line->text() : QString();
}

void List_Box::Set_List_Index(int index) {
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
    } else {
        setCurrentRow(index);  // selects it too
    }
}

Combo_Box::Combo_Box(QWidget* parent, const QString& name) : QComboBox(parent) {
    setObjectName(name);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int now) {
        if (now == index_) return;
        index_ = now;
        emit Click();
    });
}

void Combo_Box::Add_Item(const QString& text) {
    // The first entry of an empty combo would become current by itself.
    QSignalBlocker quiet(this);
    addItem(text);
    setCurrentIndex(index_);
}

void Combo_Box::Clear() {
    QSignalBlocker quiet(this);
    clear();
    index_ = -1;
}

void Combo_Box::Set_List_Index(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }
