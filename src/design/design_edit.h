#pragma once
// What every edit of the design asks first.

/// Edits wait while a run computes: the model is the run's.
bool Design_Locked();
