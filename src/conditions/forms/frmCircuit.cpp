#include "conditions/forms/frmCircuit.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "base/change_events.h"
#include "base/host.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "conditions/circuit_layout.h"
#include "conditions/forms/function_boxes.h"
#include "design/design_nodes.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "model/units.h"
#include "ui/grid.h"

namespace {

constexpr Button_Names Command2_Buttons{"Command2_0", "Command2_1", "Command2_2", "OK", "Apply", "Cancel"};

Circuit_Record& Edit() { return editor.Circuit_Edit; }

/// A rule that refuses with a critical message.
std::function<bool(double&)> Refuse_When(std::function<bool(double)> bad, const char* message) {
    return [bad, message](double& x) {
        if (!bad(x)) return true;
        Msg_Box(message, Msg_Buttons::OK, Msg_Icon::Critical);
        return false;
    };
}

}  // namespace

frmCircuit::frmCircuit() : Item_Dialog("frmCircuit", 5, "Cooling circuit properties") {
    Add_List_Row("Cooling circuit no:", 840);
    auto* line = new QFrame(this);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    Body()->addWidget(line);

    Circuit_Record& c = Edit();
    Add_Box({"Text1_0", "Label43", "Capacity liquid", 16, 8, 2, ""}, c.Capacity,
            Refuse_When([](double x) { return x <= 0; }, "Thermal capacity cooling liquid =< 0 "));
    Add_Box({"Text1_1", "Label44", "Transfer coeff.", 14, 8, 2, ""}, c.Transfer,
            Refuse_When([](double x) { return x <= 0; }, "Heat transfer coefficient op pipe wall   =< 0 "));
    Add_Box({"Text1_2", "Label46", "Diameter pipes", 1, 8, 2, ""}, c.Diameter,
            Refuse_When([](double x) { return x <= 0; }, "Diameter pipe  =< 0 "));
    Add_Box({"Text1_3", "Label52", "Active from [hours]:", 0, 8, 1, ""}, c.Active_From,
            Refuse_When([](double x) { return x >= Edit().Active_Until; }, "Start period >= end period "));
    Add_Box({"Text1_4", "Label53", "Until: [hours]:", 0, 8, 1, ""}, c.Active_Until,
            Refuse_When([](double x) { return x <= Edit().Active_From; }, "Start period >= end period "));

    QWidget* frame9;
    std::tie(frame9, Option4) = Option_Column(this, "Frame9", "Option4", {"Connected to temperature function",
                                                                          "Connected to outlet (closed circuit)"});
    QGridLayout* grid = Box_Grid();
    grid->addWidget(frame9, grid->rowCount(), 0, 1, 3);

    int row = grid->rowCount();
    Add_Function_Box(*this, {"Text1_5", "Label2_0", "Temperature function", 0, 5, 0}, Function_Kind::Temperature,
                     c.Inlet_Function, grid, row);
    grid->addWidget(Add_Show_Button(*this, "Command1_0", Function_Kind::Temperature, [] { return Edit().Inlet_Function; }),
                    row, 2);
    Add_Function_Box(*this, {"Text1_6", "Label2_1", "Flow function", 0, 5, 0}, Function_Kind::Flow, c.Flow_Function, grid,
                     row + 1);
    grid->addWidget(Add_Show_Button(*this, "Command1_1", Function_Kind::Flow, [] { return Edit().Flow_Function; }), row + 1,
                    2);
    NumberBox* pipes = Add_Box({"Text1_7", "Label54", "Number of pipes:", 0, 5, 0, ""},
                               [] { return static_cast<double>(Edit().Num_Pipes); },
                               [this](double n) { Pipes_Accepted(n); });

    Body()->addWidget(Make_Label(this, "Label3", "Out of plane distances between:"));
    FlexA = new Number_Grid(this, "FlexA");
    FlexA->setMinimumHeight(Pixels(1695));
    Body()->addWidget(FlexA);
    Text6 = new NumberBox(FlexA, "Text6", 8, 1, 7);
    FlexA->Adopt_Editor(Text6, 2, 2);
    // Up and down go through the rows, the last row's down onto itself.
    FlexA->Set_Arrow_Rule([this](int key, int& row, int&) {
        row = std::clamp(row + (key == Qt::Key_Up ? -1 : 1), 1, FlexA->Rows() - 1);
        return true;
    });
    Command5 = new Button(this, "Command5", "Align between end pipes");
    Body()->addWidget(Command5, 0, Qt::AlignHCenter);
    Add_Buttons(Command2_Buttons);
    Set_Next_Focus(pipes, Text6);
    Pad_Refilled_Boxes();  // unlike the filling, which trims them

    connect(Option4, &Option_Group::Click, this, [](int index) { Edit().Closed = index == 1; });
    connect(FlexA, &Number_Grid::Cell_Chosen, this, [this] { Place_Editor(FlexA->Row()); });
    connect(Text6, &NumberBox::Accepted, this, &frmCircuit::Distance_Accepted);
    connect(Command5, &QPushButton::clicked, this, &frmCircuit::Align_Between_End_Pipes);
}

void frmCircuit::Set_Circuit() {
    if (!project.Circuits.Valid(editor.Actual_Circuit)) {
        Unload();
        return;
    }
    editor.Circuit_Dialog_Shown = true;
    Set_Items();
}

int& frmCircuit::Count() const { return project.Num_Circuits; }
int& frmCircuit::Actual() const { return editor.Actual_Circuit; }

