#include "objects/forms/frmReinforce.h"

#include "compute/run_driver.h"
#include "model/editor_state.h"
#include "model/material.h"
#include "model/project.h"
#include "objects/forms/object_boxes.h"
#include "objects/object_edit.h"

frmReinforce::frmReinforce() : Item_Dialog("frmReinforce", 21, "Reinforcement properties", "List2") {
    auto* top = new QGridLayout;
    top->addWidget(Bold_Label(this, "Label77", "Rebar"), 0, 0);
    top->addWidget(Bold_Label(this, "Label76", "Material"), 0, 1);
    List2 = List1;
    List2->setMaximumHeight(Pixels(900));
    top->addWidget(List2, 1, 0);
    Combo19 = new Combo_Box(this, "Combo19");
    Combo19->setMinimumWidth(Pixels(1575));  // a material's name, not an empty box
    top->addWidget(Combo19, 1, 1, Qt::AlignTop);
    Body()->addLayout(top);

    Rebar_Record& r = Rebar_Edit;
    // Any confirmed value turns the ends into length and direction again, and every box shows what is stored.
    auto box = [this](const Box_Row& row, double& field, bool end = false) {
        NumberBox* made = Add_Box(row, [&field] { return field; }, [this, &field, end](double x) {
            if (end && !Coordinate_Rule(x)) return;
            field = x;
            Rebar_Geometry(Rebar_Edit);
            Refill_Boxes();
        });
        made->Set_Padded(true);
        return made;
    };
    NumberBox* first = box({"Text13_0", "Label79_0", "X1  =", 1, 8, 1, "[mm]", "[in]", 2}, r.X[1], true);
    box({"Text13_1", "Label79_1", "Y1  =", 1, 8, 1, "[mm]", "[in]", 2}, r.Y[1], true);
    box({"Text13_2", "Label79_2", "X2  =", 1, 8, 1, "[mm]", "[in]", 2}, r.X[2], true);
    box({"Text13_3", "Label79_3", "Y2 =", 1, 8, 1, "[mm]", "[in]", 2}, r.Y[2], true);
    box({"Text13_4", "Label79_6", "Diameter", 1, 8, 1, "[mm]", "[in]", 2}, r.Diameter);
    box({"Text13_5", "Label79_7", "Lateral coef", 0, 8, 5, "[-]"}, r.Lateral_Coefficient);
    box({"Text13_6", "Label79_11", "From", 0, 9, 2, "[hours]"}, r.Present_From);
    NumberBox* last = box({"Text13_7", "Label79_12", "Until", 0, 9, 2, "[hours]"}, r.Present_Until);
    Set_Next_Focus(last, first);
    Add_Buttons();

    connect(Combo19, &Combo_Box::Click, this, [this] {
        if (Combo19->List_Count() > 0 && Combo19->List_Index() >= 0)
            Rebar_Edit.Material = Combo19->List(Combo19->List_Index()).toStdString();
    });
}

void frmReinforce::Set_Reinforce() {
    Fill_Materials(*Combo19, &Material_Record::Is_Rebar);
    Set_Items();
}

int& frmReinforce::Count() const { return project.Num_Design_Rebars; }
int& frmReinforce::Actual() const { return editor.Actual_Rebar; }

bool frmReinforce::Load_Current() {
    Rebar_Edit_No = editor.Actual_Rebar;
    return Fill(Rebar_Edit, [this] { return Current(project.Design_Rebars, Rebar_Edit_No); });
}

void frmReinforce::Show_Item() {
    Select_Material(*Combo19, Rebar_Edit.Material);
    Set_Text13();
}

bool frmReinforce::Store() {
    if (Run_In_Progress() || Rebar_Edit_No > project.Num_Design_Rebars) return false;
    return Property_Dialog::Store();
}

void frmReinforce::Stored(bool closing) {
    if (Rebar_Edit_No <= project.Num_Design_Rebars) editor.Actual_Rebar = Rebar_Edit_No;
    Item_Dialog::Stored(closing);
}
