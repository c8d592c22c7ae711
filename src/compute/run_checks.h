#pragma once
// What must hold before a run starts: a mesh the heat problem can integrate,
// materials for every element and variant, sensible run periods, functions
// within what weather and pipes can have, and with mechanics a thickness for
// every plane element, materials for every bar and joint, and crack
// variations and steel tables the analysis can use.

#include <vector>

struct Project_State;

/// False, after one message naming what is wrong, when the run cannot start.
/// Touches no result file.
bool Check_Run_Can_Start(const Project_State& project);

/// The elements a run refuses, in ascending number: a corner that is no node
/// or comes twice, or det J not positive at a Gauss point (clockwise, folded,
/// or too distorted). A split of a concave macro makes such elements.
std::vector<int> Unsound_Elements(const Project_State& project);

/// The largest number of storages a run may make: storage numbers are 2-byte integers.
constexpr int Max_Storages = 32767;

/// The largest number of time steps a run may make: the run window keeps the
/// extremes of every step, so a longer run would not fit in memory.
constexpr int Max_Time_Steps = 1000000;
