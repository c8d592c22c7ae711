#pragma once
// The starting mesh: one four-node element per macro, corners at the same
// place (within 0.01 mm) merged into one FE node, the design borders and
// interfaces carried over with FE end nodes.

#include <string>

#include "base/list.h"
#include "model/records.h"

/// Rebuilds the mesh from the macros. Past the mesh's limits it says so and
/// keeps the previous mesh; the result tells whether a mesh was built.
bool Macros_To_Elements();

struct Project_State;
/// The same into a project of one's own, silently: "" when built, else why
/// not, and the project's mesh is as it was.
std::string Build_Unsplit_Mesh(Project_State& p);

/// The first FE node at (x, y), appended when there is none.
int Find_Or_Add_Node(double x, double y);

/// The first of nodes 1 to count at (x, y), or 0.
int Find_Node(const List<Node_Record>& nodes, int count, double x, double y);
