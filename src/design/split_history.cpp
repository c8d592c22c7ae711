#include "design/split_history.h"

#include <algorithm>
#include <cmath>

#include "base/host.h"
#include "base/change_events.h"
#include "compute/mesh_from_macros.h"
#include "design/pipe_integration.h"
#include "model/editor_state.h"
#include "model/project.h"

namespace {

void Refused(const std::string& why) { Msg_Box(why, Msg_Buttons::OK, Msg_Icon::Exclamation); }

/// The mesh changed after its rebuild: the forms show it again.
void Mesh_Remade() { Announce(Mesh_Changed{}); }

/// "User defined" reads a ratio for every part, so the list grows with the parts.
void Fit_User_Ratios(Editor_State& e) {
    int had = e.User_Ratios.Count();
    if (had >= e.Num_Divisions) return;
    e.User_Ratios.Resize(e.Num_Divisions);
    for (int i = had + 1; i <= e.Num_Divisions; ++i) e.User_Ratios[i] = 1;
}

/// The two meshes have the same nodes (within 0.001 mm), elements, borders and interfaces.
bool Same_Mesh(const Project_State& a, const Project_State& b) {
    if (a.Num_Nodes != b.Num_Nodes || a.Num_Elements != b.Num_Elements || a.Num_Mesh_Borders != b.Num_Mesh_Borders ||
        a.Num_Interfaces != b.Num_Interfaces)
        return false;
    for (int n = 1; n <= a.Num_Nodes; ++n)
        if (!(std::abs(a.Nodes[n].X - b.Nodes[n].X) < 0.001 && std::abs(a.Nodes[n].Y - b.Nodes[n].Y) < 0.001))
            return false;
    for (int e = 1; e <= a.Num_Elements; ++e)
        if (a.Elements[e].Corner != b.Elements[e].Corner || a.Elements[e].Macro_No != b.Elements[e].Macro_No)
            return false;
    for (int i = 1; i <= a.Num_Mesh_Borders; ++i)
        if (a.Mesh_Borders[i].Node_1 != b.Mesh_Borders[i].Node_1 || a.Mesh_Borders[i].Node_2 != b.Mesh_Borders[i].Node_2)
            return false;
    for (int i = 1; i <= a.Num_Interfaces; ++i)
        if (a.Interfaces[i].Node_1 != b.Interfaces[i].Node_1 || a.Interfaces[i].Node_2 != b.Interfaces[i].Node_2)
            return false;
    return true;
}

}  // namespace

void Set_Ratios(Ratio_Option option, Element_Side side, double x, double y) {
    Editor_State& e = editor;
    if (option == Ratio_Option::At_Mouse) e.Num_Divisions = 2;
    e.Num_Divisions = std::max(e.Num_Divisions, 2);
    Fit_User_Ratios(e);
    List<double> weights = Ratio_Weights(option, e.Num_Divisions, e.Ratio_Factor, e.User_Ratios);
    if (option == Ratio_Option::At_Mouse && side.Element >= 1 && side.Element <= project.Num_Elements &&
        side.Side >= 1 && side.Side <= 4) {
        Side_Position at = Position_On_Side(project, side, x, y);
        if (at.Length > 0 && at.Along > 0 && at.Along < at.Length) {
            weights[1] = at.Along;
            weights[2] = at.Length - at.Along;
        }
    }
    e.Division_Ratios = Cumulative_Fractions(weights);
}

bool Split_Execution(Element_Side side, Ratio_Option option, double x, double y) {
    Set_Ratios(option, side, x, y);
    Split_Record step;
    step.Element = side.Element;
    step.Side = side.Side;
    step.Divisions = editor.Num_Divisions;
    step.Ratios = editor.Division_Ratios;
    if (std::string why = Split_Strip(project, step); !why.empty()) {
        Refused(why);
        return false;
    }
    Project_State& p = project;
    p.Split_Count = std::min(p.Split_Count, p.Split_Position) + 1;
    p.Split_History.Resize(p.Split_Count);
    p.Split_History[p.Split_Count] = std::move(step);
    p.Split_Position = p.Split_Count;
    Mesh_Remade();
    return true;
}

bool Repeat_Splitting(int upto) {
    Project_State& p = project;
    upto = std::clamp(upto, 0, std::min(p.Split_Count, p.Split_History.Count()));
    if (!Macros_To_Elements()) return false;
    int made = 0;
    for (int i = 1; i <= upto; ++i) {
        const Split_Record& step = p.Split_History[i];
        if (std::string why = Split_Strip(p, step); !why.empty()) {
            Refused("Step " + std::to_string(i) + " of the split history cannot be made again: " + why +
                    " The mesh is made with the steps before it.");
            break;
        }
        editor.Num_Divisions = step.Divisions;
        editor.Division_Ratios = step.Ratios;
        editor.Division_Ratios.Resize(step.Divisions);
        made = i;
    }
    Fit_User_Ratios(editor);
    p.Split_Position = made;
    Mesh_Remade();
    return made == upto;
}

bool Split_Backward() {
    if (project.Split_Position <= 0) return false;
    Repeat_Splitting(project.Split_Position - 1);
    return true;
}

bool Split_Forward() {
    if (project.Split_Position >= project.Split_Count) return false;
    Repeat_Splitting(project.Split_Position + 1);
    return true;
}

void Split_All() { Repeat_Splitting(project.Split_Count); }

void Clean_Mesh() {
    Project_State& p = project;
    p.Split_Count = p.Split_Position = 0;
    p.Split_History.Clear();
    Macros_To_Elements();
}

void Discard_Mesh_And_History() {
    Project_State& p = project;
    p.Num_Elements = 0;
    p.Split_Count = p.Split_Position = 0;
    p.Split_History.Clear();
    p.Circuits_Integrated = false;
}

void Restore_Split_Position(Project_State& p) {
    p.Split_Position = p.Split_Count;
    if (p.Num_Elements == 0 || p.Split_Count == 0) return;
    Project_State made = p;
    if (!Build_Unsplit_Mesh(made).empty()) return;
    int steps = std::min(p.Split_Count, p.Split_History.Count());
    for (int k = 0; k <= steps; ++k) {
        if (k > 0 && !Split_Strip(made, p.Split_History[k]).empty()) return;
        if (made.Num_Elements > p.Num_Elements) return;  // every step adds elements
        bool same = false;
        if (p.Circuits_Integrated) {
            Project_State integrated = made;
            same = Integrate_Circuits(integrated).empty() && Same_Mesh(integrated, p);
        } else {
            same = Same_Mesh(made, p);
        }
        if (same) {
            p.Split_Position = k;
            return;
        }
    }
}
