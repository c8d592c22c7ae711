// Interface elements: two points, at Node_1 and Node_2, each a pair of nodes
// across the joint. The opening and slip are the jump of Element_1 over
// Element_2 along (−Sin, Cos) and (Cos, Sin), summed from the increments while
// the joint acts, so a joint cast against an old face starts closed.

#include <algorithm>
#include <array>
#include <cmath>

#include "mechanics/mech_model.h"
#include "model/project_state.h"
#include "numerics/skyline_profile.h"

namespace {

/// A mesh interface: what the file stores, and what the run finds for it.
struct Joint {
    const Interface_Record& Record;
    Interface_State& State;
};

Joint Joint_Of(const Project_State& project, int j) { return {project.Interfaces[j], run.Interface_States[j]}; }

/// Equations of a point's two nodes: x, y on Element_1's side, then on Element_2's.
std::array<int, 4> Point_Equations(const Project_State& project, const Joint& f, int point) {
    const Element_Record& one = project.Elements[f.State.Element_1];
    const Element_Record& two = project.Elements[f.State.Element_2];
    // Element_1's side runs Node_1 → Node_2, Element_2's back.
    int corner_1 = point == 1 ? f.State.Side_1 : Next_Corner(f.State.Side_1);
    int corner_2 = point == 1 ? Next_Corner(f.State.Side_2) : f.State.Side_2;
    return {Equation_Of(one.Dof_Nodes[2 * corner_1 - 1]), Equation_Of(one.Dof_Nodes[2 * corner_1]),
            Equation_Of(two.Dof_Nodes[2 * corner_2 - 1]), Equation_Of(two.Dof_Nodes[2 * corner_2])};
}

bool Acts(const Project_State& project, Mech_Work& mech, const Joint& f) {
    return f.Record.Active && Takes_Part(project, f.State.Element_1) && Takes_Part(project, f.State.Element_2);
}

}  // namespace

void Mark_Joint_Equations(const Project_State& project, std::vector<char>& marks) {
    for (int j = 1; j <= project.Num_Interfaces; ++j) {
        Joint f = Joint_Of(project, j);
        if (f.State.Element_1 < 1 || f.State.Element_2 < 1) continue;  // on no element pair
        for (int p = 1; p <= 2; ++p)
            for (int q : Point_Equations(project, f, p))
                if (q >= 1 && q < static_cast<int>(marks.size())) marks[static_cast<std::size_t>(q)] = 1;
    }
}

void Refresh_Interface_Laws(const Project_State& project, Mech_Work& mech) {
    // The cohesion factor is the run's start value of the joint.
    for (int j = 1; j <= project.Num_Interfaces; ++j) {
        Joint f = Joint_Of(project, j);
        Interface_Law& law = mech.Interface_Laws[j];
        if (f.Record.Active && !law.Tension.empty()) law.Cohesion_Factor = f.State.Friction;
    }
}

