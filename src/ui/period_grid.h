#pragma once
// The table in which a border dialog edits a list of periods: a row per
// period with its number, start and end and the dialog's own columns, and a
// last row in which the end of a new period is typed. One floating number
// editor edits the current cell; Enter accepts it, the arrow keys move it. The
// periods themselves follow the rules of the caller's list (Period_Rows); the
// grid only shows them.
//
//     Grid = new Period_Grid(this);
//     Edit_Periods(*Grid, editor.Border_Edit.Num_Hygral_Periods, editor.Border_Edit.Hygral_Periods, {8, 1, true});
//     Grid->Add_Column({"Coeff. [W/m2K]", 1650, 8, 2, 14, value, accept});   // thermal columns only
//     Grid->Add_Button(Command3, 3, 3);                                       // "Wizard" under its column
//     Grid->Fill();
//
// A condition typed in the new-period row has no period to go to: Enter
// stores nothing and moves on.

#include <QFrame>
#include <QHBoxLayout>
#include <functional>
#include <memory>
#include <vector>

#include "ui/controls.h"
#include "ui/number_box.h"
#include "ui/number_grid.h"

/// A column after "Period", "From" and "Until".
struct Period_Column {
    const char* Header;
    const char* Imperial_Header = nullptr;  // null: as Header
    int Twips = 800;                        // the narrowest width
    int Width = 8, Decimals = 2;            // as Format_Number
    int Category = 0;                       // unit category of what is shown
    std::function<double(int period)> Value;           // the stored value [S.I.]
    std::function<void(int period, double x)> Accept;  // the column's rule and store [S.I.]
};

struct Period_Grid_Settings {
    int Time_Width = 12, Time_Decimals = 4;  // "From" and "Until"
    /// After an end that keeps its row, the editor goes to the row below;
    /// otherwise after an end it goes to the first own column (or the end).
    bool Next_Row_When_Kept = false;
};

/// The periods a grid shows, as the caller's list keeps them by its rules.
class Period_Rows {
public:
    /// What an entry did, and the row the editor goes to next.
    struct Entry {
        bool Changed = false;
        int Row = 1;
    };
    virtual ~Period_Rows() = default;
    virtual int Count() const = 0;
    virtual double From(int i) const = 0;
    virtual double Until(int i) const = 0;
    virtual bool Set_First_Start(double x) = 0;
    virtual Entry Add_End(double x) = 0;
    virtual Entry Change_End(int row, double x) = 0;
    virtual bool Remove(int row) = 0;
    virtual bool Keep_First() = 0;
};

class Period_Grid : public QFrame {
    Q_OBJECT
public:
    /// The frame's name; the grid is FlexA, its editor Text6, the buttons Command2 and Command6.
    explicit Period_Grid(QWidget* parent, const QString& name = "Frame1");

    void Edit(std::unique_ptr<Period_Rows> rows, Period_Grid_Settings settings = {}) {
        list_ = std::move(rows);
        settings_ = settings;
    }
    void Add_Column(Period_Column column);

    /// Fills the grid from the list and puts the editor on the first start.
    void Fill();
    /// Puts the editor on the current cell (the grid's click does it too).
    void Place_Editor();
    /// Enter with value [S.I.] in the current cell, as if typed.
    void Enter_Value(double value);
    /// "Delete selected period" and "Delete all periods but 1".
    void Delete_Selected();
    void Delete_All_But_First();

    /// The current row when it is a period, else 0.
    int Selected_Period() const { return selected_; }
    int Count() const { return list_ ? list_->Count() : 0; }
    /// Where Enter in the last cell of the new-period row sends the focus.
    void Set_Last_Stop(std::function<QWidget*()> stop) { last_stop_ = std::move(stop); }
    /// Puts one of the dialog's buttons under the table, across columns first
    /// to last, in line row (0 the first); the columns widen to hold it.
    void Add_Button(QWidget* button, int first_col, int last_col, int row = 0);
    /// The height of the table for the periods shown [twips, as the layout gives it].
    int Table_Height() const { return FlexA->height(); }

    Number_Grid* FlexA;
    NumberBox* Text6;
    QWidget* Frame3;
    Button* Command2;  // "Delete selected period"
    Button* Command6;  // "Delete all periods but 1"

signals:
    /// The editor moved; the selected period may have changed.
    void Editor_Placed();
    /// A period was added, removed, moved or changed.
    void Periods_Changed();

private:
    int Last_Col() const { return 2 + static_cast<int>(columns_.size()); }
    QString Time_Text(double hours) const;
    void Fill_Cells();
    void Fit_Height();
    void Go(int row, int col);
    void Enter(double x);
    void Move_On(int row, int col);
    bool Arrow(int key, int& row, int& col) const;
    void Headers();
    void Place_Buttons();

    std::unique_ptr<Period_Rows> list_;
    Period_Grid_Settings settings_;
    std::vector<Period_Column> columns_;
    std::function<QWidget*()> last_stop_;
    struct Column_Button {
        QWidget* Button;
        int First, Last, Row;
    };
    std::vector<Column_Button> buttons_;  // under the columns they act on
    int selected_ = 0;
};
