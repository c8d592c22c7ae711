#pragma once
// The moisture problem of a time step, run when any material has hygral data.
// Step length dt and end time t in hours; every presence and period test uses
// run.Mid_Time. The system shares run.System_Matrix and run.Heat_Rhs with heat.

/// The saturated-flow step of the water-pressure borders, once per step before
/// the diffusion passes; may raise run.Moisture and run.Moisture_Old.
void Solve_Hygral_Step(double dt, double t);

/// The diffusion system of one pass into run.System_Matrix; zeroes run.Heat_Rhs
/// and sets run.Hygral_Equation_Active.
void Assemble_Hygral_Matrix(double dt, double t);

/// The right-hand side of one pass into run.Heat_Rhs; writes the Gauss points'
/// moisture contents.
void Assemble_Hygral_Load(double dt, double t);
