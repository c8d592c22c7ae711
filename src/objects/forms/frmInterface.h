#pragma once
// The layer type of one interface at a time, beside the design panel (the
// dialog is modeless). It writes only the layer type, and only into the
// interface it shows; it closes when the panel adds or deletes interfaces or
// the project is replaced, since its numbering then no longer holds.

#include <vector>

#include "base/change_events.h"
#include "model/records.h"
#include "ui/property_dialog.h"

class frmInterface : public Property_Dialog {
    Q_OBJECT
public:
    frmInterface();

    /// Fills the lists and shows Actual_Interface; unloads when it is below 1.
    void Set_Interface();

    List_Box* List1;
    Combo_Box* Combo18;
    Interface_Record Interface_Edit;
    int Interface_Edit_No = 0;

protected:
    bool Store() override;
    void Stored(bool closing) override;

private:
    void List1_Click();

    int filled_count_ = 0;  // Num_Design_Interfaces when the list was filled
    std::vector<Subscription> changes_;
};
