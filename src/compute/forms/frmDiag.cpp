#include "compute/forms/frmDiag.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "base/number_text.h"
#include "base/rounding.h"
#include "compute/run_driver.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "model/units.h"
#include "plot/drawing_font.h"
#include "ui/qt_text.h"

namespace {

const QString Start_Caption = "Start computations";
const QString Stop_Caption = "Stop computations";

enum class Scan { Thermal, Mechanical };  // Check1 or Check3

struct Diag_Picture {
    int Code;               // result quantity
    Scan Group;
    int Check;              // index of the box that shows it
    const char* SI_Title;
    const char* Imperial_Title;
    int Category;           // of the extremes shown in imperial units; 0 none
};

constexpr Diag_Picture Diag_Pictures[Num_Diag_Pictures] = {
    {1, Scan::Thermal, 0, "Temperature [oC]", "Temperature [oF]", 3},
    {2, Scan::Thermal, 1, "Maturity [hours]", "Maturity [hours]", 0},
    {3, Scan::Thermal, 2, "C-Maturity [oChours] ", "C-Maturity [oChours] ", 0},
    {4, Scan::Thermal, 3, "Moisture Potential [-]", "Moisture Potential [-]", 0},
    {5, Scan::Thermal, 4, "Moisture Content [kg/m3]", "Moisture Content [lb/yd3]", 10},
    {6, Scan::Thermal, 5, "Inlet and outlet temperature [oC]", "Inlet and outlet temperature [oF]", 3},
    {7, Scan::Thermal, 5, "Flow rate [m3/h]", "Flow rate [yd3/h]", 6},
    {8, Scan::Thermal, 5, "Capacity [kWatt]", "Capacity [BtuIT/s]", 18},
    {11, Scan::Mechanical, 0, "Displacements  Ux [mm]", "Displacements  Ux [in]", 1},
    {12, Scan::Mechanical, 1, "Displacements  Uy [mm]", "Displacements  Uy [in]", 1},
    {13, Scan::Mechanical, 2, "Major stresses in X-Y plane [MPa]", "Major stresses in X-Y plane [ksi]", 12},
    {14, Scan::Mechanical, 3, "Minor stresses in X-Y plane [MPa]", "Minor stresses in X-Y plane [ksi]", 12},
    {15, Scan::Mechanical, 4, "Stresses Szz   [MPa]", "Stresses Szz   [ksi]", 12},
};
constexpr int First_Cooling = 5, Last_Cooling = 7, First_Mechanical = 8;

// A picture's size in its own units, and the margin left of the frame that
// holds the extremes.
constexpr double Picture_Width = 2900, Picture_Height = 1750, Frame_Left = 520;
constexpr Color Raster_Color = Rgb(200, 200, 200);
constexpr int Raster_Intervals = 10;

/// A number as a label shows it, without the padding of its field.
QString Label_Text(const std::string& text) { return Q(text).trimmed(); }

}  // namespace

