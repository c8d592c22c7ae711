#include "conditions/forms/condition_windows.h"

#include "conditions/forms/frmBorH.h"
#include "conditions/forms/frmBorT.h"
#include "conditions/forms/frmOutofPlane.h"
#include "conditions/forms/frmPrescribedT.h"
#include "design/forms/frmDesign.h"
#include "shell/forms/work_windows.h"
#include "ui/form.h"

namespace {
/// Loads the dialog, fills it by its procedure and shows it modally, unless the filling unloaded it.
template <class Dialog>
std::function<void()> Opener(void (Dialog::*fill)()) {
    return [fill] {
        Dialog& dialog = Load_Form<Dialog>();
        (dialog.*fill)();
        if (!dialog.Unloaded()) dialog.Show_Modal();
    };
}
}  // namespace

void Connect_Condition_Windows() {
    Work().Show_Out_Of_Plane = Opener(&frmOutofPlane::Set_OutofPlane);
    Design_Dialogs& d = Design_Dialog();
    d.frmBorT = Opener<frmBorT>(&frmBorT::Set_Border);
    d.frmBorH = Opener<frmBorH>(&frmBorH::Set_Border);
    d.frmPointT = Opener(&frmPointT::Set_point);
    d.frmLineT = Opener(&frmLineT::Set_Line);
    d.frmAreaT = Opener(&frmAreaT::Set_Area);
}
