#pragma once
// The text file from which a table function takes its points: numbers only,
// read alternately as time and value, separated by commas, blanks or line
// ends, with a decimal point whatever the locale.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/list.h"

struct Function_Points_Read {
    List<double> Times, Values;  // [S.I.] in the file's order
    int Failed_Line = 0;         // the line where reading failed; 0 when the whole file read
    bool Ok() const { return Failed_Line == 0; }
};

/// The most points a function holds.
inline constexpr int Max_Function_Points = 32767;

/// Turns the file's numbers, in the units shown, into S.I.; empty: they stand as read.
struct Points_To_SI {
    std::function<double(double)> Time, Value;
};

/// Reads the pairs of a text into S.I. A field that is no finite number or lies
/// beyond 1E20 once in S.I. (as the run refuses it), a text that ends inside a
/// pair, no pair at all or too many pairs fail at their line.
Function_Points_Read Read_Function_Points(std::string_view text, const Points_To_SI& to_si = {});
/// The same for a file; throws File_Error when it cannot be read.
Function_Points_Read Read_Function_Points_File(const std::filesystem::path& path, const Points_To_SI& to_si = {});

/// The message of a file that did not read.
std::string Points_File_Message(int line);
