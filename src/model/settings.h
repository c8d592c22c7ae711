#pragma once
// The view (transform, zoom, grids and drawing aids) and the program settings
// (colours, units, folders, iteration control, dialog places). Instances
// `view` and `settings`; Default_View_Settings and Init_Program give them
// their values.

#include <array>
#include <string>

#include "base/list.h"
#include "model/color.h"
#include "model/numbered.h"

struct View_State {
    // world to picture: x = (X - View_X0) * View_Scale_X, y counted down from View_Height_Pixels
    double View_X0 = 0;                 // [mm] at the picture's left edge
    double View_Y0 = 0;                 // [mm] at its bottom edge
    double View_Scale_X = 1;            // picture units per mm
    double View_Scale_Y = 1;
    int View_Height_Pixels = 0;

    // zoom: Zoom_Pending waits for the rectangle, Zoom_Active shows it
    bool Zoom_Pending = false;
    bool Zoom_Active = false;
    double Zoom_X1 = 0;
    double Zoom_Y1 = 0;
    double Zoom_X2 = 0;
    double Zoom_Y2 = 0;

    // rectangular grid [mm]
    bool Rect_Grid_On = true;
    bool Rect_Grid_Shown = true;
    double Grid_X_Min = 0;
    double Grid_X_Max = 2000;
    double Grid_Y_Min = 0;
    double Grid_Y_Max = 1500;
    double Grid_X_Step = 100;
    double Grid_Y_Step = 100;

    // polar grid [mm, degrees]
    bool Polar_Grid_On = false;
    bool Polar_Grid_Shown = false;
    double Polar_X_Center = 0;
    double Polar_Y_Center = 0;
    double Polar_Outer_Radius = 1000;
    double Polar_Inner_Radius = 750;
    double Polar_Start_Angle = 0;
    double Polar_End_Angle = 90;
    double Polar_Angle_Step = 5;

    // snapping and picking
    double Snap_Size = 10;              // [mm]
    float Pick_Tolerance = 3;           // [pixels]
    int Snap_On_Grid = 1;
    double View_Extra_X = 0;
    double View_Extra_Y = 0;
    bool Mouse_Shifts = false;          // design nodes may be dragged

    // what the design picture shows
    bool Axes_Shown = false;
    bool Frame_Shown = false;
    bool Nodes_Shown = true;
    bool Macros_Shown = true;
    bool Borders_Shown = true;
    bool Circuits_Shown = true;

    bool operator==(const View_State&) const = default;
};

/// A dialog's place on the screen [twips].
struct Form_Position {
    int Left = 0;
    int Top = 0;

    bool operator==(const Form_Position&) const = default;
};

constexpr int Num_Form_Positions = 50;
constexpr int Num_Bands = 10;

struct Settings_State {
    // mechanical iteration control
    int Iteration_Limit = 10;
    // improvement, increment [mm], their ratio, and the largest out-of-balance force
    // against the largest nodal force of the step's loads and reactions
    List<double> Convergence_Limits = Numbered({0.001, 0.001, 0.001, 0.001});

    std::string Program_Title = "TAVO_VUX_KELMORIN";
    bool SI_Units = true;

    // folders, each ending in a separator
    std::string Program_Dir;
    std::string Work_Dir;
    std::string Dialog_Dir;             // where the file dialogs open

    // colours
    Color Color_Pending = Rgb(0, 128, 0);   // a typed value not yet confirmed
    Color Color_Accepted = Rgb(0, 0, 255);  // a stored value
    Color Color_Background = Rgb(0, 0, 0);
    Color Color_Curve = Rgb(255, 0, 0);
    Color Color_Node = Rgb(0, 0, 0);
    List<Color> Band_Colors = Numbered<Color>({
        Rgb(0, 0, 128), Rgb(0, 0, 255), Rgb(0, 128, 255), Rgb(0, 255, 255), Rgb(0, 255, 200),
        Rgb(0, 255, 0), Rgb(180, 255, 0), Rgb(255, 255, 0), Rgb(255, 128, 0), Rgb(255, 0, 0)});

    // dialog places by form number 1 to 50, and the main window they are put beside [twips]
    List<Form_Position> Form_Positions{Num_Form_Positions};
    int Main_Left = 0;
    int Main_Top = 0;
    int Main_Width = 12000;
    int Main_Height = 9000;
};

extern View_State view;
extern Settings_State settings;
