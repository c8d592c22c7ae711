#include "model/forms/frmUnits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QStyle>
#include <QVBoxLayout>

#include "base/change_events.h"
#include "model/settings.h"

namespace {
// Each system by its option index.
struct Unit_System {
    const char* Caption;
    const char* Units;
};

constexpr Unit_System Systems[2] = {
    {"S.I.", "(mm, kg, oC, kPa, MPa, N, kN, m/s, W/m2K, kJ/m3K)"},
    {"English Imperial System", "(in, lb, oF, psi, ksi, lbf, kip, mph, BtuIT/hft2oF, BtuIT/yd3oF)"},
};

int Option_Of(bool si_units) { return si_units ? 0 : 1; }
}  // namespace

frmUnits::frmUnits() : Property_Dialog("frmUnits", 0, "Units"), SI_At_Open(settings.SI_Units) {
    auto* frame = new QGroupBox("Unit system", this);
    frame->setObjectName("Frame1");
    Eenheidk = new Option_Group(frame, "Eenheidk");
    auto* options = new QGridLayout(frame);
    // Each list of units stands under its option, in line with the option's text.
    int indent = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                 style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    options->setColumnMinimumWidth(0, indent);
    for (int i = 0; i < 2; ++i) {
        Eenheidvb[i] = Make_Label(frame, Control_Name("Eenheidvb", i), Systems[i].Units);
        options->addWidget(Eenheidk->Add(i, Systems[i].Caption), 2 * i, 0, 1, 2);
        options->addWidget(Eenheidvb[i], 2 * i + 1, 1);
    }

    Body()->addWidget(frame);
    Add_Buttons({.OK = "OKknop", .Apply = nullptr, .Cancel = "Annulknop", .Cancel_Caption = "Cancel"});
    OKknop = OK_Button();
    Annulknop = Cancel_Button();

    // Chosen before the handlers listen: opening switches nothing.
    Eenheidk->Set_Value(Option_Of(settings.SI_Units));
    connect(Eenheidk, &Option_Group::Click, this, &frmUnits::Eenheidk_Click);
}

void frmUnits::Eenheidk_Click(int index) {
    settings.SI_Units = index == 0;
    Announce(Units_Changed{});
}

bool frmUnits::Store() {
    Announce(Units_Chosen{settings.SI_Units != SI_At_Open});
    return false;  // a setting, not the project
}

void frmUnits::Cancelled() {
    if (settings.SI_Units != SI_At_Open) {
        settings.SI_Units = SI_At_Open;
        Announce(Units_Changed{});
    }
}
