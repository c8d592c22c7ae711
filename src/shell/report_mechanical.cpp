// The mechanical boundary conditions: supports, loads and the out-of-plane
// condition, each a table of its own under one title.

#include "shell/report.h"

namespace {
const char* Yes_No(bool value) { return value ? "Yes" : "No"; }
const char* Reference(bool global) { return global ? "global" : "local"; }
const char* Fixed_Free(bool fixed) { return fixed ? "fixed" : "free"; }

void Support_Line(const Support_Record& s, Report_Writer& out) {
    out.Number(44, s.Present_From).Number(50, s.Present_Until).Number(57, s.Angle);
    out.Text(64, Reference(s.Global)).Text(71, Yes_No(s.Is_Fixed));
    // The fixed flag alone tells a spring; Is_Spring is not read.
    if (s.Is_Fixed && s.Has_Displacement_Function) out.Number(76, s.Displacement_Function);
    if (!s.Is_Fixed) out.Number(83, s.Spring_Function);
    out.Text(91, Yes_No(s.Offset)).End_Line();
}

void Load_Line(const Load_Record& l, Report_Writer& out) {
    out.Number(44, l.Present_From).Number(50, l.Present_Until).Number(57, l.Angle).Text(64, Reference(l.Global));
    if (l.Use_Function) out.Number(85, l.Load_Function).Number(90, l.Factor);
    else if (l.Use_Level) out.Number(78, l.Level);
    else out.Number(71, l.Value);
    out.End_Line();
}

/// The point items of supports or loads, then the line items: the kind, the
/// number and the place (a point or two end nodes), then the kind's own columns.
template <class Record>
void Point_And_Line_Rows(const char* kind, const List<Record>& points, int num_points, const List<Record>& lines,
                         int num_lines, void (*rest)(const Record&, Report_Writer&), Report_Writer& out) {
    for (int i = 1; i <= num_points; ++i) {
        out.Text(8, std::string("point ") + kind).Number(20, i).Number(32, points[i].X).Number(38, points[i].Y);
        rest(points[i], out);
    }
    for (int i = 1; i <= num_lines; ++i) {
        out.Text(8, std::string("line ") + kind).Number(20, i).Number(24, lines[i].Node_1).Number(28, lines[i].Node_2);
        rest(lines[i], out);
    }
}

void Out_Of_Plane_Line(const Out_Of_Plane_Record& o, Report_Writer& out) {
    if (o.Plane_Stress) {
        out.Text(8, "out-of-plane").Text(22, "plane stress").End_Line();
    } else if (o.Plane_Strain) {
        out.Text(8, "out-of-plane").Text(22, "plane strain");
        out.Text(45, Fixed_Free(o.Rotation_X_Fixed))
            .Text(52, Fixed_Free(o.Rotation_Y_Fixed))
            .Text(59, Fixed_Free(o.Dilatation_Fixed))
            .End_Line();
    } else if (o.Axisymmetric) {
        // This table lowers no column: the radius's sign blank stands under the head.
        out.Text(8, "out-of-plane").Text(22, "axisymmetrical").Number(38, o.Offset_Radius).End_Line();
    }
}
}  // namespace

void Mechanical_Section(const Project_State& p, Report_Writer& out) {
    out.Title("MECHANICAL BOUNDARY CONDITIONS");

    out.Heads({{8, "cat.", "."}, {21, "nr.", "."}, {25, "nodes", "."}, {33, "x", "mm"}, {39, "y", "mm"},
               {45, "from", "h"}, {51, "until", "h"}, {58, "angle", "o"}, {64, "ref.", "."}, {71, "fixed", "."},
               {77, "displ.", "."}, {84, "spring", "."}, {91, "offset", "."}});
    Point_And_Line_Rows("supp.", p.Point_Supports, p.Num_Point_Supports, p.Line_Supports, p.Num_Line_Supports,
                        Support_Line, out);
    out.Empty_Line();

    out.Heads({{8, "cat.", "."}, {21, "nr.", "."}, {25, "nodes", "."}, {33, "x", "mm"}, {39, "y", "mm"},
               {45, "from", "h"}, {51, "until", "h"}, {58, "angle", "o"}, {64, "ref.", "."}, {72, "force", "N"},
               {79, "press.", "m"}, {86, "load", "."}, {91, "factor", "N"}});
    Point_And_Line_Rows("load", p.Point_Loads, p.Num_Point_Loads, p.Line_Loads, p.Num_Line_Loads, Load_Line, out);
    out.Empty_Line();

    out.Heads({{8, "cat.", "."}, {22, "mode", "."}, {38, "radius", "mm"}, {45, "x-rot.", "."},
               {52, "y-rot.", "."}, {59, "dil.", "."}});
    Out_Of_Plane_Line(p.Out_Of_Plane, out);
    out.Empty_Line();
}
