#pragma once
// The heat problem of a time step: element and border matrices, the system of
// the step and its right-hand side. Step length dt and end time t in hours;
// every presence test uses run.Mid_Time.

#include "numerics/packed_matrix.h"
#include "numerics/quadrilateral.h"

/// The 2 × 2 Gauss points into run.Gauss_Xi and run.Gauss_Eta.
void Set_Gauss_Points();

/// Capacity, conductivity and shape terms of an element from the capacity c
/// [kJ/m3K] and conductivity lambda [W/mK] at its Gauss points 1 to 4.
void Element_Heat_Matrices(int element, const Vector4& c, const Vector4& lambda, Packed_Matrix& capacity_terms,
                           Packed_Matrix& conductivity_terms, Packed_Matrix& shape_terms);

/// The integral of Ni Nj times the coefficient along a mesh border segment,
/// (1,1), (1,2), (2,2) in entries 1 to 3.
void Edge_Boundary_Matrix(int segment, double coefficient, Edge_Matrix& m);

/// The heat system of the step into run.System_Matrix, with run.Element_Matrices,
/// run.Prescribed_Heat_Load and run.Equation_Active.
void Assemble_Heat_System(double dt, double t);

/// The right-hand side of one heat iteration into run.Heat_Rhs; advances the
/// Gauss points' maturities and degrees of hydration from the step's start.
void Assemble_Heat_Load(double dt, double t);

/// Drives the bilinear temperature at a prescribed point towards tp.
void Point_Temperature_Penalty(int item, double tp);
