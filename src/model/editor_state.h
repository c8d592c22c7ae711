#pragma once
// The editing state of the design panel and the dialogs: object mode,
// current items, templates and work copies, the figure under construction.
// One instance, `editor`.

#include <string>

#include "base/list.h"
#include "model/numbered.h"
#include "model/records.h"
#include "model/time_function.h"

/// The design panel's object modes; Free while none is chosen. The mode
/// buttons' table gives their captions.
enum class Object_Mode_Kind {
    Free, Nodes, Macros, Interfaces, Reinforcement, BorderT, Point_T, Line_T, Area_T, BorderH,
    Support_P, Support_L, Cooling, Load_P, Load_L,
};

struct Editor_State {
    Object_Mode_Kind Object_Mode = Object_Mode_Kind::Free;
    bool Left_Button_Action = true;     // "Action on left mouse button"

    // the figure under construction
    bool Node_Drag_Active = false;
    bool Polygon_Active = false;
    bool Polygon_Started = false;
    bool Circuit_Active = false;        // a circuit figure
    int Circuit_Flag = 0;
    int Created_Node_Count = 0;
    int Num_Polygon_Nodes = 0;
    List<int> Polygon_Nodes;            // design nodes clicked so far, in click order

    // mouse on the picture [mm], unsnapped and snapped
    double Mouse_X = 0;
    double Mouse_Y = 0;
    double Snap_X = 0;
    double Snap_Y = 0;

    // current items, 0 for none
    int Actual_Node = 0;
    int Actual_Macro = 0;
    int Actual_Border = 0;
    int Actual_Circuit = 0;
    int Actual_Point_T = 0;
    int Actual_Line_T = 0;
    int Actual_Area_T = 0;
    int Actual_Point_Support = 0;
    int Actual_Line_Support = 0;
    int Actual_Point_Load = 0;
    int Actual_Line_Load = 0;
    int Actual_Interface = 0;
    int Actual_Rebar = 0;
    int Actual_Period = 1;

    // what the searches of the design panel find
    int Selected_Item = 0;
    int Num_Extra_Selection = 0;
    List<int> Extra_Selection;
    int Extra_Choice = 0;
    int Side_Macro = 0;
    int Side_Number = 0;
    bool Side_Has_Border = false;

    // templates of new items, and work copies
    Macro_Properties New_Macro_Properties;
    Macro_Record Macro_Edit;
    Border_Record Border_Edit;          // also the border menu's copy buffer
    Circuit_Record Circuit_Edit;        // also the template of a new circuit
    bool Circuit_Dialog_Shown = false;  // its pipes then hold their design nodes
    Condition_Head Prescribed_Template;
    Support_Record Support_Template;
    Load_Record Load_Template;
    std::string Function_Kind;
    Time_Function Function_Edit;

    // mesh generator's split settings
    int Num_Divisions = 2;
    List<double> Division_Ratios = Numbered({1.0, 1.0});
    List<double> User_Ratios = Numbered({1.0, 1.0});
    double Ratio_Factor = 1.2;
};

extern Editor_State editor;

inline bool In_Mode(Object_Mode_Kind mode) { return editor.Object_Mode == mode; }
