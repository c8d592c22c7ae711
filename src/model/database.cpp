#include "model/database.h"

#include <algorithm>

#include "model/run_state.h"

Material_Database database;
Database_Settings database_settings;

int First_Material_Named(const Material_Database& db, const std::string& name) {
    for (int m = 1; m <= db.Num_Materials; ++m)
        if (db.Materials[m].Name == name) return m;
    return 0;
}

int Last_Material_Named(const Material_Database& db, const std::string& name) {
    for (int m = db.Num_Materials; m >= 1; --m)
        if (db.Materials[m].Name == name) return m;
    return 0;
}

Object_Mode_Materials Materials_For_Object_Modes() {
    const List<Material_Record>& all = database.Materials;
    auto any = [&](bool Material_Record::*flag) {
        return std::any_of(all.begin(), all.end(), [&](const Material_Record& m) { return m.*flag; });
    };
    return {any(&Material_Record::Is_Interface), any(&Material_Record::Is_Rebar)};
}

const Material_Record& Run_Material(int e) { return database.Materials[run.Element_States[e].Material_No]; }
