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
    std::vector<Subscription>& c = Connection("condition windows");
    c.push_back(Subscribe<Out_Of_Plane_Wanted>(
        [open = Modal_Opener<frmOutofPlane>(&frmOutofPlane::Set_OutofPlane)](const Out_Of_Plane_Wanted&) { open(); }));
    using D = Design_Dialog;
    c.push_back(Open_Dialogs_With({
        {D::frmBorT, Modal_Opener<frmBorT>(&frmBorT::Set_Border)},
        {D::frmBorH, Modal_Opener<frmBorH>(&frmBorH::Set_Border)},
        {D::frmPointT, Modal_Opener<frmPointT>(&frmPointT::Set_point)},
        {D::frmLineT, Modal_Opener<frmLineT>(&frmLineT::Set_Line)},
        {D::frmAreaT, Modal_Opener<frmAreaT>(&frmAreaT::Set_Area)},
        {D::frmSupportP, Modal_Opener<frmSupportP>(&Support_Dialog::Set_Support)},
        {D::frmSupportL, Modal_Opener<frmSupportL>(&Support_Dialog::Set_Support)},
        {D::frmLoadP, Modal_Opener<frmLoadP>(&Load_Dialog::Set_Load)},
        {D::frmLoadL, Modal_Opener<frmLoadL>(&Load_Dialog::Set_Load)},
        {D::frmCircuit, Modal_Opener<frmCircuit>(&frmCircuit::Set_Circuit)},
    }));
}
