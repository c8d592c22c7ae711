#include "design/design_items.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/change_events.h"
#include "base/host.h"
#include "design/design_edit.h"
#include "design/design_macros.h"
#include "design/design_nodes.h"
#include "design/design_sides.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "model/view_transform.h"

namespace {

constexpr int Max_Offered = 10;

using M = Object_Mode_Kind;

void Add_Candidate(int item) {
    editor.Num_Extra_Selection = editor.Extra_Selection.Add(item);
}

void Clear_Candidates() {
    editor.Num_Extra_Selection = 0;
    editor.Extra_Selection.Clear();
}

/// The line items of the mode: list, count and current item.
template <class F>
bool With_Line_Items(F f) {
    Project_State& p = project;
    if (In_Mode(M::Line_T)) return f(p.Line_T_Items, p.Num_Line_T, editor.Actual_Line_T), true;
    if (In_Mode(M::Support_L)) return f(p.Line_Supports, p.Num_Line_Supports, editor.Actual_Line_Support), true;
    if (In_Mode(M::Load_L)) return f(p.Line_Loads, p.Num_Line_Loads, editor.Actual_Line_Load), true;
    return false;
}

/// The point items of the mode: list, count and current item.
template <class F>
bool With_Point_Items(F f) {
    Project_State& p = project;
    if (In_Mode(M::Point_T)) return f(p.Point_T_Items, p.Num_Point_T, editor.Actual_Point_T), true;
    if (In_Mode(M::Support_P)) return f(p.Point_Supports, p.Num_Point_Supports, editor.Actual_Point_Support), true;
    if (In_Mode(M::Load_P)) return f(p.Point_Loads, p.Num_Point_Loads, editor.Actual_Point_Load), true;
    return false;
}

/// Supports and loads of the mode, point or line, with their copy buffer.
template <class F>
bool With_Supports_Or_Loads(F f) {
    Project_State& p = project;
    Editor_State& e = editor;
    if (In_Mode(M::Support_P)) return f(p.Point_Supports, p.Num_Point_Supports, e.Actual_Point_Support, e.Support_Template, true), true;
    if (In_Mode(M::Support_L)) return f(p.Line_Supports, p.Num_Line_Supports, e.Actual_Line_Support, e.Support_Template, false), true;
    if (In_Mode(M::Load_P)) return f(p.Point_Loads, p.Num_Point_Loads, e.Actual_Point_Load, e.Load_Template, true), true;
    if (In_Mode(M::Load_L)) return f(p.Line_Loads, p.Num_Line_Loads, e.Actual_Line_Load, e.Load_Template, false), true;
    return false;
}

template <class T>
void Remove_Item(List<T>& list, int& count, int item) {
    if (item < 1 || item > std::min(count, list.Count())) return;
    list.Remove(item);
    count = std::max(0, count - 1);
}

}  // namespace

bool Prescribed_Border_Selected() {
    Project_State& p = project;
    for (int m = 1; m <= p.Num_Macros; ++m)
        for (int k = 1; k <= 4; ++k) {
            int a = p.Macros[m].Corner[k], b = p.Macros[m].Corner[Next_Corner(k)];
            if (!Point_Near_Side(a, b)) continue;
            if (In_Mode(M::Line_T)) {
                for (int i = 1; i <= p.Num_Line_T; ++i) {
                    const Line_T_Record& mat = p.Line_T_Items[i];
                    if ((mat.Node_1 == a && mat.Node_2 == b) || (mat.Node_1 == b && mat.Node_2 == a)) {
                        editor.Actual_Line_T = i;
                        Announce(Design_Changed{});  // drawn as the current one
                        return true;
                    }
                }
                Line_T_Record mat;
                static_cast<Condition_Head&>(mat) = editor.Prescribed_Template;
                mat.Node_1 = a;
                mat.Node_2 = b;
                editor.Actual_Line_T = Append(p.Line_T_Items, p.Num_Line_T, mat);
            } else if (In_Mode(M::Support_L)) {
                Support_Record s = editor.Support_Template;
                s.Node_1 = a;
                s.Node_2 = b;
                editor.Actual_Line_Support = Append(p.Line_Supports, p.Num_Line_Supports, s);
            } else if (In_Mode(M::Load_L)) {
                Load_Record l = editor.Load_Template;
                l.Node_1 = a;
                l.Node_2 = b;
                editor.Actual_Line_Load = Append(p.Line_Loads, p.Num_Line_Loads, l);
            }
            Announce(Design_Changed{});
            return true;
        }
    return false;
}

bool Prescribed_Border_Selected_E(int& item) {
    Clear_Candidates();
    With_Line_Items([](auto& list, int count, int&) {
        for (int i = 1; i <= std::min(count, list.Count()); ++i)
            if (Point_Near_Side(list[i].Node_1, list[i].Node_2)) Add_Candidate(i);
    });
    if (editor.Num_Extra_Selection == 0) return false;
    item = editor.Extra_Selection[1];
    return true;
}

