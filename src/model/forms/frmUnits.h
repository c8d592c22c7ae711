#pragma once
// The units dialog: switches the shown system between S.I. and English
// imperial units. A click on an option switches at once, so that the result
// panels read their header in the new units; OK tells the other windows, and
// Cancel goes back to the system in force when the dialog opened.

#include <array>

#include "ui/controls.h"
#include "ui/property_dialog.h"

class frmUnits : public Property_Dialog {
    Q_OBJECT
public:
    frmUnits();

    Option_Group* Eenheidk;             // 0 "S.I.", 1 "English Imperial System"
    std::array<QLabel*, 2> Eenheidvb;   // the units of each system
    Button* OKknop;
    Button* Annulknop;

protected:
    /// The system chosen is in force already; OK tells the other windows.
    bool Store() override;
    void Cancelled() override;

private:
    void Eenheidk_Click(int index);

    bool SI_At_Open;
};
