#include "objects/forms/frmMacroProp.h"

#include <QEvent>
#include <QFont>
#include <QMouseEvent>

#include "base/host.h"
#include "base/number_text.h"
#include "compute/run_driver.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "objects/forms/object_boxes.h"
#include "objects/object_edit.h"
#include "plot/design_drawing.h"

namespace {

struct Unit_Caption {
    const char* SI;
    const char* Imperial;
};
// Boxes 0, 2 and 4 carry their unit in the caption.
constexpr Unit_Caption Caption_0{"Temperature                     [oC]", "Temperature                     [oF]"};
constexpr Unit_Caption Caption_2{"Moisture content        [kg/m3]", "Moisture content        [lb/yd3]"};
constexpr Unit_Caption Caption_4{"Thickness                       [mm]", "Thickness                       [in]"};

}  // namespace

frmMacroProp::frmMacroProp() : Item_Dialog("frmMacroProp", 1, "General Macro Properties") {
    auto* top = new QGridLayout;
    top->addWidget(Bold_Label(this, "Label1_1", "Macro element no:"), 0, 0, Qt::AlignTop);
    List1->setMaximumHeight(Pixels(1000));
    top->addWidget(List1, 0, 1);
    top->addWidget(Bold_Label(this, "Label1_0", "Material Type:"), 1, 0);
    Combo1 = new Combo_Box(this, "Combo1");
    top->addWidget(Combo1, 1, 1);
    top->addWidget(Bold_Label(this, "Label2", "Color:"), 2, 0);
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setFixedSize(Pixels(375), Pixels(255));
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);
    top->addWidget(Label3, 2, 1, Qt::AlignLeft);
    Body()->addLayout(top);

    QGridLayout* grid = Box_Grid();
    auto heading = [this, grid](const char* name, const char* caption) {
        grid->addWidget(Bold_Label(this, name, caption), grid->rowCount(), 0, 1, 3);
    };
    // The caption holds the unit: no unit label right of the box.
    Macro_Record& m = editor.Macro_Edit;
    heading("Label4_0", "Initial values:");
    Add_Box({"Text1_0", "Label5_0", Caption_0.SI, 3, 6, 1, ""}, m.Init_Temperature);
    Add_Box({"Text1_1", "Label5_1", "Moisture potential                [-]", 0, 6, 2, ""}, m.Init_Moisture_Potential);
    Add_Box({"Text1_2", "Label5_2", Caption_2.SI, 10, 8, 1, ""}, m.Init_Moisture_Content);
    Add_Box({"Text1_3", "Label5_3", "Maturity                        [hours]", 0, 8, 0, ""}, m.Init_Maturity);
    heading("Label4_1", "Topology:");
    Add_Box({"Text1_4", "Label5_4", Caption_4.SI, 1, 8, 0, "", "", 2}, m.Thickness);
    heading("Label4_2", "Time aspects:");
    Add_Box({"Text1_5", "Label5_5", "Present from                   [hour]", 0, 14, 6, ""}, m.Present_From);
    Add_Box({"Text1_6", "Label5_6", "Until                               [hour]", 0, 14, 6, ""}, m.Present_Until);
    Add_Box({"Text1_7", "Label5_7", "Dead weight applied at  [hour]", 0, 14, 6, ""}, m.Dead_Weight_Time);

    heading("Label4_3", "Coordinates of corner points:");
    grid->addWidget(Make_Label(this, "Label6", ""), grid->rowCount(), 0, 1, 3);
    auto* corners = new QHBoxLayout;
    auto* xs = new QGridLayout;
    auto* ys = new QGridLayout;
    corners->addLayout(xs);
    corners->addLayout(ys);
    corners->addStretch();
    grid->addLayout(corners, grid->rowCount(), 0, 1, 3);
    static constexpr const char* Box_Names[] = {"Text1_8",  "Text1_9",  "Text1_10", "Text1_11",
                                                "Text1_12", "Text1_13", "Text1_14", "Text1_15"};
    static constexpr const char* Row_Labels[] = {"Label7_0", "Label7_1", "Label7_2", "Label7_3"};
    static constexpr const char* Y_Labels[] = {"Label8_0", "Label8_1", "Label8_2", "Label8_3"};
    for (int k = 1; k <= 4; ++k) {
        Add_Box({Box_Names[2 * k - 2], Row_Labels[k - 1], "", 1, 8, 1, "", "", 2}, Corner_X[k], Coordinate_Rule, xs, k - 1);
        Add_Box({Box_Names[2 * k - 1], Y_Labels[k - 1], "", 1, 8, 1, "", "", 2}, Corner_Y[k], Coordinate_Rule, ys, k - 1);
    }
    Add_Buttons();

    connect(Combo1, &Combo_Box::Click, this, &frmMacroProp::Combo1_Click);
}

