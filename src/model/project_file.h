#pragma once
// The project file: a sequential text file of 22 sections, written as
// version 109 and read from version 100 on. One description of the layout
// serves the writer and the reader alike.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/list.h"
#include "base/sequential_file.h"
#include "model/color.h"
#include "model/project.h"
#include "model/settings.h"

constexpr int Project_File_Version = 109;

/// The current items that a project file keeps.
struct Current_Items {
    int Actual_Macro = 0;
    int Actual_Node = 0;
    int Actual_Circuit = 0;
    int Actual_Border = 0;

    bool operator==(const Current_Items&) const = default;
};

/// Everything a project file holds, wherever it lives in memory.
struct Project_Parts {
    Project_State& Project;
    View_State& View;                   // the drawing aids
    Current_Items& Current;
    std::string& Material_File;         // the database's name as stored
    List<Color>& Colors;                // the materials' colours, 1 to their count
};

/// Sections 3 to 22 of the file as text. Checks every count against its
/// limit and every number for being finite; throws Data_Error.
std::string Project_Body_Text(const Project_Parts& parts);
/// Every number of the project's own sections, by address, in the order
/// the file keeps them; counts are left out. The lists must hold their counts.
std::vector<std::variant<int*, float*, double*>> Project_Numbers(Project_State& project);
/// Both give the drawing aids that the file stores the same values.
bool Same_Drawing_Aids(const View_State& a, const View_State& b);
/// Sections 1 and 2: the version and the database's name.
std::string Project_Head_Text(std::string_view material_file);

/// Reads a whole project file into parts that start from the defaults, by
/// the rules of the version the file gives, and checks what it read. Text
/// that is not valid UTF-8 is read as Windows-1252. Returns the version.
/// Throws Data_Error.
int Read_Project_Text(std::string_view bytes, const Project_Parts& parts);
