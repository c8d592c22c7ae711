#pragma once
// The base of the dialogs that edit one record: a border, a support, a load,
// a macro, a circuit, ... It fills a work copy from the record, shows it in
// number boxes, takes a number only on Enter, and copies the work copy back
// whole on "OK" and "Apply"; "Cancel" and the close box drop it. Enter moves
// the focus to the next box, from the last one to "OK" (it never presses it);
// when that target is hidden or disabled the focus stays. Esc does nothing.
//
// A new dialog declares its rows in a table and binds each box to its field:
//
//     class frmPointT : public Property_Dialog {
//     public:
//         frmPointT() : Property_Dialog("frmPointT", 19, "Thermal properties of prescribed areas") {
//             static const Box_Row rows[] = {
//                 {"Text1_0", "Label2_0", "Present from:", 0, 14, 6, "[hours]"},
//                 {"Text1_2", "Label2_2", "X", 1, 8, 1, "[mm]", "[in]", 2},
//             };
//             Add_Box(rows[0], Edit.Present_From, [this](double& x) { return x < Edit.Present_Until; });
//             Add_Box(rows[1], Edit.X);
//             Add_Function_Box(*this, {"Text1_4", "Label1", "Temperature function:", 0, 5, 0},
//                              Function_Kind::Temperature, Edit.Temperature_Function);  // the caller's row
//             Add_Buttons(Command1_Buttons);
//         }
//         void Set_point() {   // the public filling procedure
//             if (!Fill(Edit, [] { return Current(project.Point_T_Items, editor.Actual_Point_T); })) return;
//             setWindowTitle("Properties of point " + QString::number(editor.Actual_Point_T));
//         }
//         Point_T_Record Edit;  // the work copy
//     protected:
//         void Stored(bool closing) override { if (!closing) Redraw_Design(); }
//     };
//
// Open it as any form: Load_Form<frmPointT>().Set_point(); then Show_Modal().
// Every control takes its own name as object name, so that a test finds it
// (tests/support/dialog_kit.h drives any dialog built here).

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "base/host.h"
#include "base/list.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "model/project.h"
#include "model/time_function.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/number_box.h"

class Period_Grid;

/// One number box of a dialog: names, caption, unit and format. A unit label
/// stands right of the box: the texts given, or the category's unit in brackets.
struct Box_Row {
    const char* Name;               // the box: "Text1_0"
    const char* Label;              // its caption label: "Label2_0"
    const char* Caption;            // "Present from:"
    int Category = 0;               // unit category; 0 has none
    int Width = 10, Decimals = 2;   // as Format_Number
    const char* SI_Unit = nullptr;  // "[mm]"; null: the category's
    const char* Imperial_Unit = nullptr;  // null: as SI_Unit, or the category's
    int Imperial_Decimals = -99;    // -99: as Decimals
};

/// The button row: names null for a button the dialog does not have.
struct Button_Names {
    const char* OK = "Command1_0";
    const char* Apply = "Command1_1";
    const char* Cancel = "Command1_2";
    const char* OK_Caption = "OK";
    const char* Apply_Caption = "Apply";
    const char* Cancel_Caption = "Cancel ";
};
inline constexpr Button_Names Command1_Buttons{};

/// "OK" or "Apply" while a run computes.
inline constexpr const char* Run_Refusal_Message =
    "A computation is running: the changes can be stored when it has ended.";

/// The rule of a box that holds a coordinate [mm]: a point beyond 1000 km of the
/// origin, which the run refuses, is refused with a message.
bool Coordinate_Rule(double& x);

/// The item number of a record array, or null when it names none.
template <class Record>
Record* Current(List<Record>& items, int number) {
    return number >= 1 && number <= items.Count() ? &items[number] : nullptr;
}

/// Removes item actual of a dialog's list: the later items move one place
/// down, the array keeps its size, and item 1 becomes current (0 when none
/// is left). False when actual names no item.
template <class Record>
bool Delete_Item(List<Record>& items, int& count, int& actual) {
    if (actual < 1 || actual > count || actual > items.Count()) return false;
    for (int i = actual; i < count && i < items.Count(); ++i) items[i] = items[i + 1];
    count = std::max(count - 1, 0);
    actual = count > 0 ? 1 : 0;
    return true;
}

class Property_Dialog : public Form {
    Q_OBJECT
public:
    /// name is the form's, form_number its place in Form_Positions (0: none).
    Property_Dialog(const QString& name, int form_number, const QString& caption);

    Button* OK_Button() const { return ok_; }
    Button* Apply_Button() const { return apply_; }
    Button* Cancel_Button() const { return cancel_; }
    /// The dialog's number boxes in their Enter order.
    const std::vector<NumberBox*>& Boxes() const { return order_; }

    /// "OK", "Apply", "Cancel " as the buttons do; "OK" and "Apply" store
    /// nothing while a run computes.
    void OK();
    void Apply();
    void Cancel();

