#pragma once
// Fitting the cooling circuits into the mesh: for every pipe the nearest node
// moves onto the pipe's centre, and its four elements are rebuilt around a
// hole of the pipe's radius, ringed by eight nodes, each into six elements
// graded from the hole outward. The ring nodes become the pipe's section
// nodes, through which the water exchanges heat with the concrete.

#include <string>

struct Project_State;

/// Integrates every pipe of every circuit into p's mesh and locks it
/// (Circuits_Integrated). Every pipe is checked before p changes: "" when
/// done, else why one pipe cannot be integrated, and p is as it was.
std::string Integrate_Circuits(Project_State& p);

/// The same on the project, with the reason shown when it refuses.
bool Integrate_Circuits();
