#pragma once
// Selection criteria: the result sets compared at the first curve of the last
// evolution draw, by the time a level is first reached or by the value at a time.

#include <string>
#include <vector>

struct Mix_Result {
    std::string Name;  // the material of the result set
    double Value = 0;  // the time [hours], or the value in the displayed unit
};

/// Criterion "Value": per result set whose curve reaches the level, the time
/// it first does, interpolated between the storages around it.
std::vector<Mix_Result> Times_At_Level(double level);
/// Criterion "Time": per result set, its value at the time when the time lies
/// within the storages.
std::vector<Mix_Result> Values_At_Time(double time);

/// The grid's rows: each result's two-decimal text read back, sorted ascending
/// (equal numbers keep their order), as name and shortest decimal text.
std::vector<std::pair<std::string, std::string>> Sorted_Grid_Rows(const std::vector<Mix_Result>& results);

/// The file of "Store Results": project, description, position, count, then
/// name and value per result in the order of the result sets.
std::vector<std::string> Mix_File_Lines(double position, const std::vector<Mix_Result>& results);

/// A number as a plain print writes it: shortest form up to 15 significant
/// digits, the decimal sign in force, a blank before it when not negative and one after.
std::string Print_Number(double value);
/// The shortest decimal text of a number, up to 15 significant digits.
std::string Shortest_Number_Text(double value);
