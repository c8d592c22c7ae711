#pragma once
// The split history. Every split is a step; going back, going forward and
// replaying undo nothing: they rebuild the unsplit mesh from the macros and
// make the recorded steps again. The project stores the steps; how many of
// them the current mesh was made with (Split_Position) is found again when
// a project is opened.

#include "design/strip_split.h"

struct Project_State;

/// Turns the ratio option into the editor's Division_Ratios for a split of
/// `side`; "Into two at position of mousepointer" divides it at (x, y) [mm]
/// and sets Num_Divisions to 2.
void Set_Ratios(Ratio_Option option, Element_Side side, double x, double y);

/// Splits `side` with the editor's split settings and records the step,
/// dropping the steps undone before. A split that cannot be made says why
/// and leaves the mesh and the history as they were. Returns whether it split.
bool Split_Execution(Element_Side side, Ratio_Option option, double x, double y);

/// Rebuilds the mesh from the macros and makes steps 1 to upto again;
/// Split_Position becomes the number of steps made. A step that no longer
/// fits the mesh stops the replay with a message naming it. Returns whether
/// all were made.
bool Repeat_Splitting(int upto);

/// One step back; false, and nothing done, at the start of the history.
bool Split_Backward();
/// One step forward; false, and nothing done, at its end.
bool Split_Forward();
/// Every recorded step.
void Split_All();
/// Back to the unsplit mesh, the history forgotten.
void Clean_Mesh();

/// The design changed so that the mesh and its history no longer fit it: a
/// macro was added or deleted, or macro corners were merged. The mesh is
/// discarded and the history forgotten, so that no step names an element
/// of macros that are gone; the next "Mesh" builds it anew.
void Discard_Mesh_And_History();

/// After opening: the number of stored steps that the stored mesh was made
/// with, found by making them again on a copy. The mesh read stays as read;
/// when no number of steps gives it, all steps count as made.
void Restore_Split_Position(Project_State& p);