bool Prescribed_Area_Selected_E(int& item) {
    for (int i = 1; i <= project.Num_Area_T; ++i) {
        const Area_T_Record& a = project.Area_T_Items[i];
        if (a.X1 <= editor.Snap_X && editor.Snap_X <= a.X2 && a.Y1 <= editor.Snap_Y && editor.Snap_Y <= a.Y2) {
            item = i;
            return true;
        }
    }
    return false;
}

bool Prescribed_Node_Selected_E(int& item) {
    Clear_Candidates();
    With_Point_Items([&](auto& list, int count, int&) {
        int px = To_Pixel_X(editor.Snap_X), py = To_Pixel_Y(editor.Snap_Y);
        for (int i = 1; i <= std::min(count, list.Count()); ++i)
            if (std::abs(To_Pixel_X(list[i].X) - px) <= view.Pick_Tolerance &&
                std::abs(To_Pixel_Y(list[i].Y) - py) <= view.Pick_Tolerance) {
                item = i;
                Add_Candidate(i);
            }
    });
    return editor.Num_Extra_Selection > 0;
}

void Add_Point_Item() {
    Editor_State& e = editor;
    e.Snap_X = e.Mouse_X;
    e.Snap_Y = e.Mouse_Y;
    double x = e.Snap_X, y = e.Snap_Y;
    if (Double_Nodes()) {
        x = project.Design_Node_X[e.Selected_Item];
        y = project.Design_Node_Y[e.Selected_Item];
    }
    Project_State& p = project;
    if (In_Mode(M::Point_T)) {
        Point_T_Record wire;
        static_cast<Condition_Head&>(wire) = e.Prescribed_Template;
        wire.X = x;
        wire.Y = y;
        Append(p.Point_T_Items, p.Num_Point_T, wire);
    } else if (In_Mode(M::Support_P)) {
        Support_Record s = e.Support_Template;
        s.X = x;
        s.Y = y;
        e.Actual_Point_Support = Append(p.Point_Supports, p.Num_Point_Supports, s);
    } else if (In_Mode(M::Load_P)) {
        Load_Record l = e.Load_Template;
        l.X = x;
        l.Y = y;
        e.Actual_Point_Load = Append(p.Point_Loads, p.Num_Point_Loads, l);
    }
    Announce(Design_Changed{});
}

bool Add_Area(double x1, double y1, double x2, double y2) {
    if (x1 == x2 || y1 == y2) return false;
    Area_T_Record area;
    static_cast<Condition_Head&>(area) = editor.Prescribed_Template;
    area.X1 = std::min(x1, x2);
    area.X2 = std::max(x1, x2);
    area.Y1 = std::min(y1, y2);
    area.Y2 = std::max(y1, y2);
    editor.Actual_Area_T = Append(project.Area_T_Items, project.Num_Area_T, area);
    Announce(Design_Changed{});
    return true;
}

bool Make_Cooling_Circuit() {
    Editor_State& e = editor;
    if (e.Num_Polygon_Nodes != 2) {
        Drop_Figure();
        Announce(Design_Changed{});  // the figure is gone, whether or not it had nodes of its own
        return false;
    }
    Circuit_Record c = e.Circuit_Edit;
    // The template may hold a one-pipe circuit of a project file: two pipes
    // need room for their nodes and distances.
    static constexpr std::array<double, 4> Default_Distances{0, 5, 10, 5};
    c.Num_Pipes = 2;
    c.Pipe_Nodes.Reset(2);
    c.Pipe_Nodes[1] = e.Polygon_Nodes[1];
    c.Pipe_Nodes[2] = e.Polygon_Nodes[2];
    int had = c.Distances.Count();
    c.Distances.Resize(3);
    for (int k = had + 1; k <= 3; ++k) c.Distances[k] = Default_Distances[k];
    c.Section_Nodes.Reset(2);
    e.Actual_Circuit = Append(project.Circuits, project.Num_Circuits, c);
    e.Num_Polygon_Nodes = 0;
    e.Created_Node_Count = 0;
    e.Polygon_Started = false;
    Announce(Design_Changed{});
    return true;
}

bool Circuit_Select() {
    for (int c = 1; c <= project.Num_Circuits; ++c) {
        const Circuit_Record& circuit = project.Circuits[c];
        for (int k = 1; k <= std::min(circuit.Num_Pipes, circuit.Pipe_Nodes.Count()); ++k)
            if (circuit.Pipe_Nodes[k] == editor.Actual_Node) {
                editor.Actual_Circuit = c;
                editor.Circuit_Edit = circuit;
                return true;
            }
    }
    return false;
}

