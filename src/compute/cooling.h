#pragma once
// Cooling circuits in the run: the water temperature along every circuit, and
// the cooling-circuit results file of each result set.

#include <string>

struct Project_State;

/// The water temperatures of every circuit after a heat solve, from the ring
/// temperatures at mid-step of the present iterate; t is the end of the step [h].
void Cooling_Water_Temperature(const Project_State& project, double t);

/// The temperature at the end of a stretch of dimensionless exchange a, for
/// water entering at tw through concrete that goes linearly from p to tc.
double Stretch_End_Temperature(double tw, double p, double tc, double a);

/// The records of every circuit as the cooling-circuit file holds them.
std::string Circuit_Results_Text(const Project_State& project);

/// Writes the output records of every circuit into the variant's
/// cooling-circuit file; nothing without circuits. Throws File_Error.
void Write_Circuit_Results(const Project_State& project, int variant);

/// Reads the records of the shown result set (results.Actual_Variant) back
/// into the circuits and sets results.Circuit_Results_Read; a damaged file
/// shows its message and keeps the records read up to the damage.
void Read_Circuit_Results(const Project_State& project);
