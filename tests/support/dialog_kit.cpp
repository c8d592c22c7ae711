#include "support/dialog_kit.h"

#include "model/settings.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/number_box.h"

Dialog_Kit::Dialog_Kit(QWidget& dialog) : dialog_(&dialog) {
    if (auto* form = qobject_cast<Form*>(&dialog)) form->Show();
    else dialog.show();
    QApplication::setActiveWindow(&dialog);
}

Dialog_Kit::~Dialog_Kit() {
    if (auto* form = qobject_cast<Form*>(dialog_.data()); form && !form->Unloaded()) form->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool Dialog_Kit::Open() const {
    auto* form = qobject_cast<Form*>(dialog_.data());
    return dialog_ && (!form || !form->Unloaded());
}

QString Dialog_Kit::Text(const QString& name) const {
    auto* box = Find<QLineEdit>(name);
    return box ? box->text() : QString();
}

QColor Dialog_Kit::Colour(const QString& name) const {
    QWidget* box = Find(name);
    return box ? box->palette().color(QPalette::Text) : QColor();
}

bool Dialog_Kit::Pending(const QString& name) const { return Colour(name) == To_QColor(settings.Color_Pending); }
bool Dialog_Kit::Accepted(const QString& name) const { return Colour(name) == To_QColor(settings.Color_Accepted); }

void Dialog_Kit::Type(const QString& name, const QString& text) {
    auto* box = Find<QLineEdit>(name);
    if (!box) return;
    box->setFocus();
    box->selectAll();
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    else QTest::keyClicks(box, text);
}

void Dialog_Kit::Enter(const QString& name, const QString& text) {
    Type(name, text);
    Press_Enter(name);
}

void Dialog_Kit::Press_Enter(const QString& name) { Key(name, Qt::Key_Return); }

void Dialog_Kit::Key(const QString& name, Qt::Key key) {
    if (QWidget* control = Find(name)) QTest::keyClick(control, key);
}

void Dialog_Kit::Click(const QString& name) {
    auto* button = Find<QAbstractButton>(name);
    if (!button) return;
    EXPECT_TRUE(button->isVisibleTo(dialog_) && button->isEnabled()) << name.toStdString() << " cannot be clicked";
    button->click();
}

QString Dialog_Kit::Focus() const {
    QWidget* focus = QApplication::focusWidget();
    if (dialog_ && !focus) focus = dialog_->focusWidget();
    return focus ? focus->objectName() : QString();
}

void Dialog_Kit::Close_Box() {
    if (dialog_) dialog_->close();
}

QString Dialog_Kit::Cell(int row, int col, const QString& grid) const {
    auto* g = Find<Grid>(grid);
    return g ? g->Text_Matrix(row, col) : QString();
}

void Dialog_Kit::Click_Cell(int row, int col, const QString& grid) {
    auto* g = Find<Grid>(grid);
    if (!g) return;
    QRect cell = g->Cell_Rect(row, col);
    ASSERT_TRUE(cell.isValid()) << "cell " << row << ", " << col << " is not shown";
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
}

void Dialog_Kit::Enter_Cell(int row, int col, const QString& text, const QString& grid) {
    Click_Cell(row, col, grid);
    Enter("Text6", text);
}

std::pair<int, int> Dialog_Kit::Current(const QString& grid) const {
    auto* g = Find<Grid>(grid);
    return g ? std::pair{g->Row(), g->Col()} : std::pair{-1, -1};
}
