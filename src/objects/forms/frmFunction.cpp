#include "objects/forms/frmFunction.h"

#include <cmath>

#include <QFrame>
#include <QKeyEvent>
#include <optional>

#include "base/host.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "conditions/forms/function_boxes.h"
#include "conditions/function_number.h"
#include "model/editor_state.h"
#include "model/settings.h"
#include "model/value_limits.h"
#include "objects/function_editing.h"
#include "objects/function_points_file.h"
#include "objects/function_plot.h"
#include "plot/graph.h"
#include "plot/graph_ticks.h"
#include "plot/picture_file.h"
#include "ui/grid.h"
#include "ui/picture.h"
#include "ui/up_down.h"

namespace {

Time_Function& Edit() { return editor.Function_Edit; }
const std::string& Kind() { return editor.Function_Kind; }

double Shown(Function_Field field, double si) { return Function_Shown(Kind(), field, si); }
double Typed_To_SI(Function_Field field, double shown) { return Function_Stored(Kind(), field, shown); }
/// A typed value as S.I., or none after a message when the run would refuse
/// it: beyond 1E20 once converted (1e308 inches, say, which no file could hold).
std::optional<double> Typed_Value(Function_Field field, double shown) {
    double si = Typed_To_SI(field, shown);
    if (Usable_Value(si)) return si;
    Msg_Box(Function_Value_Limit_Message, Msg_Buttons::OK, Msg_Icon::Critical);
    return std::nullopt;
}
bool Take_Typed(Function_Field field, double shown, double& into) {
    std::optional<double> si = Typed_Value(field, shown);
    if (si) into = *si;
    return si.has_value();
}

QString Number(double value, int width, int decimals) {
    return QString::fromStdString(Format_Number(value, width, decimals));
}

std::optional<Function_Kind> Kind_Of_Word(std::string_view word) {
    for (int k = 0; k < Num_Function_Kinds; ++k)
        if (word == Function_Kind_Word(static_cast<Function_Kind>(k))) return static_cast<Function_Kind>(k);
    return std::nullopt;
}

QFrame* Panel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

constexpr int Time_Col = 0, Value_Col = 1;

}  // namespace

frmFunction::frmFunction() : Property_Dialog("frmFunction", 9, "Function wizzard") {
    Label15 = Make_Label(this, "Label15", "");
    QFont title = Label15->font();
    title.setBold(true);
    Label15->setFont(title);
    Body()->addWidget(Label15);

    Picture1 = new Picture(this, "Picture1");
    Picture1->Set_Scale_Units(Scale_Units::Pixels);
    Picture1->setMinimumSize(Pixels(6600), Pixels(3300));
    Body()->addWidget(Picture1, 1);
    connect(Picture1, &Picture::Mouse_Down, this, [this](int button, int, double, double) {
        if (button == 2) Store_Picture(*Picture1);
    });
    connect(Picture1, &Picture::Resized, this, &frmFunction::Plot_Function_Frame);

    auto* type_row = new QHBoxLayout;
    type_row->addWidget(Make_Label(this, "Label1", " Function type:"));
    Option1 = new Option_Group(this, "Option1");
    type_row->addWidget(Option1->Add(0, "Constant"));
    type_row->addWidget(Option1->Add(1, "Periodical"));
    type_row->addWidget(Option1->Add(2, "Piecewise linear"));
    type_row->addStretch();
    Body()->addLayout(type_row);
    connect(Option1, &Option_Group::Click, this, &frmFunction::Option1_Click);

    Body()->addWidget(Make_Label(this, "Label3", "Data:"));
    auto* data_row = new QHBoxLayout;
    auto* panels = new QVBoxLayout;  // the three data panels share one place
    Frame1 = Panel(this, "Frame1");
    Frame2 = Panel(this, "Frame2");
    Frame3 = Panel(this, "Frame3");
    panels->addWidget(Frame1);
    panels->addWidget(Frame2);
    panels->addWidget(Frame3);
    panels->addStretch();
    data_row->addLayout(panels, 1);
    Frame4 = Panel(this, "Frame4");
    auto* cut_off_column = new QVBoxLayout;
    cut_off_column->addWidget(Frame4);
    cut_off_column->addStretch();
    data_row->addLayout(cut_off_column);
    Body()->addLayout(data_row);

    Build_Constant_Panel();
    Build_Periodic_Panel();
    Build_Points_Panel();
    Build_Cut_Off_Panel();
    Add_Buttons({"Command2", "Command3", "Command5", "OK", "Apply", "Cancel"});
    Set_Next_Focus(Text1, OK_Button());
    Set_Next_Focus(Text2, Text4[0]);
    Frame1->hide(), Frame2->hide(), Frame3->hide();
}

