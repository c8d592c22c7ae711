#include "conditions/forms/frmOutofPlane.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/host.h"
#include "design/forms/frmDesign.h"
#include "model/project.h"
#include "model/settings.h"

frmOutofPlane::frmOutofPlane() : Property_Dialog("frmOutofPlane", 17, "Out of plane conditions") {
    auto* top = new QHBoxLayout;
    auto* modes = new QVBoxLayout;
    Option5 = new Option_Group(this, "Option5");
    modes->addWidget(Option5->Add(0, "Plane stress"));
    modes->addWidget(Option5->Add(1, "Plane strain"));
    modes->addWidget(Option5->Add(2, "Axisymmetrical"));
    modes->addStretch();
    top->addLayout(modes);

    auto* ro = new QGridLayout;
    Text7 = Add_Box({"Text7", "Label27", "Ro [mm] =", 1, 8, 0, "", "", 2}, Out_Of_Plane_Edit.Offset_Radius,
                    [](double& x) {
                        if (x < 0) {
                            Msg_Box("Offset radius < 0 ", Msg_Buttons::OK, Msg_Icon::Exclamation);
                            x = 0;
                        }
                        return true;
                    },
                    ro, 0);
    Label27 = findChild<QLabel*>("Label27");
    Set_Next_Focus(Text7, Text7);
    ro->setRowStretch(1, 1);
    top->addLayout(ro);

    Frame13 = new QGroupBox(this);
    Frame13->setObjectName("Frame13");
    auto* block = new QGridLayout(Frame13);
    struct Pair {
        const char* Axis;
        const char* Caption;
        int Free, Fixed;
    };
    const Pair pairs[] = {{"X", "Rotation:", 0, 1}, {"Y", "Rotation:", 3, 2}, {"Z", "Dilatation:", 5, 4}};
    for (int k = 0; k < 3; ++k) {
        auto* frame = new QGroupBox(Frame13);
        frame->setObjectName(Control_Name("Frame14", k));
        auto* column = new QVBoxLayout(frame);
        column->addWidget(Make_Label(frame, Control_Name("Label33", k), pairs[k].Caption));
        Option6_Frames[k] = new Option_Group(frame, "Option6");
        column->addWidget(Option6_Frames[k]->Add(pairs[k].Free, "Free"));
        column->addWidget(Option6_Frames[k]->Add(pairs[k].Fixed, "Fixed"));
        connect(Option6_Frames[k], &Option_Group::Click, this, &frmOutofPlane::Option6_Click);
        block->addWidget(Make_Label(Frame13, Control_Name("Label32", k), pairs[k].Axis), 0, k, Qt::AlignHCenter);
        block->addWidget(frame, 1, k);
    }
    top->addWidget(Frame13);
    Body()->addLayout(top);
    Add_Buttons();

    connect(Option5, &Option_Group::Click, this, &frmOutofPlane::Option5_Click);
}

void frmOutofPlane::Set_OutofPlane() {
    Fill(Out_Of_Plane_Edit, [] { return &project.Out_Of_Plane; });
    Show_Out_Of_Plane();
}

void frmOutofPlane::Stored(bool closing) {
    // "OK" releases the design panel's "Out of plane " button, so that a click
    // on it opens the dialog again; "Apply" and "Cancel " leave it selected.
    if (!closing) return;
    if (frmDesign* design = Loaded_Form<frmDesign>(); design && design->Option1->Value() == Out_Of_Plane_Button)
        design->Option1->Set_Value(-1);
}

void frmOutofPlane::Show_Out_Of_Plane() {
    Out_Of_Plane_Record& e = Out_Of_Plane_Edit;
    int mode = e.Plane_Stress ? 0 : e.Plane_Strain ? 1 : 2;
    Option5->Set_Value(-1);
    Option5->Set_Value(mode);
    Label27->setText(settings.SI_Units ? "Ro [mm] =" : "Ro [in] =");
    Refill_Boxes();
    // A fixed dilatation holds both rotations, whatever the record says.
    Option6_Set(e.Dilatation_Fixed ? 4 : 5);
    if (e.Dilatation_Fixed) e.Rotation_X_Fixed = e.Rotation_Y_Fixed = true;
    Option6_Set(e.Rotation_X_Fixed ? 1 : 0);
    Option6_Set(e.Rotation_Y_Fixed ? 2 : 3);
    if (Text7->isVisibleTo(this)) Text7->setFocus();
}

namespace {
int Frame_Of(int index) { return index <= 1 ? 0 : index <= 3 ? 1 : 2; }
}  // namespace

void frmOutofPlane::Option6_Set(int index) { Option6_Frames[Frame_Of(index)]->Set_Value(index); }

QRadioButton* frmOutofPlane::Option6(int index) const { return Option6_Frames[Frame_Of(index)]->Option(index); }

void frmOutofPlane::Option5_Click(int index) {
    Out_Of_Plane_Record& e = Out_Of_Plane_Edit;
    e.Plane_Stress = index == 0;
    e.Plane_Strain = index == 1;
    e.Axisymmetric = index == 2;
    Frame13->setVisible(e.Plane_Strain);
    Label27->setVisible(e.Axisymmetric);
    Text7->setVisible(e.Axisymmetric);
    if (e.Axisymmetric) Text7->setFocus();
    adjustSize();
}

void frmOutofPlane::Option6_Click(int index) {
    Out_Of_Plane_Record& e = Out_Of_Plane_Edit;
    auto hold_both = [&] {
        e.Rotation_X_Fixed = e.Rotation_Y_Fixed = true;
        Option6_Set(1);
        Option6_Set(2);
    };
    switch (index) {
        case 0: if (e.Dilatation_Fixed) hold_both(); else e.Rotation_X_Fixed = false; break;
        case 1: e.Rotation_X_Fixed = true; break;
        case 2: e.Rotation_Y_Fixed = true; break;
        case 3: if (e.Dilatation_Fixed) hold_both(); else e.Rotation_Y_Fixed = false; break;
        case 4: e.Dilatation_Fixed = true; hold_both(); break;
        case 5: e.Dilatation_Fixed = false; break;
    }
}
