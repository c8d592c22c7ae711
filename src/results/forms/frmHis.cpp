#include "results/forms/frmHis.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "base/host.h"
#include "base/number_text.h"
#include "compute/result_quantities.h"
#include "model/database.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "plot/picture_file.h"
#include "results/evolution.h"
#include "results/forms/frmMix.h"
#include "results/forms/frmScales.h"
#include "results/forms/result_icons.h"
#include "results/forms/result_requests.h"
#include "results/line_cut.h"
#include "results/result_exports.h"
#include "ui/picture.h"
#include "ui/qt_text.h"
#include "ui/toolbar.h"

namespace {

constexpr Color Reduced_Strength = Rgb(200, 150, 0);

bool On_Reactions() {
    bool shown = false;
    Announce(Reactions_Tab_Asked{&shown});
    return shown;
}

QString Set_Label(int set, int curve) {
    return QString::fromStdString(Curve_Label(set, curve, results.History.Num_Variants));
}

/// The curve of one result set and point over the storages as runs of
/// segments whose ends lie inside the frame: a segment that leaves it is left out.
void Add_Curve(Graph& graph, int set, int curve, double factor, bool strength, Color colour, const QString& name) {
    const History_Plot& h = results.History;
    double t_slack = (h.T_Max - h.T_Min) * 1e-9, v_slack = (h.V_Max - h.V_Min) * 1e-9;
    auto inside = [&](double t, double v) {
        return t >= h.T_Min - t_slack && t <= h.T_Max + t_slack && v >= h.V_Min - v_slack && v <= h.V_Max + v_slack;
    };
    auto value = [&](int s) { return factor * (strength ? h.Strength(set, curve, s) : h.Value(set, curve, s)); };
    Graph_Curve run;
    run.Colour = colour;
    bool named = false;
    QPointF last;
    bool drawn = false;
    auto flush = [&] {
        if (run.Points.size() >= 2) {
            if (!named) run.Name = name, named = true;
            graph.Curves.push_back(run);
        }
        run.Points.clear();
        run.Name.clear();
    };
    for (int s = 1; s < h.Storages; ++s) {
        double t0 = results.Storage_Times[s], t1 = results.Storage_Times[s + 1];
        double v0 = value(s), v1 = value(s + 1);
        if (!(inside(t0, v0) && inside(t1, v1))) {
            flush();
            continue;
        }
        if (run.Points.empty()) run.Points.emplace_back(t0, v0);
        run.Points.emplace_back(t1, v1);
        last = {t1, v1};
        drawn = true;
    }
    flush();
    if (drawn) graph.Notes.push_back({last, Set_Label(set, curve), colour});
}

}  // namespace

frmHis::frmHis() : Form("frmHis", 11) {
    setWindowTitle("Evolution");
    // The plot follows the ranges now in force, while it is still open.
    mix_.push_back(Subscribe<Mix_Placing>([this](const Mix_Placing& placing) {
        placing.Mix->move(frameGeometry().topRight() + QPoint(Pixels(20), 0));
    }));
    mix_.push_back(Subscribe<Mix_Line_Wanted>([this](const Mix_Line_Wanted& wanted) {
        if (results.History.Curves > 0) Plot_mix_value(wanted.By_Time);
    }));
    scales_ = Subscribe<Scales_Closed>([this](const Scales_Closed&) {
        if (Unloaded()) return;
        Plot_Raster();
        Show();
    });
    // Its values and titles are in the units shown: a switch draws it anew.
    units_ = Subscribe<Units_Changed>([this](const Units_Changed&) {
        if (!Unloaded() && isVisible()) Plot_Raster();
    });
    Toolbar1 = new Toolbar(this, "Toolbar1");
    Toolbar1->Add_Button("Picture", "Store picture", Result_Icon("StorePic"));
    Toolbar1->Add_Button("Scale", "Scale picture", Result_Icon("Scale"));
    Toolbar1->Add_Button("Record", "Store data in an ASCII file", Result_Icon("Record"));
    Picture1 = new Picture(this, "Picture1");
    Picture1->setMinimumSize(Pixels(7575), Pixels(5415));
    Picture1->installEventFilter(this);
    auto read_out = [this](const char* name) {
        auto* label = new QLabel(Picture1);
        label->setObjectName(name);
        label->setAutoFillBackground(true);
        label->setStyleSheet("background: rgb(255,255,192)");
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setMinimumWidth(Pixels(1335));
        label->hide();
        return label;
    };
    Label1 = read_out("Label1");
    Label2 = read_out("Label2");

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName("Frame1");
    Option1 = new Option_Group(frame1, "Option1");
    auto* options = new QVBoxLayout(frame1);
    options->addWidget(Option1->Add(0, "Standard"));
    options->addWidget(Option1->Add(1, "Differences"));

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Combo1 = new Combo_Box(Frame2, "Combo1");
    Combo2 = new Combo_Box(Frame2, "Combo2");
    Command1 = new Button(Frame2, "Command1", "Execute");
    auto* difference = new QHBoxLayout(Frame2);
    auto* label3 = new QLabel("V = Curve", Frame2);
    label3->setObjectName("Label3");
    auto* label4 = new QLabel("Curve", Frame2);
    label4->setObjectName("Label4");
    difference->addWidget(label3);
    difference->addWidget(Combo1);
    difference->addWidget(new QLabel("\u2212", Frame2));
    difference->addWidget(label4);
    difference->addWidget(Combo2);
    difference->addWidget(Command1);
    Frame2->hide();
    Command2 = new Button(this, "Command2", "Mix Criteria");

    auto* below = new QHBoxLayout;
    below->addWidget(frame1);
    below->addWidget(Frame2);
    below->addStretch(1);
    below->addWidget(Command2, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Toolbar1);
    layout->addWidget(Picture1, 1);
    layout->addLayout(below);

    connect(Toolbar1, &Toolbar::Button_Click, this, [this](int index, const QString&) { Toolbar1_ButtonClick(index); });
    connect(Option1, &Option_Group::Click, this, [this](int index) {
        Frame2->setVisible(index == 1);
        if (index == 0) Plot_Raster();
    });
    connect(Command1, &QPushButton::clicked, this, &frmHis::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [] { Load_Form<frmMix>().Show(); });
    Option1->Set_Value(0);
}

