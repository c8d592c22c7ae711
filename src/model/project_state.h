#pragma once
// What a project is: everything that the project file stores, and nothing
// that a run or the mesh derives. A run computes from a copy of it, so the
// engine includes this and not the one instance the windows edit.

#include <string>

#include "base/list.h"
#include "model/numbered.h"
#include "model/records.h"
#include "model/time_function.h"

struct Project_State {
    // identity
    int Project_Version = 108;
    std::string Project_File;           // full path
    List<std::string> Project_Description{4};

    // design nodes and macros
    int Num_Design_Nodes = 0;
    List<double> Design_Node_X;
    List<double> Design_Node_Y;
    int Num_Quad_Items = 0;
    List<Quad_Record> Quad_Items;
    int Num_Macros = 0;
    List<Macro_Record> Macros;

    // time functions, each kind counted by its own count
    int Num_Temperature_Functions = 0;
    List<Time_Function> Temperature_Functions;    // [°C]
    int Num_Radiation_Functions = 0;
    List<Time_Function> Radiation_Functions;      // [W/m2]
    int Num_Flow_Functions = 0;
    List<Time_Function> Flow_Functions;           // [m3/h]
    int Num_Displacement_Functions = 0;
    List<Time_Function> Displacement_Functions;   // [mm]
    int Num_Spring_Functions = 0;
    List<Time_Function> Spring_Functions;
    int Num_Moisture_Functions = 0;
    List<Time_Function> Moisture_Functions;       // moisture potential
    int Num_Water_Pressure_Functions = 0;
    List<Time_Function> Water_Pressure_Functions; // water level [m]
    int Num_Load_Functions = 0;
    List<Time_Function> Load_Functions;

    List<Time_Function>& Functions(Function_Kind kind);
    const List<Time_Function>& Functions(Function_Kind kind) const;
    int& Num_Functions(Function_Kind kind);
    int Num_Functions(Function_Kind kind) const;

    // borders and cooling circuits
    int Num_Borders = 0;
    List<Border_Record> Borders;
    int Num_Circuits = 0;
    List<Circuit_Record> Circuits;
    bool Circuits_Integrated = false;

    // split history: Split_Count records are stored, the first Split_Position applied
    int Split_Count = 0;
    int Split_Position = 0;
    List<Split_Record> Split_History;

    // the mesh
    int Num_Nodes = 0;
    List<Node_Record> Nodes;
    int Num_Elements = 0;               // 0: no valid mesh
    List<Element_Record> Elements{Max_Elements};
    int Num_Mesh_Borders = 0;
    List<Border_Record> Mesh_Borders;
    bool Element_Type = false;          // true: constant shear, false: fully integrated

    // run settings
    double End_Time = 72;               // "Computations up to" [h]
    int Num_Periods = 1;
    List<Period_Record> Periods = Numbered({Period_Record{}});
    Out_Of_Plane_Record Out_Of_Plane;

    // prescribed temperatures
    int Num_Area_T = 0;
    List<Area_T_Record> Area_T_Items;
    int Num_Line_T = 0;
    List<Line_T_Record> Line_T_Items;
    int Num_Point_T = 0;
    List<Point_T_Record> Point_T_Items;

    // supports and loads
    int Num_Point_Supports = 0;
    List<Support_Record> Point_Supports;
    int Num_Line_Supports = 0;
    List<Support_Record> Line_Supports;
    int Num_Mesh_Supports = 0;
    List<Support_Record> Mesh_Supports;
    int Num_Point_Loads = 0;
    List<Load_Record> Point_Loads;
    int Num_Line_Loads = 0;
    List<Load_Record> Line_Loads;

    // results and variants
    std::string Output_File;            // the result file's name, without folder
    bool Variants_Enabled = true;
    bool Mech_Included = false;
    int Num_Variants = 0;
    List<int> Variant_Materials;

    // interfaces and reinforcement; entry 0 of each design list is the template of a new item
    int Num_Extra_Nodes = 0;
    int Num_Design_Interfaces = 0;
    List<Interface_Record> Design_Interfaces;
    int Num_Interfaces = 0;
    List<Interface_Record> Interfaces{Max_Interfaces};
    int Num_Design_Rebars = 0;
    List<Rebar_Record> Design_Rebars;
    int Num_Rebars = 0;
    List<Rebar_Record> Rebars;  // sized by the file or by the numbering that cuts the bars

    Project_State();
    /// Equal when the project file would store the same values for both. It
    /// walks the file's own field list (project_file.cpp), so a field the file
    /// does not store never makes two projects differ.
    friend bool operator==(const Project_State& a, const Project_State& b);
};

/// Mesh borders are stored without their hygral periods, and a design border
/// edited after meshing and saved before a new mesh would leave them stale:
/// each takes its conditions from the first design border whose line holds
/// both its end nodes, as a new mesh would.
void Restore_Mesh_Border_Conditions(Project_State& p);

/// The one function of a kind that a new project holds.
Time_Function Default_Time_Function(Function_Kind kind);

/// The template of the first new bar.
Rebar_Record Default_New_Rebar();
