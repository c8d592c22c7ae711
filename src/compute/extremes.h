#pragma once
// The extremes of every result quantity: per step over the mesh for the run
// window's curves, and over the run with the storage at which they occurred.
// Slots are the quantity codes, codes 30 to 34 kept at slots 23 to 27.

/// After the initial state (step 1, time 0, storage 1) and after every
/// committed step: step is the diagnostic index, storage the number of
/// storages made so far, this step's included. Sets the scales to the extremes.
void Update_Extremes(int step, double time, int storage);
