#pragma once
// A whole run of the project in memory, as the "Compute" command makes it,
// for a caller without windows.

#include <filesystem>

/// Lays the prescribed data on the mesh, names the result sets after
/// project.Output_File in result_folder and runs every variant. 0 when every
/// variant ran to its last step, 1 when the run could not start or ended early
/// (its messages have been shown).
int Run_Project_Computation(const std::filesystem::path& result_folder);
