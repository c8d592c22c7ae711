#pragma once
// Cooling circuits in the run: the water temperature along every circuit, and
// the cooling-circuit results file of each result set.

/// The water temperatures of every circuit after a heat solve; t is the end of the step [h].
void Cooling_Water_Temperature(double t);

/// Writes the output records of every circuit into the variant's cooling-circuit file.
void Write_Circuit_Results(int variant);

/// Reads the records of the shown result set back into the circuits and sets
/// results.Circuit_Results_Read; a damaged file shows its message.
void Read_Circuit_Results();
