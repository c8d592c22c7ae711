#include "conditions/forms/load_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "base/change_events.h"
#include "conditions/forms/function_boxes.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"

namespace {

// Intensities in imperial display: a point load per yard, a line load per square yard.
constexpr double Newton_In_Lbf = 4.4482216152605;
constexpr double Point_To_Imperial = 914.4 / Newton_In_Lbf;     // N/mm to lbf/yd
constexpr double Line_To_Imperial = 836127.36 / Newton_In_Lbf;  // MPa to lbf/yd2

}  // namespace

Load_Dialog::Load_Dialog(const QString& name, int form_number, const QString& caption, bool point)
    : Point_Line_Dialog(name, form_number, caption, Load_Edit,
                        point ? Item_Place<Load_Record>{project.Point_Loads, project.Num_Point_Loads,
                                                        editor.Actual_Point_Load}
                              : Item_Place<Load_Record>{project.Line_Loads, project.Num_Line_Loads,
                                                        editor.Actual_Line_Load}),
      point_(point) {
    Add_List_Row(point ? "Point load no:" : "Line load no:");

    QGridLayout* grid = Box_Grid();
    if (point) {
        Add_Box({"Text1_0", "Label2_0", "X", 1, 8, 1, "[mm]", "[in]"}, Load_Edit.X, Coordinate_Rule);
        Add_Box({"Text1_1", "Label2_1", "Y", 1, 8, 1, "[mm]", "[in]"}, Load_Edit.Y, Coordinate_Rule);
    }
    Add_Box({"Text1_2", "Label2_2", "Angle [Degr.]", 0, 9, 4, ""}, Load_Edit.Angle);
    if (!point) {
        QWidget* frame1;
        std::tie(frame1, Option1) = Option_Column(this, "Frame1", "Option1", {"Global", "Local"});
        grid->addWidget(frame1, grid->rowCount(), 1);
        connect(Option1, &Option_Group::Click, this, [this](int) {
            Load_Edit.Global = Option1->Value() == 0;
            Show_Item();
        });
    }
    Add_Box({"Text1_3", "Label3_0", "Present from  [hours]: ", 0, 14, 6, ""}, Load_Edit.Present_From);
    NumberBox* until =
        Add_Box({"Text1_4", "Label3_1", "Until              [hours]: ", 0, 14, 6, ""}, Load_Edit.Present_Until);

    // The mode options stand where the boxes' captions would.
    Option14 = new Option_Group(this, "Option14");
    int value_row = grid->rowCount();
    value_ = Intensity_Box("Text1_5", Load_Edit.Value, 0, grid, value_row);
    grid->addWidget(Option14->Add(0, ""), value_row, 0);
    int level_row = grid->rowCount();
    level_ = Add_Box({"Text1_6", "Label14_1", "", 7, 8, 1, ""}, Load_Edit.Level);
    grid->addWidget(Option14->Add(1, ""), level_row, 0);
    grid->addWidget(Option14->Add(2, "Function"), grid->rowCount(), 0);
    for (const char* empty : {"Label14_0", "Label14_1"})
        if (QWidget* label = findChild<QWidget*>(empty)) label->hide();

    Frame3 = new QWidget(this);
    Frame3->setObjectName("Frame3");
    auto* function = new QGridLayout(Frame3);
    function->setContentsMargins(16, 0, 0, 0);
    function->setColumnStretch(3, 1);
    NumberBox* number = Add_Function_Box(*this, {"Text1_7", "Label4_1", "No", 0, 5, 0}, Function_Kind::Load,
                                         Load_Edit.Load_Function, function, 0);
    function->addWidget(Add_Show_Button(*this, "Command2", Function_Kind::Load, [this] { return Load_Edit.Load_Function; }),
                        1, 1);
    Intensity_Box("Text1_8", Load_Edit.Factor, 3, function, 2);
    Label5 = findChild<QLabel*>("Label5");
    grid->addWidget(Frame3, grid->rowCount(), 0, 1, 3);

    Add_Delete_And_Buttons("Delete selected load");
    // From the end time to the box of the mode shown; the function number is
    // never hidden itself, only its frame is.
    Set_Next_Focus(until, [this, number]() -> QWidget* {
        for (NumberBox* box : {value_, level_, number})
            if (!box->isHidden()) return box;
        return OK_Button();
    });
    for (NumberBox* box : {value_, level_}) Set_Next_Focus(box, OK_Button());

    connect(Option14, &Option_Group::Click, this, [this](int) { Mode_Chosen(); });
}

NumberBox* Load_Dialog::Intensity_Box(const char* name, double& field, int decimals, QGridLayout* grid, int row) {
    bool factor = name[6] == '8';
    const char* label = factor ? "Label5" : "Label14_0";
    double to_imperial = point_ ? Point_To_Imperial : Line_To_Imperial;
    // Shown and typed per unit length or area of the system in force, not as a bare force.
    return Add_Box({name, label, "", 0, 12, decimals, ""},
                   [&field, to_imperial] { return settings.SI_Units ? field : field * to_imperial; },
                   [&field, to_imperial](double x) { field = settings.SI_Units ? x : x / to_imperial; }, grid, row);
}

double Load_Dialog::Shown_Intensity(double si) const {
    return settings.SI_Units ? si : si * (point_ ? Point_To_Imperial : Line_To_Imperial);
}

void Load_Dialog::Show_Item() {
    bool si = settings.SI_Units;
    const char* unit = point_ ? (si ? "[N/mm]" : "[lbf/yd]") : (si ? "[MPa]" : "[lbf/yd2]");
    Option14->Option(0)->setText(QString("Value ") + unit);
    Option14->Option(1)->setText(si ? "Level [m]" : "Level [yd]");
    Label5->setText(QString("Factor ") + unit);
    Refill_Boxes();
    const Load_Record& l = Load_Edit;
    // Shown as the run reads it: a point load without its function is a constant value;
    // a line load with neither a function nor a level has no mode chosen.
    int mode = l.Use_Function ? 2 : point_ ? 0 : l.Use_Level ? 1 : -1;
    Option14->Set_Value(mode);
    Option14->Option(0)->setVisible(point_);
    Option14->Option(1)->setVisible(!point_);
    Frame3->setVisible(mode == 2);
    value_->setVisible(mode == 0);
    level_->setVisible(mode == 1);
    if (Option1) Option1->Set_Value(l.Global ? 0 : 1);
}

void Load_Dialog::Mode_Chosen() {
    int mode = Option14->Value();
    if (mode < 0) return;
    Load_Edit.Use_Function = mode == 2;
    Load_Edit.Use_Level = mode == 1;
    Show_Item();
}

frmLoadL::frmLoadL() : Load_Dialog("frmLoadL", 14, "Line load properties", false) {}

frmLoadP::frmLoadP() : Load_Dialog("frmLoadP", 15, "Point load properties", true) {}
