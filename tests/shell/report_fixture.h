#pragma once
// A small project with every kind of item the input report lists, and a
// plain-text rendering of report lines in a fixed-pitch font.

#include <string>
#include <vector>

#include "model/project.h"
#include "shell/report.h"

/// The lines as a fixed-pitch printer shows them: an item whose column the
/// line has passed goes to that column on the next line; trailing blanks dropped.
inline std::vector<std::string> Render(const Print_Document& document) {
    std::vector<std::string> out;
    auto end_line = [&out](std::string& text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out.push_back(text);
        text.clear();
    };
    for (const Print_Line& line : document) {
        std::string text;
        for (const Print_Item& item : line.Items) {
            if (static_cast<int>(text.size()) > item.Column - 1) end_line(text);
            text.resize(item.Column - 1, ' ');
            text += item.Text;
        }
        end_line(text);
    }
    return out;
}

inline Time_Function Constant_Function(double value) {
    Time_Function f;
    f.Is_Constant = true;
    f.Constant = value;
    return f;
}

inline Time_Function Table_Function(std::initializer_list<double> times, std::initializer_list<double> values) {
    Time_Function f;
    f.Is_Table = true;
    f.Times = Numbered(times);
    f.Values = Numbered(values);
    f.Num_Points = f.Times.Count();
    return f;
}

inline Time_Function Periodic_Function(double average, std::initializer_list<double> amplitudes,
                                       std::initializer_list<double> frequencies,
                                       std::initializer_list<double> phases) {
    Time_Function f;
    f.Is_Periodic = true;
    f.Average = average;
    f.Amplitude = Numbered(amplitudes);
    f.Frequency = Numbered(frequencies);
    f.Phase = Numbered(phases);
    f.Num_Sines = f.Amplitude.Count();
    return f;
}

template <class T>
void Set_List(int& count, List<T>& list, std::initializer_list<T> items) {
    list = Numbered(items);
    count = list.Count();
}

