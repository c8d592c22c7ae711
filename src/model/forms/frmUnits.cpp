#include "model/forms/frmUnits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QStyle>
#include <QVBoxLayout>

#include "base/window_hooks.h"
#include "model/display_settings.h"

frmUnits::frmUnits() : Form("frmUnits"), SI_At_Open(display.SI_Units) {
    setWindowTitle("Units");

    auto* frame = new QGroupBox("Unit system", this);
    frame->setObjectName("Frame1");
    Eenheidk = new Option_Group(frame, "Eenheidk");
    Eenheidvb[0] = Make_Label(frame, Control_Name("Eenheidvb", 0), "(mm, kg, oC, kPa, MPa, N, kN, m/s, W/m2K, kJ/m3K)");
    Eenheidvb[1] = Make_Label(frame, Control_Name("Eenheidvb", 1),
                              "(in, lb, oF, psi, ksi, lbf, kip, mph, BtuIT/hft2oF, BtuIT/yd3oF)");
    auto* options = new QGridLayout(frame);
    // Each list of units stands under its option, in line with the option's text.
    int indent = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                 style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    options->setColumnMinimumWidth(0, indent);
    const char* systems[] = {"S.I.", "English Imperial System"};
    for (int i = 0; i < 2; ++i) {
        options->addWidget(Eenheidk->Add(i, systems[i]), 2 * i, 0, 1, 2);
        options->addWidget(Eenheidvb[i], 2 * i + 1, 1);
    }

    OKknop = new Button(this, "OKknop", "OK");
    Annulknop = new Button(this, "Annulknop", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKknop);
    buttons->addWidget(Annulknop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Chosen before the handlers listen: opening switches nothing.
    Eenheidk->Set_Value(display.SI_Units ? 0 : 1);
    connect(Eenheidk, &Option_Group::Click, this, &frmUnits::Eenheidk_Click);
    connect(OKknop, &QPushButton::clicked, this, &frmUnits::OKknop_Click);
    connect(Annulknop, &QPushButton::clicked, this, &frmUnits::Annulknop_Click);
}

void frmUnits::Eenheidk_Click(int index) {
    display.SI_Units = index == 0;
    Windows().Reread_Results_Header();
}

void frmUnits::OKknop_Click() {
    bool si = display.SI_Units;
    Windows().Set_Units_Text(si ? "Units: length in mm, angle in degrees" : "Units: length in inches, angle in degrees");
    Windows().Set_Units_Icon(si ? 3 : 4);
    if (si)
        Windows().Set_Circuit_Unit_Labels("Capacity liquid [kJ/m3K]:", "Transfer coeff. [W/m2K]:", "Diameter pipes [mm]:");
    else
        Windows().Set_Circuit_Unit_Labels("Capacity liquid [BtuIT/yd3oF]:", "Transfer coeff. [BtuIT/hft2oF]:",
                                          "Diameter pipes [in]:");
    if (si != SI_At_Open) Windows().Units_Changed();
    Unload();
}

void frmUnits::Annulknop_Click() {
    if (display.SI_Units != SI_At_Open) {
        display.SI_Units = SI_At_Open;
        Windows().Reread_Results_Header();
    }
    Unload();
}
