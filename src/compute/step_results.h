#pragma once
// One stored step of one channel read back into the plot arrays, in display
// units, with the largest and smallest value of the shown quantity.

#include <span>

struct Project_State;

/// Reads storage (1 = the state at time 0) of the channel of the set into
/// results.Nodal_Values or results.Corner_Values (or the interface and bar
/// records), sets results.Shown_Max and Shown_Min, and with mechanics refreshes
/// results.Corner_Ft. A channel that is not open, or that holds no values,
/// empties the values it would fill and gives extremes of 0. Throws File_Error
/// when the file ends before the record.
void Read_Step_Results(const Project_State& project, int channel, int storage, int set);

/// Reads of the same storage only what the corners of the elements need, into
/// the same places of the same arrays, with the same values; the other places
/// keep what they held, and neither the step's extremes nor its other places
/// are read. A channel whose values stand elsewhere is read whole.
void Read_Element_Results(const Project_State& project, int channel, int storage, int set,
                          std::span<const int> elements);
