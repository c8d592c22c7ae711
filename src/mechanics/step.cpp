// A mechanical step as the run drives it: the matrix of the step from a zero
// increment, the out-of-balance forces of every iteration, the stress update
// after every solve, and the matrix made afresh when a joint changes branch.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/host.h"
#include "base/parallel.h"
#include "mechanics/mech_model.h"
#include "mechanics/mechanics.h"
#include "model/project_state.h"

namespace {

std::string Hours_Text(double hours) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, hours).ptr;
    return std::string(text, end);
}

void Require_Finite_Forces(double dt) {
    std::span<const double> forces = run.Internal_Forces.All();
    for (int i = 1; i <= run.Num_Mech_Equations; ++i)
        if (!std::isfinite(forces[i])) {
            Msg_Box("The stresses of the step ending at " + Hours_Text(run.Mid_Time + dt / 2) +
                        " hours are no finite numbers. The computations of this variant have been stopped.",
                    Msg_Buttons::OK, Msg_Icon::Critical);
            throw Quiet_Failure();
        }
}

void Clear_Matrix() {
    std::span<double> matrix = run.System_Matrix.All();
    // Megabytes of entries: in parts, in parallel.
    constexpr int Part = 1 << 16;
    const int length = run.Mech_Skyline_Length;
    int parts = length > 0 ? (length - 1) / Part + 1 : 0;
    Parallel_Tasks(0, parts - 1, [&](int p) {
        int first = 1 + p * Part;
        std::fill_n(matrix.begin() + first, std::min(Part, length - p * Part), 0.0);
    });
}

void Assemble_Parts(const Project_State& project, Mech_Work& mech) {
    Clear_Matrix();
    bool cracked = Assemble_Elements(project, mech);
    Assemble_Interfaces(project, mech);
    Assemble_Bars(project, mech);
    bool tangents = !cracked && project.Num_Interfaces == 0 && project.Num_Rebars == 0;
    mech.Matrix_Of_Tangents = tangents ? mech.Law_Step : 0;
    mech.Matrix_Whole = true;
}

/// The diagonal alone of a matrix of the points' tangents, no joint or bar
/// taking part (Factorised_Tangents).
void Assemble_Diagonal(const Project_State& project, Mech_Work& mech) {
    Add_Element_Diagonals(project, mech);
    mech.Matrix_Of_Tangents = mech.Law_Step;
    mech.Matrix_Whole = false;
}

/// An equation that no present element or bar holds stays where it is.
void Hold_Idle_Equations(Mech_Work& mech, bool find) {
    std::span<double> matrix = run.System_Matrix.All();
    for (int q = 1; q <= run.Num_Mech_Equations; ++q) {
        double& diagonal = matrix[run.Mech_Diagonals[q]];
        if (find) mech.Stiffened[q] = diagonal != 0;
        if (!mech.Stiffened[q]) diagonal = 1;
    }
}

/// Assemble_Stiffness with the given pass at the zero increment; the forces
/// of the carried increments too, where given (First_Pass_Extras).
void Begin_Step(const Project_State& project, Mech_Work& mech, double dt, Point_Pass start,
                std::span<const double> carried = {}) {
    // Time runs on within a variant; a step that does not come later starts a new one.
    bool again = mech.Start_Again;
    mech.Start_Again = false;
    bool new_variant = !again && (!mech.Stepped || !(run.Mid_Time > mech.Last_Mid_Time));
    mech.Stepped = true;
    mech.Last_Mid_Time = run.Mid_Time;
    mech.Steps_Begun += 1;
    Begin_Bar_Step(project, mech, new_variant, again);
    Refresh_Interface_Laws(project, mech);

    if (new_variant) mech.Factorised.Factorisation = -1;

    // The first out-of-balance force belongs to a zero increment of this step.
    std::fill(mech.Imposed_Forces.begin(), mech.Imposed_Forces.end(), 0.0);
    for (int i = 1; i <= run.Num_Mech_Equations; ++i) {
        run.Displacements[i] = run.Displacements_Old[i];
        run.Displacement_Increments[i] = 0;
    }
    First_Pass_Extras extras;
    extras.Compare = mech.Factorised.Factorisation >= 0 && project.Num_Interfaces == 0 && project.Num_Rebars == 0;
    // A joint or a bar takes the carried iterate in an iteration of its own.
    if (project.Num_Interfaces == 0 && project.Num_Rebars == 0) extras.Carried = carried;
    Update_All(project, mech, dt, start, &extras);
    mech.Carried_Ready = extras.Carried_Made;
    Sum_Imposed_Forces(project, mech);

    if (extras.Within) Assemble_Diagonal(project, mech);
    else Assemble_Parts(project, mech);
    Hold_Idle_Equations(mech, true);
    run.Stiffness_Changed = false;  // the matrix holds the branches just found
    for (int i = 1; i <= run.Num_Mech_Equations; ++i) {
        run.External_Forces[i] = mech.Stiffened[i] ? mech.Imposed_Forces[i] : 0;
        run.Internal_Forces[i] += mech.Imposed_Forces[i];
    }
}

}  // namespace

void Assemble_Stiffness(const Project_State& project, Mech_Work& mech, double dt) {
    Begin_Step(project, mech, dt, Point_Pass::Step_Start);
}

