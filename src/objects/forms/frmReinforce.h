#pragma once
// One reinforcement bar at a time: its material, its ends, diameter, lateral
// coefficient and time window. Every Enter recomputes its length and direction
// from the ends; the list switches bars and highlights the one shown.

#include "model/records.h"
#include "ui/item_dialog.h"

class frmReinforce : public Item_Dialog {
    Q_OBJECT
public:
    frmReinforce();

    /// Fills the lists and shows the bar Actual_Rebar; unloads when there is none.
    void Set_Reinforce();
    /// Writes the eight boxes from Rebar_Edit.
    void Set_Text13() { Refill_Boxes(); }

    List_Box* List2;  // the base's list, by this dialog's name
    Combo_Box* Combo19;
    Rebar_Record Rebar_Edit;
    int Rebar_Edit_No = 0;

protected:
    int& Count() const override;
    int& Actual() const override;
    bool Load_Current() override;
    void Show_Item() override;
    bool Store() override;
    void Stored(bool closing) override;
};
