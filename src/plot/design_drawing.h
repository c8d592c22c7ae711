#pragma once
// The design picture: grids, macros or the FE mesh in their material colours,
// borders, interfaces, bars, pipes, nodes, the items of the object mode and the
// figure under construction, back to front on white paper. Drawing reads the
// model and changes nothing in it.

#include <string>

class Picture;

/// Which picture is drawn: the design panel's, or the mesh generator's with the FE mesh.
enum class Design_Stage { Design, Mesh };

/// Clears the picture and draws the design of the stage with the current view.
void Redraw_Design(Picture& picture, Design_Stage stage);

/// Every design node as a dot in the node colour.
void Plot_Points(Picture& picture);

/// The colour of the first material of exactly that name, white when there is none.
int Material_Colour(const std::string& name);
