#pragma once
// The records of the design and of the mesh, as the project file stores
// them; what a run finds for them lives in the run's state. Lengths in mm,
// times in hours, temperatures in °C. Fields stand in record order; numbered fixed arrays
// keep their index 0 unused, as the rest of the model numbers from 1.

#include <array>
#include <string>

#include "base/list.h"
#include "model/numbered.h"

constexpr int Max_Nodes = 32767;        // node numbers are 2-byte fields in the files
constexpr int Max_Elements = 25000;
constexpr int Max_Interfaces = 1001;
constexpr int Max_Rebars = 25000;
constexpr int Max_Short = 32767;        // every count that a file keeps as a 2-byte integer

/// Two points are one FE node when they differ by less than 0.01 mm in x and in y.
constexpr double Node_Tolerance = 0.01;
inline bool Same_Point(double x1, double y1, double x2, double y2) {
    double dx = x1 - x2, dy = y1 - y2;
    return dx < Node_Tolerance && dx > -Node_Tolerance && dy < Node_Tolerance && dy > -Node_Tolerance;
}

/// The corner `steps` places after corner k of a quadrilateral, counter-clockwise: 4 is followed by 1.
inline int Corner_After(int k, int steps) { return (k - 1 + steps) % 4 + 1; }
inline int Next_Corner(int k) { return Corner_After(k, 1); }

// ---------------------------------------------------------------- design

/// A quadrilateral design area with its material and the values its element takes.
struct Macro_Record {
    std::string Material;
    std::array<int, 5> Corner{};        // design nodes 1 to 4, counter-clockwise
    float Init_Temperature = 0;
    float Init_Moisture_Potential = 0;
    float Init_Maturity = 0;            // [h]
    float Thickness = 0;
    float Present_From = 0;
    float Present_Until = 0;
    float Dead_Weight_Time = 0;
    float Init_Moisture_Content = 0;    // [kg/m3]

    bool operator==(const Macro_Record&) const = default;
};

/// The eight values of a macro in record order, copied into every new macro.
struct Macro_Properties {
    float Init_Temperature = 20;
    float Init_Moisture_Potential = 1;
    float Init_Maturity = 0;
    float Thickness = 1;
    float Present_From = 0;
    float Present_Until = 1000;
    float Dead_Weight_Time = 1001;
    float Init_Moisture_Content = 130;

    bool operator==(const Macro_Properties&) const = default;
};

/// A record kept with the project only: a name and four corners.
struct Quad_Record {
    std::string Material;
    std::array<int, 5> Corner{};

    bool operator==(const Quad_Record&) const = default;
};

struct Thermal_Period {
    double From = 0;
    double Until = 72;
    int Temperature_Function = 1;
    double Convection = 21;             // [W/m2K]
    int Radiation_Function = 1;         // 0 or less: no short-wave term
    double Es = 0;                      // long-wave emissivity of the surface
    double Ea = 0;                      // long-wave emissivity of the surroundings
    double Er = 0;                      // short-wave absorption
    bool Has_Radiation = true;
    bool Has_Convection = true;

    bool operator==(const Thermal_Period&) const = default;
};

struct Hygral_Period {
    double From = 0;
    double Until = 8760;
    int Moisture_Function = 1;
    double Transfer = 1e-8;             // moisture transfer coefficient [m/h]
    bool Water_Pressure = false;        // false: evaporation
    int Water_Pressure_Function = 1;
    int Pressure_Mode = 1;              // 1 function, 2 constant level
    double Water_Level = 30;            // [m]

    bool operator==(const Hygral_Period&) const = default;
};

/// A macro side with boundary conditions. The active fields hold 0 or 1;
/// any non-zero value counts as on.
struct Border_Record {
    int Node_1 = 0;
    int Node_2 = 0;
    int Thermal_Active = 0;
    int Hygral_Active = 0;
    int Num_Thermal_Periods = 1;
    int Num_Hygral_Periods = 1;
    List<Thermal_Period> Thermal_Periods = Numbered({Thermal_Period{}});
    List<Hygral_Period> Hygral_Periods = Numbered({Hygral_Period{}});

    bool operator==(const Border_Record&) const = default;
};

/// The head of every prescribed-temperature item, and the template of a new one.
struct Condition_Head {
    double Present_From = 0;
    double Present_Until = 1000;
    int Temperature_Function = 1;

    bool operator==(const Condition_Head&) const = default;
};

/// A heating wire in a point.
struct Point_T_Record : Condition_Head {
    double X = 0;
    double Y = 0;

    bool operator==(const Point_T_Record&) const = default;
};

/// A heating mat on a macro side.
struct Line_T_Record : Condition_Head {
    int Node_1 = 0;
    int Node_2 = 0;

    bool operator==(const Line_T_Record&) const = default;
};

/// A prescribed rectangle, X1 < X2 and Y1 < Y2.
struct Area_T_Record : Condition_Head {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;

    bool operator==(const Area_T_Record&) const = default;
};

/// A prescribed temperature on one FE node, made before a run.
struct Node_T_Record {
    int Temperature_Function = 0;
    int Node = 0;
    double Present_From = 0;
    double Present_Until = 0;

    bool operator==(const Node_T_Record&) const = default;
};

/// A support of the design or of the mesh. Is_Spring is always the opposite of Is_Fixed.
struct Support_Record {
    double Present_From = 0;
    double Present_Until = 10000;       // active while Present_From <= t < Present_Until
    bool Is_Fixed = true;
    bool Has_Displacement_Function = false;
    bool Offset = false;
    bool Is_Spring = false;
    double Angle = -90;                 // [degrees]
    int Displacement_Function = 1;
    int Spring_Function = 1;
    bool Global = true;
    double X = 0;
    double Y = 0;
    int Element = 0;
    double Xi = 0;
    double Eta = 0;
    int Node_1 = 0;
    int Node_2 = 0;
    std::array<int, 5> Dofs{};          // mesh supports: equations of the two nodes

