#pragma once
// The splitting specifications beside the mesh generation panel: the element
// type of the computation, the number of parts a picked side is split into,
// how their lengths relate, and the node and element counts of the mesh.

#include <vector>

#include "base/change_events.h"
#include "design/strip_split.h"
#include "ui/controls.h"
#include "ui/form.h"

class NumberBox;
class QGroupBox;
class Up_Down;

class frmelem : public Form {
    Q_OBJECT
public:
    frmelem();

    QLabel* Label1;         // "Splitting Specifications"
    QLabel* Label2;         // "Element type"
    Option_Group* Option1;  // 0 "Fully integrated", 1 "Constant shear"
    QLabel* Label3;         // "Number of subdivisions:"
    NumberBox* Text5;
    QLabel* Label4;         // "Options for ratios"
    Option_Group* Option_1; // the ratio options, 0 to 6
    QLabel* Label16;        // "a ="
    NumberBox* Text6;       // the factor a
    QGroupBox* Frame4;      // the user-defined ratios
    QLabel* Label12;        // "Division:"
    QLabel* Label6;         // the part shown
    Up_Down* UpDown5;
    NumberBox* Text7;       // that part's relative length
    QLabel* Label13;        // node count
    QLabel* Label14;        // element count
    QLabel* Label15;        // the elements a run would refuse, hidden while there are none

    /// The part whose user-defined length Text7 shows, 1 to Num_Divisions.
    int User_Ratio_Index = 1;

    void Set_Femlabels();
    void Update_Splitting_Display();
    void Set_Division();
    /// The ratio option chosen, Equal when none is.
    Ratio_Option Ratio_Choice() const;

private:
    void Option1_Click(int Index);
    void Option_1_Click(int Index);
    void Text5_Accepted(double value);
    void Text6_Accepted(double value);
    void Text7_Accepted(double value);
    void UpDown5_DownClick();
    void UpDown5_UpClick();

    std::vector<Subscription> changes_;
};
