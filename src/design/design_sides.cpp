#include "design/design_sides.h"

#include <cmath>
#include <optional>

#include "base/change_events.h"
#include "design/design_edit.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "objects/object_edit.h"

namespace {

/// Whether P lies on the segment from (x1, y1) along (c, s) over length L.
bool Near_Line(double x1, double y1, double c, double s, double length) {
    double px = editor.Snap_X, py = editor.Snap_Y;
    double t = (py - y1) * s + (px - x1) * c;
    double d = -(px - x1) * s + (py - y1) * c;
    return std::abs(static_cast<float>(d * view.View_Scale_X)) <= view.Pick_Tolerance && t > 0 && t < length;
}

/// The first material, in database order, with the flag; "" when none has it.
template <class Flag>
std::string First_Material(Flag flag) {
    for (int i = 1; i <= database.Num_Materials; ++i)
        if (database.Materials[i].*flag) return database.Materials[i].Name;
    return "";
}

bool Shared_Side(int m, int a, int b) {
    for (int other = 1; other <= project.Num_Macros; ++other) {
        if (other == m) continue;
        const Macro_Record& macro = project.Macros[other];
        for (int j = 1; j <= 4; ++j)
            if (macro.Corner[j] == b && macro.Corner[Next_Corner(j)] == a) return true;
    }
    return false;
}

/// The first of count items with a side (borders, interfaces) beside which
/// the snapped point lies; 0 when none.
template <class Record>
int Picked_Item(const List<Record>& items, int count) {
    for (int i = 1; i <= count; ++i)
        if (Point_Near_Side(items[i].Node_1, items[i].Node_2)) return i;
    return 0;
}

/// A side of a design macro: side k runs from node A, its corner k, to node B.
struct Macro_Side {
    int Macro, Side, A, B;
};

/// The first macro side, macros in order and sides 1 to 4, beside which the
/// snapped point lies and which accept takes.
template <class Accept>
std::optional<Macro_Side> Picked_Macro_Side(Accept accept) {
    for (int m = 1; m <= project.Num_Macros; ++m)
        for (int k = 1; k <= 4; ++k) {
            Macro_Side side{m, k, project.Macros[m].Corner[k], project.Macros[m].Corner[Next_Corner(k)]};
            if (Point_Near_Side(side.A, side.B) && accept(side)) return side;
        }
    return std::nullopt;
}

std::optional<Macro_Side> Picked_Macro_Side() {
    return Picked_Macro_Side([](const Macro_Side&) { return true; });
}

}  // namespace

bool Point_Near_Side(int node_a, int node_b) {
    const Project_State& p = project;
    if (node_a < 1 || node_b < 1 || node_a > p.Num_Design_Nodes || node_b > p.Num_Design_Nodes) return false;
    double x1 = p.Design_Node_X[node_a], y1 = p.Design_Node_Y[node_a];
    double x2 = p.Design_Node_X[node_b], y2 = p.Design_Node_Y[node_b];
    double length = std::hypot(x2 - x1, y2 - y1);
    double s = 0, c = 1;
    if (length > 0) {
        s = (y2 - y1) / length;
        c = (x2 - x1) / length;
    }
    return Near_Line(x1, y1, c, s, length);
}

bool Border_Selected() {
    Project_State& p = project;
    if (int i = Picked_Item(p.Borders, p.Num_Borders)) {
        editor.Actual_Border = i;
        return true;
    }
    std::optional<Macro_Side> side = Picked_Macro_Side();
    if (!side) return false;
    Border_Record border = editor.Border_Edit;
    border.Node_1 = side->A;
    border.Node_2 = side->B;
    editor.Actual_Border = Append(p.Borders, p.Num_Borders, border);
    return true;
}

bool Border_SelectedN() {
    const Project_State& p = project;
    if (int i = Picked_Item(p.Borders, p.Num_Borders)) {
        editor.Actual_Border = i;
        editor.Side_Has_Border = true;
        return true;
    }
    std::optional<Macro_Side> side = Picked_Macro_Side();
    if (!side) return false;
    editor.Side_Macro = side->Macro;
    editor.Side_Number = side->Side;
    editor.Side_Has_Border = false;
    return true;
}

bool Interface_Selected() {
    Project_State& p = project;
    std::optional<Macro_Side> side =
        Picked_Macro_Side([](const Macro_Side& s) { return Shared_Side(s.Macro, s.A, s.B); });
    if (!side) return false;
    int a = side->A, b = side->B;
    for (int i = 1; i <= p.Num_Design_Interfaces; ++i) {
        const Interface_Record& f = p.Design_Interfaces[i];
        if ((f.Node_1 == a && f.Node_2 == b) || (f.Node_1 == b && f.Node_2 == a)) {
            editor.Actual_Interface = i;
            return true;
        }
    }
    p.Design_Interfaces.Resize(p.Num_Design_Interfaces);
    Interface_Record f = p.Design_Interfaces[p.Num_Design_Interfaces];
    if (f.Layer_Type.empty()) f.Layer_Type = First_Material(&Material_Record::Is_Interface);
    double xa = p.Design_Node_X[a], xb = p.Design_Node_X[b];
    bool b_first = xb < xa || (xb == xa && p.Design_Node_Y[b] < p.Design_Node_Y[a]);
    f.Node_1 = b_first ? b : a;
    f.Node_2 = b_first ? a : b;
    editor.Actual_Interface = Append(p.Design_Interfaces, p.Num_Design_Interfaces, f);
    return true;
}

bool Interface_SelectedN() {
    int i = Picked_Item(project.Design_Interfaces, project.Num_Design_Interfaces);
    if (i > 0) editor.Actual_Interface = i;
    return i > 0;
}

bool Macro_Bar_Selected() {
    editor.Actual_Rebar = 0;
    for (int i = 1; i <= project.Num_Design_Rebars; ++i) {
        const Rebar_Record& bar = project.Design_Rebars[i];
        if (Near_Line(bar.X[1], bar.Y[1], bar.Cos, bar.Sin, bar.Length)) editor.Actual_Rebar = i;
    }
    return editor.Actual_Rebar > 0;
}

void Delete_Border() {
    Project_State& p = project;
    int b = editor.Actual_Border;
    if (b < 1 || b > p.Num_Borders) return;
    p.Borders.Remove(b);
    p.Num_Borders -= 1;
}

int Start_Bar() {
    Project_State& p = project;
    p.Design_Rebars.Resize(p.Num_Design_Rebars);
    Rebar_Record bar = p.Design_Rebars[p.Num_Design_Rebars];
    bar.X[1] = bar.X[2] = editor.Mouse_X;
    bar.Y[1] = bar.Y[2] = editor.Mouse_Y;
    if (bar.Material.empty()) bar.Material = First_Material(&Material_Record::Is_Rebar);
    return Append(p.Design_Rebars, p.Num_Design_Rebars, bar);
}

void Move_Bar_End(int bar) {
    if (bar < 1 || bar > project.Num_Design_Rebars) return;
    project.Design_Rebars[bar].X[2] = editor.Mouse_X;
    project.Design_Rebars[bar].Y[2] = editor.Mouse_Y;
}

void Finish_Bar(int bar) {
    if (bar < 1 || bar > project.Num_Design_Rebars) return;
    Rebar_Geometry(project.Design_Rebars[bar]);
    Announce(Design_Changed{});
}