frmDiag::frmDiag() : Form("frmDiag", 0, Client_Window()) {
    Become_Child_Window();
    setWindowTitle("Run diagnostics");

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label1 = Make_Label(Frame1, "Label1", " Actions:");
    Command2 = new Button(Frame1, "Command2", Start_Caption);
    Check2 = new Check_Box(Frame1, "Check2", "Mechanical analysis included");
    Label4 = Make_Label(Frame1, "Label4", "Scan options:");
    const char* thermal[6] = {"Temperature", "Maturity", "C-Maturity", "Moisture Potential", "Moisture Content",
                              "Cooling"};
    for (int i = 0; i < 6; ++i) Check1[i] = new Check_Box(Frame1, Control_Name("Check1", i), thermal[i]);
    Frame5 = new QGroupBox(Frame1);
    Frame5->setObjectName("Frame5");
    const char* mechanical[5] = {"Ux", "Uy", "Major stress ", "Minor stress ", "Stress Szz "};
    auto* mech_boxes = new QVBoxLayout(Frame5);
    for (int i = 0; i < 5; ++i) {
        Check3[i] = new Check_Box(Frame5, Control_Name("Check3", i), mechanical[i]);
        mech_boxes->addWidget(Check3[i]);
    }
    Frame4 = new QGroupBox(Frame1);
    Frame4->setObjectName("Frame4");
    Label11 = Make_Label(Frame4, "Label11", "Circuit:");
    Combo1 = new Combo_Box(Frame4, "Combo1");
    auto* circuit = new QHBoxLayout(Frame4);
    circuit->addWidget(Label11);
    circuit->addWidget(Combo1, 1);

    auto* actions = new QVBoxLayout(Frame1);
    actions->addWidget(Label1);
    actions->addWidget(Command2);
    actions->addWidget(Check2);
    actions->addSpacing(8);
    actions->addWidget(Label4);
    for (Check_Box* box : Check1) actions->addWidget(box);
    actions->addWidget(Frame5);
    actions->addWidget(Frame4);
    actions->addStretch();

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Label2 = Make_Label(Frame2, "Label2", "-");
    Label3 = Make_Label(Frame2, "Label3", "-");
    Label12 = Make_Label(Frame2, "Label12", "-");
    auto* progress = new QVBoxLayout(Frame2);
    for (QLabel* line : {Label2, Label3, Label12}) progress->addWidget(line);

    // The frame's margins must hold the extremes, whatever the font.
    QFontMetricsF metrics(Drawing_Font());
    double scale = std::max(0.1, (metrics.horizontalAdvance("-0000.00") + 6) / (Frame_Left - 20));
    Natural_Picture = QSize(qRound(Picture_Width * scale), qRound(Picture_Height * scale));
    Pictures = new QWidget(this);
    Pictures->setObjectName("Pictures");
    for (int p = 0; p < Num_Diag_Pictures; ++p) {
        Picture* picture = new Picture(Pictures, Control_Name("Picture1", p));
        Picture1[p] = picture;
        picture->Set_Scale_Units(Scale_Units::Pixels);
        picture->setFixedSize(Natural_Picture);
        Label5[p] = picture->Add_Label(Control_Name("Label5", p));
        Label6[p] = picture->Add_Label(Control_Name("Label6", p));
        Label7[p] = picture->Add_Label(Control_Name("Label7", p));
        Label8[p] = picture->Add_Label(Control_Name("Label8", p));
        Label9[p] = picture->Add_Label(Control_Name("Label9", p));
        Label10[p] = picture->Add_Label(Control_Name("Label10", p));
        Label5[p]->setText(Diag_Pictures[p].SI_Title);
        Label6[p]->setText("Time [ hours]");
        Label10[p]->setText("0");
        // The graph prints these texts into the picture, so that a stored picture holds them.
        for (QLabel* label : {Label5[p], Label6[p], Label7[p], Label8[p], Label9[p], Label10[p]}) label->hide();
        picture->hide();
    }

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame2);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(Pictures, 0, Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Designed ticks; the displacements start unticked. Loading clears the
    // mechanics until the box is ticked or "Compute" sets it.
    for (int i : {0, 1, 2, 5}) Check1[i]->Set_Value(1);
    for (int i : {2, 3, 4}) Check3[i]->Set_Value(1);
    project.Mech_Included = false;
    Check2->Set_Value(0);
    Frame5->setVisible(false);

    connect(Command2, &QPushButton::clicked, this, &frmDiag::Command2_Click);
    Command2->installEventFilter(this);
    connect(Check2, &Check_Box::Click, this, &frmDiag::Check2_Click);
    connect(Combo1, &Combo_Box::Click, this, &frmDiag::Combo1_Click);
    Set_Titles();
    Arrange_Slots();
    for (int p = 0; p < Num_Diag_Pictures; ++p) Plot_Diag_Curve(p, 1);
    move(0, 0);
    Listen_To_Run();
}

void frmDiag::Listen_To_Run() {
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    changes_.push_back(Subscribe<Run_Step>([this, text](const Run_Step& s) {
        Label2->setText(text("Step " + std::to_string(s.Step) + " of " + std::to_string(s.Num_Steps)));
        Label3->setText(text("Number of data storages: " + std::to_string(s.Storages)));
    }));
    changes_.push_back(Subscribe<Run_Iteration>([this, text](const Run_Iteration& i) {
        Label12->setText(text("Number of iterations: " + std::to_string(i.Iterations)));
    }));
    changes_.push_back(Subscribe<Run_Diagnostics>([this](const Run_Diagnostics& d) { Update_Diagnostics(d.Index); }));
    // A run's first step is drawn at once, and its end shows every step.
    changes_.push_back(Subscribe<Run_Started>([this](const Run_Started&) {
        last_index_ = 0;
        last_draw_ = {};
    }));
    changes_.push_back(Subscribe<Run_Finished>([this](const Run_Finished&) { Flush_Diagnostics(); }));
}