void frmHis::Plot_Raster() {
    extra_.clear();
    Draw_Historie1();
}

void frmHis::Set_Inputs_Enabled(bool enabled) {
    Toolbar1->setEnabled(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{Option1->Option(0), Option1->Option(1), Frame2, Command2})
        w->setEnabled(enabled);
    if (frmMix* mix = Loaded_Form<frmMix>()) mix->Set_Inputs_Enabled(enabled);
}

void frmHis::Draw_Historie1() {
    // A draw asked for while one reads runs once after it.
    if (drawing_) {
        draw_again_ = true;
        return;
    }
    drawing_ = true;
    Set_Inputs_Enabled(false);
    do {
        draw_again_ = false;
        The_Host().Busy(true);
        bool read = Read_Evolution(results.Result_Quantity, On_Reactions(), [this] {
            Do_Events();
            return !closing_ && !draw_again_;
        });
        The_Host().Busy(false);
        if (closing_) break;
        if (read || !draw_again_) Redraw();
    } while (draw_again_ && !closing_);
    drawing_ = false;
    if (closing_) return;
    Set_Inputs_Enabled(true);
    Command2->setEnabled(results.Sets_On_Hand >= 2);
    Refill_Curve_Lists();
}

Graph frmHis::Make_Graph() const {
    const History_Plot& h = results.History;
    Graph graph;
    graph.X.Caption = "Time [hours]";
    graph.X.Min = h.T_Min;
    graph.X.Max = h.T_Max;
    graph.X.Intervals = 10;
    graph.X.Tick_Labels = false;
    Graph_Title time_format;
    time_format.Width = 14;
    time_format.Decimals = End_Decimals(h.T_Min, h.T_Max, 6);
    auto [time_max, time_min] = Range_Texts(time_format, h.T_Min, h.T_Max);
    graph.X.Labels = {{h.T_Min, Q(time_min)}, {h.T_Max, Q(time_max)}};
    graph.Y.Min = h.V_Min;
    graph.Y.Max = h.V_Max;
    graph.Y.Intervals = 10;
    graph.Y.Tick_Labels = false;
    graph.Y.Zero_Line = true;
    const Result_Quantity_Row* row = Evolution_Row(h.Quantity);
    if (row) {
        const Graph_Title& title = row->Evolution;
        graph.Y.Caption = Q(In_Units(title.Title));
        auto [value_max, value_min] = Range_Texts(title, h.V_Min, h.V_Max);
        graph.Y.Labels = {{h.V_Min, Q(value_min)}, {h.V_Max, Q(value_max)}};
    }
    bool strength_lines = row && row->Strength_Lines;
    bool stress = strength_lines || (row && row->Ratio_To_Ft);
    Color colour = stress ? settings.Color_Pending : settings.Color_Curve;
    for (int m = 1; m <= h.Sets; ++m)
        for (int p = 1; p <= h.Curves; ++p) {
            bool first = m == 1 && p == 1;
            Add_Curve(graph, m, p, 1, false, colour, first && strength_lines ? "stress" : QString());
            if (!strength_lines) continue;
            Add_Curve(graph, m, p, 1, true, settings.Color_Curve, first ? "ft" : QString());
            Add_Curve(graph, m, p, results.Ft_Factor, true, Reduced_Strength, first ? "factor * ft" : QString());
        }
    for (const Graph_Curve& c : extra_) graph.Curves.push_back(c);
    return graph;
}

