#pragma once
// The result quantities that the result windows show, one row each: where its
// value comes from, where its extremes and scales stand, its names, units and
// number formats, what the line cut and the evolution plot show beside it,
// and its page on the result tabs. A new quantity is a new row, and where its
// value is a function of a place's stored values, that one function.
//
// The stored channels, one row each: what a record holds place by place.

#include <array>
#include <span>
#include <string>

struct Interface_State;
struct Rebar_State;

// ------------------------------------------------------------------ the channels

/// Where the values of a channel stand, one place after another.
enum class Value_Place {
    Nodes,       // one value per FE node, at results.Nodal_Values
    Node_Dofs,   // the two displacements of each FE node, at results.Nodal_Values
    Corners,     // per element corner (Gauss point), at results.Corner_Values
    Supports,    // one value per mesh support, at results.Nodal_Values
    Interfaces,  // per interface, at run.Interface_States
    Rebars,      // per bar, at run.Rebar_States
};

struct Channel_Row {
    int Channel;
    Value_Place Place;
    int Components;                // values at one place
    std::array<int, 5> Categories;  // the unit category of each, from the first
    bool Mechanical;               // stored only with mechanics
};

/// The row of a stored channel, or null.
const Channel_Row* Channel_Of(int channel);

/// The values of one place of a channel, from index 1.
using Place_Values = std::array<double, 6>;

/// An interface's or a bar's value c (from 1) in the order its channel stores them.
double& Item_Component(Interface_State& state, int c);
double& Item_Component(Rebar_State& state, int c);
double Item_Component(const Interface_State& state, int c);
double Item_Component(const Rebar_State& state, int c);

// ------------------------------------------------------------------ the quantities

enum class Quantity_Drawing {
    Contours,    // banded contours with their legend
    Deformed,    // the deformed mesh
    Reactions,   // arrows at the supports
    Interfaces,  // diagrams along the interfaces
    Rebars,      // diagrams along the bars
};

/// A value computed from the values at one place of the quantity's channel.
using Derived_Value = double (*)(const Place_Values& values);

struct Value_Source {
    int Channel = 0;                  // the stored channel read for it; 0: none
    int Component = 1;                // its value among those of a place
    int Ends = 1;                     // 2: Component and the next are its values at an item's two ends
    Derived_Value Derived = nullptr;  // a function of the place's values in place of one of them
};

/// Where the extremes and the range of a step start.
enum class Range_Start {
    Lowest,            // at the lowest value
    Period_From_Zero,  // the extremes over the period start at 0; a step's range at its lowest value
    From_Zero,         // both at 0: a length
};

struct Number_Format {
    int Width = 8;
    int Decimals = 2;
};

/// A text in the system of units in force; Imperial null: as in S.I.
struct Unit_Text {
    const char* SI = "";
    const char* Imperial = nullptr;
};

/// A graph's value-axis title and the format of its limits.
struct Graph_Title {
    Unit_Text Title;  // empty: the graph has no title
    int Width = 8;
    int Decimals = 2;
};

/// The quantity's page on the result tabs.
struct Tab_Place {
    int Main_Tab;
    int Control;          // the sub-tab control 2 to 8 that holds it; 0: on its main tab
    int Sub_Tab;
    const char* Caption;  // of its sub-tab
    int Max_Box;          // Text1
    int Min_Box;          // Text2; -1 for none
    int Max_Array, Max_Line;  // the label array (1 Label1, 2 Label2) and index of the maximum's line
    int Min_Array, Min_Line;
};

struct Result_Quantity_Row {
    int Code;
    int Slot;  // into the extreme and scale arrays
    Value_Source Source;
    Quantity_Drawing Drawing;
    const char* Name;  // the picture's title, before " at "
    Unit_Text Unit;    // appended to the tabs' lines: " oC"
    Number_Format Shown;      // extremes and scales as the tabs show them
    Number_Format Typed_Max;  // a confirmed scale maximum
    Number_Format Typed_Min;  // a confirmed scale minimum
    int Point_Decimals = 2;   // of the read-out at a point
    Unit_Text Point_Unit;     // after the read-out
    Range_Start Start = Range_Start::Lowest;
    bool Run_Curve = false;        // the run window draws its extremes step by step
    bool Scale_From_Zero = false;  // its scale reaches 0
    bool Scale_To_One = false;     // and 1
    bool Cut = false;              // has values along a line cut
    bool Cut_Within_One = false;   // a cut's axes keep to 0 to 1
    bool Strength_Lines = false;   // the tensile strength, and a factor of it, beside it
    bool Ratio_To_Ft = false;      // shown over the tensile strength, by Ratio_To_Ft
    bool Ft_Factor = false;        // the ft factor is set beside it
    Graph_Title Cut_Graph;         // the line cut's value axis
    Unit_Text Cut_File;            // the line-cut data file's variable
    Graph_Title Evolution;         // the evolution plot's value axis; empty: no curves are read
    Unit_Text Record_Head;         // the recording's head line; empty: none
    Tab_Place Tab;
};

/// Every row, in the order of the tabs.
std::span<const Result_Quantity_Row> Quantity_Rows();

/// The row of a quantity code, or null for a code that no window shows.
const Result_Quantity_Row* Quantity_Row(int code);

/// The channel that is read for a quantity code; 0 when nothing is read.
int Read_Channel(int code);

/// A quantity's value at a place, at an item's end 1 or 2.
inline double Source_Value(const Value_Source& source, const Place_Values& values, int end = 1) {
    if (source.Derived) return source.Derived(values);
    return values[static_cast<std::size_t>(source.Component + (source.Ends == 2 ? end - 1 : 0))];
}

/// Szz over the tensile strength: 0 unless both are positive.
template <class T>
T Ratio_To_Ft(T szz, T ft) {
    return szz > 0 && ft > 0 ? szz / ft : T(0);
}

/// A text in the system of units in force.
std::string In_Units(const Unit_Text& text);

/// The tabs' unit text of a row in the system in force.
std::string Tab_Unit(const Result_Quantity_Row& row);
/// The legend's unit of a row in the system in force.
std::string Legend_Unit(const Result_Quantity_Row& row);

/// The picture's title: the quantity's name, " at ", the time and " hours".
std::string Result_Title(const Result_Quantity_Row& row, double time);

/// The deformed mesh's scale: a Scale_Max(20) of 1e-5 or less becomes 10.
/// True when it was changed, so that the scale box shows the new value.
bool Mend_Deformed_Scale();
