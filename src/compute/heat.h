#pragma once
// The heat problem of a time step: element and border matrices, the system of
// the step, its right-hand side and the iteration that resolves radiation and
// the cooling water. Step length dt and end time t in hours; every presence
// and period test uses run.Mid_Time. Heat in kJ, conductivities and transfer
// coefficients in W, so a step of dt hours weighs dt × 3.6.

#include <span>
#include "compute/mesh_terms.h"
#include "numerics/packed_matrix.h"
#include "numerics/quadrilateral.h"


/// Capacity, conductivity and shape terms of an element from the capacity c
/// [kJ/m3K] and conductivity lambda [W/mK] at its Gauss points 1 to 4.
void Element_Heat_Matrices(int element, const Vector4& c, const Vector4& lambda, Packed_Matrix& capacity_terms,
                           Packed_Matrix& conductivity_terms, Packed_Matrix& shape_terms);

/// The heat system of the step into run.System_Matrix, with run.Element_Matrices,
/// run.Prescribed_Heat_Load and run.Equation_Active.
void Assemble_Heat_System(double dt, double t);

/// The right-hand side of one heat iteration into run.Heat_Rhs; advances the
/// Gauss points' maturities and degrees of hydration from the step's start.
void Assemble_Heat_Load(double dt, double t);

/// Drives the bilinear temperature at a prescribed point towards tp; the
/// penalty scales with `base`, the diagonals before any penalty was added.
void Point_Temperature_Penalty(int item, double tp, std::span<const double> base);

/// At most this many heat iterations in a step.
inline constexpr int Max_Heat_Iterations = 100;

/// The heat part of step number `step`: assembles and factorises the system
/// once, then iterates the right-hand side, the solve and the cooling water
/// until no temperature changes by more than 0.01 °C. New temperatures in
/// run.Temperatures. A failed factorisation, temperatures that are no finite
/// numbers and an iteration that does not settle show their message and throw
/// Solver_Failure: the variant ends as after a zero pivot.
void Solve_Heat(int step, double dt, double t);

struct Factor_Counts {
    long Made = 0;   // factorisations computed
    long Saved = 0;  // steps whose system equalled the last one factorised
    long Solves = 0;
};
/// How the heat systems of the run so far were factorised.
Factor_Counts Heat_Factorisations();