void frmFunction::Build_Constant_Panel() {
    auto* grid = new QGridLayout(Frame1);
    Text1 = Add_Box({"Text1", "Label4", "", 0, 8, 1}, [] { return Shown(Function_Field::Constant, Edit().Constant); },
                    [this](double shown) {
                        if (Take_Typed(Function_Field::Constant, shown, Edit().Constant)) Show_Constant_Function();
                    },
                    grid, 0);
    Label4 = findChild<QLabel*>("Label4");
    Label5 = Make_Label(this, "Label5", "");
    grid->addWidget(Label5, 0, 3);
    grid->setColumnStretch(4, 1);
}

void frmFunction::Build_Periodic_Panel() {
    auto* grid = new QGridLayout(Frame2);
    Text2 = Add_Box({"Text2", "Label6", "", 0, 8, 1}, [] { return Shown(Function_Field::Value, Edit().Average); },
                    [this](double shown) {
                        if (Take_Typed(Function_Field::Value, shown, Edit().Average))
                            Show_Periodic_Function(Current_Term());
                    },
                    grid, 0);
    Label6 = findChild<QLabel*>("Label6");
    Label7 = Make_Label(this, "Label7", "");
    grid->addWidget(Label7, 0, 2);

    auto* term_row = new QHBoxLayout;
    term_row->addWidget(Make_Label(this, "Label8", "Sinus function no:"));
    Combo1 = new Combo_Box(this, "Combo1");
    term_row->addWidget(Combo1);
    UpDown1 = new Up_Down(this, "UpDown1");
    term_row->addWidget(UpDown1);
    Command4[0] = new Button(this, "Command4_0", "Add");
    Command4[1] = new Button(this, "Command4_1", "Delete");
    term_row->addWidget(Command4[0]);
    term_row->addWidget(Command4[1]);
    term_row->addStretch();
    grid->addLayout(term_row, 1, 0, 1, 3);

    const char* captions[3] = {"Amplitude;", "Frequency:", "Phase shift:"};
    const char* labels[3] = {"Label9", "Label10", "Label13"};
    const char* units[3] = {"Label11", "Label12", "Label14"};
    const char* unit_texts[3] = {"", "[1/day]", "[hours]"};
    auto* terms = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        terms->addWidget(Make_Label(this, labels[i], captions[i]), 0, i);
        Text4[i] = new NumberBox(this, Control_Name("Text4", i), 8, i == 1 ? 5 : 1);
        Text4[i]->Set_Padded(true);
        terms->addWidget(Text4[i], 1, i);
        terms->addWidget(Make_Label(this, units[i], unit_texts[i]), 2, i);
        connect(Text4[i], &NumberBox::Accepted, this, [this, i](double shown) { Term_Entered(i, shown); });
    }
    Label11 = findChild<QLabel*>("Label11");
    grid->addLayout(terms, 2, 0, 1, 3);
    grid->setColumnStretch(3, 1);

    // Choosing a term shows it, so that Enter and "Delete" act on what is seen.
    connect(Combo1, &Combo_Box::Click, this, [this] {
        if (!showing_ && Combo1->List_Index() >= 0) Show_Periodic_Function(Combo1->List_Index() + 1);
    });
    connect(UpDown1, &Up_Down::Up_Click, this, [this] {
        int k = Current_Term();
        if (k >= 1 && k + 1 <= Combo1->List_Count()) Show_Periodic_Function(k + 1);
    });
    connect(UpDown1, &Up_Down::Down_Click, this, [this] {
        int k = Current_Term();
        if (k >= 2) Show_Periodic_Function(k - 1);
    });
    connect(Command4[0], &QPushButton::clicked, this, [this] { Show_Periodic_Function(Add_Sine_Term(Edit())); });
    connect(Command4[1], &QPushButton::clicked, this, [this] {
        if (Delete_Sine_Term(Edit(), Current_Term())) Show_Periodic_Function(Edit().Num_Sines);
    });
}

