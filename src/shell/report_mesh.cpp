// The finite-element mesh and the run's periods: four nodes or two elements
// to a line, and a period a line.

#include <algorithm>

#include "base/rounding.h"
#include "shell/report.h"

namespace {
/// Items 1 to count, per_line of them to a line, each group width columns
/// right of the one before; an empty line when there are none.
template <class Item>
void Side_By_Side(int count, int per_line, int width, Report_Writer& out, Item item) {
    int lines = std::max(1, (count + per_line - 1) / per_line);
    for (int r = 0; r < lines; ++r) {
        for (int g = 0; g < per_line && per_line * r + g < count; ++g) item(per_line * r + g + 1, width * g);
        out.End_Line();
    }
}
}  // namespace

void Node_Section(const Project_State& p, Report_Writer& out) {
    out.Title("NODES");
    out.Heads({{8, "nr.", "."}, {14, "x", "mm"}, {21, "y", "mm"}, {34, "nr.", "."}, {40, "x", "mm"},
               {47, "y", "mm"}, {60, "nr.", "."}, {66, "x", "mm"}, {73, "y", "mm"}, {86, "nr.", "."},
               {92, "x", "mm"}, {99, "y", "mm"}});
    Side_By_Side(p.Num_Nodes, 4, 26, out, [&](int n, int base) {
        const Node_Record& node = p.Nodes[n];
        out.Number(7 + base, n).Number(13 + base, Round_Half_Even(node.X));
        out.Number(20 + base, Round_Half_Even(node.Y));
    });
    out.Empty_Line();
}

void Element_Section(const Project_State& p, Report_Writer& out) {
    out.Title(std::string("ELEMENTS") + (p.Element_Type ? " (constant shear)" : " (fully integrated)"));
    out.Heads({{8, "nr.", "."}, {14, "nodes", "."}, {38, "macro", "."}, {68, "nr.", "."}, {74, "nodes", "."},
               {98, "macro", "."}});
    Side_By_Side(p.Num_Elements, 2, 60, out, [&](int e, int base) {
        const Element_Record& element = p.Elements[e];
        out.Number(7 + base, e);
        for (int k = 1; k <= 4; ++k) out.Number(7 + 6 * k + base, element.Corner[k]);
        out.Number(37 + base, element.Macro_No);
    });
    out.Empty_Line();
}

void Period_Section(const Project_State& p, Report_Writer& out) {
    out.Title("PERIODS");
    out.Heads({{8, "nr.", "."}, {13, "from", "h"}, {19, "until", "h"}, {25, "stor.", "h"}, {31, "step", "h"}});
    for (int i = 1; i <= p.Num_Periods; ++i) {
        const Period_Record& period = p.Periods[i];
        out.Number(7, i)
            .Number(12, period.From)
            .Number(18, period.Until)
            .Number(24, period.Storage_Interval)
            .Number(30, period.Time_Increment)
            .End_Line();
    }
    out.Empty_Line();
}
