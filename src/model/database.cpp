#include "model/database.h"

Material_Database database;
Database_Settings database_settings;
