#pragma once
// The cooling circuit dialog: the liquid's capacity, the pipe wall's transfer,
// the pipe diameter, the period of flow, the inlet from a temperature function
// or from the outlet, the flow function, the number of pipes and the distances
// out of the plane between them. A new count lays the pipes out anew.

#include "ui/number_grid.h"
#include "ui/item_dialog.h"

class frmCircuit : public Item_Dialog {
    Q_OBJECT
public:
    frmCircuit();

    /// Fills the list and shows circuit Actual_Circuit; unloads when there is none.
    void Set_Circuit();

    Option_Group* Option4;  // 0 the inlet from a temperature function, 1 from the outlet
    Number_Grid* FlexA;     // the distances
    NumberBox* Text6;       // its editor
    Button* Command5;       // "Align between end pipes"

protected:
    int& Count() const override;
    int& Actual() const override;
    bool Load_Current() override;
    void Show_Item() override { Show_Circuit(); }
    bool Store() override;
    void Stored(bool closing) override;
    void Form_Unload() override;

private:
    void Show_Circuit();
    void Fill_Distance_Grid();
    void Place_Editor(int row);
    void Distance_Accepted(double metres);
    void Pipes_Accepted(double count);
    void Align_Between_End_Pipes();
    void Show_Unit_Labels();
    bool Still_Integrated(const Circuit_Record& stored) const;
};