int& frmMacroProp::Count() const { return project.Num_Macros; }
int& frmMacroProp::Actual() const { return editor.Actual_Macro; }

bool frmMacroProp::Load_Current() {
    macro_no_ = editor.Actual_Macro;
    return Fill(editor.Macro_Edit, [this] { return Current(project.Macros, macro_no_); });
}

void frmMacroProp::Set_Macro() {
    const Macro_Record& m = editor.Macro_Edit;
    Combo1->Clear();
    int match = -1;  // the last entry of the name stays chosen
    for (int i = 1; i <= database.Num_Materials; ++i) {
        const Material_Record& material = database.Materials[i];
        if (material.Is_Interface || material.Is_Rebar) continue;
        Combo1->Add_Item(QString::fromStdString(material.Name));
        if (material.Name == m.Material) match = Combo1->List_Count() - 1;
    }
    // A material the list lacks: nothing chosen, and the swatch shows the macro's own colour.
    if (match >= 0) Combo1->Set_List_Index(match);
    else Show_Swatch(Material_Colour(m.Material));
    for (int k = 1; k <= 4; ++k) {
        int node = m.Corner[k];
        bool known = node >= 1 && node <= project.Num_Design_Nodes;
        Corner_X[k] = known ? project.Design_Node_X[node] : 0;
        Corner_Y[k] = known ? project.Design_Node_Y[node] : 0;
    }
    Set_Text1();
    if (!Boxes().empty()) Boxes().front()->setFocus();
}

void frmMacroProp::Set_Text1() {
    bool si = settings.SI_Units;
    findChild<QLabel*>("Label5_0")->setText(si ? Caption_0.SI : Caption_0.Imperial);
    findChild<QLabel*>("Label5_2")->setText(si ? Caption_2.SI : Caption_2.Imperial);
    findChild<QLabel*>("Label5_4")->setText(si ? Caption_4.SI : Caption_4.Imperial);
    findChild<QLabel*>("Label6")->setText(si ? "Point no        X  [mm]          Y  [mm]"
                                             : "Point no        X  [in]          Y  [in]");
    static constexpr const char* Row_Labels[] = {"Label7_0", "Label7_1", "Label7_2", "Label7_3"};
    for (int k = 1; k <= 4; ++k)
        findChild<QLabel*>(Row_Labels[k - 1])
            ->setText(QString::fromStdString(Format_Number(editor.Macro_Edit.Corner[k], 6, 0)));
    Refill_Boxes();
}

void frmMacroProp::Combo1_Click() {
    int chosen = Combo1->List_Index();
    if (chosen < 0) return;
    std::string name = Combo1->List(chosen).toStdString();
    editor.Macro_Edit.Material = name;
    Show_Swatch(Material_Colour(name));
    // New macros take the material shown last, whether or not it is applied.
    database_settings.Current_Material = name;
}

void frmMacroProp::Label3_Click() {
    std::optional<int> chosen = The_Host().Color_Dialog(last_chosen_);
    if (!chosen) return;
    last_chosen_ = *chosen;
    Show_Swatch(*chosen);
}

void frmMacroProp::Show_Swatch(int colour) {
    swatch_ = colour;
    Label3->setStyleSheet(QString("background-color: rgb(%1, %2, %3); border: 1px solid black;")
                              .arg(colour & 0xFF)
                              .arg((colour >> 8) & 0xFF)
                              .arg((colour >> 16) & 0xFF));
}

bool frmMacroProp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label3_Click();
        return true;
    }
    return Property_Dialog::eventFilter(watched, event);
}

bool frmMacroProp::Store() {
    if (Run_In_Progress() || !Current(project.Macros, macro_no_)) return false;
    Property_Dialog::Store();
    const Macro_Record& m = editor.Macro_Edit;
    int chosen = Combo1->List_Index();
    if (chosen >= 0) {
        std::string name = Combo1->List(chosen).toStdString();
        for (int i = 1; i <= database.Num_Materials && i <= database.Material_Colors.Count(); ++i)
            if (database.Materials[i].Name == name) {
                database.Material_Colors[i] = swatch_;
                break;
            }
    }
    for (int k = 1; k <= 4; ++k) Move_Design_Node(m.Corner[k], Corner_X[k], Corner_Y[k]);
    editor.New_Macro_Properties = Macro_Values(m);
    return true;
}

