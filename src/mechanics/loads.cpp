// The loads at time t: point loads shared to their element's corners, line
// load segments to their two nodes, and the dead weight of the elements.

#include <algorithm>
#include <cmath>

#include "mechanics/mech_model.h"
#include "mechanics/mechanics.h"
#include "model/angle.h"
#include "model/database.h"
#include "model/project_state.h"
#include "model/time_function.h"

namespace {

constexpr double Gravity = 9.81e-9;         // [N/mm³] per kg/m³
constexpr double Water_Pressure = 0.00981;  // [MPa] per m of depth

bool Acting(const Load_Record& l, double t) { return l.Present_From <= t && t < l.Present_Until; }

double Function_Intensity(const Project_State& project, const Load_Record& l, double t) {
    return l.Factor * Time_Function_Value(project.Load_Functions[l.Load_Function], t);
}

/// Adds (fx, fy) to a node's two equations, unless nothing holds them.
void Add_Force(Mech_Work& mech, int dof_x, int dof_y, double fx, double fy) {
    std::span<double> forces = run.External_Forces.All();
    int qx = Equation_Of(dof_x), qy = Equation_Of(dof_y);
    if (mech.Stiffened[qx]) forces[qx] += fx;
    if (mech.Stiffened[qy]) forces[qy] += fy;
}

void Add_Point_Loads(const Project_State& project, Mech_Work& mech, double t) {
    for (int i = 1; i <= project.Num_Point_Loads; ++i) {
        const Load_Record& l = project.Point_Loads[i];
        double angle = l.Angle / Degrees_Per_Radian;
        double x = std::cos(angle), y = std::sin(angle);  // its direction
        if (!Acting(l, t) || l.Element <= 0) continue;
        double force = (l.Use_Function ? Function_Intensity(project, l,
                                                            t) : l.Value) * run.Point_Load_Sizes[i].Thickness_Or_Radius;
        const Element_Record& e = project.Elements[l.Element];
        Vector4 w = Corner_Weights(l.Xi, l.Eta);
        for (int c = 1; c <= 4; ++c)
            Add_Force(mech, e.Dof_Nodes[2 * c - 1], e.Dof_Nodes[2 * c], w[c] * force * x, w[c] * force * y);
    }
}

void Add_Line_Loads(const Project_State& project, Mech_Work& mech, double t) {
    const Out_Of_Plane_Record& o = project.Out_Of_Plane;
    for (int j = 1; j <= run.Num_Mesh_Line_Loads; ++j) {
        const Load_Record& l = run.Mesh_Line_Loads[j];
        const Item_Size& size = run.Mesh_Line_Load_Sizes[j];
        if (!Acting(l, t)) continue;
        const Node_Record& a = project.Nodes[l.Node_1];
        const Node_Record& b = project.Nodes[l.Node_2];
        double side = Atan2(static_cast<float>(b.Y - a.Y), static_cast<float>(b.X - a.X));
        double fx, fy;
        if (l.Use_Function) {
            double force = Function_Intensity(project, l, t) * size.Thickness_Or_Radius * size.Length;
            double angle = l.Angle / Degrees_Per_Radian + (l.Global ? 0 : side);
            fx = force * std::cos(angle);
            fy = force * std::sin(angle);
        } else if (l.Use_Level) {
            // Water presses below its level only, normal to the side.
            double q = std::max(0.0, (l.Level - (a.Y + b.Y) / 2 / 1000) * Water_Pressure);
            double force = q * size.Thickness_Or_Radius * size.Length;
            fx = -force * std::sin(side);
            fy = force * std::cos(side);
        } else {
            continue;
        }
        double share = 0.5;
        if (o.Axisymmetric) {
            double r1 = o.Offset_Radius + a.X, r2 = o.Offset_Radius + b.X;
            if (r1 + r2 != 0) share = (2 * r1 + r2) / (3 * (r1 + r2));
        }
        const std::array<int, 5>& d = mech.Line_Load_Dofs[j];
        Add_Force(mech, d[1], d[2], share * fx, share * fy);
        Add_Force(mech, d[3], d[4], (1 - share) * fx, (1 - share) * fy);
    }
}

void Add_Dead_Weight(const Project_State& project, Mech_Work& mech) {
    float mid = static_cast<float>(run.Mid_Time);
    Element_Kinematics k;
    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Element_Record& e = project.Elements[el];
        if (!Takes_Part(project, el) || mid < e.Dead_Weight_Time) continue;
        double density = Run_Material(el).Dead_Weight * Gravity;
        if (density == 0) continue;
        Quad quad = Element_Quad(project, e);
        Element_Kinematics_Of(project, mech, el, k);
        for (int p = 1; p <= 4; ++p) {
            Quad_Point at = Evaluate_At_Gauss_Point(quad, p);
            for (int c = 1; c <= 4; ++c)
                Add_Force(mech, e.Dof_Nodes[2 * c - 1], e.Dof_Nodes[2 * c], 0, -density * at.N[c] * k.Point[p].Volume);
        }
    }
}

}  // namespace

void Assemble_Load_Vector(const Project_State& project, Mech_Work& mech, double t) {
    Add_Point_Loads(project, mech, t);
    Add_Line_Loads(project, mech, t);
    Add_Dead_Weight(project, mech);
}
