#pragma once
// The material database in use: the materials and their colours.

#include <string>

#include "base/list.h"
#include "model/color.h"
#include "model/material.h"
#include "model/numbered.h"

struct Material_Database {
    int Num_Materials = 0;
    List<Material_Record> Materials;  // 1 to Num_Materials; entry 0 stays empty
    List<Color> Material_Colors;      // fill colour of each material

    /// Given to the materials in turn.
    List<Color> Default_Material_Colors =
        Numbered<Color>({Rgb(200, 200, 200), Rgb(0, 0, 225), Rgb(0, 128, 255), Rgb(0, 255, 255), Rgb(0, 255, 128),
                         Rgb(0, 255, 0), Rgb(128, 255, 0), Rgb(255, 255, 0), Rgb(255, 128, 0), Rgb(255, 0, 0)});
    /// Colours of an opened project, applied when a database is read.
    int Saved_Color_Count = 0;
    List<Color> Saved_Material_Colors;
};

extern Material_Database database;

/// The first material of that name in db, exactly as written; 0 when none.
int First_Material_Named(const Material_Database& db, const std::string& name);
/// The last material of that name in db, as the run's start takes an
/// interface's or a bar's; 0 when none.
int Last_Material_Named(const Material_Database& db, const std::string& name);

/// Which object modes the materials in use allow: interfaces, reinforcement.
struct Object_Mode_Materials {
    bool Interfaces = false;
    bool Reinforcement = false;
};
Object_Mode_Materials Materials_For_Object_Modes();

/// The material a run gives element e, a variant's replacement included.
const Material_Record& Run_Material(int e);

/// Which database file is in use and where its copy comes from, and the
/// material that new macros take.
struct Database_Settings {
    std::string Material_File;         // the database to read
    std::string Material_Source_Path;  // the file that saving a project copies beside it
    std::string Current_Material;      // given to new macros
};

extern Database_Settings database_settings;
