#pragma once
// The overview of the thermal border being edited: one quantity of its
// periods (ambient temperature, convection, radiation, or a coefficient) over
// the whole span of the periods, read from the border dialog's work copy.

#include "plot/graph.h"
#include "ui/form.h"

class Option_Group;
class Picture;

class FrmOver : public Form {
    Q_OBJECT
public:
    FrmOver();

    /// Redraws the picture for the chosen option and sets the caption.
    void Plot_Overview();

    /// Where the last drawing put the frame and its world units.
    const Graph_Layout& Plot_Layout() const { return layout_; }

    Picture* Picture1;
    Option_Group* Option1;  // 0 temperature, 1 convection, 3 radiation, 4 es, 5 ea, 6 er
private:
    Graph_Layout layout_;
};

/// The thermal border dialog's "Graphical check": closes the time-function
/// editor and, while a border is edited, shows its temperature functions modally.
void Show_Border_Overview();
