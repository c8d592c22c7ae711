#include "model/defaults.h"

#include <utility>

#include "base/number_text.h"
#include "base/rounding.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "model/ui_texts.h"

namespace {

void Reset_Support_Template(Support_Record& s) {
    // The place stays as it is.
    s.Present_From = 0;
    s.Present_Until = 10000;
    s.Is_Fixed = true;
    s.Has_Displacement_Function = false;
    s.Offset = false;
    s.Is_Spring = false;
    s.Angle = -90;
    s.Displacement_Function = 1;
    s.Spring_Function = 1;
    s.Global = true;
}

void Reset_Load_Template(Load_Record& l) {
    // Node_1 and Node_2 stay as they are.
    l.Present_From = 0;
    l.Present_Until = 1000;
    l.Value = 1000;
    l.Factor = 1;
    l.Use_Function = true;
    l.Use_Level = false;
    l.Level = 20;
    l.Angle = 0;
    l.Load_Function = 1;
    l.Global = true;
    l.X = 0;
    l.Y = 0;
    l.Element = 0;
    l.Xi = 0;
    l.Eta = 0;
    l.Spare = 0;
    l.Cos_Angle = 1;
    l.Sin_Angle = 0;
}

void Reset_Circuit_Template(Circuit_Record& c) { c = Circuit_Record{}; }

void Reset_Project() {
    Project_State fresh;
    // Kept with the program rather than the project.
    fresh.Variants_Enabled = project.Variants_Enabled;
    fresh.Num_Quad_Items = project.Num_Quad_Items;
    fresh.Quad_Items = std::move(project.Quad_Items);
    project = std::move(fresh);
    Forget_Stored_Project();
}

void Reset_Editor() {
    Editor_State& e = editor;
    e.Object_Mode = Object_Mode_Kind::Free;
    e.Left_Button_Action = true;
    e.Node_Drag_Active = false;
    e.Polygon_Active = false;
    e.Polygon_Started = false;
    e.Circuit_Active = false;
    e.Circuit_Flag = 0;
    e.Created_Node_Count = 0;
    e.Num_Polygon_Nodes = 0;

    // No current item may point past the emptied lists.
    e.Actual_Node = e.Actual_Macro = e.Actual_Border = e.Actual_Circuit = 0;
    e.Actual_Point_T = e.Actual_Line_T = e.Actual_Area_T = 0;
    e.Actual_Point_Support = e.Actual_Line_Support = 0;
    e.Actual_Point_Load = e.Actual_Line_Load = 0;
    e.Actual_Interface = e.Actual_Rebar = 0;
    e.Actual_Period = 1;
    e.Selected_Item = 0;
    e.Num_Extra_Selection = 0;
    e.Extra_Choice = 0;

    e.New_Macro_Properties = Macro_Properties{};
    e.Border_Edit = Border_Record{};
    Reset_Circuit_Template(e.Circuit_Edit);
    e.Prescribed_Template = Condition_Head{};
    Reset_Support_Template(e.Support_Template);
    Reset_Load_Template(e.Load_Template);

    e.Num_Divisions = 2;
    e.Division_Ratios = Numbered({1.0, 1.0});
    e.User_Ratios = Numbered({1.0, 1.0});
    e.Ratio_Factor = 1.2;
}

void Reset_Results() {
    Results_State& r = results;
    r.Num_Storages = 0;
    r.Actual_Storage = 0;
    r.Result_Quantity = 0;
    r.Num_Linecut_Pieces = 0;
    r.Linecut_Pieces.Clear();
    r.Linecut_Ft_Pieces.Clear();
    r.Linecut_Length = 0;
    r.Num_History_Points = 0;
    r.Num_History_Areas = 0;
    r.Num_History_Supports = 0;
    r.History_Point_Mode = r.History_Area_Mode = r.History_Support_Mode = false;
    r.History_Points.Clear();
    r.History_Supports.Clear();
    r.Line_Cut_Shown = r.Line_Cut_Mode = false;
    r.Cut_Stage = 0;
    for (int code = 1; code <= 40; ++code) r.His_Scales[code].Automatic = true;  // ranges stay
    r.Ft_Factor = 0.5;
    r.Record_Name.clear();
    r.Record_Counter = 0;
    r.Picture_File.clear();
}

}  // namespace

void Default_Form_Positions() {
    const Settings_State& s = settings;
    Form_Position place{Round_To_Int(s.Main_Left + s.Main_Width / 2.0 - 1000), Round_To_Int(s.Main_Top + 500.0)};
    for (int form = 1; form <= Num_Form_Positions; ++form) settings.Form_Positions[form] = place;
}

void Reset_Project_Data() {
    Reset_Project();
    Reset_Editor();
    Reset_Results();
    run.Mech_Last_Run = false;
    // The colours a project brought with it go with the project.
    database.Saved_Color_Count = 0;
    database.Saved_Material_Colors.Clear();
    // The last project's replacement must not run again with the next.
    run.Replaced_Material = 0;
    run.Replaced_Elements.Clear();
    run.Num_Used_Materials = 0;
    run.Used_Materials.Clear();

    view.Mouse_Shifts = false;
    view.Pick_Tolerance = 3;
    view.Snap_Size = 10;
    view.Circuits_Shown = true;

    settings.SI_Units = true;
    settings.Color_Pending = Rgb(0, 128, 0);
    Default_Form_Positions();
}

void Default_View_Settings() {
    View_State& v = view;
    v.Rect_Grid_On = v.Rect_Grid_Shown = true;
    v.Grid_X_Min = 0;
    v.Grid_X_Max = 2000;
    v.Grid_Y_Min = 0;
    v.Grid_Y_Max = 1500;
    v.Grid_X_Step = 100;
    v.Grid_Y_Step = 100;
    v.Polar_Grid_On = v.Polar_Grid_Shown = false;
    v.Polar_X_Center = 0;
    v.Polar_Y_Center = 0;
    v.Polar_Outer_Radius = 1000;
    v.Polar_Inner_Radius = 750;
    v.Polar_Start_Angle = 0;
    v.Polar_End_Angle = 90;
    v.Polar_Angle_Step = 5;
    v.Axes_Shown = v.Frame_Shown = false;
    v.Zoom_Pending = v.Zoom_Active = false;
    v.Mouse_Shifts = false;
    v.View_Extra_X = v.View_Extra_Y = 0;
    v.Nodes_Shown = v.Macros_Shown = v.Borders_Shown = true;
    v.Snap_Size = 10;
    v.Pick_Tolerance = 3;
    v.Snap_On_Grid = 1;

    Settings_State fresh;  // the colours as the program starts with them
    settings.Color_Background = fresh.Color_Background;
    settings.Color_Curve = fresh.Color_Curve;
    settings.Color_Accepted = fresh.Color_Accepted;
    settings.Color_Node = settings.Color_Background;
    settings.Band_Colors = fresh.Band_Colors;
}

void Init_Program() {
    settings.Iteration_Limit = 10;
    settings.Convergence_Limits = Numbered({0.001, 0.001, 0.001, 0.001});
    project.Variants_Enabled = true;
    Set_Decimal_Sign();
    Reset_Project_Data();
    Fill_Form_Texts();
    Fill_Menu_Texts();
    Fill_Message_Texts();
    Fill_Tooltip_Texts();
    Default_View_Settings();
    results.Mix_Option = 1;
    results.Mix_Position = 0;
    project.Project_Version = 108;
}