void frmDiag::Arrange_Slots() {
    // The slots fill the room beside the actions in two to four columns. A
    // picture takes the size its font asks for, or less where the room is
    // short, so that every row shows whole with its time axis.
    const int gap = 6;
    QWidget* room = parentWidget();
    QSize area = room ? room->size() : screen()->availableGeometry().size();
    QMargins margins = layout()->contentsMargins();
    int beside = area.width() - Frame1->sizeHint().width() - margins.left() - margins.right() - layout()->spacing();
    int below = area.height() - margins.top() - margins.bottom();
    double aspect = double(Natural_Picture.width()) / Natural_Picture.height();
    int columns = 2;
    int width = 0;
    for (int c = 2; c <= 4; ++c) {
        int rows = (Num_Diag_Slots + c - 1) / c;
        int fits = std::min({Natural_Picture.width(), (beside - (c - 1) * gap) / c,
                             int((below - (rows - 1) * gap) / rows * aspect)});
        if (fits > width) columns = c, width = fits;
    }
    // Below about two thirds of its size a graph no longer reads: the room then clips.
    width = std::max(width, Natural_Picture.width() * 2 / 3);
    QSize picture(width, qRound(width / aspect));
    int rows = (Num_Diag_Slots + columns - 1) / columns;
    for (int k = 0; k < Num_Diag_Slots; ++k)
        Slots[k] = QPoint((k % columns) * (picture.width() + gap), (k / columns) * (picture.height() + gap));
    Pictures->setFixedSize(columns * picture.width() + (columns - 1) * gap, rows * picture.height() + (rows - 1) * gap);
    for (int p = 0; p < Num_Diag_Pictures; ++p) {
        Picture1[p]->setFixedSize(picture);
        Picture1[p]->move(Slots[p < Num_Diag_Slots ? p : p - First_Mechanical]);
    }
}

void frmDiag::Set_Titles() {
    for (int p = 0; p < Num_Diag_Pictures; ++p)
        Label5[p]->setText(settings.SI_Units ? Diag_Pictures[p].SI_Title : Diag_Pictures[p].Imperial_Title);
}

void frmDiag::Prepare_Run_Window() {
    Arrange_Slots();
    for (QLabel* line : {Label2, Label3, Label12}) line->setText("-");  // until this run writes them
    for (Picture* picture : Picture1) picture->hide();
    if (project.Num_Circuits > 0) {
        Check1[5]->show();
        Frame4->show();
        Combo1->Clear();
        for (int c = 1; c <= project.Num_Circuits; ++c) Combo1->Add_Item(QString::number(c));
        Combo1->Set_List_Index(0);
        run.Diag_Circuit = 1;
    } else {
        Check1[5]->Set_Value(0);
        Check1[5]->hide();
        Frame4->hide();
    }
    Check2->Set_Value(project.Mech_Included ? 1 : 0);
    Check2_Click();  // also when the box already showed it
}

void frmDiag::Command2_Click() {
    if (Command2->text() == Start_Caption) {
        Command2->setText(Stop_Caption);
        Check2->setEnabled(false);  // the run keeps the analysis it started with
        QPointer<frmDiag> self(this);
        Run_Computation(project);
        // The window has no close box inside the main window: the run's end
        // records what its unloading would.
        run.Mech_Last_Run = project.Mech_Included;
        if (!self) return;
        Command2->setText(Start_Caption);
        Command2->setEnabled(true);
        Check2->setEnabled(true);
    } else {
        run.Stop_Run = true;
        Command2->setText(Start_Caption);
        Check2->setVisible(true);
        // The step in progress is still computed: no second run meanwhile.
        if (Run_In_Progress()) Command2->setEnabled(false);
    }
}

bool frmDiag::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on "Start computations" means one start: its second
    // press would otherwise stop the run it has just started.
    if (watched == Command2 && event->type() == QEvent::MouseButtonDblClick && Command2->text() == Stop_Caption)
        return true;
    return Form::eventFilter(watched, event);
}

void frmDiag::Check2_Click() {
    bool mech = Check2->Value() == 1;
    project.Mech_Included = mech;
    Frame5->setVisible(mech);
    if (!mech) {
        Check3[0]->Set_Value(0);
        Check3[1]->Set_Value(0);
    }
}

void frmDiag::Combo1_Click() { run.Diag_Circuit = Combo1->List_Index() + 1; }

void frmDiag::Close_Box() {
    // The run is computed inside this window's button; it stays while the run goes on.
    if (Run_In_Progress()) return;
    Unload();
}

void frmDiag::Form_Unload() { run.Mech_Last_Run = project.Mech_Included; }

