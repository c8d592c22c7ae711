#pragma once
// The layer type of one interface at a time, beside the design panel (the
// dialog is modeless). It writes only the layer type, and only into the
// interface it shows; it closes when the panel adds or deletes interfaces or
// the project is replaced, since its numbering then no longer holds.

#include <vector>

#include "base/change_events.h"
#include "model/records.h"
#include "ui/item_dialog.h"

class frmInterface : public Item_Dialog {
    Q_OBJECT
public:
    frmInterface();

    /// Fills the lists and shows Actual_Interface; unloads when it is below 1.
    void Set_Interface();

    Combo_Box* Combo18;
    Interface_Record Interface_Edit;
    int Interface_Edit_No = 0;

protected:
    int& Count() const override;
    int& Actual() const override;
    bool Load_Current() override;
    void Show_Item() override;
    bool Store() override;

private:
    int filled_count_ = 0;  // Num_Design_Interfaces when the list was filled
    std::vector<Subscription> changes_;
};