inline Project_State Every_Kind_Project() {
    Project_State p;
    p.Project_File = "C:\\pours\\every kind.QIM";

    Macro_Record m1{"C30/37", {0, 1, 2, 3, 4}, 20, 1, 0, 1000, 0, 1000, 1001, 130};
    Macro_Record m2{"Concrete of long name", {0, 2, 5, 6, 3}, 12.5f, 0.95f, 24, 250, 48, 1000, 1001, 125};
    Set_List(p.Num_Macros, p.Macros, {m1, m2});

    Interface_Record joint;
    joint.Node_1 = 2;
    joint.Node_2 = 3;
    joint.Layer_Type = "Joint A";
    Set_List(p.Num_Design_Interfaces, p.Design_Interfaces, {joint});

    Rebar_Record bar;
    bar.X = {0, 100, 900};
    bar.Y = {0, 50, 50};
    bar.Material = "B500";
    bar.Diameter = 16;
    bar.Present_Until = 1000;
    Rebar_Record long_name = bar;
    long_name.Y = {0, -40.5, -40.5};
    long_name.Material = "Reinforcing steel";
    long_name.Diameter = 12;
    long_name.Lateral_Coefficient = 0.5;
    long_name.Present_From = 24;
    Set_List(p.Num_Design_Rebars, p.Design_Rebars, {bar, long_name});

    Circuit_Record two;  // the defaults: two pipes
    two.Pipe_Nodes = Numbered({7, 8});
    Circuit_Record five;
    five.Num_Pipes = 5;
    five.Pipe_Nodes = Numbered({7, 8, 9, 10, 11});
    five.Distances = Numbered({1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    five.Closed = true;
    five.Inlet_Function = 2;
    five.Flow_Function = 1;
    five.Active_From = 12;
    five.Active_Until = 96;
    Circuit_Record lone;  // a single pipe, listed as the others
    lone.Num_Pipes = 1;
    lone.Pipe_Nodes = Numbered({12});
    lone.Distances = Numbered({1.0, 1.0});
    Circuit_Record last = two;
    last.Diameter = 20;
    Set_List(p.Num_Circuits, p.Circuits, {two, five, lone, last});

    Border_Record both;  // thermal, with periods of every flag pair
    both.Node_1 = 1;
    both.Node_2 = 2;
    both.Thermal_Active = 1;
    Thermal_Period all{0, 72, 2, 21, 1, 0.9, 0.8, 0.7, true, true};
    Thermal_Period none{72, 168, 1, 5.5, 1, 0.9, 0.8, 0.7, false, false};
    Thermal_Period convection{168, 500, 1, 10, 1, 0.9, 0.8, 0.7, false, true};
    Thermal_Period radiation{500, 1000, 1, 10, 1, 0.9, 0.8, 0.7, true, false};
    both.Num_Thermal_Periods = 4;
    both.Thermal_Periods = Numbered({all, none, convection, radiation});
    Border_Record hygral;  // stored as -1: on
    hygral.Node_1 = 2;
    hygral.Node_2 = 5;
    hygral.Hygral_Active = -1;
    Hygral_Period off{0, 24, 1, 2e-7, true, 1, 0, 30};     // pressure mode 0: no line
    Hygral_Period dry{24, 8760, 1, 2e-7, false, 1, 1, 30};
    Hygral_Period level{0, 100, 1, 2e-7, true, 1, 2, 2.5};
    Hygral_Period pressure_function{100, 200, 1, 2e-7, true, 1, 1, 30};
    hygral.Num_Hygral_Periods = 4;
    hygral.Hygral_Periods = Numbered({off, dry, level, pressure_function});
    Border_Record old_thermal;  // -1 as older files store it
    old_thermal.Node_1 = 5;
    old_thermal.Node_2 = 6;
    old_thermal.Thermal_Active = -1;
    old_thermal.Hygral_Active = 1;
    old_thermal.Thermal_Periods = Numbered({convection});
    Set_List(p.Num_Borders, p.Borders, {both, hygral, old_thermal});

    Point_T_Record point;
    point.X = -250.5;
    point.Y = 100;
    point.Temperature_Function = 2;
    Set_List(p.Num_Point_T, p.Point_T_Items, {point});
    Line_T_Record line;
    line.Node_1 = 1;
    line.Node_2 = 4;
    line.Present_From = 12;
    Set_List(p.Num_Line_T, p.Line_T_Items, {line});
    Area_T_Record area;
    area.X1 = 1002.5;
    area.Y1 = -0.4;
    area.X2 = 1003.5;
    area.Y2 = 200.2;
    Set_List(p.Num_Area_T, p.Area_T_Items, {area});

    Support_Record fixed;  // fixed with a displacement function, at a point
    fixed.X = -1500;
    fixed.Y = 0;
    fixed.Has_Displacement_Function = true;
    fixed.Displacement_Function = 1;
    Set_List(p.Num_Point_Supports, p.Point_Supports, {fixed});
    Support_Record spring;  // a spring never shows a displacement function
    spring.Node_1 = 1;
    spring.Node_2 = 2;
    spring.Is_Fixed = false;
    spring.Has_Displacement_Function = true;
    spring.Spring_Function = 1;
    spring.Angle = 0;
    Support_Record plain;  // fixed without a function, local, with offset
    plain.Node_1 = 2;
    plain.Node_2 = 5;
    plain.Global = false;
    plain.Offset = true;
    Set_List(p.Num_Line_Supports, p.Line_Supports, {spring, plain});

    Load_Record by_function;  // both flags: a load by function
    by_function.X = -250;
    by_function.Y = 150;
    by_function.Use_Level = true;
    by_function.Load_Function = 2;
    by_function.Factor = 2.5;
    by_function.Angle = -90;
    Set_List(p.Num_Point_Loads, p.Point_Loads, {by_function});
    Load_Record water;
    water.Node_1 = 3;
    water.Node_2 = 6;
    water.Use_Function = false;
    water.Use_Level = true;
    water.Level = 1.25;
    water.Global = false;
    Load_Record constant = water;
    constant.Use_Level = false;
    constant.Value = 1500;
    Set_List(p.Num_Line_Loads, p.Line_Loads, {water, constant});

    p.Out_Of_Plane.Plane_Stress = false;
    p.Out_Of_Plane.Plane_Strain = true;
    p.Out_Of_Plane.Rotation_Y_Fixed = true;

    Time_Function empty_table;  // a table without points
    empty_table.Is_Table = true;
    Time_Function daily = Periodic_Function(15, {5, 1.5}, {1, 2}, {14, -3});
    daily.Has_Cut_Off = true;
    daily.Cut_Off = 0;
    Set_List(p.Num_Temperature_Functions, p.Temperature_Functions, {empty_table, daily});
    Time_Function dark = Constant_Function(0);
    dark.Has_Cut_Off = true;  // a constant never shows its cut-off
    dark.Cut_Off = 10;
    Set_List(p.Num_Radiation_Functions, p.Radiation_Functions, {dark});
    Set_List(p.Num_Moisture_Functions, p.Moisture_Functions, {Constant_Function(0.7)});
    Time_Function flow = Table_Function({0, 24, 36}, {1.5, 1.5, 0});
    flow.Has_Cut_Off = true;
    flow.Cut_Off = 0.25;
    Set_List(p.Num_Flow_Functions, p.Flow_Functions, {flow});
    p.Num_Water_Pressure_Functions = 0;
    p.Water_Pressure_Functions.Clear();
    Time_Function no_terms;  // periodic without sine terms
    no_terms.Is_Periodic = true;
    no_terms.Average = -2;
    Set_List(p.Num_Displacement_Functions, p.Displacement_Functions, {no_terms});
    Set_List(p.Num_Spring_Functions, p.Spring_Functions, {Constant_Function(1e9)});
    Time_Function unset;  // no form: no line
    Time_Function both_forms = Constant_Function(1);
    both_forms.Is_Periodic = true;
    Set_List(p.Num_Load_Functions, p.Load_Functions, {unset, both_forms});

    p.Nodes = Numbered({Node_Record{2.5, 0}, Node_Record{3.5, 0}, Node_Record{3.5, 150.4},
                        Node_Record{-1500, 149.6}, Node_Record{-0.4, -1000.5}});
    p.Num_Nodes = p.Nodes.Count();
    Element_Record e;
    e.Corner = {0, 1, 2, 3, 4};
    e.Macro_No = 1;
    p.Elements[1] = e;
    e.Corner = {0, 2, 5, 3, 1};
    p.Elements[2] = e;
    e.Corner = {0, 5, 4, 3, 2};
    e.Macro_No = 2;
    p.Elements[3] = e;
    p.Num_Elements = 3;
    p.Element_Type = true;

    Set_List(p.Num_Periods, p.Periods, {Period_Record{0, 72, 12, 1}, Period_Record{72, 168.5, 24, 0.25}});
    return p;
}
