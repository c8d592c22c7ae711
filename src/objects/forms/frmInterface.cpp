#include "objects/forms/frmInterface.h"

#include "compute/run_driver.h"
#include "model/editor_state.h"
#include "model/material.h"
#include "model/project.h"
#include "objects/forms/object_boxes.h"

frmInterface::frmInterface() : Item_Dialog("frmInterface", 12, "Interface properties") {
    auto* top = new QGridLayout;
    top->addWidget(Bold_Label(this, "Label1_0", "Interface:"), 0, 0, Qt::AlignTop);
    List1->setMaximumHeight(Pixels(1000));
    top->addWidget(List1, 0, 1);
    top->addWidget(Bold_Label(this, "Label1_1", "Layer Type:"), 1, 0, 1, 2);
    Combo18 = new Combo_Box(this, "Combo18");
    top->addWidget(Combo18, 2, 0, 1, 2);
    Body()->addLayout(top);
    Add_Buttons();

    connect(Combo18, &Combo_Box::Click, this, [this] {
        if (Interface_Edit_No != 0 && Combo18->List_Count() > 0 && Combo18->List_Index() >= 0)
            Interface_Edit.Layer_Type = Combo18->List(Combo18->List_Index()).toStdString();
    });
    // Deleting or adding interfaces renumbers them under the open list.
    changes_.push_back(Subscribe<Design_Changed>([this](const Design_Changed&) {
        if (Interface_Edit_No != 0 && project.Num_Design_Interfaces != filled_count_) Unload();
    }));
    changes_.push_back(Subscribe<Project_Replaced>([this](const Project_Replaced&) { Unload(); }));
}

void frmInterface::Set_Interface() {
    if (editor.Actual_Interface < 1 || editor.Actual_Interface > project.Num_Design_Interfaces) {
        Unload();
        return;
    }
    Interface_Edit_No = editor.Actual_Interface;
    filled_count_ = project.Num_Design_Interfaces;
    Fill_Materials(*Combo18, &Material_Record::Is_Interface);
    Set_Items();
}

int& frmInterface::Count() const { return project.Num_Design_Interfaces; }
int& frmInterface::Actual() const { return editor.Actual_Interface; }

bool frmInterface::Load_Current() {
    int chosen = editor.Actual_Interface;
    if (chosen > project.Num_Design_Interfaces) return false;
    Interface_Edit_No = chosen;
    Interface_Edit = project.Design_Interfaces[chosen];
    return true;
}

void frmInterface::Show_Item() { Select_Material(*Combo18, Interface_Edit.Layer_Type); }

bool frmInterface::Store() {
    // Only the layer type is the dialog's: the rest of the record may have moved on in the panel.
    if (Run_In_Progress() || Interface_Edit_No < 1 || Interface_Edit_No > project.Num_Design_Interfaces) return false;
    std::string& live = project.Design_Interfaces[Interface_Edit_No].Layer_Type;
    if (live == Interface_Edit.Layer_Type) return false;
    live = Interface_Edit.Layer_Type;
    return true;
}
