#include "objects/forms/object_forms.h"

#include "design/forms/frmDesign.h"
#include "model/editor_state.h"
#include "objects/forms/frmInterface.h"
#include "objects/forms/frmMacroProp.h"
#include "objects/forms/frmNode.h"
#include "objects/forms/frmReinforce.h"
#include "shell/forms/work_windows.h"

void Connect_Object_Dialogs() {
    using D = Design_Dialog;
    Connection("object dialogs").push_back(Open_Dialogs_With({
        {D::frmMacroProp, Modal_Opener<frmMacroProp>(&frmMacroProp::Set_Macro_list)},
        {D::frmNode, Modal_Opener<frmNode>(&frmNode::Set_Node_List)},
        {D::frmReinforce, Modal_Opener<frmReinforce>(&frmReinforce::Set_Reinforce)},
        {D::frmInterface,
         [] {
             frmInterface& form = Load_Form<frmInterface>();
             form.show();
             form.raise();
             form.Set_Interface();
         }},
    }));
}
