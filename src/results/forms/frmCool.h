#pragma once
// The computed data of one cooling circuit: the water temperature in every
// pipe section, the flow and the cooling capacity a closed system would need,
// three graphs over time. A right click stores the picture.

#include "ui/form.h"

class Picture;

class frmCool : public Form {
    Q_OBJECT
public:
    frmCool();

    Picture* Picture1;

    /// Draws the three graphs of results.Cool_Circuit.
    void Plot_Circuit_Data();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
