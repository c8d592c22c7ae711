#pragma once
// The evolution plot: the shown quantity over every storage of every result
// set at the picked points, or at the picked supports on the reactions tab.
// The value and time under the mouse are read out while the left button is
// held; "Differences" draws one curve less another.

#include <vector>

#include "base/change_events.h"
#include "plot/graph.h"
#include "ui/controls.h"
#include "ui/form.h"

class Picture;
class Toolbar;

/// The evolution plot closed, not quietly: the result panel shows its own state again.
struct Evolution_Closed {};

class frmHis : public Form {
    Q_OBJECT
public:
    frmHis();

    Toolbar* Toolbar1;      // "Picture", "Scale", "Record"
    Picture* Picture1;      // the plot
    QLabel* Label1;         // "V = " read-out
    QLabel* Label2;         // "T = " read-out
    Option_Group* Option1;  // 0 "Standard", 1 "Differences"
    QWidget* Frame2;        // the difference of two curves
    Combo_Box* Combo1;
    Combo_Box* Combo2;
    Button* Command1;       // "Execute"
    Button* Command2;       // "Mix Criteria"

    /// Reads every storage of every result set and draws the plot anew; a draw
    /// asked for while one runs follows it once.
    void Plot_Raster();
    /// The plot again with the selection criteria's level (0) or time (1) line.
    void Plot_mix_value(int option);
    /// Unloads without drawing the result panel again: its results are going.
    void Close_Quietly();
    /// A draw is reading the result files.
    bool Drawing() const { return drawing_; }
    /// Where the last draw put the frame, its texts and labels.
    const Graph_Layout& Plot_Layout() const { return layout_; }

protected:
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Draw_Historie1();
    void Redraw();
    Graph Make_Graph() const;
    void Set_Inputs_Enabled(bool enabled);
    void Refill_Curve_Lists();
    void Toolbar1_ButtonClick(int index);
    void Command1_Click();
    void Read_Out(int button, QPointF pixel);

    Graph_Layout layout_;
    std::vector<Graph_Curve> extra_;  // differences and the criteria's line over the plot
    bool drawing_ = false;
    bool draw_again_ = false;
    bool closing_ = false;
    bool quiet_ = false;
    Subscription scales_;
    Subscription units_;
    std::vector<Subscription> mix_;  // the mix dialog's place and line
};
