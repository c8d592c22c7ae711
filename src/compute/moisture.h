#pragma once
// The moisture problem of a time step, run when any material has hygral data.
// The unknown is the nodal moisture potential h. Step length dt and end time
// t in hours; every presence and period test uses run.Mid_Time. The system
// shares run.System_Matrix and run.Heat_Rhs with heat.

#include <vector>

#include "compute/diffusion.h"
#include "compute/factor_cache.h"
#include "numerics/packed_matrix.h"

struct Material_Record;

/// What the saturated flow of a run keeps from step to step.
struct Saturated_Flow_Work {
    Factor_Cache Factors;
    Diffusion_Work Diffusion;
    std::vector<char> Fixed;            // per equation: its head is prescribed
    std::vector<double> Node_Limit;     // per equation: the largest H_Limit of the hygral elements holding it
    std::vector<int> Front;             // the partly saturated elements of the sweep
    std::vector<char> Filled;           // per element: filled within this step
};

/// What the moisture side of a run keeps from step to step.
struct Moisture_Work {
    Factor_Cache Factors;
    Diffusion_Work Diffusion;
    Saturated_Flow_Work Saturated;
};

/// Whether element e takes part in the moisture at time mid: present, and of a hygral material.
bool Hygral_Element(const Project_State& project, int e, double mid);

/// The saturated-flow step of the water-pressure borders, once per step before
/// the diffusion passes; may raise run.Moisture and run.Moisture_Old. A failed
/// factorisation throws Solver_Failure.
void Solve_Hygral_Step(const Project_State& project, Saturated_Flow_Work& work, double dt, double t);

/// Permeability matrix K (coefficient k [m/h]) and volume V of an element.
void Hygral_Step_Element_Matrix(const Project_State& project, int element, double k, Packed_Matrix& K, double& V);

/// The diffusion system of one pass into run.System_Matrix; zeroes run.Heat_Rhs
/// and sets run.Hygral_Equation_Active.
void Assemble_Hygral_Matrix(const Project_State& project, Moisture_Work& work, double dt, double t);

/// Unit capacity and diffusion matrices of an element from the diffusion
/// coefficient D [m2/h] at its Gauss points.
void Hygral_Element_Matrix(const Project_State& project, int element, const Vector4& D, Packed_Matrix& capacity_terms,
                           Packed_Matrix& conductivity_terms);

/// The right-hand side of one pass into run.Heat_Rhs; writes the Gauss points'
/// moisture contents.
void Assemble_Hygral_Load(const Project_State& project, Moisture_Work& work, double dt, double t);

/// Evaporable water [kg/m3] of a material at a degree of hydration, a
/// temperature [°C] and a potential: its sorption table, else its isotherm.
double Water_Content(const Material_Record& material, double doh, double temperature, double h);

/// At most this many diffusion solves in a step.
inline constexpr int Max_Moisture_Solves = 26;

/// The moisture part of step number `step`: the saturated-flow step, then
/// diffusion passes until no potential moves by more than 0.005 between the
/// estimate and the solution, at most 26 solves; the accepted potentials in
/// run.Moisture, negatives as 0. A failed factorisation or potentials that are
/// no finite numbers show their message and throw Solver_Failure.
void Solve_Moisture(const Project_State& project, Moisture_Work& work, int step, double dt, double t);
