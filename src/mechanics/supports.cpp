// Mesh supports: a spring along the support's direction on a point of an
// element, on a segment's two nodes, or on a bar end. Rigid ones are a penalty
// on the largest diagonal of their equations, whatever their length.

#include <algorithm>
#include <cmath>

#include "mechanics/mech_model.h"
#include "mechanics/mechanics.h"
#include "model/angle.h"
#include "model/project_state.h"
#include "model/time_function.h"
#include "numerics/skyline_profile.h"

namespace {

constexpr double Support_Penalty = 1000;  // on a fixed support's largest diagonal

/// The equations a support acts on, with the weight of each node, and its direction.
struct Support_Action {
    std::array<int, 8> Equations{};  // x and y of each node
    std::array<double, 4> Weights{};
    int Nodes = 0;
    double Cos = 1, Sin = 0;
};

bool Active(const Support_Record& s) { return s.Present_From <= run.Mid_Time && run.Mid_Time < s.Present_Until; }

Support_Action Action_Of(const Project_State& project, const Support_Record& s) {
    Support_Action a;
    auto add = [&](int dof_x, int dof_y, double weight) {
        a.Equations[2 * a.Nodes] = Equation_Of(dof_x);
        a.Equations[2 * a.Nodes + 1] = Equation_Of(dof_y);
        a.Weights[a.Nodes++] = weight;
    };
    double angle = s.Angle / Degrees_Per_Radian;
    if (s.Node_1 > 0) {
        if (!s.Global) {
            const Node_Record& p = project.Nodes[s.Node_1];
            const Node_Record& q = project.Nodes[s.Node_2];
            angle += Atan2(static_cast<float>(q.Y - p.Y), static_cast<float>(q.X - p.X));
        }
        add(s.Dofs[1], s.Dofs[2], 0.5);
        add(s.Dofs[3], s.Dofs[4], 0.5);
    } else if (s.Element >= 1) {
        const Element_Record& e = project.Elements[s.Element];
        Vector4 w = Corner_Weights(s.Xi, s.Eta);
        for (int c = 1; c <= 4; ++c) add(e.Dof_Nodes[2 * c - 1], e.Dof_Nodes[2 * c], w[c]);
    } else if (s.Dofs[1] > 0) {
        add(s.Dofs[1], s.Dofs[2], 1);  // a bar end
    }
    a.Cos = std::cos(angle);
    a.Sin = std::sin(angle);
    return a;
}

/// The displacement along the support's direction.
double Along(const Support_Action& a) {
    double u = 0;
    for (int n = 0; n < a.Nodes; ++n)
        u += a.Weights[n] *
             (a.Cos * run.Displacements[a.Equations[2 * n]] + a.Sin * run.Displacements[a.Equations[2 * n + 1]]);
    return u;
}

double Deformation(const Project_State& project, int i, double u, double t) {
    const Support_Record& s = project.Mesh_Supports[i];
    Support_State& state = run.Support_States[i];
    // An offset holds the displacement reached when the support began to act.
    if (s.Offset && !state.Offset_Captured && t > s.Present_From) {
        state.Offset_Value = u;
        state.Offset_Captured = true;
    }
    if (s.Offset && state.Offset_Captured) u -= state.Offset_Value;
    double d = s.Has_Displacement_Function
                   ? Time_Function_Value(project.Displacement_Functions[s.Displacement_Function], t)
                   : 0;
    return -u - d;
}

/// What a spring's force and stiffness are multiplied by: the out-of-plane size, and a segment's length.
double Spring_Size(const Project_State& project, int i) {
    const Item_Size& size = run.Support_States[i].Size;
    return size.Thickness_Or_Radius * (project.Mesh_Supports[i].Node_1 > 0 ? size.Length : 1);
}

double Support_Force(const Project_State& project, int i, double x) {
    const Support_Record& s = project.Mesh_Supports[i];
    if (!s.Is_Spring) return Support_Penalty * run.Support_States[i].Max_Diagonal * x;
    const Time_Function& f = project.Spring_Functions[s.Spring_Function];
    double size = Spring_Size(project, i);
    return (f.Is_Constant ? f.Constant * x : Time_Function_Value(f, x)) * size;
}

double Support_Slope(const Project_State& project, int i, double x) {
    const Support_Record& s = project.Mesh_Supports[i];
    if (!s.Is_Spring) return Support_Penalty * run.Support_States[i].Max_Diagonal;
    const Time_Function& f = project.Spring_Functions[s.Spring_Function];
    double size = Spring_Size(project, i);
    if (f.Is_Constant) return f.Constant * size;
    return (Time_Function_Value(f, x) - Time_Function_Value(f, x - 0.001)) * 1000 * size;
}

/// The support's force on the structure: −F along the direction into the internal forces.
void Add_Reaction(Mech_Work& mech, const Support_Action& a, double force) {
    std::span<double> forces = run.Internal_Forces.All();
    for (int n = 0; n < a.Nodes; ++n) {
        int qx = a.Equations[2 * n], qy = a.Equations[2 * n + 1];
        if (mech.Stiffened[qx]) forces[qx] -= a.Weights[n] * force * a.Cos;
        if (mech.Stiffened[qy]) forces[qy] -= a.Weights[n] * force * a.Sin;
    }
}

/// Whether every node the support weighs is held by a present element or
/// bar. An idle node stays where it is: a segment along an element not yet
/// cast, or no longer there, would hold its other node by the mean of the
/// two, and report a force that nothing takes.
bool Holds_Present_Nodes(const Mech_Work& mech, const Support_Action& a) {
    for (int n = 0; n < a.Nodes; ++n)
        if (a.Weights[n] != 0 && !mech.Stiffened[a.Equations[2 * n]] && !mech.Stiffened[a.Equations[2 * n + 1]])
            return false;
    return true;
}

/// Reaction [kN] and −u into Support_Values; the force joins the internal forces.
void Evaluate(const Project_State& project, Mech_Work& mech, int i, double t) {
    const Support_Record& s = project.Mesh_Supports[i];
    if (!Active(s)) {
        run.Support_Values[i] = {0, 0};
        return;
    }
    Support_Action a = Action_Of(project, s);
    if (a.Nodes == 0) {
        run.Support_Values[i] = {0, 0};  // a point in no element and on no bar end holds nothing
        return;
    }
    double u = Along(a);
    if (!Holds_Present_Nodes(mech, a)) {
        run.Support_Values[i] = {0, -u};
        return;
    }
    double force = Support_Force(project, i, Deformation(project, i, u, t));
    Add_Reaction(mech, a, force);
    run.Support_Values[i] = {force / 1000, -u};
}

}  // namespace

