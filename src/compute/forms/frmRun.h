#pragma once
// The run settings: the end time and the run periods with the totals of steps
// and storages they give, the "Smoothen stresses" switch, the convergence
// limits of the mechanics, and the material replacements that make the
// computation variants. Every value goes straight into the model; there is no
// OK or Cancel. "Runset" refills it (Set_Run, Set_Mix) and shows it.

#include <array>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/number_box.h"
#include "ui/up_down.h"

class QGroupBox;

class frmRun : public Form {
    Q_OBJECT
public:
    frmRun();

    /// Shows the end time, the number of periods and the shown period, and the totals.
    void Set_Run();
    /// Material numbers of the elements, the list of materials to replace and
    /// the grid of replacements, with nothing marked.
    void Set_Mix();

    QGroupBox* Frame1;
    QLabel* Label2;                  // "Computations up to"
    std::array<NumberBox*, 2> Text1; // 0 end time [h], 1 number of periods
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;                  // "In period " n
    Up_Down* UpDown1;                // down: the next period, up: the one before
    std::array<NumberBox*, 4> Text2; // From, Until, Storage_Interval, Time_Increment of the shown period [h]
    QLabel* Label8;
    QLabel* Label6;
    QLabel* Label13;
    QLabel* Label9;
    QLabel* Label11;
    QLabel* Label7;
    QLabel* Label12;
    std::array<QLabel*, 2> Label14;  // 1 "Total number of time steps", 0 "... storages"
    std::array<QLabel*, 2> Label15;  // the totals, as Label14
    Check_Box* Check1;               // "Smoothen stresses"
    Button* Command3;                // the convergence limits
    QLabel* Label1;
    QGroupBox* Frame2;               // "Material replacements"
    QLabel* Label10;
    List_Box* List1;                 // the materials of the mesh
    QLabel* Label16;
    Grid* flg1;                      // row i - 1: mark "V" and name of database material i
    Button* Command1;                // "Mark all"
    Button* Command2;                // "Unmark all"

    /// The total of time steps, as last counted: a whole number.
    double Total_Time_Steps = 0;

private:
    void Count_Time_Steps();
    void Text1_Accepted(int index, double value);
    void Text2_Accepted(int index, double value);
    void UpDown1_DownClick();
    void UpDown1_UpClick();
    void List1_Click();
    void flg1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Count_Marks();
};
