#include "conditions/forms/condition_dialogs.h"

#include "conditions/forms/frmCircuit.h"
#include "conditions/forms/load_dialog.h"
#include "conditions/forms/support_dialog.h"
#include "design/forms/frmDesign.h"

namespace {

/// Loads the dialog, fills it and shows it modally; a dialog that its filling unloaded is not shown.
template <class Dialog, class Fill>
void Open(Fill fill) {
    Dialog& dialog = Load_Form<Dialog>();
    (dialog.*fill)();
    if (Loaded_Form<Dialog>() == &dialog && !dialog.Unloaded()) dialog.Show_Modal();
}

}  // namespace

void Connect_Condition_Dialogs() {
    Design_Dialogs& d = Design_Dialog();
    d.frmSupportP = [] { Open<frmSupportP>(&Support_Dialog::Set_Support); };
    d.frmSupportL = [] { Open<frmSupportL>(&Support_Dialog::Set_Support); };
    d.frmLoadP = [] { Open<frmLoadP>(&Load_Dialog::Set_Load); };
    d.frmLoadL = [] { Open<frmLoadL>(&Load_Dialog::Set_Load); };
    d.frmCircuit = [] { Open<frmCircuit>(&frmCircuit::Set_Circuit); };
}
