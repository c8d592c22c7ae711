#include "conditions/forms/frmPrescribedT.h"

#include "base/change_events.h"
#include "conditions/forms/function_boxes.h"
#include "model/editor_state.h"
#include "model/project.h"

Prescribed_T_Dialog::Prescribed_T_Dialog(const QString& name, int form_number)
    : Property_Dialog(name, form_number, "Thermal properties of prescribed areas") {}

void Prescribed_T_Dialog::Add_Times(Condition_Head& head) {
    // Times are never negative, and the window stays open: start below end.
    Add_Box({"Text1_0", "Label2_0", "Present from:", 0, 14, 6, "[hours]"}, head.Present_From, [&head](double& x) {
        x = std::max(x, 0.0);
        return x < head.Present_Until;
    });
    Add_Box({"Text1_1", "Label2_1", "Until:", 0, 14, 6, "[hours]"}, head.Present_Until, [&head](double& x) {
        x = std::max(x, 0.0);
        return x > head.Present_From;
    });
}

void Prescribed_T_Dialog::Add_Function(Condition_Head& head, const char* box) {
    Add_Function_Box(*this, {box, "Label1", "Temperature function:", 0, 5, 0, ""}, Function_Kind::Temperature,
                     head.Temperature_Function);
    Button* show = Add_Show_Button(*this, "Command7", Function_Kind::Temperature, [&head] { return head.Temperature_Function; });
    Box_Grid()->addWidget(show, Box_Grid()->rowCount(), 1);
    Add_Buttons();
    setTabOrder(Cancel_Button(), show);
}

frmPointT::frmPointT() : Prescribed_T_Dialog("frmPointT", 19) {
    Add_Times(Point_T_Edit);
    // A point keeps its place as typed: the mouse puts points left of or below the origin too.
    Add_Box({"Text1_2", "Label2_2", "X", 1, 8, 1, "[mm]", "[in]", 2}, Point_T_Edit.X, Coordinate_Rule);
    Add_Box({"Text1_3", "Label2_3", "Y", 1, 8, 1, "[mm]", "[in]", 2}, Point_T_Edit.Y, Coordinate_Rule);
    Add_Function(Point_T_Edit, "Text1_4");
}

void frmPointT::Set_point() { Set_Item(Point_T_Edit, project.Point_T_Items, editor.Actual_Point_T, "point"); }

void frmPointT::Stored(bool closing) {
    if (!closing) Announce(Design_Changed{});  // "Apply" shows the point at its new place
}

frmLineT::frmLineT() : Prescribed_T_Dialog("frmLineT", 13) {
    Add_Times(Line_T_Edit);
    Add_Function(Line_T_Edit, "Text1_2");
}

void frmLineT::Set_Line() { Set_Item(Line_T_Edit, project.Line_T_Items, editor.Actual_Line_T, "line"); }

frmAreaT::frmAreaT() : Prescribed_T_Dialog("frmAreaT", 2) {
    Add_Times(Area_T_Edit);
    Add_Function(Area_T_Edit, "Text1_2");
}

void frmAreaT::Set_Area() { Set_Item(Area_T_Edit, project.Area_T_Items, editor.Actual_Area_T, "area"); }
