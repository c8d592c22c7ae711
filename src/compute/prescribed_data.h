#pragma once
// The prescribed temperatures, supports and loads of the design laid on the
// present FE mesh before a run.

#include "base/list.h"
#include "numerics/quadrilateral.h"

struct Project_State;

/// Area and line temperatures become run.Node_T_Items; points are located
/// in elements; line supports and loads are cut into one segment per pair of
/// consecutive FE nodes; supports and loads get their out-of-plane size. False
/// after a message when a line item names an impossible node, or when the user
/// declines to go on without the items that land on no part of the mesh.
bool Set_Prescribed_Data();

/// The mesh supports become those that a run lays from the design's point and
/// line supports on the present mesh, unless they are those already (a project
/// saved before its run stores none); the same keep their equations. Results
/// are checked against these, as the run wrote one reaction per mesh support.
void Take_Mesh_Supports_Of_Design();

/// An axisymmetric section must lie on one side of its axis: the first mesh
/// node with X < -Offset_Radius, or 0 when none does (or the section is not axisymmetric).
int Node_Across_Axis();

/// Sorts entries 1 to ntot of distances into ascending order, stably, and
/// moves the nodes with them.
void Set_In_Order(List<double>& distances, List<int>& nodes, int ntot);

/// The first element of the mesh that holds the point [mm], with the local
/// coordinates in [0, 1]² there; element 0 when none does.
Located_Point Locate_Point_In_Mesh(double x, double y);
