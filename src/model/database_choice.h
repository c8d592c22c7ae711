#pragma once

/// Offers the default database, the name-wise last "QIM*.txt" of the program's
/// folder, or lets the user pick a file; then reads it. A cancelled dialog
/// reads nothing and leaves the database in use.
void Open_Material_Database();
