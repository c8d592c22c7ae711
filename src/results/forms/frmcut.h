#pragma once
// The cut direction: horizontal, vertical, free or at a fixed angle, which the
// drag of the next line cut follows.

#include "ui/controls.h"
#include "ui/form.h"

class NumberBox;

inline constexpr const char* Cut_Angle_Message = "The angle of the cut must lie between -360 and 360 degrees.";

class frmcut : public Form {
    Q_OBJECT
public:
    frmcut();

    Option_Group* Option1;  // 0 "Horizontally", 1 "Vertically", 2 "Arbitrarily", 3 "Fixed angle:"
    NumberBox* Text1;       // the fixed angle [degrees]
    Button* Command1;       // "Apply"

    void Option1_Click(int index);

private:
    void Text1_Accepted(double angle);
};
