#include "results/forms/frmcut.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "base/host.h"
#include "model/results_state.h"
#include "model/value_limits.h"
#include "ui/number_box.h"

frmcut::frmcut() : Form("frmcut", 8) {
    setWindowTitle("Choice of cut direction");
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    Option1 = new Option_Group(frame, "Option1");
    Text1 = new NumberBox(frame, "Text1", 6, 1);
    Text1->Set_Padded(true);
    auto* unit = new QLabel("Degr.", frame);
    unit->setObjectName("Label1");
    auto* rows = new QGridLayout(frame);
    const char* captions[] = {"Horizontally", "Vertically", "Arbitrarily", "Fixed angle:"};
    for (int i = 0; i < 4; ++i) rows->addWidget(Option1->Add(i, captions[i]), i, 0);
    rows->addWidget(Text1, 3, 1);
    rows->addWidget(unit, 3, 2);
    Command1 = new Button(this, "Command1", "Apply");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);

    Option1->Set_Value(results.Cut_Option);
    Text1->Set_Value(results.Cut_Angle);
    connect(Option1, &Option_Group::Click, this, &frmcut::Option1_Click);
    connect(Text1, &NumberBox::Accepted, this, &frmcut::Text1_Accepted);
    connect(Command1, &QPushButton::clicked, this, &Form::Unload);
}

void frmcut::Option1_Click(int index) {
    results.Cut_Option = index;
    if (Option1->Value() != index) Option1->Set_Value(index);
}

void frmcut::Text1_Accepted(double angle) {
    // An angle of 0, or text that is no number, keeps the angle there was; so does one past a
    // whole turn, whose cosine says nothing of what was meant (1e308 draws a line that finds no piece).
    bool usable = Usable_Angle(angle);
    if (usable && angle != 0) results.Cut_Angle = angle;
    if (usable)
        Text1->Set_Value(results.Cut_Angle);
    else
        Text1->Refuse(results.Cut_Angle, Cut_Angle_Message);
    Option1->Set_Value(3);
}
