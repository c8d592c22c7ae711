#include "conditions/forms/condition_windows.h"

#include "conditions/forms/frmBorH.h"
#include "conditions/forms/frmBorT.h"
#include "conditions/forms/frmCircuit.h"
#include "conditions/forms/frmOutofPlane.h"
#include "conditions/forms/frmPrescribedT.h"
#include "conditions/forms/load_dialog.h"
#include "conditions/forms/support_dialog.h"
#include "design/forms/frmDesign.h"
#include "shell/forms/work_windows.h"
#include "ui/form.h"

void Connect_Condition_Windows() {
    Work().Show_Out_Of_Plane = Modal_Opener<frmOutofPlane>(&frmOutofPlane::Set_OutofPlane);
    Design_Dialogs& d = Design_Dialog();
    d.frmBorT = Modal_Opener<frmBorT>(&frmBorT::Set_Border);
    d.frmBorH = Modal_Opener<frmBorH>(&frmBorH::Set_Border);
    d.frmPointT = Modal_Opener<frmPointT>(&frmPointT::Set_point);
    d.frmLineT = Modal_Opener<frmLineT>(&frmLineT::Set_Line);
    d.frmAreaT = Modal_Opener<frmAreaT>(&frmAreaT::Set_Area);
    d.frmSupportP = Modal_Opener<frmSupportP>(&Support_Dialog::Set_Support);
    d.frmSupportL = Modal_Opener<frmSupportL>(&Support_Dialog::Set_Support);
    d.frmLoadP = Modal_Opener<frmLoadP>(&Load_Dialog::Set_Load);
    d.frmLoadL = Modal_Opener<frmLoadL>(&Load_Dialog::Set_Load);
    d.frmCircuit = Modal_Opener<frmCircuit>(&frmCircuit::Set_Circuit);
}
