#include "ui/number_box.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <cmath>

#include "base/host.h"
#include "base/number_text.h"
#include "model/settings.h"
#include "model/units.h"
#include "ui/controls.h"

NumberBox::NumberBox(QWidget* parent, const QString& name, int width, int decimals, int unit_category)
    : QLineEdit(parent), width_(width), decimals_(decimals), category_(unit_category) {
    setObjectName(name);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (writing_) return;
        pending_ = true;
        Set_Text_Color(this, settings.Color_Pending);
    });
    Set_Value(0);
}

void NumberBox::Set_Format(int width, int decimals) {
    width_ = width;
    decimals_ = decimals;
    updateGeometry();
    Refresh();
}

void NumberBox::Set_Unit_Category(int category) {
    category_ = category;
    Refresh();
}

void NumberBox::Set_Padded(bool padded) {
    padded_ = padded;
    Refresh();
}

QString Number_Display(double value, int category, int width, int decimals, bool padded, bool small_shown) {
    double shown = To_Display(category, value);
    std::string text = Format_Number(shown, width, decimals);
    // A box shows its value in full; from 1E15 on its digits past the fifteenth are no longer true, and
    // 1e308 would show as a row of noughts whose size no one can tell, so it reads in exponent form.
    if (text == "*") text = std::abs(shown) >= 1e15 ? Significant_Text(shown) : Number_Text(shown, decimals);
    if (small_shown && decimals > 0 && shown != 0 && std::isfinite(shown) && text.find_first_of("123456789") == std::string::npos)
        text = Significant_Text(shown);
    QString q = QString::fromStdString(text).rightJustified(width);
    return padded ? q : q.trimmed();
}

void NumberBox::Set_Small_Shown(bool shown) {
    small_shown_ = shown;
    Refresh();
}

void NumberBox::Set_Value(double value) {
    Set_Value(value, Number_Display(value, category_, width_, decimals_, padded_, small_shown_));
}

void NumberBox::Set_Value(double value, const QString& q) {
    value_ = value;
    writing_ = true;
    setText(q);
    // A number wider than the box shows its first digits, which tell its size, not its last.
    setCursorPosition(0);
    writing_ = false;
    written_ = q;
    Show_Accepted();
}

void NumberBox::Refuse(double kept, const std::string& message, Msg_Icon icon) {
    Set_Value(kept);
    Msg_Box(message, Msg_Buttons::OK, icon);
}

void NumberBox::Set_Empty() {
    value_ = 0;
    writing_ = true;
    setText("");
    writing_ = false;
    written_ = "";
    Show_Accepted();
}

void NumberBox::Show_Accepted() {
    pending_ = false;
    Set_Text_Color(this, settings.Color_Accepted);
}

void NumberBox::Commit() {
    typed_ = text() != written_;
    if (!typed_) {
        // Unchanged since the program wrote it: the stored value, not its rounded settings.
        Show_Accepted();
        emit Accepted(value_);
        return;
    }
    bool is_number = false;
    double typed = whole_ ? Check_Integer(text().toStdString(), &is_number)
                          : Check_Number(text().toStdString(), &is_number);
    if (!is_number) {
        Set_Value(value_);  // nothing is stored
        return;
    }
    // Past the largest number once converted to S.I. (1e308 inches, say): nothing is stored either, and the
    // user is told so, as of any other number that cannot be read.
    double si = From_Display(category_, typed);
    if (!std::isfinite(si)) {
        Set_Value(value_);
        Msg_Box(Not_A_Number_Message, Msg_Buttons::OK, Msg_Icon::Critical);
        return;
    }
    Set_Value(si);
    emit Accepted(value_);
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Commit();
        return;
    }
    if (event->key() == Qt::Key_Escape && pending_) {
        // The first Escape takes back the typing; the next one is the dialog's.
        event->accept();
        writing_ = true;
        setText(written_);
        writing_ = false;
        Show_Accepted();
        Select_Whole_Text();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) Select_Whole_Text();
    });
}

void NumberBox::Select_Whole_Text() {
    int length = static_cast<int>(text().size());
    setSelection(length, -length);
}

QSize NumberBox::sizeHint() const {
    QSize hint = QLineEdit::sizeHint();
    QStyleOptionFrame option;
    initStyleOption(&option);
    int digits = std::max(width_, 4);
    int text_width = fontMetrics().horizontalAdvance(QString(digits, QChar('8'))) + 8;
    QSize wanted = style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text_width, hint.height()), this);
    return {wanted.width(), hint.height()};
}
