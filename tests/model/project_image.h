#pragma once
// The parts of a project file, starting from the defaults as the reader expects them.

#include <string>

#include "model/project_file.h"

struct Project_Image {
    Project_State Project;
    View_State View;
    Current_Items Current;
    std::string Material_File;
    List<Color> Colors;
    Project_Parts Parts() { return {Project, View, Current, Material_File, Colors}; }
};
