#pragma once
// The project: everything that the project file stores, and nothing that a
// run or the mesh derives. One instance, `project`.

#include "model/project_state.h"

extern Project_State project;

/// Nothing in the project differs from what was last read from or written to its file.
bool Project_Saved();
/// The project now holds what its file holds: after a whole save or the open of a current file.
void Remember_Stored_Project();
/// The project has no file that holds it: after New, or the open of an older file.
void Forget_Stored_Project();
