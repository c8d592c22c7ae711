#pragma once
// What every edit of the design does around its own work.

/// Edits wait while a run computes: the model is the run's.
bool Design_Locked();

/// The mesh and its split history no longer fit the design: the next "Mesh"
/// builds it anew from the macros.
void Discard_Mesh();
