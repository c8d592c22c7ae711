#pragma once

#include "materials/material_view.h"
#include "ui/picture.h"

#include <QRectF>

/// Draws a view's curve and its marks in the one graph frame; returns where the frame stands [pixels].
QRectF Draw_View_Graph(Picture& picture, const Material_View& view);
