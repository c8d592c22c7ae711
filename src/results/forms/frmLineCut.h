#pragma once
// The line-cut graph: the shown quantity along the cut, for stresses with the
// tensile strength and a fraction of it; fixed value limits, the factor on the
// strength, the picture and the cut's pieces stored in a text file.

#include <string>

#include "base/change_events.h"
#include "plot/graph.h"
#include "ui/controls.h"
#include "ui/form.h"

class NumberBox;
struct Result_Quantity_Row;
class Picture;

class frmLineCut : public Form {
    Q_OBJECT
public:
    frmLineCut();

    QLabel* Label1;        // "Results from linecut"
    Picture* Picture1;     // the graph
    NumberBox* Text1[2];   // 0 the maximum, 1 the minimum of the value axis
    Check_Box* Check1;     // "Fixed axis"
    QWidget* Frame2;       // the factor on the tensile strength
    NumberBox* Text2;      // Ft_Factor
    Button* Command1;      // "Store picture"
    Button* Command2;      // "Store results from linecut in a file"

    /// Draws the graph from the pieces the cut left.
    void Plot_Cut();
    /// Where the last graph put its texts.
    const Graph_Layout& Plot_Layout() const { return layout_; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Text1_Accepted(int index, double value);
    void Text2_Accepted(double value);
    /// The value axis' limits: those held while "Fixed axis" is ticked, else the range shown, which the
    /// boxes then show.
    void Take_Value_Limits(const Result_Quantity_Row& row, double& v_min, double& v_max);
    /// Directly below the result tabs, as wide as they are, within the client area.
    void Keep_Below_Tabs();

    QWidget* content_;

    double v_max_ = 0, v_min_ = 0;  // the value axis' limits, held while "Fixed axis" is ticked
    bool limits_si_ = true;         // the unit system they are in
    std::string limits_unit_;       // the unit of the quantity they were held for
    Subscription units_;
    QString title_, max_text_, min_text_;
    Graph_Layout layout_;
};
