#pragma once
// The thermal conditions of the borders: "Thermal active" and, per period,
// the ambient temperature function, the convection coefficient and the
// radiation terms, in six columns of the period grid.

#include "base/change_events.h"
#include "conditions/forms/border_dialog.h"
#include "model/editor_state.h"

class frmBorT : public Border_Dialog {
    Q_OBJECT
public:
    frmBorT();

    /// A coefficient [W/m2K] from the convection wizard for the current
    /// period, taken unrounded as if typed in its column; "Apply" of the
    /// wizard puts the editor back on the column. Nothing on the new-period row.
    void Take_Convection(double coefficient, bool stay);

    QLabel* Label2;      // "Convection"
    QLabel* Label3;      // "Radiation"
    QLabel* Label4;      // "Long wave", over "es" and "ea"
    QLabel* Short_Wave;  // over "er" and its function
    QWidget* Captions;   // the three captions over the grid
    Button* Command3;    // "Wizard"
    Button* Command4;    // "Show": temperature function of the current row
    Button* Command8;    // "Practicle values"
    Button* Command5;    // "Show": radiation function of the current row
    Button* Command7;    // "Graphical check": the overview of the periods of Border_Edit

protected:
    void Set_Properties() override;
    void showEvent(QShowEvent* event) override;

private:
    Thermal_Period& Period(int i) { return editor.Border_Edit.Thermal_Periods[i]; }
    void Accepted_In(int i);
    void Place_Captions();
    int Show_On(int col, int number_of_period);
    void Command3_Click();

    Subscription convection_;  // the wizard's coefficients
};
