#pragma once
// The selection criteria: per result set, the time at which the first curve of
// the evolution plot reaches a level, or its value at a time, sorted, with the
// level or time drawn into the plot.

#include <vector>

#include "results/selection_criteria.h"
#include "ui/controls.h"
#include "ui/form.h"

class Grid;
class NumberBox;

class frmMix : public Form {
    Q_OBJECT
public:
    frmMix();

    Option_Group* Option1;  // 0 "Time", 1 "Value"
    NumberBox* Text1;       // Mix_Position
    QLabel* Label3;         // the head of the result column
    Grid* flg3;             // material and result, sorted
    Button* Command1;       // "Store Results"

    void Set_Mix();
    void Compute_Intersections();
    /// Off while the evolution plot reads its steps.
    void Set_Inputs_Enabled(bool enabled);
    const std::vector<Mix_Result>& Results() const { return results_; }

private:
    std::vector<Mix_Result> results_;  // in the order of the result sets, full precision
};
