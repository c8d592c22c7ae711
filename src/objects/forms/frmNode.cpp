#include "objects/forms/frmNode.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

#include "base/host.h"
#include "compute/run_driver.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "model/value_limits.h"
#include "objects/object_edit.h"

namespace {
constexpr int Table_Width = 2655, Coordinate_Width = 850;  // [twips]
}  // namespace

frmNode::frmNode() : Property_Dialog("frmNode", 16, "Nodal Coordinates") {
    FlexA = new Number_Grid(this, "FlexA");
    FlexA->setFixedSize(Pixels(Table_Width), Pixels(3615));
    FlexA->installEventFilter(this);
    Text6 = new NumberBox(FlexA, "Text6", 8, 1, 1);
    Text6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FlexA->Adopt_Editor(Text6, 1, 2);
    Body()->addWidget(FlexA);
    Add_Buttons();

    connect(FlexA, &Number_Grid::Cell_Chosen, this, &frmNode::FlexA_Click);
    connect(Text6, &NumberBox::Accepted, this, &frmNode::Text6_Accepted);
}

void frmNode::Set_Node_List() {
    int n = project.Num_Design_Nodes;
    if (n < 1) {
        Unload();
        return;
    }
    Node_X_Edit.Reset(n);
    Node_Y_Edit.Reset(n);
    FlexA->Set_Size(n + 1, 3);
    FlexA->Clear_Cells();
    FlexA->Set_Col_Width(0, 500);
    FlexA->Set_Col_Alignment(1, Qt::AlignRight | Qt::AlignVCenter);
    FlexA->Set_Col_Alignment(2, Qt::AlignRight | Qt::AlignVCenter);
    bool si = settings.SI_Units;
    FlexA->Set_Text_Matrix(0, 0, "Node");
    FlexA->Set_Text_Matrix(0, 1, si ? "X  [mm]" : "X  [in]");
    FlexA->Set_Text_Matrix(0, 2, si ? "Y  [mm]" : "Y  [in]");
    Text6->Set_Format(8, si ? 1 : 2);
    for (int i = 1; i <= n; ++i) {
        Node_X_Edit[i] = project.Design_Node_X[i];
        Node_Y_Edit[i] = project.Design_Node_Y[i];
        FlexA->Set_Text_Matrix(i, 0, QString::number(i));
        Show_Cell(i, 1);
        Show_Cell(i, 2);
    }
    Fit_Columns();
    int row = editor.Actual_Node >= 1 && editor.Actual_Node <= n ? editor.Actual_Node : 1;
    FlexA->Set_Row_Col(row, 1);
    FlexA_Click();
}

void frmNode::Show_Cell(int row, int col) {
    FlexA->Set_Text_Matrix(row, col, Number_Display(Edited(row, col), 1, 8, settings.SI_Units ? 1 : 2));
}

void frmNode::Fit_Columns() {
    // A coordinate column is as wide as its widest number, which no cell may cut short; the table widens with it.
    QFontMetrics metrics(FlexA->font());
    int widened = 0;
    for (int c : {1, 2}) {
        int width = Pixels(Coordinate_Width);
        for (int r = 0; r < FlexA->Rows(); ++r)
            width = std::max(width, metrics.horizontalAdvance(FlexA->Text_Matrix(r, c)) + 2 * metrics.averageCharWidth());
        widened += width - Pixels(Coordinate_Width);
        FlexA->Set_Col_Width(c, Twips(width));
    }
    FlexA->setFixedWidth(Pixels(Table_Width) + widened);
}

void frmNode::FlexA_Click() {
    // Unconfirmed text in the editor is replaced by the cell's value.
    Text6->Set_Value(Edited(FlexA->Row(), FlexA->Col()));
    FlexA->Show_Editor();
}

void frmNode::Text6_Accepted(double x) {
    int r = FlexA->Row(), c = FlexA->Col();
    if (r < 1 || r >= FlexA->Rows() || (c != 1 && c != 2)) return;
    if (!Usable_Coordinate(x)) {
        // The run would refuse the node: the cell keeps its value, the other rows their typing.
        FlexA_Click();
        Msg_Box("Node " + std::to_string(r) + " would lie beyond 1000 km of the origin: its " + (c == 1 ? "X" : "Y") +
                    " keeps the value it had.",
                Msg_Buttons::OK, Msg_Icon::Critical);
        return;
    }
    Edited(r, c) = x;
    Show_Cell(r, c);
    Fit_Columns();
    if (c == 1) {
        FlexA->Set_Row_Col(r, 2);
    } else if (r < FlexA->Rows() - 1) {
        FlexA->Set_Row_Col(r + 1, 1);
    } else {
        OK_Button()->setFocus();  // the editor stays on the last cell
        return;
    }
    FlexA_Click();
}

bool frmNode::eventFilter(QObject* watched, QEvent* event) {
    // Typing always goes into the editor.
    if (watched == FlexA && event->type() == QEvent::FocusIn) Text6->setFocus();
    return Property_Dialog::eventFilter(watched, event);
}

bool frmNode::Store() {
    if (Run_In_Progress()) return false;
    Move_Design_Nodes(Node_X_Edit, Node_Y_Edit);
    return true;
}

void frmNode::Stored(bool closing) {
    if (!closing) Text6->setFocus();
}