void Add_Support_Stiffness(const Project_State& project, Mech_Work& mech, double t) {
    std::span<const double> matrix = run.System_Matrix.All();
    // Every penalty takes the matrix before any support is added, or penalties would compound along a line.
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) {
        const Support_Record& s = project.Mesh_Supports[i];
        if (!Active(s)) continue;
        Support_Action a = Action_Of(project, s);
        double largest = 0;
        for (int k = 0; k < 2 * a.Nodes; ++k)
            if (a.Weights[k / 2] != 0 && mech.Stiffened[a.Equations[k]])
                largest = std::max(largest, matrix[run.Mech_Diagonals[a.Equations[k]]]);
        run.Support_States[i].Max_Diagonal = largest > 0 ? largest : 1000;
    }
    // The step's first evaluation, at the zero increment: offsets and spring slopes are taken here.
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) {
        const Support_Record& s = project.Mesh_Supports[i];
        mech.Support_Stiffness[i] = 0;
        Evaluate(project, mech, i, t);
        if (!Active(s)) continue;
        Support_Action a = Action_Of(project, s);
        if (a.Nodes == 0 || !Holds_Present_Nodes(mech, a)) continue;
        mech.Support_Stiffness[i] = Support_Slope(project, i, Deformation(project, i, Along(a), t));
    }
    Add_Support_Springs(project, mech);
}

void Add_Support_Springs(const Project_State& project, Mech_Work& mech) {
    std::span<double> matrix = run.System_Matrix.All();
    Pattern_View diagonals = run.Mech_Pattern();
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) {
        const Support_Record& s = project.Mesh_Supports[i];
        if (!Active(s) || mech.Support_Stiffness[i] == 0) continue;
        Support_Action a = Action_Of(project, s);
        double k = mech.Support_Stiffness[i];
        double direction[2] = {a.Cos, a.Sin};
        for (int m = 0; m < 2 * a.Nodes; ++m)
            for (int n = 0; n < 2 * a.Nodes; ++n) {
                int qm = a.Equations[m], qn = a.Equations[n];
                if (qm > qn || !mech.Stiffened[qm] || !mech.Stiffened[qn]) continue;
                matrix[Entry_Address(diagonals, qm, qn)] +=
                    k * a.Weights[m / 2] * a.Weights[n / 2] * direction[m % 2] * direction[n % 2];
            }
    }
}

void Mark_Supported_Equations(const Project_State& project, std::vector<char>& marks) {
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) {
        Support_Action a = Action_Of(project, project.Mesh_Supports[i]);
        for (int k = 0; k < 2 * a.Nodes; ++k)
            if (a.Weights[k / 2] != 0 && a.Equations[k] >= 1 && a.Equations[k] < static_cast<int>(marks.size()))
                marks[static_cast<std::size_t>(a.Equations[k])] = 1;
    }
}

void Compute_Support_Reactions(const Project_State& project, Mech_Work& mech, double t) {
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) Evaluate(project, mech, i, t);
}