void Update_Interfaces(const Project_State& project, Mech_Work& mech) {
    std::span<double> forces = run.Internal_Forces.All();
    std::span<const double> du = run.Displacement_Increments.All();
    for (int j = 1; j <= project.Num_Interfaces; ++j) {
        Joint f = Joint_Of(project, j);
        if (!f.Record.Active) continue;
        bool acts = Acts(project, mech, f);
        double nx = -f.Record.Sin, ny = f.Record.Cos;  // opening
        double tx = f.Record.Cos, ty = f.Record.Sin;   // slip
        for (int p = 1; p <= 2; ++p) {
            if (!acts) {
                // Nothing moves the joint: the step leaves its history as it was.
                f.State.Normal_Jump[p] = f.State.Normal_Jump_Old[p];
                f.State.Shear_Jump[p] = f.State.Shear_Jump_Old[p];
                f.State.Max_Opening[p] = f.State.Max_Opening_Old[p];
                f.State.Plastic_Slip[p] = f.State.Plastic_Slip_Old[p];
                f.State.Max_Shear_Displacement[p] = f.State.Max_Shear_Displacement_Old[p];
                f.State.Normal_Stress[p] = f.State.Shear_Stress[p] = 0;
                continue;
            }
            std::array<int, 4> q = Point_Equations(project, f, p);
            double jx = du[q[0]] - du[q[2]], jy = du[q[1]] - du[q[3]];
            f.State.Normal_Jump[p] = f.State.Normal_Jump_Old[p] + jx * nx + jy * ny;
            f.State.Shear_Jump[p] = f.State.Shear_Jump_Old[p] + jx * tx + jy * ty;
            Interface_Point_State old{f.State.Max_Opening_Old[p], f.State.Plastic_Slip_Old[p], f.State.Max_Shear_Displacement_Old[p]};
            Interface_Point_Update r = Interface_Update(mech.Interface_Laws[j], old, f.State.Normal_Jump[p], f.State.Shear_Jump[p]);
            f.State.Max_Opening[p] = r.State.Max_Opening;
            f.State.Plastic_Slip[p] = r.State.Plastic_Slip;
            f.State.Max_Shear_Displacement[p] = r.State.Max_Shear_Displacement;
            f.State.Normal_Stress[p] = r.Normal_Stress;
            f.State.Shear_Stress[p] = r.Shear_Stress;
            mech.Normal_Tangent[j][p] = r.Normal_Tangent;
            mech.Shear_Tangent[j][p] = r.Shear_Tangent;
            mech.Normal_Branch_Found[j][p] = static_cast<int>(r.Normal);
            mech.Shear_Branch_Found[j][p] = static_cast<int>(r.Shear);
            if (mech.Normal_Branch_Found[j][p] != f.State.Normal_Branch[p] ||
                mech.Shear_Branch_Found[j][p] != f.State.Shear_Branch[p])
                run.Stiffness_Changed = true;

            double w = f.State.Weight[p];
            double fx = w * (r.Normal_Stress * nx + r.Shear_Stress * tx);
            double fy = w * (r.Normal_Stress * ny + r.Shear_Stress * ty);
            forces[q[0]] += fx;
            forces[q[1]] += fy;
            forces[q[2]] -= fx;
            forces[q[3]] -= fy;
            mech.Largest_Nodal_Force = std::max({mech.Largest_Nodal_Force, std::abs(fx), std::abs(fy)});
        }
    }
}

void Assemble_Interfaces(const Project_State& project, Mech_Work& mech) {
    std::span<double> matrix = run.System_Matrix.All();
    Pattern_View diagonals = run.Mech_Pattern();
    for (int j = 1; j <= project.Num_Interfaces; ++j) {
        Joint f = Joint_Of(project, j);
        if (!Acts(project, mech, f)) continue;
        double n[2] = {-f.Record.Sin, f.Record.Cos}, t[2] = {f.Record.Cos, f.Record.Sin};
        for (int p = 1; p <= 2; ++p) {
            double kn = mech.Normal_Tangent[j][p] * f.State.Weight[p], ks = mech.Shear_Tangent[j][p] * f.State.Weight[p];
            double k[2][2];
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b) k[a][b] = kn * n[a] * n[b] + ks * t[a] * t[b];
            // [K −K; −K K] over the two nodes, upper triangle by rows.
            std::array<double, 10> upper = {k[0][0],  k[0][1],  -k[0][0], -k[0][1], k[1][1],
                                            -k[1][0], -k[1][1], k[0][0],  k[0][1],  k[1][1]};
            std::array<int, 4> q = Point_Equations(project, f, p);
            Scatter_Symmetric(matrix, diagonals, q, upper);
            // The matrix now holds these branches.
            f.State.Normal_Branch[p] = mech.Normal_Branch_Found[j][p];
            f.State.Shear_Branch[p] = mech.Shear_Branch_Found[j][p];
        }
    }
}
