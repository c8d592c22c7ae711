#include "results/forms/frmScales.h"

#include <QGridLayout>
#include <QLabel>

#include "base/change_events.h"
#include "base/host.h"
#include "model/results_state.h"
#include "ui/number_box.h"

namespace {

His_Scale& Shown_Scale() {
    return results.His_Scales.at(static_cast<std::size_t>(std::clamp(results.Result_Quantity, 0, 40)));
}

}  // namespace

frmScales::frmScales() : Form("frmScales", 22) {
    setWindowTitle("Scale Wizzard");
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(name);
        return l;
    };
    grid->addWidget(label("Label1", "Horizontal scale:"), 0, 0);
    grid->addWidget(label("Label2", "Minimum:"), 0, 1);
    grid->addWidget(label("Label3", "Maximum:"), 1, 1);
    grid->addWidget(label("Label4", "Vertical scale:"), 2, 0);
    grid->addWidget(label("Label5", "Minimum:"), 2, 1);
    grid->addWidget(label("Label6", "Maximum:"), 3, 1);
    for (int i = 0; i < 4; ++i) {
        Text1[i] = new NumberBox(this, QString("Text1_%1").arg(i), 12, i < 2 ? 2 : 3);
        // A range of tiny values, as of displacements in mm, reads as the plot's axis does, not as 0.000 to 0.000.
        Text1[i]->Set_Small_Shown(true);
        grid->addWidget(Text1[i], i, 2);
        connect(Text1[i], &NumberBox::Accepted, this, [this, i](double value) { Text1_Accepted(i, value); });
    }
    Command1 = new Button(this, "Command1", "Reset automatical scaling");
    grid->addWidget(Command1, 4, 0, 1, 3, Qt::AlignHCenter);
    connect(Command1, &QPushButton::clicked, this, &frmScales::Command1_Click);
}

void frmScales::Set_His_Scales() {
    const His_Scale& r = Shown_Scale();
    double values[] = {r.T_Min, r.T_Max, r.V_Min, r.V_Max};
    for (int i = 0; i < 4; ++i) Text1[i]->Set_Value(values[i]);
}

void frmScales::Text1_Accepted(int index, double x) {
    His_Scale& r = Shown_Scale();
    double* field[] = {&r.T_Min, &r.T_Max, &r.V_Min, &r.V_Max};
    bool refused = index == 0 ? x >= r.T_Max : index == 1 ? x <= r.T_Min : index == 2 ? x >= r.V_Max : x <= r.V_Min;
    if (refused) {
        Text1[index]->Refuse(*field[index], "minimum >= maximum");
    } else {
        *field[index] = x;
        r.Automatic = false;
    }
    Text1[index]->Set_Value(*field[index]);
}

void frmScales::Command1_Click() {
    Shown_Scale().Automatic = true;
    Unload();
}

void frmScales::Form_Unload() {
    Announce(Scales_Closed{});
}