void Delete_Circuit() {
    Project_State& p = project;
    if (p.Num_Circuits < 1) return;
    // As for a macro: the nodes of an open figure must not count as free.
    Drop_Figure_Keep_Drawing();
    int c = editor.Actual_Circuit;
    if (c >= 1 && c <= p.Num_Circuits) {
        p.Circuits.Remove(c);
        p.Num_Circuits -= 1;
    }
    editor.Actual_Circuit = p.Num_Circuits;
    Delete_Free_Nodes();
    Announce(Design_Changed{});
}

void Select_Extra(int& item) {
    Editor_State& e = editor;
    if (e.Num_Extra_Selection < 2) return;
    std::vector<Menu_Entry> entries{{"Select", false}};
    int offered = std::min(e.Num_Extra_Selection, Max_Offered);
    for (int k = 1; k <= offered; ++k) entries.push_back({std::to_string(e.Extra_Selection[k]), true});
    int chosen = The_Host().Popup_Menu(entries);
    // Only an entry chosen changes the item: a closed popup leaves the one the
    // search found, never an earlier choice of another kind.
    if (chosen < 1 || chosen > offered) return;
    e.Extra_Choice = e.Extra_Selection[chosen];
    item = e.Extra_Choice;
}

// ------------------------------------------------------------------ menu commands

void Copy_Macro() {
    int m = editor.Selected_Item;
    if (m >= 1 && m <= project.Num_Macros) editor.Macro_Edit = project.Macros[m];
}

void Paste_Macro() {
    int m = editor.Selected_Item;
    if (m < 1 || m > project.Num_Macros) return;
    Macro_Record& macro = project.Macros[m];
    auto corners = macro.Corner;
    macro = editor.Macro_Edit;
    macro.Corner = corners;
    Announce(Design_Changed{});
}

void Delete_Rebar() {
    if (editor.Actual_Rebar < 1) return;
    Remove_Item(project.Design_Rebars, project.Num_Design_Rebars, editor.Actual_Rebar);
    project.Design_Rebars.Resize(project.Num_Design_Rebars);
    editor.Actual_Rebar = project.Num_Design_Rebars;
    Announce(Design_Changed{});
}

void Delete_Interface() {
    Remove_Item(project.Design_Interfaces, project.Num_Design_Interfaces, editor.Actual_Interface);
    project.Design_Interfaces.Resize(project.Num_Design_Interfaces);
    editor.Actual_Interface = project.Num_Design_Interfaces;
    Announce(Design_Changed{});
}

void Copy_Border() {
    int b = editor.Actual_Border;
    if (b >= 1 && b <= project.Num_Borders) editor.Border_Edit = project.Borders[b];
}

void Paste_Border() {
    int b = editor.Actual_Border;
    if (b < 1 || b > project.Num_Borders) return;
    Border_Record& border = project.Borders[b];
    int n1 = border.Node_1, n2 = border.Node_2;
    border = editor.Border_Edit;
    border.Node_1 = n1;
    border.Node_2 = n2;
}

void Delete_Border_Item() {
    Delete_Border();
    project.Borders.Resize(std::min(project.Borders.Count(), project.Num_Borders));
    editor.Actual_Border = project.Num_Borders;
    Announce(Design_Changed{});
}

void Delete_Condition_T() {
    Project_State& p = project;
    Editor_State& e = editor;
    if (In_Mode(M::Point_T)) {
        Remove_Item(p.Point_T_Items, p.Num_Point_T, e.Actual_Point_T);
        p.Point_T_Items.Resize(p.Num_Point_T);
    } else if (In_Mode(M::Line_T)) {
        Remove_Item(p.Line_T_Items, p.Num_Line_T, e.Actual_Line_T);
        p.Line_T_Items.Resize(p.Num_Line_T);
    } else if (In_Mode(M::Area_T)) {
        Remove_Item(p.Area_T_Items, p.Num_Area_T, e.Actual_Area_T);
        p.Area_T_Items.Resize(p.Num_Area_T);
    }
    Announce(Design_Changed{});
}

void Copy_Support_Or_Load() {
    With_Supports_Or_Loads([](auto& list, int count, int& current, auto& buffer, bool) {
        if (current >= 1 && current <= count) buffer = list[current];
    });
}

void Paste_Support_Or_Load() {
    With_Supports_Or_Loads([](auto& list, int count, int& current, auto& buffer, bool point) {
        if (current < 1 || current > count) return;
        auto& item = list[current];
        double x = item.X, y = item.Y;
        int n1 = item.Node_1, n2 = item.Node_2;
        item = buffer;
        if (point) {
            item.X = x;
            item.Y = y;
        } else {
            item.Node_1 = n1;
            item.Node_2 = n2;
        }
    });
    Announce(Design_Changed{});
}

void Delete_Support_Or_Load() {
    With_Supports_Or_Loads([](auto& list, int& count, int& current, auto&, bool) {
        if (current < 1) return;
        bool had = count > 0;
        Remove_Item(list, count, current);
        current = had ? 1 : 0;
    });
    Announce(Design_Changed{});
}
