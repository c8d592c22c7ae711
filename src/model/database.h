#pragma once
// The material database in use: the materials and their colours.

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/list.h"
#include "model/material.h"

struct Material_Database {
    int Num_Materials = 0;
    List<Material_Record> Materials;     // 1 to Num_Materials; entry 0 stays empty
    List<std::int32_t> Material_Colors;  // fill colour of each material, red + 256 green + 65536 blue

    /// Given to the materials in turn.
    List<std::int32_t> Default_Material_Colors = Default_Colors();
    /// Colours of an opened project, applied when a database is read.
    int Saved_Color_Count = 0;
    List<std::int32_t> Saved_Material_Colors;

    static List<std::int32_t> Default_Colors();
};

extern Material_Database database;

// Stand-in: these belong with the program settings and the project; they stay
// here until those records exist, then move there under the same names.
struct Database_Settings {
    std::filesystem::path Material_File;         // the database to read
    std::filesystem::path Material_Source_Path;  // the file that saving a project copies beside it
    std::filesystem::path Program_Dir;           // the program's own folder
    std::filesystem::path Work_Dir;              // where file dialogs open
    std::string Program_Title = "TAVO_VUX_KELMORIN";  // first part of the main caption
    std::string Current_Material;                // given to new macros
};

extern Database_Settings database_settings;
