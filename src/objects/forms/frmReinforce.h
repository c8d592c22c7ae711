#pragma once
// One reinforcement bar at a time: its material, its ends, diameter, lateral
// coefficient and time window. Every Enter recomputes its length and direction
// from the ends; the list switches bars and highlights the one shown.

#include "model/records.h"
#include "ui/property_dialog.h"

class frmReinforce : public Property_Dialog {
    Q_OBJECT
public:
    frmReinforce();

    /// Fills the lists and shows the bar Actual_Rebar; unloads when there is none.
    void Set_Reinforce();
    /// Writes the eight boxes from Rebar_Edit.
    void Set_Text13() { Refill_Boxes(); }

    List_Box* List2;
    Combo_Box* Combo19;
    Rebar_Record Rebar_Edit;
    int Rebar_Edit_No = 0;

protected:
    bool Store() override;
    void Stored(bool closing) override;

private:
    void List2_Click();
};
