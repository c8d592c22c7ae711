#pragma once
// Evolution points and supports read from a text file: a count, then per entry
// a running number and either X and Y [mm] or a mesh support number, separated
// by commas, blanks or line ends. The whole file is checked before anything is
// added.

#include <filesystem>
#include <string>
#include <vector>

struct Imported_Entry {
    int Line = 0;       // where the entry's running number stands
    double X = 0, Y = 0;  // a point [mm]
    int Support = 0;    // a mesh support
};

struct Import_Outcome {
    std::vector<Imported_Entry> Entries;
    int Error_Line = 0;  // the first line with a bad or missing field; 0 when the file reads
};

/// Reads and checks a points file (supports false) or a supports file.
Import_Outcome Read_Evolution_File(const std::string& text, bool supports);
/// The same from the file at path; one that cannot be read, or is far larger
/// than the most entries make, fails at its line 1 before it is read whole.
Import_Outcome Read_Evolution_File_At(const std::filesystem::path& path, bool supports);

/// Adds the points of a read file to results.History_Points, each in the
/// element present at the shown time that holds it; returns the lines of
/// those that no element holds.
std::vector<int> Add_Imported_Points(const std::vector<Imported_Entry>& entries);
/// Adds the supports of a read file to results.History_Supports.
void Add_Imported_Supports(const std::vector<Imported_Entry>& entries);

/// "Error in file, line " and the line.
std::string Import_Error_Message(int line);
/// "Not added, no element at the shown time: lines 4, 7"; empty when all were added.
std::string Not_Added_Message(const std::vector<int>& lines);