bool frmCircuit::Load_Current() {
    return Fill(editor.Circuit_Edit, [] { return Current(project.Circuits, editor.Actual_Circuit); });
}

void frmCircuit::Show_Unit_Labels() {
    const Unit_System_Texts& texts = System_Texts(settings.SI_Units);
    findChild<QLabel*>("Label43")->setText(texts.Capacity_Label);
    findChild<QLabel*>("Label44")->setText(texts.Transfer_Label);
    findChild<QLabel*>("Label46")->setText(texts.Diameter_Label);
}

void frmCircuit::Show_Circuit() {
    Refill_Boxes();
    Show_Unit_Labels();
    Option4->Set_Value(Edit().Closed ? 1 : 0);
    Fill_Distance_Grid();
}

void frmCircuit::Fill_Distance_Grid() {
    const Circuit_Record& c = Edit();
    // "From" is the fixed column; "To" is a heading too, but the editor only ever goes to the distance.
    FlexA->Set_Size(c.Num_Pipes + 2, 3, 1, 1);
    const int widths[] = {1150, 1150, 1500};  // [twips]: wide enough for "Section 10" and "Distance [yd]"
    for (int col = 0; col < 3; ++col) {
        FlexA->Set_Col_Width(col, widths[col]);
        FlexA->Set_Col_Alignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
    FlexA->Set_Text_Matrix(0, 0, "From:");
    FlexA->Set_Text_Matrix(0, 1, "To");
    FlexA->Set_Text_Matrix(0, 2, settings.SI_Units ? "Distance [m]" : "Distance [yd]");
    for (int k = 1; k <= c.Num_Pipes + 1; ++k) {
        FlexA->Set_Text_Matrix(k, 0, QString::fromStdString(Distance_From(c, k)));
        FlexA->Set_Text_Matrix(k, 1, QString::fromStdString(Distance_To(c, k)));
        double d = c.Distances.Valid(k) ? c.Distances[k] : 0;
        FlexA->Set_Text_Matrix(k, 2, QString::fromStdString(Format_Number(To_Display(7, d), 8, 1)).trimmed());
    }
    Place_Editor(1);
}

void frmCircuit::Place_Editor(int row) {
    const Circuit_Record& c = Edit();
    row = std::clamp(row, 1, c.Num_Pipes + 1);
    FlexA->Set_Row_Col(row, 2);
    Text6->Set_Value(c.Distances.Valid(row) ? c.Distances[row] : 0);
    FlexA->Show_Editor();
}

void frmCircuit::Distance_Accepted(double metres) {
    Circuit_Record& c = Edit();
    int row = FlexA->Row();
    if (row < 1 || row > c.Num_Pipes + 1) return;
    if (metres <= 0)
        Msg_Box("Distance must be greater than 0.", Msg_Buttons::OK, Msg_Icon::Critical);
    else
        c.Distances[row] = metres;
    FlexA->Set_Text_Matrix(row, 2, QString::fromStdString(Format_Number(To_Display(7, c.Distances[row]), 8, 1)).trimmed());
    if (row < c.Num_Pipes + 1)
        Place_Editor(row + 1);
    else
        OK_Button()->setFocus();
}

void frmCircuit::Pipes_Accepted(double count) {
    int n;
    try {
        n = Round_To_Short(count);
    } catch (const Overflow_Error&) {
        n = count < 0 ? 0 : 32768;
    }
    Circuit_Record& c = Edit();
    if (n < 1) {
        Msg_Box("A cooling circuit has at least 1 pipe");
        return;
    }
    if (n == c.Num_Pipes) return;
    // Each pipe above the first gets a design node when the pipes are laid out anew.
    bool new_nodes = n > 2 || (c.Num_Pipes == 1 && n == 2);
    if (new_nodes && n > Most_Pipes()) {
        Msg_Box("A design holds at most 32767 nodes: this circuit can have at most " + std::to_string(Most_Pipes()) +
                    " pipes.",
                Msg_Buttons::OK, Msg_Icon::Critical);
        return;
    }
    Set_Number_Of_Pipes(c, n);
    Delete_Free_Nodes();
    Fill_Distance_Grid();
}

bool frmCircuit::Still_Integrated(const Circuit_Record& stored) const {
    const Circuit_Record& c = Edit();
    return c.Diameter == stored.Diameter && c.Num_Pipes == stored.Num_Pipes && c.Section_Nodes == stored.Section_Nodes;
}

bool frmCircuit::Store() {
    Circuit_Record* stored = Current(project.Circuits, editor.Actual_Circuit);
    if (!stored) return false;
    bool changed = !(*stored == Edit());
    // A circuit laid out anew, or with another diameter, no longer fits the mesh it was integrated into.
    if (!Still_Integrated(*stored) && project.Circuits_Integrated) {
        project.Circuits_Integrated = false;
        Announce(Circuits_Unfitted{});
    }
    *stored = Edit();
    return changed;
}

void frmCircuit::Stored(bool closing) {
    Delete_Free_Nodes();
    Item_Dialog::Stored(closing);
}

void frmCircuit::Align_Between_End_Pipes() {
    Circuit_Record* stored = Current(project.Circuits, editor.Actual_Circuit);
    if (!stored) return;
    editor.Circuit_Edit = *stored;
    if (Edit().Num_Pipes > 2) Lay_Out_Pipes(Edit(), Edit().Num_Pipes);
    Store();
    Stored(false);
    Show_Circuit();
}

void frmCircuit::Form_Unload() { editor.Circuit_Dialog_Shown = false; }
