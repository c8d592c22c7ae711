// The thermal and hygral boundary conditions. A border counts as active for
// any non-zero value: older files hold -1, and the run takes it as on.

#include "base/rounding.h"
#include "shell/report.h"

namespace {
/// The head of a border's first period: the word, the border and its end nodes.
void Border_Head(int index, const Border_Record& border, Report_Writer& out) {
    out.Text(8, "border").Number(15, index).Number(20, border.Node_1).Number(24, border.Node_2);
}

void Thermal_Period_Line(const Thermal_Period& t, Report_Writer& out) {
    out.Number(56, t.From).Number(62, t.Until);
    // The flags alone decide what follows; the coefficients are not tested.
    if (t.Has_Convection || t.Has_Radiation) out.Number(68, t.Temperature_Function);
    if (t.Has_Convection || !t.Has_Radiation) out.Number(74, t.Convection);
    if (!(t.Has_Convection && !t.Has_Radiation)) out.Number(82, t.Es).Number(87, t.Ea).Number(92, t.Er);
    if (t.Has_Radiation) out.Number(97, t.Radiation_Function);
    out.End_Line();
}

void Prescribed_Times(const Condition_Head& head, Report_Writer& out) {
    out.Number(56, head.Present_From).Number(62, head.Present_Until).Number(68, head.Temperature_Function);
    out.End_Line();
}
}  // namespace

void Thermal_Section(const Project_State& p, Report_Writer& out) {
    out.Title("THERMAL BOUNDARY CONDITIONS");
    out.Heads({{8, "cat.", "."}, {16, "nr.", "."}, {21, "nodes", "."}, {29, "x1", "mm"}, {36, "y1", "mm"},
               {43, "x2", "mm"}, {50, "y2", "mm"}, {57, "from", "h"}, {63, "until", "h"}, {69, "temp.", "."},
               {75, "transf.", "J/m2sK"}, {83, "es", "."}, {88, "ea", "."}, {93, "er", "."}, {98, "rad.", "."}});
    for (int i = 1; i <= p.Num_Borders; ++i) {
        const Border_Record& border = p.Borders[i];
        if (border.Thermal_Active == 0) continue;
        for (int k = 1; k <= border.Num_Thermal_Periods; ++k) {
            if (k == 1) Border_Head(i, border, out);
            Thermal_Period_Line(border.Thermal_Periods[k], out);
        }
    }
    for (int i = 1; i <= p.Num_Point_T; ++i) {
        const Point_T_Record& t = p.Point_T_Items[i];
        out.Text(8, "point").Number(15, i).Number(28, t.X).Number(35, t.Y);
        Prescribed_Times(t, out);
    }
    for (int i = 1; i <= p.Num_Line_T; ++i) {
        const Line_T_Record& t = p.Line_T_Items[i];
        out.Text(8, "line").Number(15, i).Number(20, t.Node_1).Number(24, t.Node_2);
        Prescribed_Times(t, out);
    }
    for (int i = 1; i <= p.Num_Area_T; ++i) {
        const Area_T_Record& t = p.Area_T_Items[i];
        out.Text(8, "area").Number(15, i);
        out.Number(28, Round_Half_Even(t.X1)).Number(35, Round_Half_Even(t.Y1));
        out.Number(42, Round_Half_Even(t.X2)).Number(49, Round_Half_Even(t.Y2));
        Prescribed_Times(t, out);
    }
    out.Empty_Line();
}

void Hygral_Section(const Project_State& p, Report_Writer& out) {
    out.Title("HYGRAL BOUNDARY CONDITIONS");
    out.Heads({{8, "cat.", "."}, {16, "nr.", "."}, {21, "nodes", "."}, {29, "from", "h"}, {35, "until", "h"},
               {41, "hum.", "."}, {47, "transf.", "m/s"}, {60, "press.", "m"}, {67, "waterp.", "."}});
    for (int i = 1; i <= p.Num_Borders; ++i) {
        const Border_Record& border = p.Borders[i];
        if (border.Hygral_Active == 0) continue;
        for (int k = 1; k <= border.Num_Hygral_Periods; ++k) {
            const Hygral_Period& h = border.Hygral_Periods[k];
            bool evaporation = !h.Water_Pressure;
            bool by_function = h.Water_Pressure && h.Pressure_Mode == 1;
            bool by_level = h.Water_Pressure && h.Pressure_Mode == 2;
            if (!evaporation && !by_function && !by_level) continue;
            if (k == 1) Border_Head(i, border, out);
            out.Number(28, h.From).Number(34, h.Until);
            if (evaporation) out.Number(40, h.Moisture_Function).Number(46, h.Transfer);
            if (by_level) out.Number(59, h.Water_Level);
            if (by_function) out.Number(66, h.Water_Pressure_Function);
            out.End_Line();
        }
    }
    out.Empty_Line();
}
