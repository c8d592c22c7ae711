#pragma once
// The properties of one macro at a time: its material and that material's
// colour, its eight values and the coordinates of its corner nodes. The list
// switches macros without closing; "Apply" and "OK" write the macro, move its
// corner nodes, store the colour and make the values those of the next macro.

#include <array>

#include "ui/item_dialog.h"

class frmMacroProp : public Item_Dialog {
    Q_OBJECT
public:
    frmMacroProp();

    /// Fills the list and shows the macro Actual_Macro.
    void Set_Macro_list() { Set_Items(); }
    /// Shows the macro held in Macro_Edit.
    void Set_Macro();
    /// Writes every box and the captions of the unit system in force.
    void Set_Text1();

    Combo_Box* Combo1;
    QLabel* Label3;  // the colour swatch
    std::array<double, 5> Corner_X{};  // corners 1 to 4 as edited [mm]
    std::array<double, 5> Corner_Y{};
    int Swatch_Colour() const { return swatch_; }

protected:
    int& Count() const override;
    int& Actual() const override;
    bool Load_Current() override;
    void Show_Item() override { Set_Macro(); }
    void Item_Chosen() override {}
    bool Store() override;
    /// Enter rewrites every box from the stored values; text typed elsewhere goes.
    void Refill_After_Enter(NumberBox*) override { Set_Text1(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Combo1_Click();
    void Label3_Click();
    void Show_Swatch(int colour);

    int macro_no_ = 0;
    int swatch_ = 0xFFFFFF;
    int last_chosen_ = 0;  // the colour dialog starts from the colour last chosen, black at first
};