void frmDiag::Update_Diagnostics(int index) {
    // While a run steps on, the curves are redrawn as often as a person can
    // follow them; the values beside them are written at every step.
    auto now = std::chrono::steady_clock::now();
    bool first_of_run = last_index_ == 0;  // not the clock: it may have started less than an interval ago
    bool due = index <= 1 || first_of_run || index <= last_index_ || now - last_draw_ >= Repaint_Interval;
    last_index_ = index;
    if (due) last_draw_ = now;

    Set_Titles();
    Frame4->setVisible(project.Num_Circuits >= 1);
    int used = 0;
    auto place = [&](int p) {
        Picture1[p]->move(Slots[used++]);
        Picture1[p]->show();
        Draw_Picture(p, index, due);
    };
    for (int p = 0; p < First_Cooling; ++p) {
        if (Check1[Diag_Pictures[p].Check]->Value() == 1) place(p);
        else Picture1[p]->hide();
    }
    bool cooling = Check1[5]->Value() == 1;
    for (int p = First_Mechanical; p < Num_Diag_Pictures; ++p) {
        // A run without mechanics has no stresses to show, whatever the hidden boxes hold.
        if (!project.Mech_Included || Check3[Diag_Pictures[p].Check]->Value() != 1) {
            Picture1[p]->hide();
            continue;
        }
        // The cooling pictures keep slots 5 to 7 for themselves. A picture
        // left without a slot is hidden: where it stood it would cover a
        // cooling picture with a curve that no longer follows the run.
        if ((used == 5 && cooling) || used == Num_Diag_Slots) {
            Picture1[p]->hide();
            continue;
        }
        place(p);
    }
    for (int p = First_Cooling; p <= Last_Cooling; ++p) {
        if (cooling) {
            Picture1[p]->show();
            Draw_Picture(p, index, due);
        } else {
            Picture1[p]->hide();
        }
    }
}

void frmDiag::Flush_Diagnostics() {
    for (int p = 0; p < Num_Diag_Pictures; ++p)
        if (undrawn_[p] > 0) Plot_Diag_Curve(p, undrawn_[p]);
    last_draw_ = std::chrono::steady_clock::now();
}

void frmDiag::Draw_Picture(int p, int index, bool due) {
    const Diag_Picture& d = Diag_Pictures[p];
    int slot = Quantity_Slot(d.Code);
    auto shown = [&](double v) { return settings.SI_Units || d.Category == 0 ? v : UnitConv(true, d.Category, v); };
    // A quantity that never changes is drawn flat at the top. The run's own
    // extremes stay as they are: what a run writes never depends on what this
    // window shows, nor on whether it is open.
    double high = results.Extreme_Max[slot], low = results.Extreme_Min[slot];
    if (index > 1 && !Reads_Apart(low, high)) low = high - 0.01;
    double top = shown(high), bottom = shown(low);
    // More decimals only where the two ends would read alike ("0" over "-0").
    int decimals = std::max(d.Code == 2 || d.Code == 3 ? 0 : 2, End_Decimals(bottom, top, 0));
    Label7[p]->setText(Label_Text(Format_Number(top, 14, decimals)));
    Label8[p]->setText(Label_Text(Format_Number(bottom, 14, decimals)));
    double time = index >= 0 && index <= results.Diag_Times.Count() ? results.Diag_Times[index] : 0;
    Label9[p]->setText(Label_Text(Format_Number(time, 7, 1)));
    if (due) Plot_Diag_Curve(p, index);
    else undrawn_[p] = index;
}

void frmDiag::Plot_Diag_Curve(int p, int index) {
    // The frame of the run window: time from 0 to the last step, the run's
    // smallest to its largest extreme, a raster of ten by ten, the extremes and
    // times as the labels write them.
    undrawn_[p] = 0;
    int slot = Quantity_Slot(Diag_Pictures[p].Code);
    const List<double>& upper = results.Diag_Max[slot];
    const List<double>& lower = results.Diag_Min[slot];
    int last = std::min({index, results.Diag_Times.Count(), upper.Count(), lower.Count()});
    double time = last >= 1 ? results.Diag_Times[last] : 0;
    bool curves = index > 1 && last > 1 && time > 0;
    double high = results.Extreme_Max[slot], low = results.Extreme_Min[slot];
    if (!Reads_Apart(low, high)) low = high - 0.01;

    Graph graph;
    graph.Title = Label5[p]->text();
    graph.Raster = Raster_Color;
    graph.X.Caption = Label6[p]->text();
    graph.X.Min = 0;
    graph.X.Max = time > 0 ? time : 1;
    graph.X.Intervals = Raster_Intervals;
    graph.X.Labels = {{0, Label10[p]->text()}, {*graph.X.Max, Label9[p]->text()}};
    graph.Y.Min = low;
    graph.Y.Max = high;
    graph.Y.Intervals = Raster_Intervals;
    graph.Y.Labels = {{high, Label7[p]->text()}, {low, Label8[p]->text()}};
    if (curves) {
        Graph_Curve top, bottom;
        top.Colour = settings.Color_Accepted;
        bottom.Colour = settings.Color_Curve;
        top.Points.reserve(last);
        bottom.Points.reserve(last);
        for (int j = 1; j <= last; ++j) {
            top.Points.emplace_back(results.Diag_Times[j], upper[j]);
            bottom.Points.emplace_back(results.Diag_Times[j], lower[j]);
        }
        // The smallest values are drawn last, over the largest where they meet.
        graph.Curves = {std::move(top), std::move(bottom)};
    }
    layouts_[p] = Draw_Graph(*Picture1[p], graph);
}
