#include "model/database.h"

#include "model/run_state.h"

Material_Database database;
Database_Settings database_settings;

const Material_Record& Run_Material(int e) { return database.Materials[run.Element_States[e].Material_No]; }
