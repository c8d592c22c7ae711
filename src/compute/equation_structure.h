#pragma once
// The heat and moisture equations of a run and the arrays of the run, made
// once per run and kept for all its variants.

struct Project_State;

/// One equation per FE node in reverse Cuthill–McKee order, and the pattern
/// that holds every element's corners and pipe-wall segment: run.Node_Equation,
/// run.Diagonal_Address, run.Heat_Rows, run.Heat_Skyline_Length. Needs
/// run.Num_Equations.
void Set_Matrix_Structure(const Project_State& project);

/// Sizes the solution vectors, the shared system matrix and the element work
/// records for the run; every value starts at zero.
void Dimension_Run_Arrays(const Project_State& project);