void frmFunction::Build_Points_Panel() {
    auto* layout = new QVBoxLayout(Frame3);
    FlexA = new Number_Grid(Frame3, "FlexA");
    FlexA->Set_Size(3, 2, 1, 0);
    FlexA->setMinimumHeight(Pixels(1800));
    layout->addWidget(FlexA);
    Text6 = new NumberBox(FlexA, "Text6", 14, 6);
    Text6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FlexA->Adopt_Editor(Text6, Time_Col, Value_Col);
    connect(Text6, &NumberBox::Accepted, this, &frmFunction::Cell_Entered);
    connect(FlexA, &Number_Grid::Cell_Chosen, this, &frmFunction::FlexA_Click);

    auto* buttons = new QHBoxLayout;
    Command1 = new Button(Frame3, "Command1", "Read File");
    Command6[0] = new Button(Frame3, "Command6_0", "Delete selected row");
    Command6[1] = new Button(Frame3, "Command6_1", "Delete all but 2 rows");
    buttons->addWidget(Command1);
    buttons->addWidget(Command6[0]);
    buttons->addWidget(Command6[1]);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &frmFunction::Read_Points_File);
    connect(Command6[0], &QPushButton::clicked, this, [this] { Delete_Points(0); });
    connect(Command6[1], &QPushButton::clicked, this, [this] { Delete_Points(1); });
}

void frmFunction::Build_Cut_Off_Panel() {
    auto* grid = new QGridLayout(Frame4);
    grid->addWidget(Make_Label(this, "Label19", "Cut off"), 0, 0, 1, 2);
    Option2 = new Option_Group(this, "Option2");
    grid->addWidget(Option2->Add(1, "Yes"), 1, 0);
    grid->addWidget(Option2->Add(0, "No"), 1, 1);
    Text5 = Add_Box({"Text5", "Label20", "Value:", 0, 8, 1}, [] { return Shown(Function_Field::Value, Edit().Cut_Off); },
                    [this](double shown) {
                        if (Take_Typed(Function_Field::Value, shown, Edit().Cut_Off)) Plot_Function_Frame();
                    },
                    grid, 2);
    Text5->Set_Padded(true);
    Label20 = findChild<QLabel*>("Label20");
    connect(Option2, &Option_Group::Click, this, &frmFunction::Option2_Click);
}

int frmFunction::Current_Term() const { return Combo1->List_Index() + 1; }

void frmFunction::Set_Captions() {
    const Function_Kind_Texts* texts = Kind_Texts(Kind());
    if (!texts) return;
    bool si = Function_Shown_In_SI(Kind());
    Label15->setText(texts->Title + QString::number(Function_Number));
    Label4->setText(texts->Value_Caption);
    Label5->setText(si ? texts->Unit_SI : texts->Unit_Imperial);
    Label11->setText(si ? texts->Term_Unit_SI : texts->Term_Unit_Imperial);
    Label7->setText(si ? texts->Average_Unit_SI : texts->Average_Unit_Imperial);
    Label6->setText(texts->Average_Caption);
    FlexA->Set_Text_Matrix(0, Value_Col, si ? texts->Column_SI : texts->Column_Imperial);
    if (Kind() == "Spring") {
        Option1->Option(1)->setEnabled(false);
        FlexA->Set_Text_Matrix(0, Time_Col, si ? "Displ. [mm]" : "Displ. [in]");
    }
}

