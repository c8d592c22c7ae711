#include "design/design_nodes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/change_events.h"
#include "design/split_history.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "model/view_transform.h"

namespace {

struct Point {
    double X, Y;
};

Point Tested_Point() {
    if (view.Mouse_Shifts) return {editor.Snap_X, editor.Snap_Y};
    return {editor.Mouse_X, editor.Mouse_Y};
}

/// Calls f on every design node number that a record holds, with whether that
/// holder counts as a use.
void For_Each_Node_Reference(const std::function<void(int&, bool uses)>& f) {
    Project_State& p = project;
    Editor_State& e = editor;
    for (int i = 1; i <= std::min(p.Num_Quad_Items, p.Quad_Items.Count()); ++i)
        for (int k = 1; k <= 4; ++k) f(p.Quad_Items[i].Corner[k], true);
    for (int m = 1; m <= std::min(p.Num_Macros, p.Macros.Count()); ++m)
        for (int k = 1; k <= 4; ++k) f(p.Macros[m].Corner[k], true);
    for (int b = 1; b <= std::min(p.Num_Borders, p.Borders.Count()); ++b) {
        f(p.Borders[b].Node_1, false);
        f(p.Borders[b].Node_2, false);
    }
    auto pipes = [&](Circuit_Record& c) {
        for (int k = 1; k <= std::min(c.Num_Pipes, c.Pipe_Nodes.Count()); ++k) f(c.Pipe_Nodes[k], true);
    };
    for (int c = 1; c <= std::min(p.Num_Circuits, p.Circuits.Count()); ++c) pipes(p.Circuits[c]);
    if (e.Circuit_Dialog_Shown) pipes(e.Circuit_Edit);
    for (int k = 1; k <= std::min(e.Num_Polygon_Nodes, e.Polygon_Nodes.Count()); ++k) f(e.Polygon_Nodes[k], false);
    auto ends = [&](auto& list, int count) {
        for (int i = 1; i <= std::min(count, list.Count()); ++i) {
            f(list[i].Node_1, false);
            f(list[i].Node_2, false);
        }
    };
    ends(p.Line_T_Items, p.Num_Line_T);
    ends(p.Line_Supports, p.Num_Line_Supports);
    ends(p.Line_Loads, p.Num_Line_Loads);
    ends(p.Design_Interfaces, p.Num_Design_Interfaces);
}

/// Drops the items of a list whose two ends are one node; the count follows.
template <class T>
void Drop_Collapsed(List<T>& list, int& count) {
    for (int i = std::min(count, list.Count()); i >= 1; --i)
        if (list[i].Node_1 == list[i].Node_2) {
            list.Remove(i);
            --count;
        }
}

}  // namespace

void Closest_Node() {
    Point t = Tested_Point();
    editor.Selected_Item = 0;
    double best = 0;
    for (int i = 1; i <= project.Num_Design_Nodes; ++i) {
        double dx = t.X - project.Design_Node_X[i], dy = t.Y - project.Design_Node_Y[i];
        double d = dy * dy + dx * dx;
        if (i == 1 || d < best) {
            best = d;
            editor.Selected_Item = i;
        }
    }
}

void Closest_NodeN() {
    Editor_State& e = editor;
    Point t = Tested_Point();
    e.Selected_Item = 0;
    e.Num_Extra_Selection = 0;
    e.Extra_Selection.Clear();
    for (int i = 1; i <= project.Num_Design_Nodes; ++i) {
        double d = std::hypot(t.X - project.Design_Node_X[i], t.Y - project.Design_Node_Y[i]);
        if (d * view.View_Scale_X < 2.0 * view.Pick_Tolerance) {
            e.Selected_Item = i;
            e.Num_Extra_Selection = e.Extra_Selection.Add(i);
        }
    }
}

bool Double_Nodes() {
    Closest_Node();
    int n = editor.Selected_Item;
    if (n < 1) return false;
    return std::abs(To_Pixel_X(project.Design_Node_X[n]) - To_Pixel_X(editor.Snap_X)) <= view.Pick_Tolerance &&
           std::abs(To_Pixel_Y(project.Design_Node_Y[n]) - To_Pixel_Y(editor.Snap_Y)) <= view.Pick_Tolerance;
}

