#pragma once
// A box in which the user types a number. Typed text shows in Color_Pending;
// Enter reads it (either decimal sign), converts it from the shown units to
// S.I. and hands it to the form, and the box shows the value in Color_Accepted.
// So a green number is not yet in the model and a blue one is. Escape on a
// green number shows the blue one again.

#include <QLineEdit>
#include <string>

#include "base/host.h"

/// An S.I. value as a box shows it: in the units in force, formatted and
/// trimmed (padded keeps the blanks); a value too wide is shown in full. With
/// small_shown a value too small for the decimals shows its significant digits
/// rather than nought.
QString Number_Display(double value, int category, int width, int decimals, bool padded = false,
                       bool small_shown = false);

class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    /// width and decimals as for Format_Number; unit_category 0 has no unit.
    NumberBox(QWidget* parent, const QString& name, int width = 10, int decimals = 2, int unit_category = 0);

    void Set_Format(int width, int decimals);
    void Set_Unit_Category(int category);
    /// Keep the blanks of the formatted text (most boxes trim them).
    void Set_Padded(bool padded);
    /// Show a value too small for the decimals by its significant digits, not as
    /// nought: for a value that must be above 0, such as a time step of 1e-300 h.
    /// Elsewhere such a value is mostly rounding noise, shown as nought.
    void Set_Small_Shown(bool shown);
    bool Small_Shown() const { return small_shown_; }
    /// Take only a 2-byte whole number, as the integer check reads it.
    void Set_Whole(bool whole) { whole_ = whole; }
    int Format_Width() const { return width_; }
    int Decimals() const { return decimals_; }
    int Unit_Category() const { return category_; }

    /// Shows an S.I. value in the units in force, accepted.
    void Set_Value(double value);
    /// Shows a value in a text of the form's own making, accepted.
    void Set_Value(double value, const QString& text);
    /// Refuses the value just entered: shows the one kept [S.I.], then the message, so that the refused
    /// value never stands in the accepted colour as if taken while the message is read.
    void Refuse(double kept, const std::string& message, Msg_Icon icon = Msg_Icon::Critical);
    /// Shows nothing, accepted; Enter on it gives 0 as an empty text does.
    void Set_Empty();
    /// The value shown or accepted last [S.I.].
    double Value() const { return value_; }
    /// Typed text that Enter has not yet accepted.
    bool Pending() const { return pending_; }
    /// Shows the value again, as after a switch of units.
    void Refresh() { Set_Value(value_); }
    /// Selects the whole text with the cursor at its start, so that typing replaces it and a text wider than the
    /// box shows its first characters.
    void Select_Whole_Text();

    /// Enter, as the key does.
    void Commit();
    /// The last Enter took text the user typed, not the text the program wrote.
    bool Typed() const { return typed_; }

    QSize sizeHint() const override;

signals:
    /// Enter accepted value [S.I.], already shown; a form that stores
    /// something else shows that with Set_Value.
    void Accepted(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void Show_Accepted();

    int width_;
    int decimals_;
    int category_;
    bool padded_ = false;
    bool whole_ = false;
    bool small_shown_ = false;
    double value_ = 0;
    QString written_;     // the text as the program wrote it
    bool writing_ = false;
    bool pending_ = false;
    bool typed_ = false;
};