void frmFunction::Set_Function() {
    const Function_Kind_Texts* texts = Kind_Texts(Kind());
    decimals_ = texts ? texts->Decimals : 0;
    for (int i = 0; i < 3; ++i) Option1->Option(i)->setEnabled(true);
    FlexA->Clear_Cells();
    FlexA->Set_Size(Edit().Num_Points + 2, 2, 1, 0);
    FlexA->Set_Col_Width(Time_Col, 1000);
    FlexA->Set_Col_Width(Value_Col, 1500);
    FlexA->Set_Text_Matrix(0, Time_Col, "Time [hours]");
    Set_Captions();
    for (NumberBox* box : {Text1, Text2, Text4[0], Text4[2], Text5}) box->Set_Format(8, decimals_);
    for (NumberBox* box : {Text1, Text2}) box->Set_Padded(true);

    Frame1->hide();
    showing_ = true;
    Option1->Set_Value(-1);
    showing_ = false;
    const Time_Function& f = Edit();
    if (f.Is_Constant) {
        Show_Constant_Function();
    } else if (f.Is_Periodic) {
        Show_Periodic_Function(1);
    } else if (f.Is_Table) {
        Fill_Point_Grid();
        FlexA->Set_Row_Col(1, Time_Col);
        FlexA_Click();
    } else {
        Frame2->hide(), Frame3->hide();
    }
    Text5->Set_Value(Shown(Function_Field::Value, f.Cut_Off));
    int cut_off = f.Has_Cut_Off ? 1 : 0;
    if (Option2->Value() == cut_off) Option2_Click(cut_off);  // as a fresh selection does
    else Option2->Set_Value(cut_off);
}

void frmFunction::Set_Form(int index) {
    Time_Function& f = Edit();
    f.Is_Constant = index == 0;
    f.Is_Periodic = index == 1;
    f.Is_Table = index == 2;
    showing_ = true;
    Option1->Set_Value(index);
    showing_ = false;
    Frame1->setVisible(index == 0);
    Frame2->setVisible(index == 1);
    Frame3->setVisible(index == 2);
}

void frmFunction::Option1_Click(int index) {
    if (showing_ || index < 0) return;
    if (index == 0) {
        Show_Constant_Function();
    } else if (index == 1) {
        Show_Periodic_Function(1);
    } else {
        Fill_Point_Grid();
        FlexA->Set_Row_Col(1, Time_Col);
        FlexA_Click();
    }
}

void frmFunction::Option2_Click(int index) {
    bool on = index == 1;
    Label20->setVisible(on);
    Text5->setVisible(on);
    Edit().Has_Cut_Off = on;
    Plot_Function_Frame();
}

void frmFunction::Show_Constant_Function() {
    Set_Form(0);
    Text1->Set_Value(Shown(Function_Field::Constant, Edit().Constant));
    Plot_Function_Frame();
    if (Text1->isVisible()) Text1->setFocus();
}

void frmFunction::Show_Periodic_Function(int k) {
    Set_Form(1);
    Time_Function& f = Edit();
    Text2->Set_Value(Shown(Function_Field::Value, f.Average));
    int terms = std::min({f.Num_Sines, f.Amplitude.Count(), f.Frequency.Count(), f.Phase.Count()});
    k = std::clamp(k, terms >= 1 ? 1 : 0, terms);
    showing_ = true;
    Combo1->Clear();
    for (int i = 1; i <= terms; ++i) Combo1->Add_Item(QString::number(i));
    Combo1->Set_List_Index(k - 1);
    showing_ = false;
    // Without terms there is nothing to show until "Add".
    bool has_terms = terms >= 1;
    Combo1->setEnabled(has_terms);
    Command4[1]->setEnabled(has_terms);
    for (NumberBox* box : Text4) box->setEnabled(has_terms);
    if (has_terms) {
        Text4[0]->Set_Value(Shown(Function_Field::Amplitude, f.Amplitude[k]));
        Text4[1]->Set_Value(Shown(Function_Field::Frequency, f.Frequency[k]));
        Text4[2]->Set_Value(Shown(Function_Field::Abscissa, f.Phase[k]));
    } else {
        for (NumberBox* box : Text4) box->Set_Empty();
    }
    Plot_Function_Frame();
}

void frmFunction::Term_Entered(int index, double shown) {
    Time_Function& f = Edit();
    int k = Current_Term();
    if (k < 1 || k > f.Num_Sines) return;
    const Function_Field fields[3] = {Function_Field::Amplitude, Function_Field::Frequency, Function_Field::Abscissa};
    double* into[3] = {&f.Amplitude[k], &f.Frequency[k], &f.Phase[k]};
    Take_Typed(fields[index], shown, *into[index]);
    Show_Periodic_Function(k);
    if (index < 2) Text4[index + 1]->setFocus();
}

