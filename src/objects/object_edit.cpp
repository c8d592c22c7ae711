#include "objects/object_edit.h"

#include <cmath>

#include "base/change_events.h"
#include "model/project.h"

void Rebar_Geometry(Rebar_Record& bar) {
    double dx = bar.X[2] - bar.X[1], dy = bar.Y[2] - bar.Y[1];
    bar.Length = std::hypot(dx, dy);
    if (bar.Length > 0) {
        bar.Cos = dx / bar.Length;
        bar.Sin = dy / bar.Length;
    } else {
        bar.Length = 100;
        bar.Cos = 1;
        bar.Sin = 0;
    }
}

Macro_Properties Macro_Values(const Macro_Record& m) {
    return {m.Init_Temperature, m.Init_Moisture_Potential, m.Init_Maturity, m.Thickness,
            m.Present_From,     m.Present_Until,           m.Dead_Weight_Time, m.Init_Moisture_Content};
}

void Move_Design_Node(int node, double x, double y) {
    if (node < 1 || node > project.Num_Design_Nodes || node > project.Design_Node_X.Count() ||
        node > project.Design_Node_Y.Count())
        return;
    project.Design_Node_X[node] = x;
    project.Design_Node_Y[node] = y;
}

void Move_Design_Nodes(const List<double>& x, const List<double>& y) {
    for (int i = 1; i <= x.Count() && i <= y.Count() && i <= project.Num_Design_Nodes; ++i)
        Move_Design_Node(i, x[i], y[i]);
    Announce(Design_Changed{});
}