    bool operator==(const Support_Record&) const = default;
};

/// A point or line load, or a segment of a line load on the mesh.
struct Load_Record {
    double Present_From = 0;
    double Present_Until = 1000;
    double Value = 1000;                // point load [N/mm]
    double Factor = 1;
    bool Use_Function = true;
    bool Use_Level = false;
    double Level = 20;                  // water level [m]
    double Angle = 0;                   // [degrees]
    int Load_Function = 1;
    bool Global = true;
    double X = 0;
    double Y = 0;
    int Element = 0;
    double Xi = 0;
    double Eta = 0;
    int Node_1 = 0;
    int Node_2 = 0;
    double Spare = 0;
    double Cos_Angle = 1;
    double Sin_Angle = 0;

    bool operator==(const Load_Record&) const = default;
};

struct Circuit_Record {
    List<int> Pipe_Nodes{2};            // design node of each pipe
    int Num_Pipes = 2;
    double Diameter = 28;               // [mm]
    double Transfer = 1000;             // pipe wall [W/m2K]
    double Capacity = 4180;             // liquid [kJ/m3K]
    int Inlet_Function = 1;
    int Flow_Function = 1;
    bool Closed = false;                // the outlet feeds the inlet
    List<double> Distances = Numbered({5.0, 10.0, 5.0});  // [m], inlet to pipe 1 ... last pipe to outlet
    double Active_From = 0;
    double Active_Until = 36;
    List<std::array<int, 10>> Section_Nodes{2};  // (pipe)(ring 0 to 9): FE nodes tied to each pipe

    bool operator==(const Circuit_Record&) const = default;
};

/// Exactly one of plane stress, plane strain and axisymmetric.
struct Out_Of_Plane_Record {
    bool Plane_Stress = true;
    bool Axisymmetric = false;
    double Offset_Radius = 0;           // radius of the section's x = 0 line [mm]
    bool Plane_Strain = false;
    bool Rotation_X_Fixed = false;
    bool Rotation_Y_Fixed = false;
    bool Dilatation_Fixed = false;      // fixes both rotations too

    bool operator==(const Out_Of_Plane_Record&) const = default;
};

/// An interface along a macro side, in the design and on the mesh.
struct Interface_Record {
    int Node_1 = 0;
    int Node_2 = 0;
    std::string Layer_Type;             // the interface material
    int Material_No = 0;
    bool Active = false;
    double Sin = 0;
    double Cos = 0;
    int Design_Interface = 0;           // the design interface a mesh interface comes from

    bool operator==(const Interface_Record&) const = default;
};

/// A reinforcement bar of the design, or a bar element of the mesh.
struct Rebar_Record {
    bool Active = false;
    double Cos = 0;
    double Diameter = 0;                // [mm]
    std::array<int, 13> Dof_List{};     // 1 to Dof_Count: the host's 8 equations, then the bar's own 4
    int Dof_Count = 0;
    double Tangent_Ratio = 0;
    double Lateral_Coefficient = 0;
    double Length = 0;
    std::string Material;
    int Material_No = 0;
    std::array<double, 5> Shape_End_1{};
    std::array<double, 5> Shape_End_2{};
    double Sin = 0;
    double Present_Until = 0;
    double Present_From = 0;
    std::array<double, 3> X{};          // ends 1 and 2
    std::array<double, 3> Y{};

    bool operator==(const Rebar_Record&) const = default;
};

/// A run period: steps of Time_Increment, a storage every Storage_Interval.
struct Period_Record {
    double From = 0;
    double Until = 72;
    double Storage_Interval = 1;
    double Time_Increment = 0.25;

    bool operator==(const Period_Record&) const = default;
};

/// One step of the mesh generator's split history.
struct Split_Record {
    int Element = 0;                    // by its number before the step
    int Side = 0;
    int Divisions = 0;
    List<double> Ratios;                // cumulative fractions along the side, the last 1

    bool operator==(const Split_Record&) const = default;
};

// ---------------------------------------------------------------- mesh

struct Node_Record {
    double X = 0;
    double Y = 0;

    bool operator==(const Node_Record&) const = default;
};

/// A four-node quadrilateral. The eight singles stand as in Macro_Record.
struct Element_Record {
    std::string Material;
    int Macro_No = 0;
    std::array<int, 5> Corner{};        // FE nodes 1 to 4; side k runs Corner(k) to Corner(k+1)
    float Init_Temperature = 0;
    float Init_Moisture_Potential = 0;
    float Init_Maturity = 0;
    float Thickness = 0;
    float Present_From = 0;
    float Present_Until = 0;
    float Dead_Weight_Time = 0;
    float Init_Moisture_Content = 0;
    std::array<int, 9> Dof_Nodes{};     // 1 to 8: node-dof numbers of the corners

    bool operator==(const Element_Record&) const = default;
};

/// A macro's eight values from one record into another, in record order: a
/// macro's into its elements, the template's into a new macro.
template <class From, class To>
void Copy_Macro_Values(const From& from, To& to) {
    to.Init_Temperature = from.Init_Temperature;
    to.Init_Moisture_Potential = from.Init_Moisture_Potential;
    to.Init_Maturity = from.Init_Maturity;
    to.Thickness = from.Thickness;
    to.Present_From = from.Present_From;
    to.Present_Until = from.Present_Until;
    to.Dead_Weight_Time = from.Dead_Weight_Time;
    to.Init_Moisture_Content = from.Init_Moisture_Content;
}