void Rebuild_Stiffness(const Project_State& project, Mech_Work& mech, double dt, double t) {
    // A matrix of the step's tangents alone would come out the same, bit for bit.
    if (mech.Matrix_Of_Tangents != 0 && mech.Matrix_Of_Tangents == mech.Law_Step && mech.Matrix_Whole) {
        run.Stiffness_Changed = false;
        return;
    }
    Assemble_Parts(project, mech);
    Hold_Idle_Equations(mech, false);
    Add_Support_Springs(project, mech);
    run.Stiffness_Changed = false;
}

void Stress_Iteration::Assemble_Stiffness(double dt, std::span<const double> carried) {
    Begin_Step(project_, mech_, dt, Point_Pass::Step_Law, carried);
}

bool Stress_Iteration::Take_Carried_Forces(double dt) {
    if (!mech_.Carried_Ready) return false;
    mech_.Carried_Ready = false;
    run.Stiffness_Changed = false;
    std::span<double> forces = run.Internal_Forces.All();
    for (int i = 1; i <= run.Num_Mech_Equations; ++i)
        forces[i] = mech_.Carried_Forces[static_cast<std::size_t>(i)] + mech_.Imposed_Forces[i];
    mech_.Largest_Nodal_Force = mech_.Carried_Largest[0];
    mech_.Largest_Out_Of_Plane_Force = mech_.Carried_Largest[1];
    mech_.Onset = {};
    Require_Finite_Forces(dt);
    return true;
}

void Stress_Iteration::Update_Stresses(double dt) { Update_All(project_, mech_, dt, Point_Pass::Iteration); }

void Stress_Iteration::Accept_Stresses(double dt) { Accept_Elements(project_, mech_, dt); }

void Accept_Element(const Project_State& project, const Pending_Acceptance& acceptance, int element) {
    Accept_Element(project, *acceptance.Mech, acceptance.Dt, element);
}

void Keep_Element_Matrices(const Project_State& project, Mech_Work& mech) {
    Element_Tangent_Matrices& kept = mech.Tangent_Matrices;
    if (!kept.Matrix.empty()) return;
    auto elements = static_cast<std::size_t>(project.Num_Elements) + 1;
    kept.Matrix.resize(elements);
    kept.Law_Step.assign(elements, 0);
    kept.Cracks.assign(elements, 0);
}

bool Kept_Factors_Serve(const Project_State& project, const Mech_Work& mech, long factorisations) {
    const Factorised_Tangents& kept = mech.Factorised;
    // The diagonal stands for the tangents of the step's first pass only: no update has made others since.
    if (mech.Matrix_Whole || mech.Matrix_Of_Tangents != mech.Law_Step || kept.Factorisation != factorisations)
        return false;
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) {
        // A spring is a rank-one term: within part of its old slope, within part of its old term.
        double now = mech.Support_Stiffness[i], then = kept.Supports[static_cast<std::size_t>(i)];
        if (!(std::abs(now - then) <= kept.Part * (1 - 1e-6) * then)) return false;
    }
    return true;
}

void Keep_Factorised_Tangents(const Project_State& project, Mech_Work& mech, long factorisations, double part) {
    Factorised_Tangents& kept = mech.Factorised;
    kept.Factorisation = -1;
    // Only a whole matrix of the points' tangents alone: joints, bars and cracks change with the iterate.
    if (!mech.Matrix_Whole || mech.Matrix_Of_Tangents == 0 || mech.Matrix_Of_Tangents != mech.Law_Step) return;
    kept.Factorisation = factorisations;
    kept.Part = part;
    kept.Supports.assign(static_cast<std::size_t>(project.Num_Mesh_Supports) + 1, 0.0);
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) kept.Supports[static_cast<std::size_t>(i)] = mech.Support_Stiffness[i];
    Keep_Element_Tangents(project, mech);
}

double Largest_Nodal_Force(const Mech_Work& mech) { return mech.Largest_Nodal_Force; }
double Largest_Out_Of_Plane_Force(const Mech_Work& mech) { return mech.Largest_Out_Of_Plane_Force; }

int First_Out_Of_Plane_Equation(const Mech_Work& mech) {
    int first = run.Num_Mech_Equations + 1;
    for (int k = 1; k <= 3; ++k)
        if (mech.Out_Of_Plane_Equation[k] > 0) first = std::min(first, mech.Out_Of_Plane_Equation[k]);
    return first;
}

void Out_Of_Balance_Forces(Mech_Work& mech) {
    for (int i = 1; i <= run.Num_Mech_Equations; ++i)
        run.Mech_Rhs[i] = mech.Stiffened[i] ? run.External_Forces[i] - run.Internal_Forces[i] : 0;
}

void Update_Stresses(const Project_State& project, Mech_Work& mech, double dt) {
    Update_All(project, mech, dt, Point_Pass::Step_Start);
}

void Update_All(const Project_State& project, Mech_Work& mech, double dt, Point_Pass pass,
                First_Pass_Extras* extras) {
    run.Stiffness_Changed = false;
    std::span<double> forces = run.Internal_Forces.All();
    std::fill_n(forces.begin() + 1, run.Num_Mech_Equations, 0.0);
    Update_Elements(project, mech, dt, pass, extras);
    for (int i = 1; i <= run.Num_Mech_Equations; ++i) forces[i] += mech.Imposed_Forces[i];
    Update_Interfaces(project, mech);
    Update_Bars(project, mech);
    Require_Finite_Forces(dt);
}
