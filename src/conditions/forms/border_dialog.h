#pragma once
// What the thermal and the hygral border dialogs share: the border list with
// its question on leaving an edited border, the "active" check box, and the
// period grid over the periods of Border_Edit, the work copy of both.

#include "model/records.h"
#include "ui/controls.h"
#include "ui/item_dialog.h"
#include "ui/period_grid.h"

class Border_Dialog : public Item_Dialog {
    Q_OBJECT
public:
    /// The public filling procedure: the current border, or unloads without one.
    void Set_Border();
    /// The border the dialog shows, and writes back on "OK" and "Apply".
    int Shown_Border() const { return shown_; }

    QLabel* Label1;       // "Boundary:", over List1, one line per border
    Check_Box* Check1_0;  // "Thermal active" or "Hygral active"
    Period_Grid* Grid;    // Frame1 with FlexA, Text6 and the buttons of Frame3

protected:
    Border_Dialog(const QString& name, int form_number, const QString& caption, const QString& active_caption,
                  int Border_Record::*active);
    /// Shows or hides the periods by the active flag of Border_Edit.
    virtual void Set_Properties() = 0;
    /// Before the check box is set from a newly chosen border.
    virtual void Border_Chosen() {}
    /// Label1 with List1 above, the check box beside them.
    QWidget* List_Block();

    int& Count() const override;
    int& Actual() const override;
    bool Load_Current() override;
    void Show_Item() override;
    /// Leaving an edited border asks whether to apply it first.
    bool Leave_Item(int next) override;

private:
    void Check1_Click();

    int Border_Record::*active_;
    int shown_ = 0;
    bool filling_ = false;
};
