#pragma once
// The outline of every material region of the mesh at a time: the element
// sides on the boundary of the present elements and those between two
// materials. A side that meets several sides of a finer neighbour, at a node
// of the neighbour only, is matched along its length.

#include <vector>

#include "results/contour_bands.h"

struct Outline_Segment {
    Band_Point From, To;  // [mm]
};

/// The outline of the material regions of the elements present at t [hours].
std::vector<Outline_Segment> Material_Outline(double t);
