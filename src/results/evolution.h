#pragma once
// Evolution plots: the shown quantity over every stored step of every result
// set at the picked points or supports, read into results.History.

#include <functional>
#include <string>

/// How the evolution plot reads and names a quantity.
struct Evolution_Quantity {
    int Code;
    int Channel;
    const char* SI_Title;
    const char* Imperial_Title;  // null: as in S.I.
    int Width, Decimals;         // of the value range texts
};

/// The row of a code, or null for a code without channel and title.
const Evolution_Quantity* Evolution_Row(int code);
/// The value-axis title of a row in the units in force.
std::string Evolution_Title(const Evolution_Quantity& row);

/// Reads results.History anew for a quantity, at the supports or at the
/// points, yielding through go_on before each storage read; go_on false stops
/// the read and leaves the plot empty. Then sets the ranges, automatic or from
/// the quantity's scale record. False when stopped or when the code is above 40.
/// Whatever it reads, it leaves the result panel's own storage in the shared arrays.
bool Read_Evolution(int quantity, bool reactions, const std::function<bool()>& go_on);

/// The lines of a recording file, from the last draw's own quantity and curves.
std::vector<std::string> Recording_Lines();

/// The numbered file of a recording collection: name + counter + ".txt".
std::string Record_File_Name(const std::string& collection, int counter);
/// A chosen collection name without a trailing ".txt" in any case.
std::string Collection_Name(std::string chosen);
