#pragma once
// The two blocks that recur inside a material of the database: a property
// function and a crack model. Each reads its own first line.

#include "model/database_lines.h"
#include "model/material.h"

/// Reads a constant or a table over temperature or maturity. A maturity table of
/// a C-method material gets C-maturities for its arguments.
void Read_Property_Function(Database_Lines& file, Property_Function& function, bool has_c_method, float c_value);

/// Reads a softening table or curve, a damage model, or none.
void Read_Crack_Model(Database_Lines& file, Crack_Model& crack);
