#include "ui/tabs.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGridLayout>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <stdexcept>

// One tab, drawn as the style draws the tabs of a tab bar.
class Tab_Button : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    bool Selected = false;
    // Where it stands in its row, so that the style closes the row's ends.
    QStyleOptionTab::TabPosition Position = QStyleOptionTab::Middle;

    QSize sizeHint() const override {
        QStyleOptionTab option;
        Init(option);
        QSize text(fontMetrics().horizontalAdvance(text_or_blank()) + 24, fontMetrics().height() + 10);
        return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, text, this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionTab option;
        Init(option);
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }

private:
    QString text_or_blank() const { return text().isEmpty() ? QString(" ") : text(); }
    void Init(QStyleOptionTab& option) const {
        option.initFrom(this);
        option.text = text();
        option.shape = QTabBar::RoundedNorth;
        option.position = Position;
        if (Selected) option.state |= QStyle::State_Selected;
        else option.state &= ~QStyle::State_Selected;
    }
};

Tabs::Tabs(QWidget* parent, const QString& name, int count, int tabs_per_row)
    : QWidget(parent), per_row_(tabs_per_row) {
    setObjectName(name);
    if (count < 1 || tabs_per_row < 1) throw std::invalid_argument("Tabs: no tabs");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rows_ = new QGridLayout;
    rows_->setSpacing(0);
    layout->addLayout(rows_);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* frame_layout = new QVBoxLayout(frame);
    stack_ = new QStackedWidget(frame);
    frame_layout->addWidget(stack_);
    layout->addWidget(frame, 1);

    for (int i = 0; i < count; ++i) {
        auto* button = new Tab_Button(this);
        button->setObjectName(name + "_Tab" + QString::number(i));
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QAbstractButton::clicked, this, [this, i] { Set_Tab(i); });
        buttons_.push_back(button);
        hidden_.push_back(false);
        auto* page = new QWidget(stack_);
        page->setObjectName(name + "_Page" + QString::number(i));
        stack_->addWidget(page);
        pages_.push_back(page);
    }
    buttons_[0]->Selected = true;
    Arrange();
}

void Tabs::Arrange() {
    for (Tab_Button* button : buttons_) rows_->removeWidget(button);
    int place = 0;
    std::vector<Tab_Button*> shown;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (!hidden_[i]) shown.push_back(buttons_[i]);
    for (Tab_Button* button : shown) {
        int column = place % per_row_;
        bool first = column == 0;
        bool last = column == per_row_ - 1 || place + 1 == static_cast<int>(shown.size());
        button->Position = first && last ? QStyleOptionTab::OnlyOneTab
                           : first       ? QStyleOptionTab::Beginning
                           : last        ? QStyleOptionTab::End
                                         : QStyleOptionTab::Middle;
        button->update();
        rows_->addWidget(button, place / per_row_, column);
        ++place;
    }
    for (int column = 0; column < per_row_; ++column) rows_->setColumnStretch(column, column < place ? 1 : 0);
}

Tab_Button* Tabs::Button(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("tabs " + objectName().toStdString() + ": no tab " + std::to_string(index));
    return buttons_[static_cast<std::size_t>(index)];
}

void Tabs::Set_Tab(int index) {
    Button(index);
    if (index == current_) return;
    int previous = current_;
    Button(previous)->Selected = false;
    Button(previous)->update();
    current_ = index;
    Button(index)->Selected = true;
    Button(index)->update();
    stack_->setCurrentIndex(index);
    emit Click(previous);
}

QWidget* Tabs::Page(int index) const {
    Button(index);
    return pages_[static_cast<std::size_t>(index)];
}

QString Tabs::Caption(int index) const { return Button(index)->text(); }
void Tabs::Set_Caption(int index, const QString& caption) {
    Button(index)->setText(caption);
    Button(index)->updateGeometry();
}
bool Tabs::Tab_Enabled(int index) const { return Button(index)->isEnabled(); }
void Tabs::Set_Tab_Enabled(int index, bool enabled) { Button(index)->setEnabled(enabled); }
bool Tabs::Tab_Visible(int index) const {
    Button(index);
    return !hidden_[static_cast<std::size_t>(index)];
}
void Tabs::Set_Tab_Visible(int index, bool visible) {
    if (Tab_Visible(index) == visible) return;
    hidden_[static_cast<std::size_t>(index)] = !visible;
    Button(index)->setVisible(visible);
    Arrange();
}
QWidget* Tabs::Tab_Widget(int index) const { return Button(index); }
