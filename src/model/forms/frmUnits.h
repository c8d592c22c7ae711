#pragma once
// The units dialog: switches the shown system between S.I. and English
// imperial units. A click on an option switches at once, so that the result
// panels read their header in the new units; OK tells the other windows, and
// Cancel goes back to the system in force when the dialog opened.

#include <array>

#include "ui/controls.h"
#include "ui/form.h"

class frmUnits : public Form {
    Q_OBJECT
public:
    frmUnits();

    Option_Group* Eenheidk;             // 0 "S.I.", 1 "English Imperial System"
    std::array<QLabel*, 2> Eenheidvb;   // the units of each system
    Button* OKknop;
    Button* Annulknop;

protected:
    void Close_Box() override { Annulknop_Click(); }

private:
    void Eenheidk_Click(int index);
    void OKknop_Click();
    void Annulknop_Click();

    bool SI_At_Open;
};
