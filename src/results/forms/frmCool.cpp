#include "results/forms/frmCool.h"

#include <QVBoxLayout>
#include <algorithm>

#include "base/number_text.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "model/units.h"
#include "plot/graph.h"
#include "plot/picture_file.h"
#include "ui/picture.h"
#include "ui/qt_text.h"

namespace {

/// The shown value of a temperature, flow or capacity.
double Shown(int category, double value) { return To_Display(category, value); }

QString Text_Of(double value, int width, int decimals) { return Q(Unpadded_Number(value, width, decimals)); }

/// One graph over the records' times, its range prescribed from the data.
Graph Circuit_Graph(const QString& title, const QString& unit, double t_first, double t_last, double low,
                    double high, int decimals) {
    Graph g;
    g.Title = title;
    g.Y.Caption = unit;
    g.X.Caption = "Time in hours";
    g.X.Min = t_first, g.X.Max = t_last, g.X.Intervals = 10, g.X.Tick_Labels = false;
    g.X.Labels = {{t_first, Text_Of(t_first, 8, 2)}, {t_last, Text_Of(t_last, 9, 2)}};
    g.Y.Min = low, g.Y.Max = high, g.Y.Intervals = 10, g.Y.Tick_Labels = false;
    int width = decimals == 3 ? 8 : 7;
    g.Y.Labels = {{low, Text_Of(low, width, decimals)}, {high, Text_Of(high, width, decimals)}};
    g.Raster = Rgb(0, 0, 0);
    return g;
}

}  // namespace

frmCool::frmCool() : Form("frmCool", 7) {
    setWindowTitle("Computed cooling data");
    Picture1 = new Picture(this, "Picture1");
    Picture1->Set_Scale_Units(Scale_Units::Pixels);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    resize(Pixels(6585), Pixels(7215));
    connect(Picture1, &Picture::Mouse_Down, this, [this](int button, int, double, double) {
        if (button == 2) Store_Picture(*Picture1);
    });
}

void frmCool::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    Plot_Circuit_Data();
}

void frmCool::Plot_Circuit_Data() {
    Picture1->Cls();
    int circuit = results.Cool_Circuit;
    if (circuit < 1) return;
    double width = Picture1->width(), height = Picture1->height();
    QString label = QString("Circuit %1").arg(circuit);
    // A circuit that this project does not have shows its label only.
    if (circuit > project.Num_Circuits || !project.Circuits.Valid(circuit) || height < 120) {
        Picture1->Current_X = width / 2, Picture1->Current_Y = height - 20;
        Picture1->Print(label);
        return;
    }
    const Circuit_Record& c = project.Circuits[circuit];
    static const List<Circuit_Output> none;
    const List<Circuit_Output>& out = run.Circuit_States.Valid(circuit) ? run.Circuit_States[circuit].Outputs : none;
    int records = out.Count(), sections = c.Num_Pipes + 2;
    bool si = settings.SI_Units;
    double t_first = records >= 1 ? out[1].Time : 0, t_last = records >= 1 ? out[records].Time : 0;
    if (t_last - t_first < 1) t_last = t_first + 1;

    double t_low = 0, t_high = 0, flow_high = 0, capacity_high = 0;
    for (int i = 1; i <= records; ++i) {
        for (int j = 1; j <= sections; ++j) {
            double t = Shown(3, out[i].Section_Temperature.Valid(j) ? out[i].Section_Temperature[j] : 0.0f);
            if (i == 1 && j == 1) t_low = t_high = t;
            t_low = std::min(t_low, t), t_high = std::max(t_high, t);
        }
        double flow = Shown(6, out[i].Flow), capacity = Shown(18, out[i].Cooling_Capacity);
        flow_high = i == 1 ? flow : std::max(flow_high, flow);
        capacity_high = i == 1 ? capacity : std::max(capacity_high, capacity);
    }
    if (t_high - t_low < 0.1) t_high = t_low + 0.1;
    if (flow_high < 0.1) flow_high = 0.1;
    if (capacity_high < 0.01) capacity_high = 0.01;

    Graph water = Circuit_Graph("Water temperature in pipe sections", si ? "oC" : "oF", t_first, t_last, t_low,
                                t_high, 2);
    Graph flow = Circuit_Graph("Flow", si ? "[m3/h]" : "[yd3/h]", t_first, t_last, 0, flow_high, 2);
    Graph capacity = Circuit_Graph("Cooling capacity requirement for a closed system", si ? "[kW]" : "[BtuIT/s]",
                                   t_first, t_last, 0, capacity_high, 3);
    if (records >= 2) {
        for (int j = 1; j <= sections; ++j) {
            Graph_Curve curve;
            for (int i = 1; i <= records; ++i)
                curve.Points.emplace_back(out[i].Time,
                                          Shown(3, out[i].Section_Temperature.Valid(j) ? out[i].Section_Temperature[j] : 0.0f));
            QString name = j == 1 ? "in" : j == sections ? "out" : QString::number(j - 1);
            water.Notes.push_back({curve.Points.back(), name});
            water.Curves.push_back(std::move(curve));
        }
        Graph_Curve f, q;
        for (int i = 1; i <= records; ++i) {
            f.Points.emplace_back(out[i].Time, Shown(6, out[i].Flow));
            q.Points.emplace_back(out[i].Time, Shown(18, out[i].Cooling_Capacity));
        }
        flow.Curves.push_back(f);
        capacity.Curves.push_back(q);
    }
    // Three graphs one above the other, the circuit's label below them.
    double label_room = 28, part = (height - label_room) / 3;
    Picture1->Current_X = width / 2 - 30, Picture1->Current_Y = height - label_room + 4;
    Picture1->Print(label);
    if (records == 0) {
        // A circuit that was never active: the first frame with its unit and title, and nothing more.
        water.X.Caption.clear();
        water.X.Labels.clear();
        water.Y.Labels.clear();
        Draw_Graph(*Picture1, water, QRectF(0, 0, width, part));
        return;
    }
    // The section labels take room right of the first frame; the others end where it ends.
    double right = Draw_Graph(*Picture1, water, QRectF(0, 0, width, part)).Frame.right();
    for (auto [graph, top] : {std::pair{&flow, part}, std::pair{&capacity, 2 * part}}) {
        QRectF area(0, top, width, part);
        double own = Layout_Graph(*graph, area, Drawing_Measure()).Frame.right();
        area.setWidth(std::max(1.0, width - std::max(0.0, own - right)));
        Draw_Graph(*Picture1, *graph, area);
    }
}
