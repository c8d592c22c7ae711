#pragma once

#include "materials/material_view.h"
#include "plot/graph.h"
#include "ui/picture.h"

/// A view's curve and marks in the one graph frame: a raster of ten by ten
/// intervals and the four range ends written at the ends of the axes.
Graph View_Graph(const Material_View& view);

/// Draws the view's graph; returns where everything stands [pixels].
Graph_Layout Draw_View_Graph(Picture& picture, const Material_View& view);
