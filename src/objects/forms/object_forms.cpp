#include "objects/forms/object_forms.h"

#include <QFont>

#include "design/forms/frmDesign.h"
#include "model/editor_state.h"
#include "objects/forms/frmInterface.h"
#include "objects/forms/frmMacroProp.h"
#include "objects/forms/frmNode.h"
#include "objects/forms/frmReinforce.h"
#include "shell/forms/work_windows.h"
#include "ui/controls.h"

QLabel* Bold_Label(QWidget* parent, const char* name, const char* caption) {
    QLabel* label = Make_Label(parent, name, caption);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

void Select_Material(Combo_Box& list, const std::string& name) {
    int match = -1;
    for (int i = 0; i < list.List_Count() && match < 0; ++i)
        if (list.List(i).toStdString() == name) match = i;
    list.Set_List_Index(match);
}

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
