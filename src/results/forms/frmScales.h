#pragma once
// The ranges of the evolution plot of the shown quantity: typed limits fix
// them, "Reset automatical scaling" gives the plot its own again. The plot
// follows when the dialog closes.

#include "ui/controls.h"
#include "ui/form.h"

class NumberBox;

/// The ranges dialog closed: the evolution plot follows the ranges now in force.
struct Scales_Closed {};

class frmScales : public Form {
    Q_OBJECT
public:
    frmScales();

    NumberBox* Text1[4];  // T_Min, T_Max [hours], V_Min, V_Max [displayed unit]
    Button* Command1;     // "Reset automatical scaling"

    void Set_His_Scales();

protected:
    void Form_Unload() override;

private:
    void Text1_Accepted(int index, double value);
    void Command1_Click();
};
