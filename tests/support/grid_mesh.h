#pragma once
// A mesh of rectangles for the engine tests, written straight into the project.

#include <string>

#include "model/project.h"

/// Node (i, j) of a grid nx elements wide.
inline int Grid_Node(int nx, int i, int j) { return j * (nx + 1) + i + 1; }

/// nx by ny elements of dx by dy [mm] from (x0, y0), corners counter-clockwise,
/// all of one macro: 20 °C, potential 1, 1000 mm thick, present from 0 to 1000 h.
/// Element (i, j) is j nx + i + 1.
inline void Make_Grid_Mesh(int nx, int ny, double dx, double dy, const std::string& material, double x0 = 0,
                           double y0 = 0) {
    project.Num_Nodes = (nx + 1) * (ny + 1);
    project.Nodes.Reset(project.Num_Nodes);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            project.Nodes[Grid_Node(nx, i, j)].X = x0 + i * dx;
            project.Nodes[Grid_Node(nx, i, j)].Y = y0 + j * dy;
        }
    project.Num_Elements = nx * ny;
    project.Num_Macros = 1;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            Element_Record& e = project.Elements[j * nx + i + 1];
            e = Element_Record{};
            e.Material = material;
            e.Macro_No = 1;
            e.Corner = {0, Grid_Node(nx, i, j), Grid_Node(nx, i + 1, j), Grid_Node(nx, i + 1, j + 1),
                        Grid_Node(nx, i, j + 1)};
            e.Init_Temperature = 20;
            e.Init_Moisture_Potential = 1;
            e.Thickness = 1000;
            e.Present_From = 0;
            e.Present_Until = 1000;
        }
}