bool Add_Node() {
    Project_State& p = project;
    if (p.Num_Design_Nodes >= Max_Nodes) return false;
    p.Num_Design_Nodes += 1;
    p.Design_Node_X.Resize(p.Num_Design_Nodes);
    p.Design_Node_Y.Resize(p.Num_Design_Nodes);
    p.Design_Node_X[p.Num_Design_Nodes] = editor.Mouse_X;
    p.Design_Node_Y[p.Num_Design_Nodes] = editor.Mouse_Y;
    editor.Selected_Item = editor.Actual_Node = p.Num_Design_Nodes;
    return true;
}

bool Test_On_Double_Nodes() {
    Project_State& p = project;
    int kept = editor.Actual_Node;
    if (kept < 1 || kept > p.Num_Design_Nodes) return false;
    double x0 = p.Design_Node_X[kept], y0 = p.Design_Node_Y[kept];
    int merged = 0;
    for (int i = 1; i <= p.Num_Design_Nodes && !merged; ++i) {
        if (i == kept) continue;
        float d = static_cast<float>(std::hypot(p.Design_Node_X[i] - x0, p.Design_Node_Y[i] - y0));
        if (d < view.Pick_Tolerance) merged = i;
    }
    if (!merged) return false;
    // Every holder, not only the macro corners: a border or line item must
    // keep its place rather than be renumbered onto another node.
    For_Each_Node_Reference([&](int& node, bool) {
        if (node == merged) node = kept;
    });
    Drop_Collapsed(p.Borders, p.Num_Borders);
    Drop_Collapsed(p.Line_T_Items, p.Num_Line_T);
    Drop_Collapsed(p.Line_Supports, p.Num_Line_Supports);
    Drop_Collapsed(p.Line_Loads, p.Num_Line_Loads);
    Drop_Collapsed(p.Design_Interfaces, p.Num_Design_Interfaces);
    Delete_Free_Nodes();
    Discard_Mesh_And_History();  // the mesh's corners are no longer the macros'
    return true;
}

std::vector<int> Determine_Node_Connections() {
    std::vector<int> joined;
    auto add = [&](int node) {
        if (std::find(joined.begin(), joined.end(), node) == joined.end()) joined.push_back(node);
    };
    for (int m = 1; m <= project.Num_Macros; ++m) {
        const Macro_Record& macro = project.Macros[m];
        for (int k = 1; k <= 4; ++k)
            if (macro.Corner[k] == editor.Actual_Node) {
                add(macro.Corner[k == 1 ? 4 : k - 1]);
                add(macro.Corner[k == 4 ? 1 : k + 1]);
            }
    }
    return joined;
}

bool Node_Is_Not_Connected(int node) {
    bool used = false;
    For_Each_Node_Reference([&](int& n, bool uses) {
        if (uses && n == node) used = true;
    });
    return !used;
}

namespace {
/// Removes node s when nothing uses it; true when it went.
bool Remove_Free_Node(int s) {
    Project_State& p = project;
    if (s < 1 || s > p.Num_Design_Nodes || !Node_Is_Not_Connected(s)) return false;
    p.Design_Node_X.Remove(s);
    p.Design_Node_Y.Remove(s);
    For_Each_Node_Reference([&](int& node, bool) {
        if (node > s) node -= 1;
    });
    p.Num_Design_Nodes -= 1;
    editor.Actual_Node = 1;
    return true;
}
}  // namespace

void Delete_Node() {
    if (Remove_Free_Node(editor.Selected_Item)) Announce(Design_Changed{});
}

void Delete_Free_Nodes() {
    int i = 1;
    while (i <= project.Num_Design_Nodes) {
        editor.Selected_Item = i;
        if (!Remove_Free_Node(i)) ++i;
    }
}

void Remove_Created_Nodes() {
    Project_State& p = project;
    p.Num_Design_Nodes = std::max(0, p.Num_Design_Nodes - editor.Created_Node_Count);
    p.Design_Node_X.Resize(std::min(p.Design_Node_X.Count(), p.Num_Design_Nodes));
    p.Design_Node_Y.Resize(std::min(p.Design_Node_Y.Count(), p.Num_Design_Nodes));
    editor.Created_Node_Count = 0;
}
