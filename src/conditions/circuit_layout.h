#pragma once
// A cooling circuit laid out anew for another number of pipes: the pipes
// evenly on the line from the first to the last, each but the first on a new
// design node, the inlet and outlet distances kept.

#include <string>

#include "model/records.h"

/// The most pipes the design's node numbers leave room for, with the circuit's first pipe kept.
int Most_Pipes();

/// Lays the work copy out for n pipes (n ≥ 1): from one pipe to two, or to
/// more than two, the pipes go evenly between the first and the old last and
/// the ring nodes are emptied; down to one or two, the first pipes stay.
/// Sets Num_Pipes. New design nodes are appended to the project.
void Set_Number_Of_Pipes(Circuit_Record& c, int n);

/// The pipes of the work copy laid out anew for n pipes between its first pipe
/// and its last, whatever the count was; "Align between end pipes" keeps n.
void Lay_Out_Pipes(Circuit_Record& c, int n);

/// The distance grid's "From" and "To" of distance k, 1 to Num_Pipes + 1.
std::string Distance_From(const Circuit_Record& c, int k);
std::string Distance_To(const Circuit_Record& c, int k);
