#pragma once
// Evolution plots: the shown quantity over every stored step of every result
// set at the picked points or supports, read into results.History.

#include <functional>
#include <string>

struct Result_Quantity_Row;

/// The row of a code that the evolution plot reads and names, or null.
const Result_Quantity_Row* Evolution_Row(int code);

/// Reads results.History anew for a quantity, at the supports or at the
/// points, yielding through go_on before each storage read; go_on false stops
/// the read and leaves the plot empty. Then sets the ranges, automatic or from
/// the quantity's scale record. False when stopped or when the code is above 40.
/// Whatever it reads, it leaves the result panel's own storage in the shared arrays.
bool Read_Evolution(int quantity, bool reactions, const std::function<bool()>& go_on);

/// The name of the material whose result set this is, as the plot and the recording name it.
std::string Set_Material_Name(int set);
/// A curve's label in the plot: its number, and with two or more sets also its set's material,
/// so that the curves of one point stand apart from another's as "Curve" of the differences counts them.
std::string Curve_Label(int set, int curve, int num_sets);

/// The lines of a recording file, from the last draw's own quantity and curves.
std::vector<std::string> Recording_Lines();

/// The numbered file of a recording collection: name + counter + ".txt".
std::string Record_File_Name(const std::string& collection, int counter);
/// A chosen collection name without a trailing ".txt" in any case.
std::string Collection_Name(std::string chosen);
