#pragma once
// The computed data of one cooling circuit as the results file writes them.

#include <string>
#include <vector>

/// The lines of the circuit's results file: per pipe section the water
/// temperature over time, then the cooling capacity, in S.I. units; every
/// output record, however many. Empty for a circuit that does not exist.
std::vector<std::string> Circuit_Result_Lines(int circuit);
