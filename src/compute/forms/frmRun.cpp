#include "compute/forms/frmRun.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <vector>

#include "base/number_text.h"
#include "compute/forms/frmDialogIterations.h"
#include "compute/run_settings.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/run_state.h"
#include "ui/qt_text.h"

namespace {
const QString Mark = "V";
constexpr int Mark_Column_Width = 255;  // [twips]; also the room of the grid's scroll bar

/// A total in ten places; one too large for them, which a tiny increment gives, in exponent form rather than "*".
std::string Total_Text(double total) {
    std::string text = Format_Number(total, 10, 0);
    return text == "*" ? Significant_Text(total) : text;
}

}  // namespace

frmRun::frmRun() : Form("frmRun", 0, Client_Window()) {
    Become_Child_Window();
    setWindowTitle("Runtime Specifications");

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label2 = Make_Label(Frame1, "Label2", "Computations up to");
    Label3 = Make_Label(Frame1, "Label3", "hours");
    Label4 = Make_Label(Frame1, "Label4", "Number of periods");
    Text1[0] = new NumberBox(Frame1, Control_Name("Text1", 0), 14, 6);
    Text1[1] = new NumberBox(Frame1, Control_Name("Text1", 1), 3, 0);
    Label5 = Make_Label(Frame1, "Label5", "In period ");
    UpDown1 = new Up_Down(Frame1, "UpDown1");
    const int period_formats = 14;
    for (int k = 0; k < 4; ++k) Text2[k] = new NumberBox(Frame1, Control_Name("Text2", k), period_formats, 6);
    // Times and intervals are above 0: a tiny one reads as itself, not as 0.000000.
    Text1[0]->Set_Small_Shown(true);
    for (NumberBox* box : Text2) box->Set_Small_Shown(true);
    Label8 = Make_Label(Frame1, "Label8", "From");
    Label6 = Make_Label(Frame1, "Label6", "until");
    Label13 = Make_Label(Frame1, "Label13", "Storage each");
    Label9 = Make_Label(Frame1, "Label9", "hour");
    Label11 = Make_Label(Frame1, "Label11", "Time increment");
    Label7 = Make_Label(Frame1, "Label7", "hours");
    Label12 = Make_Label(Frame1, "Label12", "  (0,25 hours is recommanded)");
    Label14[1] = Make_Label(Frame1, Control_Name("Label14", 1), "Total number of time steps");
    Label14[0] = Make_Label(Frame1, Control_Name("Label14", 0), "Total number of storages");
    for (int k = 0; k < 2; ++k) {
        Label15[k] = Make_Label(Frame1, Control_Name("Label15", k), "");
        Label15[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Check1 = new Check_Box(Frame1, "Check1", "Smoothen stresses");
    Command3 = new Button(Frame1, "Command3", "Set convergence limits for mechanics");
    Label1 = Make_Label(Frame1, "Label1", "  ");

    auto* upper = new QGridLayout(Frame1);
    upper->addWidget(Label2, 0, 0);
    upper->addWidget(Text1[0], 0, 1);
    upper->addWidget(Label3, 0, 2);
    upper->addWidget(Label4, 1, 0);
    upper->addWidget(Text1[1], 1, 1, Qt::AlignLeft);
    upper->setRowMinimumHeight(2, 8);
    auto* period = new QHBoxLayout;
    period->addWidget(Label5);
    period->addWidget(UpDown1);
    period->addStretch();
    upper->addLayout(period, 3, 0, 1, 3);
    QLabel* period_labels[4] = {Label8, Label6, Label13, Label11};
    QLabel* unit_labels[4] = {nullptr, nullptr, Label9, Label7};
    for (int k = 0; k < 4; ++k) {
        upper->addWidget(period_labels[k], 4 + k, 0);
        upper->addWidget(Text2[k], 4 + k, 1);
        if (unit_labels[k]) upper->addWidget(unit_labels[k], 4 + k, 2);
    }
    upper->addWidget(Label12, 8, 0, 1, 3);
    upper->setRowMinimumHeight(9, 8);
    upper->addWidget(Label14[1], 10, 0);
    upper->addWidget(Label15[1], 10, 1);
    upper->addWidget(Label14[0], 11, 0);
    upper->addWidget(Label15[0], 11, 1);
    upper->setRowMinimumHeight(12, 8);
    upper->addWidget(Check1, 13, 0, 1, 3);
    upper->addWidget(Command3, 14, 0, 1, 3, Qt::AlignLeft);
    upper->addWidget(Label1, 15, 0);
    upper->setRowStretch(16, 1);

    Frame2 = new QGroupBox("Material replacements", this);
    Frame2->setObjectName("Frame2");
    Label10 = Make_Label(Frame2, "Label10", "Material to be replaced:");
    List1 = new List_Box(Frame2, "List1");
    Label16 = Make_Label(Frame2, "Label16", "with:");
    flg1 = new Grid(Frame2, "flg1");
    flg1->Set_Size(0, 2, 0, 0);
    flg1->Set_Col_Width(0, Mark_Column_Width);
    flg1->horizontalHeader()->setStretchLastSection(true);
    Command1 = new Button(Frame2, "Command1", "Mark all");
    Command2 = new Button(Frame2, "Command2", "Unmark all");
    auto* lower = new QVBoxLayout(Frame2);
    lower->addWidget(Label10);
    lower->addWidget(List1, 1);
    lower->addWidget(Label16);
    lower->addWidget(flg1, 2);
    auto* marks = new QHBoxLayout;
    marks->addWidget(Command1);
    marks->addWidget(Command2);
    marks->addStretch();
    lower->addLayout(marks);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    for (int k = 0; k < 2; ++k)
        connect(Text1[k], &NumberBox::Accepted, this, [this, k](double v) { Text1_Accepted(k, v); });
    for (int k = 0; k < 4; ++k)
        connect(Text2[k], &NumberBox::Accepted, this, [this, k](double v) { Text2_Accepted(k, v); });
    connect(UpDown1, &Up_Down::Down_Click, this, &frmRun::UpDown1_DownClick);
    connect(UpDown1, &Up_Down::Up_Click, this, &frmRun::UpDown1_UpClick);
    connect(List1, &List_Box::Click, this, &frmRun::List1_Click);
    connect(flg1, &Grid::Click, this, &frmRun::flg1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmRun::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmRun::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmRun::Command3_Click);
    connect(Check1, &Check_Box::Click, this, [this] { run.Smoothen_Stresses = Check1->Value() == 1; });

    // The switch lives with the form: it starts unticked whenever the form is made.
    run.Smoothen_Stresses = false;
    Set_Run();
    move(0, 0);
    resize(sizeHint().width(), std::max(sizeHint().height(), Pixels(6555)));
}

void frmRun::Set_Run() {
    int& a = editor.Actual_Period;
    a = std::clamp(a, 1, std::max(1, std::min(project.Num_Periods, project.Periods.Count())));
    Text1[0]->Set_Value(project.End_Time);
    Text1[1]->Set_Value(project.Num_Periods);
    Period_Record shown = a <= project.Periods.Count() ? project.Periods[a] : Period_Record{};
    const double values[4] = {shown.From, shown.Until, shown.Storage_Interval, shown.Time_Increment};
    for (int k = 0; k < 4; ++k) Text2[k]->Set_Value(values[k]);
    Label5->setText("In period " + Q(Format_Number(a, 3, 0)));
    Count_Time_Steps();
}

void frmRun::Count_Time_Steps() {
    Step_Totals totals = ::Count_Time_Steps(project.Periods, project.Num_Periods, project.End_Time);
    Total_Time_Steps = totals.Time_Steps;
    Label15[1]->setText(Q(Total_Text(totals.Time_Steps)));
    Label15[0]->setText(Q(Total_Text(totals.Storages)));
}

void frmRun::Text1_Accepted(int index, double value) {
    if (index == 0) Set_End_Time(project, value);
    else Set_Num_Periods(project, editor.Actual_Period, value);
    Set_Run();
}

void frmRun::Text2_Accepted(int index, double value) {
    Set_Period_Value(project, editor.Actual_Period, static_cast<Period_Field>(index), value);
    Set_Run();
}

void frmRun::UpDown1_DownClick() {
    if (editor.Actual_Period >= project.Num_Periods) return;
    editor.Actual_Period += 1;
    Set_Run();
}

void frmRun::UpDown1_UpClick() {
    if (editor.Actual_Period <= 1) return;
    editor.Actual_Period -= 1;
    Set_Run();
}

void frmRun::Set_Mix() {
    // Variants chosen since the project was opened stay chosen when the settings are shown again,
    // while the material they replace is still in the mesh: looking is no new choice, and a run
    // would otherwise compute one set where two were asked for. Opening a project clears the
    // replaced material, so the variants read from a file are chosen afresh.
    int replaced = run.Replaced_Material;
    std::vector<int> chosen;
    for (int v = 1; v <= project.Num_Variants && v <= project.Variant_Materials.Count(); ++v)
        chosen.push_back(project.Variant_Materials[v]);

    Resolve_Element_Materials(project, run, database);
    Collect_Used_Materials(project, run);
    int line = -1;
    for (int k = 1; k <= run.Num_Used_Materials; ++k)
        if (replaced != 0 && run.Used_Materials[k] == replaced) line = k - 1;
    List1->Clear();
    for (int k = 1; k <= run.Num_Used_Materials; ++k) List1->Add_Item(Q(Used_Material_Name(project, run, database, k)));
    List1->Set_List_Index(std::max(line, 0));
    if (List1->List_Index() < 0) List1_Click();  // no mesh: nothing to replace

    flg1->Set_Size(database.Num_Materials, 2, 0, 0);
    flg1->Set_Col_Width(0, Mark_Column_Width);
    flg1->Set_Col_Alignment(0, Qt::AlignLeft);
    flg1->Set_Col_Alignment(1, Qt::AlignLeft);
    int name_width = 0;
    for (int i = 1; i <= database.Num_Materials; ++i) {
        QString name = Q(database.Materials[i].Name);
        flg1->Set_Text_Matrix(i - 1, 0, "");
        flg1->Set_Text_Matrix(i - 1, 1, name);
        name_width = std::max(name_width, flg1->fontMetrics().horizontalAdvance(name) + 12);
    }
    int column_1 = std::max(Twips(name_width), 2400);
    flg1->Set_Col_Width(1, column_1);
    flg1->setMinimumWidth(Pixels(Mark_Column_Width + column_1 + Mark_Column_Width) + 2 * flg1->frameWidth());
    Reset_Variants(project, database);
    if (line >= 0 && project.Variants_Enabled && !chosen.empty()) {
        for (int m : chosen)
            if (m >= 1 && m <= flg1->Rows()) flg1->Set_Text_Matrix(m - 1, 0, Mark);
        Count_Marks();
    }
    Frame2->setVisible(project.Variants_Enabled);
}

void frmRun::List1_Click() { Choose_Replaced_Material(project, run, List1->List_Index() + 1); }

void frmRun::flg1_Click() {
    int r = flg1->Row();
    flg1->Set_Text_Matrix(r, 0, flg1->Text_Matrix(r, 0) == Mark ? "" : Mark);
    Count_Marks();
}

void frmRun::Count_Marks() {
    std::vector<bool> marks;
    for (int r = 0; r < flg1->Rows(); ++r) marks.push_back(flg1->Text_Matrix(r, 0) == Mark);
    Set_Variants(project, marks);
}

void frmRun::Command1_Click() {
    for (int r = 0; r < flg1->Rows(); ++r) flg1->Set_Text_Matrix(r, 0, Mark);
    Count_Marks();
}

void frmRun::Command2_Click() {
    for (int r = 0; r < flg1->Rows(); ++r) flg1->Set_Text_Matrix(r, 0, "");
    project.Num_Variants = 0;
}

void frmRun::Command3_Click() {
    frmDialogIterations& limits = Load_Form<frmDialogIterations>();
    limits.Set_Text1();
    for (QLabel* line : limits.Label1) line->hide();
    limits.OKButton->setText("OK");
    limits.CancelButton->setEnabled(false);
    limits.Show();
    limits.Text1[0]->setFocus();
}