// ---------------------------------------------------------------- the points

void frmFunction::Fill_Point_Grid() {
    Set_Form(2);
    const Time_Function& f = Edit();
    int n = std::min({f.Num_Points, f.Times.Count(), f.Values.Count()});
    FlexA->Set_Rows(n + 2);
    for (int i = 1; i <= n; ++i) {
        FlexA->Set_Text_Matrix(i, Time_Col, Number(Shown(Function_Field::Abscissa, f.Times[i]), 14, 6).trimmed());
        FlexA->Set_Text_Matrix(i, Value_Col,
                               Number(Shown(Function_Field::Value, f.Values[i]), 8, decimals_).trimmed());
    }
    FlexA->Set_Text_Matrix(n + 1, Time_Col, "");
    FlexA->Set_Text_Matrix(n + 1, Value_Col, "");
    // The prescribed widths are the least; longer times and headers widen them.
    const int least[2] = {Pixels(1000), Pixels(1500)};
    for (int c : {Time_Col, Value_Col}) {
        FlexA->resizeColumnToContents(c);
        if (FlexA->columnWidth(c) < least[c]) FlexA->setColumnWidth(c, least[c]);
    }
    Plot_Function_Frame();
}

void frmFunction::FlexA_Click() {
    const Time_Function& f = Edit();
    int r = FlexA->Row(), c = FlexA->Col();
    if (c == Time_Col) Text6->Set_Format(14, 6);
    else Text6->Set_Format(8, decimals_);
    if (r >= 1 && r <= f.Num_Points)
        Text6->Set_Value(c == Time_Col ? Shown(Function_Field::Abscissa, f.Times[r])
                                       : Shown(Function_Field::Value, f.Values[r]));
    else
        Text6->Set_Empty();
    FlexA->Show_Editor();
}

void frmFunction::Cell_Entered(double shown) {
    Time_Function& f = Edit();
    int r = FlexA->Row(), c = FlexA->Col(), n = f.Num_Points;
    std::optional<double> si = Typed_Value(c == Value_Col ? Function_Field::Value : Function_Field::Abscissa, shown);
    if (!si) {
        FlexA_Click();  // the cell shows what it holds again
        return;
    }
    double t = *si;
    if (c == Value_Col && r >= 1 && r <= n) f.Values[r] = *si;
    // The value typed next belongs to the point whose time was entered, wherever the order puts it.
    int entered = r;
    if (c == Time_Col && r >= 1 && r <= n) entered = Set_Point_Time(f, r, t);
    if (c == Time_Col && r == n + 1) {
        bool added = false;
        entered = Add_Point(f, t, &added);
        if (!added) {
            FlexA->Set_Row_Col(entered, Time_Col);
            FlexA_Click();
            return;
        }
    }
    Fill_Point_Grid();
    if (c == Value_Col && r <= f.Num_Points) FlexA->Set_Row_Col(r + 1, Time_Col);
    else if (c == Time_Col) FlexA->Set_Row_Col(entered, Value_Col);
    FlexA_Click();
}

void frmFunction::Delete_Points(int index) {
    Time_Function& f = Edit();
    if (f.Num_Points < 3) {
        The_Host().Message(Two_Points_Message, Msg_Buttons::OK, Msg_Icon::Critical);
        return;
    }
    if (index == 0) Delete_Point(f, FlexA->Row());
    else Keep_Two_Points(f);
    Fill_Point_Grid();
    FlexA->Set_Row_Col(std::min(FlexA->Row(), f.Num_Points + 1), FlexA->Col());
    FlexA_Click();
}

