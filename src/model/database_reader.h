#pragma once
// Reading the material database: the file named by Material_File becomes the
// database in use. A format error ends the program after its message; any
// other damage leaves an empty database and says so in the caption.

#include <string>
#include <vector>

#include "base/host.h"
#include "base/list.h"
#include "model/material.h"

struct Database_Contents {
    int Num_Materials = 0;
    List<Material_Record> Materials;
};

/// The materials that a database's lines describe, read into a fresh value.
/// Throws Database_Format_Error or Database_Corrupted (database_lines.h).
Database_Contents Read_Database_Lines(std::vector<std::string> lines);

/// Reads Material_File into the database: colours, the current material, the
/// caption and the object modes follow. When the file cannot be opened the
/// user may browse for another.
void Read_Material_Database();

/// The file dialog that chooses a database; the first filter's text differs by caller.
File_Dialog_Request Database_File_Request(const std::string& all_files_text);

/// The caption's tail when no database could be read.
inline constexpr const char* No_Database_Caption = "  (No material database connected.)";
