#pragma once
// The text files of the result tools. Each asks for its name through the
// Host, is written beside its target and renamed over it when complete, and
// says when it could not be written: an older file of that name stays as it was.

#include <vector>

#include "results/selection_criteria.h"

/// "Store results from linecut in a file": the pieces of the shown cut.
void Store_Linecut_Data();
/// "Record": the last evolution draw into the next file of the collection,
/// asking for the collection's name the first time.
void Record_Evolution();
/// "Store Results" of the selection criteria.
void Store_Mix_Results(double position, const std::vector<Mix_Result>& found);
/// "Store results in a file" of the cooling tab: the circuit's computed data.
void Store_Circuit_Results(int circuit);