void frmFunction::Read_Points_File() {
    File_Dialog_Request request;
    request.Title = "Select file for function data";
    request.Filter = "Alle Files (*.*)|*.*|Projekten(*.txt)|*.txt";
    request.Filter_Index = 2;
    request.Initial_Dir = settings.Work_Dir;
    request.Must_Exist = true;
    File_Dialog_Result chosen = The_Host().File_Dialog(request);
    if (!chosen.Chosen) return;
    Function_Points_Read read;
    try {
        // The file holds the units shown.
        read = Read_Function_Points_File(chosen.Path, {[](double t) { return Typed_To_SI(Function_Field::Abscissa, t); },
                                                       [](double v) { return Typed_To_SI(Function_Field::Value, v); }});
    } catch (const File_Error&) {
        return;  // a file that cannot be opened changes nothing
    }
    if (!read.Ok()) {
        The_Host().Message(Points_File_Message(read.Failed_Line), Msg_Buttons::OK, Msg_Icon::Critical);
        return;
    }
    Replace_Points(Edit(), read.Times, read.Values);
    Fill_Point_Grid();
    FlexA->Set_Row_Col(1, Time_Col);
    FlexA_Click();
}

// ---------------------------------------------------------------- the plot

void frmFunction::Plot_Function_Frame() {
    const std::string& kind = Kind();
    const Function_Kind_Texts* texts = Kind_Texts(kind);
    bool si = Function_Shown_In_SI(kind);
    Time_Function shown = Function_As_Shown(Edit(), kind);
    Function_Plot plan = Plan_Function_Plot(shown, kind);

    Graph g;
    g.Raster = Rgb(199, 199, 199);
    if (texts) g.Y.Caption = si ? texts->Axis_SI : texts->Axis_Imperial;
    g.X.Caption = kind != "Spring" ? "Time [hours]" : si ? "Displacement [mm]" : "Displacement [in]";
    g.X.Min = plan.Tmin, g.X.Max = plan.Tmax, g.X.Intervals = 10, g.X.Tick_Labels = false;
    if (plan.Has_Abscissa) {
        // One decimal, or the more a short span needs: a spring's -1 mm is "-0.0394" inches, not "-0.0".
        int x_decimals = std::max(1, End_Decimals(plan.Tmin, plan.Tmax, 4));
        g.X.Labels = {{plan.Tmin, Number(plan.Tmin, 8, x_decimals).trimmed()},
                      {plan.Tmax, Number(plan.Tmax, 8, x_decimals).trimmed()}};
    }
    g.Y.Min = plan.Vmin, g.Y.Max = plan.Vmax, g.Y.Intervals = 10, g.Y.Tick_Labels = false;
    g.Y.Labels = {{plan.Vmax, Number(plan.Vmax, 8, decimals_).trimmed()},
                  {plan.Vmin, Number(plan.Vmin, 8, decimals_).trimmed()}};
    if (plan.Vmax * plan.Vmin < 0) {
        g.Y.Zero_Line = true;
        g.Y.Labels.push_back({0, Number(0, 8, decimals_).trimmed()});
    }
    Color red = settings.Color_Curve;
    if (plan.Has_Level) {
        g.Y.Labels.push_back({plan.Level, Number(plan.Level, 8, decimals_).trimmed()});
        if (plan.Level_Dashed) {
            Graph_Curve average;
            average.Points = {{plan.Tmin, plan.Level}, {plan.Tmax, plan.Level}};
            average.Colour = red, average.Width = 1, average.Style = Draw_Style::Dash;
            g.Curves.push_back(std::move(average));
        }
    }
    Graph_Curve curve;
    curve.Colour = red;
    for (auto [t, v] : plan.Curve) curve.Points.emplace_back(t, v);
    if (!curve.Points.empty()) g.Curves.push_back(std::move(curve));
    layout_ = Draw_Graph(*Picture1, g);
}

// ---------------------------------------------------------------- closing

bool frmFunction::Store() {
    std::optional<Function_Kind> kind = Kind_Of_Word(Kind());
    if (!kind) return false;
    List<Time_Function>& functions = project.Functions(*kind);
    if (Function_Number < 1 || Function_Number > functions.Count()) return false;
    if (functions[Function_Number] == Edit()) return false;
    functions[Function_Number] = Edit();
    return true;
}

frmFunction& Open_Function_Editor(int number) {
    frmFunction& form = Load_Form<frmFunction>();
    form.Function_Number = number;
    form.Set_Function();
    return form;
}
