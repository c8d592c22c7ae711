#pragma once
// The heat problem of a time step: element and border matrices, the system of
// the step, its right-hand side and the iteration that resolves radiation and
// the cooling water. Step length dt and end time t in hours; every presence
// and period test uses run.Mid_Time. Heat in kJ, conductivities and transfer
// coefficients in W, so a step of dt hours weighs dt × 3.6.

#include <span>
#include <vector>

#include "compute/diffusion.h"
#include "compute/factor_cache.h"
#include "compute/mesh_terms.h"
#include "model/thermal_laws.h"
#include "numerics/packed_matrix.h"
#include "numerics/quadrilateral.h"

struct Project_State;

/// Capacity, conductivity and shape terms of an element from the capacity c
/// [kJ/m3K] and conductivity lambda [W/mK] at its Gauss points 1 to 4.
void Element_Heat_Matrices(const Project_State& project, int element, const Vector4& c, const Vector4& lambda,
                           Packed_Matrix& capacity_terms,
                           Packed_Matrix& conductivity_terms, Packed_Matrix& shape_terms);

struct Thermal_Period;

/// What the heat system of a step is made of besides its elements' terms.
struct Heat_System_Inputs {
    double Dt = -1;                                   // [h]; none yet
    std::vector<const Thermal_Period*> Border_Period;  // per mesh border, the period in force
    std::vector<char> Present;                         // prescribed nodes, then points, then circuits
    bool operator==(const Heat_System_Inputs&) const = default;
};

/// What the hydration laws gave in this iteration for one point of a node:
/// the node's other points of the same material that start the step from the
/// same maturities advance alike, and take it instead of evaluating the laws.
struct Shared_Hydration {
    const Material_Record* Material = nullptr;  // none: nothing evaluated at the node
    int Point = 0;                                // 4 (e − 1) + k − 1 of the point it was evaluated for
    double Maturity_Old = 0, C_Maturity_Old = 0;  // the start it was evaluated from
    double Maturity = 0, C_Maturity = 0, Heat = 0, Degree = 0;  // Degree times Max_Degree
};

/// The laws' values a node's evaluations keep, for the material they were made for.
struct Node_Hydration_Memory {
    const Material_Record* Material = nullptr;
    Hydration_Memory Values;
};

/// The strengths of a node's values at the step's end, before an element's
/// factor, for the points that take them; none where a strength reads the
/// temperature, which differs from point to point.
struct Node_Strength {
    bool Held = false;
    double Tensile = 0, Compressive = 0;  // [MPa]
};

/// What the heat side of a run keeps from step to step.
struct Heat_Work {
    Factor_Cache Factors{0, true};  // one factorisation serves a run's steps as long as the system holds
    Diffusion_Work Diffusion;
    std::vector<Hydration_Memory> Hydration;  // per Gauss point, 4 (e − 1) + k − 1
    // The node records below are per node, in the order the elements first
    // reach the nodes (from 1), which need not be the equations' order.
    std::vector<int> Slot_Equation;           // per node, its equation
    std::vector<int> Point_Slot;              // per Gauss point, 4 (e − 1) + k − 1: its node; 0 none
    int Indexed_Equations = -1;               // the run.Num_Equations the nodes were found for
    std::vector<int> Node_Point_Start;        // per node, its points' place in Node_Points, and one past the last
    std::vector<int> Node_Points;             // the Gauss points at each node, elements ascending
    std::vector<const Material_Record*> Node_Point_Material;  // of each of Node_Points
    std::vector<Node_Hydration_Memory> Node_Memory;           // per node, of its evaluations
    std::vector<Shared_Hydration> Shared;     // per node, of the present iteration
    std::vector<double> Node_Heat;            // per node, Shared's heat, for the iterations to read alone
    std::vector<double> Node_Temperature_Old, Node_Temperature;  // per node, of the present iteration [°C]
    std::vector<char> Follows;                // per Gauss point: takes its node's Shared in this step
    std::vector<Node_Strength> Node_Strengths;  // per node, for the commit's pass
    unsigned Shared_Refresh = 0;              // the Diffusion.Refreshes its points were chosen at; 0 none
    bool Follows_Known = false;               // Follows is this step's
    bool Follows_Predicted = false;           // Follows is the commit's, for this step, at the nodes Node_Checked
    std::vector<char> Node_Checked;           // per node: its point chosen this step starts where the last ended
    bool Points_Deferred = false;             // the points that follow are written once the step's iterations end
    bool Points_Pending = false;              // and left for the commit's pass to write
    std::vector<double> Base;                 // the diagonals before any penalty
    Heat_System_Inputs Inputs;                // of the system last assembled
    Heat_System_Inputs Next;                  // of this step's, noted here so that a step allocates nothing
    long Rebuilds_Skipped = 0;                // steps whose system came out equal without assembly
};

/// The heat system of the step into run.System_Matrix, with the elements'
/// terms, run.Prescribed_Heat_Load and run.Equation_Active. A system that
/// would come out as the one last assembled is not assembled again: then
/// only the prescribed loads are made, and it returns false.
bool Assemble_Heat_System(const Project_State& project, Heat_Work& work, double dt, double t);

/// The right-hand side of one heat iteration into run.Heat_Rhs; advances the
/// Gauss points' maturities and degrees of hydration from the step's start.
void Assemble_Heat_Load(const Project_State& project, Heat_Work& work, double dt, double t);

/// Drives the bilinear temperature at a prescribed point towards tp; the
/// penalty scales with `base`, the diagonals before any penalty was added.
/// With matrix false only the load is added.
void Point_Temperature_Penalty(const Project_State& project, int item, double tp, std::span<const double> base,
                               bool matrix = true);

/// At most this many heat iterations in a step.
inline constexpr int Max_Heat_Iterations = 100;

/// The heat part of step number `step`: assembles and factorises the system
/// once, then iterates the right-hand side, the solve and the cooling water
/// until no temperature changes by more than 0.01 °C. New temperatures in
/// run.Temperatures. A failed factorisation, temperatures that are no finite
/// numbers and an iteration that does not settle show their message and throw
/// Solver_Failure: the variant ends as after a zero pivot. The points whose
/// laws were evaluated at another point of their node take its values at the
/// end; with points_to_commit, when the commit's pass is the next to read
/// them, they are left to it (Write_Pending_Points).
void Solve_Heat(const Project_State& project, Heat_Work& work, int step, double dt, double t,
                bool points_to_commit = false);

/// Writes element e's points that the last Solve_Heat left to the commit, and
/// notes which of them start the next step as their node's values end this
/// one, so that the next step need not compare them. Called from any thread.
void Write_Pending_Points(Heat_Work& work, int e);

/// Before the commit's pass: the strengths of each node's values, once per
/// node, where the last Solve_Heat left its points to the commit.
void Share_Node_Strengths(Heat_Work& work);

/// After Write_Pending_Points(work, e): the strengths that point k takes
/// from its node, or none.
const Node_Strength* Pending_Point_Strength(const Heat_Work& work, int e, int k);

/// After the commit's pass over every element with Write_Pending_Points.
void Pending_Points_Written(Heat_Work& work);
