#include "objects/forms/FrmOver.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "base/number_text.h"
#include "model/editor_state.h"
#include "model/settings.h"
#include "objects/forms/frmFunction.h"
#include "objects/function_plot.h"
#include "plot/graph.h"
#include "plot/picture_file.h"
#include "ui/controls.h"
#include "ui/picture.h"
#include "ui/qt_text.h"

namespace {
QString Number(double value, int width, int decimals) { return Q(Unpadded_Number(value, width, decimals)); }
}  // namespace

FrmOver::FrmOver() : Form("FrmOver", 18) {
    setWindowTitle("Overview");
    auto* layout = new QVBoxLayout(this);
    Picture1 = new Picture(this, "Picture1");
    Picture1->Set_Scale_Units(Scale_Units::Pixels);
    Picture1->setMinimumSize(Pixels(6015), Pixels(3495));
    layout->addWidget(Picture1, 1);
    connect(Picture1, &Picture::Resized, this, &FrmOver::Plot_Overview);
    connect(Picture1, &Picture::Mouse_Down, this, [this](int button, int, double, double) {
        if (button == 2) Store_Picture(*Picture1);
    });

    auto* options = new QGridLayout;
    options->addWidget(Make_Label(this, "Label1", "Plot options:"), 0, 0);
    Option1 = new Option_Group(this, "Option1");
    options->addWidget(Option1->Add(0, "Temperature function"), 0, 1);
    options->addWidget(Option1->Add(1, "Convection coefficient"), 1, 1);
    options->addWidget(Option1->Add(2, "Prescribed "), 2, 1);
    options->addWidget(Option1->Add(3, "Radiation function"), 0, 2);
    options->addWidget(Option1->Add(4, "Coefficient es"), 1, 2);
    options->addWidget(Option1->Add(5, "Coefficient ea"), 2, 2);
    options->addWidget(Option1->Add(6, "Coefficient er"), 3, 2);
    options->setColumnStretch(3, 1);
    Option1->Option(2)->hide();
    layout->addLayout(options);
    connect(Option1, &Option_Group::Click, this, [this](int) { Plot_Overview(); });

    auto* buttons = new QHBoxLayout;
    auto* ok = new Button(this, "Command1", "OK");
    ok->setMinimumWidth(Pixels(855));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &Form::Unload);
}

void FrmOver::Plot_Overview() {
    Border_Overview_Plot plan = Plan_Border_Overview(editor.Border_Edit, editor.Actual_Border, Option1->Value());
    setWindowTitle(QString::fromStdString(plan.Caption));
    Graph g;
    g.Raster = Rgb(199, 199, 199);
    g.X.Caption = "Time [hours]";
    g.X.Min = plan.Tmin, g.X.Max = plan.Tmax, g.X.Intervals = 10, g.X.Tick_Labels = false;
    g.Y.Min = plan.Vmin, g.Y.Max = plan.Vmax, g.Y.Intervals = 10, g.Y.Tick_Labels = false;
    if (plan.Has_Periods) {
        g.X.Labels = {{plan.Tmin, Number(plan.Tmin, 8, 1)}, {plan.Tmax, Number(plan.Tmax, 8, 1)}};
        g.Y.Labels = {{plan.Vmax, Number(plan.Vmax, 8, 2)}, {plan.Vmin, Number(plan.Vmin, 8, 2)}};
        if (plan.Vmax * plan.Vmin < 0) {
            g.Y.Zero_Line = true;
            g.Y.Labels.push_back({0, Number(0, 8, 2)});
        }
    }
    for (double until : plan.Boundaries) {
        Graph_Curve boundary;
        boundary.Points = {{until, plan.Vmin}, {until, plan.Vmax}};
        boundary.Colour = g.Ink, boundary.Width = 1;
        g.Curves.push_back(std::move(boundary));
    }
    for (const Plot_Points& points : plan.Curves) {
        Graph_Curve curve;
        curve.Colour = Rgb(255, 0, 0);
        for (auto [t, v] : points) curve.Points.emplace_back(t, v);
        g.Curves.push_back(std::move(curve));
    }
    layout_ = Draw_Graph(*Picture1, g);
}

void Show_Border_Overview() {
    Unload_Form<frmFunction>();
    if (editor.Actual_Border <= 0) return;
    FrmOver& over = Load_Form<FrmOver>();
    over.Option1->Set_Value(-1);
    over.Option1->Set_Value(0);
    over.Show_Modal();
}
