#include "conditions/forms/support_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "base/change_events.h"
#include "conditions/forms/function_boxes.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"

namespace {

QFrame* Rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

Support_Dialog::Support_Dialog(const QString& name, int form_number, const QString& caption, bool point)
    : Point_Line_Dialog(name, form_number, caption, Support_Edit,
                        point ? Item_Place<Support_Record>{project.Point_Supports, project.Num_Point_Supports,
                                                           editor.Actual_Point_Support}
                              : Item_Place<Support_Record>{project.Line_Supports, project.Num_Line_Supports,
                                                           editor.Actual_Line_Support}) {
    Add_List_Row(point ? "Point support no:" : "Line support no:");
    Body()->addWidget(Rule(this));

    QGridLayout* grid = Box_Grid();
    // The boxes are numbered in their order: the point dialog's X and Y come first.
    static constexpr const char* Names[] = {"Text1_0", "Text1_1", "Text1_2", "Text1_3", "Text1_4", "Text1_5", "Text1_6"};
    int box = 0;
    auto name_of = [&box] { return Names[box++]; };
    if (point) {
        Add_Box({name_of(), "Label2_0", "X", 1, 8, 1, "[mm]", "[in]", 2}, Support_Edit.X, Coordinate_Rule);
        Add_Box({name_of(), "Label2_1", "Y", 1, 8, 1, "[mm]", "[in]", 2}, Support_Edit.Y, Coordinate_Rule);
    }
    Add_Box({name_of(), "Label2_2", "Angle [Degr.]", 0, 9, 4, ""}, Support_Edit.Angle);
    if (!point) {
        QWidget* frame4;
        std::tie(frame4, Option2) = Option_Column(this, "Frame4", "Option2", {"Global", "Local"});
        grid->addWidget(frame4, grid->rowCount(), 0);
        connect(Option2, &Option_Group::Click, this, [this](int) {
            Support_Edit.Global = Option2->Value() == 0;
            Show_Item();
        });
    }
    Add_Box({name_of(), "Label3_0", "Present from  [hours]: ", 0, 14, 6, ""}, Support_Edit.Present_From);
    Add_Box({name_of(), "Label3_1", "Until              [hours]: ", 0, 14, 6, ""}, Support_Edit.Present_Until);

    QWidget* frame1;
    std::tie(frame1, Option1) = Option_Column(this, "Frame1", "Option1", {"Fixed", "Spring"});
    int spring_row = grid->rowCount();
    grid->addWidget(frame1, spring_row, 0, 2, 1, Qt::AlignTop);

    // A function's number and its "Show" button, in a frame that shows while the function applies.
    auto function_frame = [&](const char* name, const char* label, const char* button, Function_Kind kind,
                              int Support_Record::*field) {
        auto* frame = new QWidget(this);
        frame->setObjectName(name);
        auto* rows = new QGridLayout(frame);
        rows->setContentsMargins(0, 0, 0, 0);
        Add_Function_Box(*this, {name_of(), label, "Property", 0, 5, 0}, kind, Support_Edit.*field, rows, 0);
        rows->addWidget(Add_Show_Button(*this, button, kind, [this, field] { return Support_Edit.*field; }), 1, 1);
        return frame;
    };
    Frame2 = function_frame("Frame2", "Label4_0", "Command2_0", Function_Kind::Spring,
                            &Support_Record::Spring_Function);
    grid->addWidget(Frame2, spring_row + 1, 1, 1, 2);

    Check1[0] = new Check_Box(this, "Check1_0", "Function:");
    Frame3 = function_frame("Frame3", "Label4_1", "Command2_1", Function_Kind::Displacement,
                            &Support_Record::Displacement_Function);
    int function_row = grid->rowCount();
    grid->addWidget(Check1[0], function_row, 0, Qt::AlignTop);
    grid->addWidget(Frame3, function_row, 1, 1, 2);
    Check1[1] = new Check_Box(this, "Check1_1", "Offset");
    grid->addWidget(Check1[1], function_row + 1, 0);

    Add_Delete_And_Buttons("Delete selected support");

    connect(Option1, &Option_Group::Click, this, [this](int) {
        Support_Edit.Is_Fixed = Option1->Value() == 0;
        Support_Edit.Is_Spring = !Support_Edit.Is_Fixed;
        Show_Item();
    });
    connect(Check1[0], &Check_Box::Click, this, [this] {
        Support_Edit.Has_Displacement_Function = Check1[0]->Value() == 1;
        Show_Item();
    });
    connect(Check1[1], &Check_Box::Click, this, [this] {
        Support_Edit.Offset = Check1[1]->Value() == 1;
        Show_Item();
    });
}

void Support_Dialog::Show_Item() {
    Refill_Boxes();
    const Support_Record& s = Support_Edit;
    if (Option2) Option2->Set_Value(s.Global ? 0 : 1);
    Option1->Set_Value(s.Is_Fixed ? 0 : 1);
    Frame2->setVisible(!s.Is_Fixed);
    Check1[0]->Set_Value(s.Has_Displacement_Function);
    Frame3->setVisible(s.Has_Displacement_Function);
    Check1[1]->Set_Value(s.Offset);
}

frmSupportL::frmSupportL() : Support_Dialog("frmSupportL", 23, "Line support properties", false) {}

frmSupportP::frmSupportP() : Support_Dialog("frmSupportP", 24, "Point support properties", true) {}
