#include "conditions/forms/frmBorH.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "base/number_text.h"
#include "conditions/forms/function_boxes.h"
#include "conditions/forms/period_rows.h"
#include "model/editor_state.h"
#include "ui/form.h"

frmBorH::frmBorH()
    : Border_Dialog("frmBorH", 3, "Hygral Boundary Conditions", "Hygral active", &Border_Record::Hygral_Active) {
    Border_Record& b = editor.Border_Edit;
    Edit_Periods(*Grid, b.Num_Hygral_Periods, b.Hygral_Periods, {8, 1, true});

    Frame4 = new QGroupBox(this);
    Frame4->setObjectName("Frame4");
    Label2 = Make_Label(Frame4, "Label2", "");
    Option1 = new Option_Group(Frame4, "Option1");
    Frame2 = new QWidget(Frame4);
    Frame2->setObjectName("Frame2");
    Frame5 = new QWidget(Frame4);
    Frame5->setObjectName("Frame5");

    // Evaporation: coefficient and function, captions above their boxes.
    auto* evaporation = new QGridLayout(Frame2);
    evaporation->setContentsMargins(0, 0, 0, 0);
    auto period = [this] { return Grid->Selected_Period(); };
    Text1_0 = Add_Box({"Text1_0", "Label3_0", "Transfer coefficient", 0, 12, -5, ""},
                      [this] { return Shown().Transfer; },
                      [this, period](double x) { if (period()) Shown().Transfer = std::max(x, 0.0); }, evaporation, 0);
    Text1_1 = Add_Function_Box(*this, {"Text1_1", "Label3_1", "Function", 0, 5, 0, ""}, Function_Kind::Moisture,
                               [this] { return Shown().Moisture_Function; },
                               [this, period](int n) { if (period()) Shown().Moisture_Function = n; }, evaporation, 1);
    Command8 = Add_Show_Button(*this, "Command8", Function_Kind::Moisture,
                               [this, period] { return period() ? Shown().Moisture_Function : 0; });
    evaporation->addWidget(Command8, 2, 1);

    auto* pressure = new QGridLayout(Frame5);
    pressure->setContentsMargins(0, 0, 0, 0);
    Option2 = new Option_Group(Frame5, "Option2");
    pressure->addWidget(Option2->Add(0, "Constant level"), 0, 0);
    pressure->addWidget(Option2->Add(1, "Function"), 1, 0);
    Text1_2 = Add_Box({"Text1_2", "Label5_0", "", 0, 6, 1, ""}, [this] { return Shown().Water_Level; },
                      [this, period](double x) { if (period()) Shown().Water_Level = x; }, pressure, 0);
    Text1_3 = Add_Function_Box(*this, {"Text1_3", "Label5_1", "", 0, 5, 0, ""}, Function_Kind::Water_Pressure,
                               [this] { return Shown().Water_Pressure_Function; },
                               [this, period](int n) { if (period()) Shown().Water_Pressure_Function = n; }, pressure,
                               1);
    for (const char* caption : {"Label5_0", "Label5_1"}) findChild<QLabel*>(caption)->hide();
    // The level and the function stand beside their options.
    pressure->removeWidget(Text1_2);
    pressure->removeWidget(Text1_3);
    pressure->addWidget(Text1_2, 0, 1);
    pressure->addWidget(Text1_3, 1, 1);
    Command7 = Add_Show_Button(*this, "Command7", Function_Kind::Water_Pressure,
                               [this, period] { return period() ? Shown().Water_Pressure_Function : 0; });
    pressure->addWidget(Command7, 2, 1);

    auto* conditions = new QGridLayout(Frame4);
    conditions->addWidget(Label2, 0, 0, 1, 2);
    conditions->addWidget(Option1->Add(0, "Evaporation"), 1, 0, Qt::AlignTop);
    conditions->addWidget(Option1->Add(1, "Water pressure"), 2, 0, Qt::AlignTop);
    conditions->addWidget(Frame2, 1, 1, 2, 1, Qt::AlignTop);
    conditions->addWidget(Frame5, 1, 1, 2, 1, Qt::AlignTop);
    conditions->setRowStretch(3, 1);

    Body()->addWidget(List_Block());
    auto* middle = new QHBoxLayout;
    middle->addWidget(Grid, 0, Qt::AlignTop);
    middle->addWidget(Frame4, 1, Qt::AlignTop);
    Body()->addLayout(middle);
    Adopt_Period_Grid(Grid);
    Add_Buttons();
    for (NumberBox* box : {Text1_1, Text1_2, Text1_3}) Set_Next_Focus(box, OK_Button());

    connect(Grid, &Period_Grid::Editor_Placed, this, [this] { Set_Period(); });
    connect(Option1, &Option_Group::Click, this, [this](int index) {
        if (setting_ || !Grid->Selected_Period()) return;
        Shown().Water_Pressure = index == 1;
        Set_Period();
    });
    connect(Option2, &Option_Group::Click, this, [this](int index) {
        if (setting_ || !Grid->Selected_Period()) return;
        Shown().Pressure_Mode = index == 0 ? 2 : 1;
        Set_Period();
    });
}

Hygral_Period& frmBorH::Shown() {
    Border_Record& b = editor.Border_Edit;
    shown_period_ = std::clamp(shown_period_, 1, b.Num_Hygral_Periods);
    return b.Hygral_Periods[shown_period_];
}

void frmBorH::Set_Properties() {
    bool active = editor.Border_Edit.Hygral_Active != 0;
    Grid->setVisible(active);
    Frame4->setVisible(active);
    if (active) Grid->Fill();
    adjustSize();
}

void frmBorH::Set_Period() {
    // What is typed or chosen here goes to a period; the new-period row has none.
    int selected = Grid->Selected_Period();
    Frame4->setEnabled(selected > 0);
    if (selected) shown_period_ = selected;
    const Hygral_Period& p = Shown();
    Label2->setText("Conditions in period:  " + QString::fromStdString(Number_Text(p.From, 1)) + " - " +
                    QString::fromStdString(Number_Text(p.Until, 1)));
    Refill_Boxes();
    setting_ = true;
    Option1->Set_Value(p.Water_Pressure ? 1 : 0);
    Frame5->setVisible(p.Water_Pressure);
    Frame2->setVisible(!p.Water_Pressure);
    bool level = p.Pressure_Mode != 1;
    Option2->Set_Value(level ? 0 : 1);
    Text1_2->setVisible(level);
    Text1_3->setVisible(!level);
    Command7->setVisible(!level);
    setting_ = false;
    NumberBox* first = !p.Water_Pressure ? Text1_0 : level ? Text1_2 : Text1_3;
    if (selected && first->isVisible()) first->setFocus();
}
