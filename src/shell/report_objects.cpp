// The object properties of the design: macros, interfaces, bars and circuits.
// A number stands one column left of its head, so that its sign blank comes
// first and its first digit under the head's first letter; a text starts at
// its head.

#include <algorithm>

#include "shell/report.h"

void Macro_Section(const Project_State& p, Report_Writer& out) {
    out.Title("MACRO PROPERTIES");
    out.Heads({{8, "nr.", "."}, {12, "nodes", "."}, {28, "material", "."}, {44, "temp.", "oC"},
               {50, "hum.", "."}, {55, "moist.", "kg/m3"}, {62, "matu.", "h"}, {68, "thick.", "mm"},
               {75, "from", "h"}, {81, "until", "h"}, {87, "timew.", "h"}});
    for (int i = 1; i <= p.Num_Macros; ++i) {
        const Macro_Record& m = p.Macros[i];
        out.Number(7, i);
        for (int k = 1; k <= 4; ++k) out.Number(7 + 4 * k, m.Corner[k]);
        out.Text(28, m.Material)
            .Number(43, m.Init_Temperature)
            .Number(49, m.Init_Moisture_Potential)
            .Number(54, m.Init_Moisture_Content)
            .Number(61, m.Init_Maturity)
            .Number(67, m.Thickness)
            .Number(74, m.Present_From)
            .Number(80, m.Present_Until)
            .Number(86, m.Dead_Weight_Time)
            .End_Line();
    }
    out.Empty_Line();
}

void Interface_Section(const Project_State& p, Report_Writer& out) {
    out.Title("INTERFACE PROPERTIES");
    out.Heads({{8, "nr.", "."}, {12, "nodes", "."}, {20, "layer type", "."}});
    for (int i = 1; i <= p.Num_Design_Interfaces; ++i) {
        const Interface_Record& f = p.Design_Interfaces[i];
        out.Number(7, i).Number(11, f.Node_1).Number(15, f.Node_2).Text(20, f.Layer_Type).End_Line();
    }
    out.Empty_Line();
}

void Rebar_Section(const Project_State& p, Report_Writer& out) {
    out.Title("REINFORCEMENT PROPERTIES");
    out.Heads({{8, "nr.", "."}, {12, "x1", "mm"}, {19, "y1", "mm"}, {26, "x2", "mm"}, {33, "y2", "mm"},
               {40, "material", "."}, {49, "diam.", "mm"}, {55, "lat.", "."}, {61, "from", "h"},
               {67, "until", "h"}});
    for (int i = 1; i <= p.Num_Design_Rebars; ++i) {
        const Rebar_Record& b = p.Design_Rebars[i];
        out.Number(7, i)
            .Number(11, b.X[1])
            .Number(18, b.Y[1])
            .Number(25, b.X[2])
            .Number(32, b.Y[2])
            .Text(40, b.Material)
            .Number(48, b.Diameter)
            .Number(54, b.Lateral_Coefficient)
            .Number(60, b.Present_From)
            .Number(66, b.Present_Until)
            .End_Line();
    }
    out.Empty_Line();
}

void Circuit_Section(const Project_State& p, Report_Writer& out) {
    out.Title("COOLING CIRCUIT PROPERTIES");
    out.Heads({{8, "nr.", "."}, {12, "pip.", "."}, {17, "nodes", "."}, {33, "cap.", "kJ/m3K"},
               {40, "transf.", "J/m2sK"}, {48, "diam.", "mm"}, {54, "closed", "."}, {61, "temp.", "."},
               {67, "flow", "."}, {72, "distances", "m"}, {102, "from", "h"}, {108, "until", "h"}});
    for (int i = 1; i <= p.Num_Circuits; ++i) {
        const Circuit_Record& c = p.Circuits[i];
        int n = c.Num_Pipes;
        // A circuit of one pipe, which the dialog allows and the run computes, is listed too.
        if (n < 1) continue;
        // The first line: four pipes at most, with one distance more than pipes.
        out.Number(7, i).Number(11, n);
        int first_pipes = std::min(4, n);
        for (int k = 1; k <= first_pipes; ++k) out.Number(12 + 4 * k, c.Pipe_Nodes[k]);
        out.Number(32, c.Capacity)
            .Number(39, c.Transfer)
            .Number(47, c.Diameter)
            .Text(54, c.Closed ? "Yes" : "No")
            .Number(60, c.Inlet_Function)
            .Number(66, c.Flow_Function);
        for (int k = 1; k <= first_pipes + 1; ++k) out.Number(65 + 6 * k, c.Distances[k]);
        out.Number(101, c.Active_From).Number(107, c.Active_Until).End_Line();
        // Then four pipes a line, each with the distance after it.
        for (int b = 4; b < n; b += 4) {
            int m = std::min(4, n - b);
            for (int k = 1; k <= m; ++k) out.Number(12 + 4 * k, c.Pipe_Nodes[b + k]);
            for (int k = 1; k <= m; ++k) out.Number(65 + 6 * k, c.Distances[b + 1 + k]);
            out.End_Line();
        }
    }
    out.Empty_Line();
}