void frmHis::Redraw() { layout_ = Draw_Graph(*Picture1, Make_Graph()); }

void frmHis::Refill_Curve_Lists() {
    // The lists offer the curves of the plot as drawn, keeping a choice that still exists.
    int curves = results.History.Curves;
    for (Combo_Box* list : {Combo1, Combo2}) {
        int chosen = list->currentIndex();
        list->Clear();
        for (int i = 1; i <= curves; ++i) list->Add_Item(QString::number(i));
        if (curves > 0) list->Set_List_Index(chosen >= 0 && chosen < curves ? chosen : 0);
    }
}

void frmHis::Command1_Click() {
    const History_Plot& h = results.History;
    int a = Combo1->currentIndex() + 1, b = Combo2->currentIndex() + 1;
    if (drawing_ || a < 1 || a > h.Curves || b < 1 || b > h.Curves) return;
    // The difference stands on the frame's bottom line, with the plot's vertical scale.
    for (int m = 1; m <= h.Num_Variants && m <= h.Sets; ++m) {
        Graph_Curve curve;
        curve.Colour = settings.Color_Pending;
        for (int s = 1; s <= h.Storages; ++s)
            curve.Points.emplace_back(results.Storage_Times[s], h.V_Min + h.Value(m, a, s) - h.Value(m, b, s));
        extra_.push_back(curve);
    }
    Redraw();
}

void frmHis::Plot_mix_value(int option) {
    if (option != 0 && option != 1) return;
    const History_Plot& h = results.History;
    double at = results.Mix_Position;
    bool inside = option == 1 ? at >= h.T_Min && at <= h.T_Max : at >= h.V_Min && at <= h.V_Max;
    if (!inside) return;
    Plot_Raster();
    Graph_Curve line;
    line.Colour = settings.Color_Pending;
    if (option == 1)
        line.Points = {{at, h.V_Min}, {at, h.V_Max}};
    else
        line.Points = {{h.T_Min, at}, {h.T_Max, at}};
    extra_.push_back(line);
    Redraw();
}

void frmHis::Toolbar1_ButtonClick(int index) {
    if (drawing_) return;
    QString key = Toolbar1->Key(index);
    if (key == "Picture") {
        Store_Picture(*Picture1);
    } else if (key == "Scale") {
        if (results.Result_Quantity <= 0) return;
        frmScales& scales = Load_Form<frmScales>();
        scales.Set_His_Scales();
        scales.Show();
    } else if (key == "Record") {
        Record_Evolution();
    }
}

bool frmHis::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture1) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                Read_Out(mouse->buttons() == Qt::LeftButton ? 1 : 0, mouse->position());
                break;
            }
            case QEvent::MouseButtonRelease: Label1->hide(); break;
            case QEvent::Resize:
                if (!drawing_ && results.History.Quantity > 0) Redraw();
                break;
            default: break;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmHis::Read_Out(int button, QPointF pixel) {
    if (button != 1 || layout_.Frame.isEmpty()) {
        Label1->hide();
        Label2->hide();
        return;
    }
    double v = layout_.World_Y(pixel.y()), t = layout_.World_X(pixel.x());
    Label1->setText(QString::fromStdString("V = " + Format_Number(v, 10, 3)));
    Label2->setText(QString::fromStdString("T = " + Format_Number(t, 14, t < 100 ? 6 : 2)));
    for (QLabel* l : {Label1, Label2}) l->adjustSize();
    int left = static_cast<int>(pixel.x()) + 9;
    // Near the right edge the labels stand left of the pointer.
    if (left + Label1->width() > Picture1->width()) left = static_cast<int>(pixel.x()) - 9 - Label1->width();
    Label1->move(left, static_cast<int>(pixel.y()) + 17);
    Label2->move(left, Label1->y() + Label1->height());
    Label1->show();
    Label2->show();
}

void frmHis::Close_Quietly() {
    quiet_ = true;
    Unload();
}

void frmHis::Form_Unload() {
    closing_ = true;
    Unload_Form<frmMix>();
    Unload_Form<frmScales>();  // its closing redraws no plot: this one is already unloaded
    if (!quiet_) Announce(Evolution_Closed{});
}
