#pragma once
// The creep parameter grid: a small tool window below the viewer with the
// numbers of the Maxwell chain or the Burger model, two header rows fixed.

#include "materials/material_view.h"
#include "ui/form.h"
#include "ui/grid.h"

class frmMat2 : public Form {
    Q_OBJECT
public:
    frmMat2();

    /// Fills the window with a grid; it is at most as large as the screen, the grid scrolling inside.
    void Set_Grid(const Creep_Grid& grid);

    Grid* MSFlexGrid1;
};
