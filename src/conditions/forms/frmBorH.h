#pragma once
// The hygral conditions of the borders: "Hygral active" and, beside the
// period grid, the conditions of the period chosen in it: evaporation with a
// transfer coefficient and a moisture function, or water pressure from a
// function or a constant level.

#include <QGroupBox>

#include "conditions/forms/border_dialog.h"

class frmBorH : public Border_Dialog {
    Q_OBJECT
public:
    frmBorH();

    /// Shows the conditions of the selected period; while the new-period row
    /// is current the frame keeps its period but takes nothing.
    void Set_Period();

    QGroupBox* Frame4;      // the conditions of the selected period
    QLabel* Label2;         // "Conditions in period:  " ...
    Option_Group* Option1;  // 0 "Evaporation", 1 "Water pressure"
    QWidget* Frame2;        // evaporation
    QWidget* Frame5;        // water pressure
    Option_Group* Option2;  // 0 "Constant level", 1 "Function"
    NumberBox* Text1_0;     // Transfer
    NumberBox* Text1_1;     // Moisture_Function
    NumberBox* Text1_2;     // Water_Level [m]
    NumberBox* Text1_3;     // Water_Pressure_Function
    Button* Command8;       // "Show": moisture-potential function
    Button* Command7;       // "Show": water-pressure function

protected:
    void Set_Properties() override;
    void Border_Chosen() override { shown_period_ = 1; }

private:
    Hygral_Period& Shown();
    int shown_period_ = 1;  // the period the frame shows
    bool setting_ = false;
};
