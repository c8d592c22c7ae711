#include "conditions/forms/frmConvection.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "base/change_events.h"
#include "base/host.h"
#include "base/rounding.h"
#include "model/settings.h"
#include "ui/form.h"
#include "ui/number_box.h"

namespace {
constexpr int Speed = 13, Length = 1, Transfer_Coefficient = 14;
}

frmConvection::frmConvection() : Property_Dialog("frmConvection", 6, "Convection Coefficient Wizzard") {
    auto* top = new QGridLayout;
    Body()->addLayout(top);
    Text1 = Add_Box({"Text1", "Label1", "Wind speed:", Speed, 5, 1, "m/s", "mph"},
                    [this] { return wind_speed; },
                    [this](double x) {
                        if (x >= 0) wind_speed = x;  // a negative speed is not taken
                        Compute_Convection();
                    },
                    top, 0);
    top->addWidget(Make_Label(this, "Label9", "Beaufort"), 0, 3);
    Combo2 = new Combo_Box(this, "Combo2");
    for (int b = 0; b <= 12; ++b) Combo2->Add_Item(QString::number(b));
    top->addWidget(Combo2, 0, 4);

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* kinds = new QVBoxLayout(Frame1);
    Option1 = new Option_Group(Frame1, "Option1");
    kinds->addWidget(Option1->Add(0, "Free surface"));
    kinds->addWidget(Option1->Add(1, "Covered surface"));
    Body()->addWidget(Frame1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    auto* layers = new QGridLayout(Frame2);
    Text2 = Add_Box({"Text2", "Label3", "Number of layers:", 0, 5, 0, ""},
                    [this] { return double(Layers.size()); }, [this](double x) { Set_Layers(x); }, layers, 0);
    Label4 = Make_Label(Frame2, "Label4", "");
    layers->addWidget(Label4, 1, 0, 1, 4);
    Text3 = Add_Box({"Text3", "Label5", "1", Length, 6, 1, ""},
                    [this] { return Layer() ? Layer()->Thickness : 0.0; },
                    [this](double x) {
                        if (x >= 0 && Layer()) Layer()->Thickness = x;
                        Compute_Convection();
                    },
                    layers, 2);
    Label5 = findChild<QLabel*>("Label5");
    // The layer row reads: number, material, thickness, spinner.
    layers->removeWidget(Text3);
    Combo1 = new Combo_Box(Frame2, "Combo1");
    for (const Cover_Material& m : Cover_Materials) Combo1->Add_Item(m.Name);
    layers->addWidget(Combo1, 2, 1);
    layers->addWidget(Text3, 2, 2);
    UpDown1 = new Up_Down(Frame2, "UpDown1");
    layers->addWidget(UpDown1, 2, 3);
    Body()->addWidget(Frame2);

    auto* result = new QHBoxLayout;
    result->addWidget(Make_Label(this, "Label6", "Computed value:"));
    Label8 = Make_Label(this, "Label8", "");
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label8->setMinimumWidth(Label8->fontMetrics().horizontalAdvance("88888888") + 8);
    result->addWidget(Label8);
    Label7 = Make_Label(this, "Label7", "");
    result->addWidget(Label7);
    result->addStretch();
    Body()->addLayout(result);
    Add_Buttons({"Command1_0", "Command1_1", "Command1_2", "OK", "Apply", "Cancel"});
    // From the wind speed to "OK", and on to the layers when they show.
    Set_Next_Focus(Text1, [this]() -> QWidget* { return Text2->isVisibleTo(this) ? static_cast<QWidget*>(Text2) : OK_Button(); });

    connect(Option1, &Option_Group::Click, this, [this](int index) {
        Free_Surface = index == 0;
        Frame2->setVisible(!Free_Surface);
        adjustSize();
        Compute_Convection();
        Text1->setFocus();
    });
    connect(Combo2, &Combo_Box::Click, this, [this] {
        int b = Combo2->List_Index();
        if (b < 0) return;
        wind_speed = Beaufort_Speeds[b];
        Text1->Set_Value(wind_speed);
        Compute_Convection();
    });
    connect(Combo1, &Combo_Box::Click, this, [this] {
        if (Layer() && Combo1->List_Index() >= 0) Layer()->Material = Combo1->List_Index() + 1;
        Compute_Convection();
    });
    connect(UpDown1, &Up_Down::Down_Click, this, [this] {
        if (actual_layer < int(Layers.size())) ++actual_layer;
        Show_Layer();
    });
    connect(UpDown1, &Up_Down::Up_Click, this, [this] {
        if (actual_layer > 1) --actual_layer;
        Show_Layer();
    });

    Option1->Set_Value(0);
    Frame2->hide();
    Label4->setText(settings.SI_Units ? "Layer:      Material type:     Thickness [mm]:"
                                      : "Layer:      Material type:     Thickness [in]:");
    Label7->setText(settings.SI_Units ? "W/m2K" : "BtuIT/hft2oF");
    Show_Layer();
    Combo2->Set_List_Index(0);  // Beaufort 0: 0.2 m/s
    Refill_Boxes();
    Compute_Convection();
}

Cover_Layer* frmConvection::Layer() {
    return actual_layer >= 1 && actual_layer <= int(Layers.size()) ? &Layers[actual_layer - 1] : nullptr;
}

void frmConvection::Set_Layers(double x) {
    // A count is a 2-byte whole number: a larger one is refused, not allocated; a negative one is not taken.
    if (x >= 32767.5) Msg_Box("A surface has at most 32767 cover layers", Msg_Buttons::OK, Msg_Icon::Exclamation);
    if (x > -0.5 && x < 32767.5) {
        int n = Round_To_Int(x);
        Layers.resize(n, Cover_Layer{1, 10});  // added layers: 10 mm of plywood
        actual_layer = n;
    }
    actual_layer = std::min(actual_layer, int(Layers.size()));
    Show_Layer();
    Compute_Convection();
}

void frmConvection::Show_Layer() {
    Label5->setText(QString::number(actual_layer));
    Combo1->Set_List_Index(Layer() ? Layer()->Material - 1 : -1);
    Text3->Set_Value(Layer() ? Layer()->Thickness : 0.0);
}

void frmConvection::Compute_Convection() {
    result_ = Free_Surface ? Free_Surface_Convection(wind_speed) : Covered_Convection(wind_speed, Layers);
    Label8->setText(Number_Display(result_, Transfer_Coefficient, 8, 3));
}

void frmConvection::Stored(bool closing) {
    // The number handed over is the one computed, not its three shown decimals.
    Announce(Convection_Computed{result_, !closing});
}
