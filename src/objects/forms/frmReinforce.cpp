#include "objects/forms/frmReinforce.h"

#include "base/change_events.h"
#include "compute/run_driver.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "objects/forms/object_forms.h"
#include "objects/object_edit.h"

frmReinforce::frmReinforce() : Property_Dialog("frmReinforce", 21, "Reinforcement properties") {
    auto* top = new QGridLayout;
    top->addWidget(Bold_Label(this, "Label77", "Rebar"), 0, 0);
    top->addWidget(Bold_Label(this, "Label76", "Material"), 0, 1);
    List2 = new List_Box(this, "List2");
    List2->setMaximumHeight(Pixels(900));
    top->addWidget(List2, 1, 0);
    Combo19 = new Combo_Box(this, "Combo19");
    Combo19->setMinimumWidth(Pixels(1575));  // a material's name, not an empty box
    top->addWidget(Combo19, 1, 1, Qt::AlignTop);
    Body()->addLayout(top);

    Rebar_Record& r = Rebar_Edit;
    // Any confirmed value turns the ends into length and direction again, and every box shows what is stored.
    auto box = [this](const Box_Row& row, double& field) {
        NumberBox* made = Add_Box(row, [&field] { return field; }, [this, &field](double x) {
            field = x;
            Rebar_Geometry(Rebar_Edit);
            Refill_Boxes();
        });
        made->Set_Padded(true);
        return made;
    };
    NumberBox* first = box({"Text13_0", "Label79_0", "X1  =", 1, 8, 1, "[mm]", "[in]", 2}, r.X[1]);
    box({"Text13_1", "Label79_1", "Y1  =", 1, 8, 1, "[mm]", "[in]", 2}, r.Y[1]);
    box({"Text13_2", "Label79_2", "X2  =", 1, 8, 1, "[mm]", "[in]", 2}, r.X[2]);
    box({"Text13_3", "Label79_3", "Y2 =", 1, 8, 1, "[mm]", "[in]", 2}, r.Y[2]);
    box({"Text13_4", "Label79_6", "Diameter", 1, 8, 1, "[mm]", "[in]", 2}, r.Diameter);
    box({"Text13_5", "Label79_7", "Lateral coef", 0, 8, 5, "[-]"}, r.Lateral_Coefficient);
    box({"Text13_6", "Label79_11", "From", 0, 9, 2, "[hours]"}, r.Present_From);
    NumberBox* last = box({"Text13_7", "Label79_12", "Until", 0, 9, 2, "[hours]"}, r.Present_Until);
    Set_Next_Focus(last, first);
    Add_Buttons();

    connect(List2, &List_Box::Click, this, &frmReinforce::List2_Click);
    connect(Combo19, &Combo_Box::Click, this, [this] {
        if (Combo19->List_Count() > 0 && Combo19->List_Index() >= 0)
            Rebar_Edit.Material = Combo19->List(Combo19->List_Index()).toStdString();
    });
}

void frmReinforce::Set_Reinforce() {
    Combo19->Clear();
    for (int i = 1; i <= database.Num_Materials; ++i)
        if (database.Materials[i].Is_Rebar) Combo19->Add_Item(QString::fromStdString(database.Materials[i].Name));
    List2->Clear();
    for (int i = 1; i <= project.Num_Design_Rebars; ++i) List2->Add_Item(QString::number(i));
    if (editor.Actual_Rebar < 1 || editor.Actual_Rebar > project.Num_Design_Rebars) {
        Unload();
        return;
    }
    List2->Set_List_Index(editor.Actual_Rebar - 1);
}

void frmReinforce::List2_Click() {
    Rebar_Edit_No = List2->List_Index() + 1;
    editor.Actual_Rebar = Rebar_Edit_No;
    // Unapplied edits of the bar shown before go without a question.
    if (!Fill(Rebar_Edit, [this] { return Current(project.Design_Rebars, Rebar_Edit_No); })) return;
    Select_Material(*Combo19, Rebar_Edit.Material);
    Set_Text13();
    Announce(Design_Changed{});  // the bar shown is highlighted
}

bool frmReinforce::Store() {
    if (Run_In_Progress() || Rebar_Edit_No > project.Num_Design_Rebars) return false;
    return Property_Dialog::Store();
}

void frmReinforce::Stored(bool) {
    if (Rebar_Edit_No <= project.Num_Design_Rebars) editor.Actual_Rebar = Rebar_Edit_No;
    Announce(Design_Changed{});
}