    /// A box with its own getter [S.I.] and store, for fields that move (the selected period's).
    NumberBox* Add_Box(const Box_Row& row, std::function<double()> value, std::function<void(double)> accept,
                       QGridLayout* grid = nullptr, int grid_row = -1);

protected:
    // --- building -------------------------------------------------------
    /// The dialog's column of rows, above the button row.
    QVBoxLayout* Body() const { return body_; }
    /// The grid of caption, box and unit that Add_Box fills when given no grid.
    QGridLayout* Box_Grid();

    /// A box bound to a field of the work copy: rule may change the typed
    /// value [S.I.] or refuse it (false: the stored value shows again).
    template <class Field>
    NumberBox* Add_Box(const Box_Row& row, Field& field, std::function<bool(double&)> rule = {},
                       QGridLayout* grid = nullptr, int grid_row = -1) {
        return Add_Box(row, [&field] { return static_cast<double>(field); },
                       [&field, rule](double x) {
                           if (!Fits_Field<Field>(x)) {
                               Msg_Box(Not_A_Number_Message, Msg_Buttons::OK, Msg_Icon::Critical);
                               return;
                           }
                           if (rule && !rule(x)) return;
                           Store_Field(field, x);
                       },
                       grid, grid_row);
    }
    /// The period grid, with its Enter from the last cell going to "OK".
    void Adopt_Period_Grid(Period_Grid* grid);
    /// The button row at the bottom, in the order OK, Apply, Cancel.
    void Add_Buttons(const Button_Names& names = Command1_Buttons);
    /// The row of "OK", "Apply" and "Cancel", for a dialog's further buttons.
    QHBoxLayout* Button_Row() const { return buttons_; }
    /// Where Enter in box goes instead of the next box.
    void Set_Next_Focus(NumberBox* box, QWidget* next) {
        next_[box] = [next] { return next; };
    }
    /// The same, chosen when Enter is pressed.
    void Set_Next_Focus(NumberBox* box, std::function<QWidget*()> next) { next_[box] = std::move(next); }

    // --- the work copy --------------------------------------------------
    /// Copies the record into the work copy and fills every box; false (and
    /// the dialog unloads) when item gives none.
    template <class Record, std::invocable Item>
    bool Fill(Record& work, Item item) {
        Record* record = item();
        if (!record) {
            Unload();
            return false;
        }
        work = *record;
        store_ = [&work, item] {
            Record* target = item();
            if (!target) return false;
            bool changed = true;
            if constexpr (std::equality_comparable<Record>) changed = !(*target == work);
            if (!changed) return false;
            *target = work;
            return true;
        };
        Refill_Boxes();
        return true;
    }
    /// Shows every box's stored value again, accepted, with the unit labels of the system in force.
    void Refill_Boxes();
    /// A box that Enter refills keeps the blanks that pad its number to the width.
    void Pad_Refilled_Boxes() { pad_refilled_ = true; }
    /// After Enter stored a box: shows the box's stored value again. A dialog
    /// whose Enter rewrites more boxes says so here.
    virtual void Refill_After_Enter(NumberBox* box);

    // --- what a dialog adds ---------------------------------------------
    /// Copies the work copy back; true when the record changed. A dialog
    /// without a record overrides it.
    virtual bool Store();
    /// After "OK" (closing) or "Apply" stored: the redraw of dialogs that draw their items.
    virtual void Stored(bool closing) {}
    /// "Cancel " or the close box, before the dialog unloads.
    virtual void Cancelled() {}
    /// True for a dialog whose values the run reads afresh at every test, so
    /// that they may change while it computes; the others wait for its end.
    virtual bool Stores_While_Running() const { return false; }

    void Close_Box() override { Cancel(); }

private:
    struct Bound_Box {
        NumberBox* Box;
        QLabel* Unit;
        Box_Row Row;
        std::function<double()> Value;
        std::function<void(double)> Accept;
    };
    template <class Field>
    static bool Fits_Field(double x) {
        // A single holds no 1e308, a 2-byte field no 40000: the stored value would be another one.
        if constexpr (std::integral<Field>)
            return std::abs(x) < 2.0e9 && Round_To_Int(x) >= std::numeric_limits<Field>::min() &&
                   Round_To_Int(x) <= std::numeric_limits<Field>::max();
        else
            return std::abs(x) <= std::numeric_limits<Field>::max();
    }
    template <class Field>
    static void Store_Field(Field& field, double x) {
        if constexpr (std::integral<Field>) field = static_cast<Field>(Round_To_Int(x));
        else field = static_cast<Field>(x);
    }
    void Box_Accepted(Bound_Box& bound, double x);
    void Show_Unit(const Bound_Box& bound);
    void Move_On(NumberBox* box);
    bool Store_Edits();

    QVBoxLayout* body_;
    QHBoxLayout* buttons_;
    QGridLayout* box_grid_ = nullptr;
    std::vector<std::unique_ptr<Bound_Box>> bound_;
    std::vector<NumberBox*> order_;
    std::map<NumberBox*, std::function<QWidget*()>> next_;
    std::function<bool()> store_;
    Button* ok_ = nullptr;
    Button* apply_ = nullptr;
    Button* cancel_ = nullptr;
    bool pad_refilled_ = false;
};
