#include "compute/result_quantities.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "mechanics/principal_stress.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"

namespace {

using P = Value_Place;

// Channel, places, values at one, their unit categories, mechanical.
constexpr Channel_Row Channels[] = {
    {2, P::Nodes, 1, {3}, false},       {3, P::Nodes, 1, {0}, false},        {4, P::Corners, 1, {0}, false},
    {5, P::Corners, 1, {0}, false},     {6, P::Corners, 1, {10}, false},     {7, P::Corners, 1, {12}, false},
    {8, P::Corners, 1, {12}, false},    {9, P::Node_Dofs, 2, {1, 1}, true},  {10, P::Corners, 4, {12, 12, 12, 12}, true},
    {11, P::Supports, 1, {9}, true},    {13, P::Corners, 1, {1}, true},      {14, P::Interfaces, 4, {12, 12, 12, 12}, true},
    {15, P::Rebars, 5, {12, 12, 12, 1, 1}, true},  // stress, bond stresses, slips
    {16, P::Corners, 1, {0}, false},
};

// The derived values, of the stresses Sxx, Syy, Sxy (, Szz) and of the displacements Ux, Uy.

double Major_Principal(const Place_Values& s) {
    return Principal_Stress_Max(static_cast<float>(s[1]), static_cast<float>(s[2]), static_cast<float>(s[3]));
}

double Minor_Principal(const Place_Values& s) {
    return Principal_Stress_Min(static_cast<float>(s[1]), static_cast<float>(s[2]), static_cast<float>(s[3]));
}

double Displacement_Length(const Place_Values& u) { return std::hypot(u[1], u[2]); }

using D = Quantity_Drawing;
using R = Range_Start;

constexpr Unit_Text Celsius{" oC", " oF"}, MPa{" MPa", " ksi"}, Bracket_MPa{" [MPa]", " [ksi]"}, Mm{" mm", " in"};

// A row names only the fields it sets; the others keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
constexpr Result_Quantity_Row Rows[] = {
    {.Code = 1, .Slot = 1, .Source = {2}, .Drawing = D::Contours, .Name = "Temperature", .Unit = Celsius,
     .Shown = {6, 2}, .Typed_Max = {6, 2}, .Typed_Min = {6, 2}, .Point_Unit = Celsius, .Run_Curve = true, .Cut = true,
     .Cut_Graph = {{"Temperature [oC]", "Temperature [oF]"}, 6, 2},
     .Cut_File = {"Temperature [oC]", "Temperature [oF]"},
     .Evolution = {{"Temperature [oC]", "Temperature [oF]"}, 6, 2},
     .Record_Head = {"Time [hours]  Temperature [oC]", "Time [hours]  Temperature [oF]"},
     .Tab = {0, 2, 0, "Temperature", 0, 0, 1, 0, 2, 0}},
    {.Code = 4, .Slot = 4, .Source = {3}, .Drawing = D::Contours, .Name = "Moisture potential", .Unit = {" [-]"},
     .Shown = {6, 3}, .Typed_Max = {6, 3}, .Typed_Min = {6, 3}, .Point_Unit = {" [-]"}, .Run_Curve = true,
     .Scale_From_Zero = true, .Scale_To_One = true, .Cut = true, .Cut_Graph = {{"Moisture Potential [-]"}, 6, 3},
     .Cut_File = {"Moisture Potential [-]"}, .Evolution = {{"Moisture Potential [-]"}, 6, 3},
     .Record_Head = {"Time [hours]  Moisture Potential [-]"}, .Tab = {0, 2, 1, "Humidity", 3, 3, 1, 3, 2, 3}},
    {.Code = 5, .Slot = 5, .Source = {6}, .Drawing = D::Contours, .Name = "Moisture content",
     .Unit = {" kg/m3", " lb/yd3"}, .Shown = {8, 1}, .Typed_Max = {8, 1}, .Typed_Min = {8, 1},
     .Point_Unit = {" kg/m3", " lb/yd3"}, .Run_Curve = true, .Scale_From_Zero = true, .Cut = true,
     .Cut_Graph = {{"Moisture Content [kg/m3]", "Moisture Content [lb/yd3]"}, 8, 1},
     .Cut_File = {"Moisture Content [kg/m3]", "Moisture Content [lb/yd3]"},
     .Evolution = {{"Moisture Content [kg/m3]", "Moisture Content [lb/yd3]"}, 8, 1},
     .Record_Head = {"Time [hours]  Moisture Content [kg/m3]", "Time [hours]  Moisture Content [lb/yd3]"},
     .Tab = {0, 2, 2, " Moisture Content", 4, 4, 1, 4, 2, 4}},
    {.Code = 2, .Slot = 2, .Source = {4}, .Drawing = D::Contours, .Name = "Maturity (Arrhenius)", .Unit = {" hours"},
     .Shown = {8, 1}, .Typed_Max = {8, 1}, .Typed_Min = {8, 1}, .Point_Unit = {" hours"}, .Run_Curve = true,
     .Cut = true, .Cut_Graph = {{"Maturity [hours]"}, 8, 1}, .Cut_File = {"Maturity [hours]"},
     .Evolution = {{"Maturity [hours]"}, 8, 1}, .Record_Head = {"Time [hours]  Maturity [hours]"},
     .Tab = {1, 3, 0, "Arrhenious", 1, 1, 1, 1, 2, 1}},
    {.Code = 3, .Slot = 3, .Source = {5}, .Drawing = D::Contours, .Name = "C-maturity", .Unit = {" oChours"},
     .Shown = {10, 1}, .Typed_Max = {10, 1}, .Typed_Min = {10, 1}, .Point_Unit = {" oChours"}, .Run_Curve = true,
     .Cut = true, .Cut_Graph = {{"C-Maturity [oChours]"}, 9, 1}, .Cut_File = {"C-Maturity [oChours]"},
     .Evolution = {{"C-Maturity [oChours]"}, 8, 0}, .Record_Head = {"Time [hours]  C-Maturity [oChours]"},
     .Tab = {1, 3, 1, "C-Method", 2, 2, 1, 2, 2, 2}},
    {.Code = 9, .Slot = 9, .Source = {7}, .Drawing = D::Contours, .Name = "Tensile strength", .Unit = MPa,
     .Shown = {8, 2}, .Typed_Max = {8, 2}, .Typed_Min = {8, 2}, .Point_Unit = MPa, .Start = R::Period_From_Zero,
     .Run_Curve = true, .Cut = true, .Ft_Factor = true,
     .Cut_Graph = {{"Tensile strength [MPa]", "Tensile strength [ksi]"}, 8, 2},
     .Cut_File = {"Tensile strength [MPa]", "Tensile strength [ksi]"},
     .Evolution = {{"Tensile strength [MPa]", "Tensile strength [ksi]"}, 8, 2},
     .Record_Head = {"Time [hours]  Tensile strength [MPa]", "Time [hours]  Tensile strength [ksi]"},
     .Tab = {3, 4, 0, "Tensile str.", 5, 5, 1, 5, 2, 5}},
    {.Code = 10, .Slot = 10, .Source = {8}, .Drawing = D::Contours, .Name = "Compressive strength", .Unit = MPa,
     .Shown = {8, 2}, .Typed_Max = {8, 2}, .Typed_Min = {8, 2}, .Point_Unit = MPa, .Start = R::Period_From_Zero,
     .Run_Curve = true, .Cut = true,
     .Cut_Graph = {{"Compressive strength [MPa]", "Compressive strength [ksi]"}, 8, 2},
     .Cut_File = {"Compressive strength [MPa]", "Compressive strength [ksi]"},
     .Evolution = {{"Compressive strength [MPa]", "Compressive strength [ksi]"}, 8, 2},
     .Record_Head = {"Time [hours]  Compressive strength [MPa]", "Time [hours]  Compressive strength [ksi]"},
     .Tab = {3, 4, 1, " Compressive str.", 6, 6, 1, 6, 2, 6}},
    {.Code = 11, .Slot = 11, .Source = {9, 1}, .Drawing = D::Contours, .Name = "Displacement Ux", .Unit = Mm,
     .Shown = {8, 3}, .Typed_Max = {8, 2}, .Typed_Min = {8, 3}, .Point_Decimals = 3, .Point_Unit = Mm,
     .Run_Curve = true, .Cut = true, .Cut_Graph = {{"Displacements Ux [mm]", "Displacements Ux [in]"}, 8, 2},
     .Cut_File = {"Displacements Ux [mm]", "Displacements Ux [in]"},
     .Evolution = {{"Displacements Ux [mm]", "Displacements Ux [in]"}, 8, 2}, .Tab = {4, 5, 0, "Ux", 7, 7, 1, 7, 2, 7}},
    {.Code = 12, .Slot = 12, .Source = {9, 2}, .Drawing = D::Contours, .Name = "Displacement Uy", .Unit = Mm,
     .Shown = {8, 3}, .Typed_Max = {8, 3}, .Typed_Min = {8, 3}, .Point_Decimals = 3, .Point_Unit = Mm,
     .Run_Curve = true, .Cut = true, .Cut_Graph = {{"Displacements Uy [mm]", "Displacements Uy [in]"}, 8, 2},
     .Cut_File = {"Displacements Uy [mm]", "Displacements Uy [in]"},
     .Evolution = {{"Displacements Uy [mm]", "Displacements Uy [in]"}, 8, 2}, .Tab = {4, 5, 1, "Uy", 8, 8, 1, 8, 2, 8}},
    {.Code = 20, .Slot = 20, .Source = {9, 1, 1, Displacement_Length}, .Drawing = D::Deformed, .Name = "Deformed mesh",
     .Unit = Mm, .Shown = {8, 3}, .Typed_Max = {8, 3}, .Typed_Min = {8, 3}, .Point_Decimals = 3, .Point_Unit = Mm,
     .Start = R::From_Zero, .Cut = true,
     .Cut_Graph = {{"Total displacements [mm]", "Total displacements [in]"}, 8, 2},
     .Cut_File = {"Total displacements [mm]", "Total displacements [in]"},
     .Evolution = {{"Total displacements [mm]", "Total displacements [in]"}, 8, 2},
     .Tab = {4, 5, 2, "Deformed mesh", 17, -1, 1, 17, 0, 0}},
    {.Code = 13, .Slot = 13, .Source = {10, 1, 1, Major_Principal}, .Drawing = D::Contours,
     .Name = "Major principal stress", .Unit = Bracket_MPa, .Shown = {8, 2}, .Typed_Max = {8, 2},
     .Typed_Min = {8, 2}, .Run_Curve = true, .Cut = true, .Strength_Lines = true,
     .Cut_Graph = {{"Major stresses [MPa]", "Major stresses [ksi]"}, 8, 2},
     .Cut_File = {"Major principle stresses [MPa]", "Major principle stresses [ksi]"},
     .Evolution = {{"Major principle stresses [MPa]", "Major principle stresses [ksi]"}, 8, 2},
     .Tab = {5, 6, 0, "Major", 9, 9, 1, 9, 2, 9}},
    {.Code = 14, .Slot = 14, .Source = {10, 1, 1, Minor_Principal}, .Drawing = D::Contours,
     .Name = "Minor principal stress", .Unit = Bracket_MPa, .Shown = {8, 2}, .Typed_Max = {8, 2},
     .Typed_Min = {8, 2}, .Run_Curve = true, .Cut = true, .Strength_Lines = true,
     .Cut_Graph = {{"Minor stresses [MPa]", "Minor stresses [ksi]"}, 8, 2},
     .Cut_File = {"Minor principle stresses [MPa]", "Minor principle stresses [ksi]"},
     .Evolution = {{"Minor principle stresses [MPa]", "Minor principle stresses [ksi]"}, 8, 2},
     .Tab = {5, 6, 1, " Minor", 10, 10, 1, 10, 2, 10}},
    {.Code = 15, .Slot = 15, .Source = {10, 4}, .Drawing = D::Contours, .Name = "Stress Szz", .Unit = Bracket_MPa,
     .Shown = {8, 2}, .Typed_Max = {8, 2}, .Typed_Min = {8, 2}, .Run_Curve = true, .Cut = true,
     .Strength_Lines = true, .Cut_Graph = {{"Stresses Szz [MPa]", "Stresses Szz [ksi]"}, 8, 2},
     .Cut_File = {"Stresses Szz [MPa]", "Stresses Szz [ksi]"},
     .Evolution = {{"Stresses Szz [MPa]", "Stresses Szz [ksi]"}, 8, 2}, .Tab = {5, 6, 2, " Szz", 11, 11, 1, 11, 2, 11}},
    {.Code = 16, .Slot = 16, .Source = {10, 1}, .Drawing = D::Contours, .Name = "Stress Sxx", .Unit = Bracket_MPa,
     .Shown = {8, 2}, .Typed_Max = {8, 2}, .Typed_Min = {8, 2}, .Run_Curve = true, .Cut = true,
     .Strength_Lines = true, .Cut_Graph = {{"Stresses Sxx [MPa]", "Stresses Sxx [ksi]"}, 8, 2},
     .Cut_File = {"Stresses Sxx [MPa]", "Stresses Sxx [ksi]"},
     .Evolution = {{"Stresses Sxx [MPa]", "Stresses Sxx [ksi]"}, 8, 2}, .Tab = {5, 6, 4, "Sxx", 13, 13, 1, 13, 2, 13}},
    {.Code = 17, .Slot = 17, .Source = {10, 2}, .Drawing = D::Contours, .Name = "Stress Syy", .Unit = Bracket_MPa,
     .Shown = {8, 2}, .Typed_Max = {8, 2}, .Typed_Min = {8, 2}, .Run_Curve = true, .Cut = true,
     .Strength_Lines = true, .Cut_Graph = {{"Stresses Syy [MPa]", "Stresses Syy [ksi]"}, 8, 2},
     .Cut_File = {"Stresses Syy [MPa]", "Stresses Syy [ksi]"},
     .Evolution = {{"Stresses Syy [MPa]", "Stresses Syy [ksi]"}, 8, 2}, .Tab = {5, 6, 5, "Syy", 14, 14, 1, 14, 2, 14}},
    {.Code = 18, .Slot = 18, .Source = {10, 3}, .Drawing = D::Contours, .Name = "Stress Sxy", .Unit = Bracket_MPa,
     .Shown = {8, 2}, .Typed_Max = {8, 2}, .Typed_Min = {8, 2}, .Run_Curve = true, .Cut = true,
     .Strength_Lines = true, .Cut_Graph = {{"Stresses Sxy [MPa]", "Stresses Sxy [ksi]"}, 8, 2},
     .Cut_File = {"Stresses Sxy [MPa]", "Stresses Sxy [ksi]"},
     .Evolution = {{"Stresses Sxy [MPa]", "Stresses Sxy [ksi]"}, 8, 2}, .Tab = {5, 6, 6, "Sxy", 15, 15, 1, 15, 2, 15}},
    {.Code = 19, .Slot = 19, .Source = {10, 4}, .Drawing = D::Contours, .Name = "Szz / ft", .Shown = {8, 2},
     .Typed_Max = {8, 2}, .Typed_Min = {8, 2}, .Run_Curve = true, .Cut = true, .Ratio_To_Ft = true,
     .Cut_Graph = {{"Ratio Szz/ft"}, 8, 2}, .Cut_File = {"Ratio  Szz/ft"}, .Evolution = {{"Ratio  Szz/ft"}, 8, 2},
     .Tab = {5, 6, 7, "Szz / ft", 16, 16, 1, 16, 2, 16}},
    {.Code = 21, .Slot = 21, .Source = {11}, .Drawing = D::Reactions, .Name = "Point reactions",
     .Unit = {" [kN]", " [kip]"}, .Shown = {11, 3}, .Typed_Max = {8, 3}, .Typed_Min = {8, 3}, .Point_Decimals = 3,
     .Evolution = {{"Reaction Force [kN]", "Reaction Force [kip]"}, 11, 3},
     .Record_Head = {"Time [hours]  Reaction Force [kN]", "Time [hours]  Reaction Force [kip]"},
     .Tab = {6, 0, 0, "", 18, 17, 1, 18, 2, 17}},
    {.Code = 22, .Slot = 22, .Source = {13}, .Drawing = D::Contours, .Name = "Crack opening",
     .Unit = {" [mm]", " [in]"}, .Shown = {11, 3}, .Typed_Max = {8, 3}, .Typed_Min = {8, 3},
     // Read at a point to the tab's decimals, with the unit: a crack of 0.004 mm is no "0.00".
     .Point_Decimals = 3, .Point_Unit = Mm, .Cut = true,
     .Cut_Graph = {{"Crack opening [mm]", "Crack opening [in]"}, 8, 2},
     .Cut_File = {"Crack opening [mm]", "Crack opening [in]"},
     .Evolution = {{"Crack opening [mm]", "Crack opening [in]"}, 11, 3}, .Tab = {7, 0, 0, "", 19, 18, 1, 19, 2, 18}},
    {.Code = 30, .Slot = 23, .Source = {14, 1, 2}, .Drawing = D::Interfaces, .Name = "Normal stresses in interfaces",
     .Unit = Bracket_MPa, .Shown = {8, 2}, .Typed_Max = {8, 3}, .Typed_Min = {8, 3},
     .Tab = {8, 7, 0, "Normal Stresses", 20, 19, 2, 19, 1, 20}},
    {.Code = 31, .Slot = 24, .Source = {14, 3, 2}, .Drawing = D::Interfaces, .Name = "Shear stresses in interfaces",
     .Unit = Bracket_MPa, .Shown = {8, 2}, .Typed_Max = {8, 3}, .Typed_Min = {8, 3},
     .Tab = {8, 7, 1, "Shear Stresses", 21, 20, 2, 20, 1, 21}},
    {.Code = 32, .Slot = 25, .Source = {15, 1}, .Drawing = D::Rebars, .Name = "Normal stresses in rebars",
     .Unit = Bracket_MPa, .Shown = {8, 2}, .Typed_Max = {8, 3}, .Typed_Min = {8, 3},
     .Tab = {9, 8, 0, "Normal Stress", 22, 21, 2, 21, 1, 22}},
    {.Code = 33, .Slot = 26, .Source = {15, 2, 2}, .Drawing = D::Rebars, .Name = "Shear stresses along rebars",
     .Unit = Bracket_MPa, .Shown = {8, 2}, .Typed_Max = {8, 3}, .Typed_Min = {8, 3},
     .Tab = {9, 8, 1, "Shear stress", 24, 23, 2, 23, 1, 24}},
    {.Code = 34, .Slot = 27, .Source = {15, 4, 2}, .Drawing = D::Rebars, .Name = "Slip of rebars",
     .Unit = {" [mm]", " [in]"}, .Shown = {8, 2}, .Typed_Max = {8, 3}, .Typed_Min = {8, 3},
     .Tab = {9, 8, 2, "Slip", 25, 24, 2, 24, 1, 25}},
    {.Code = 40, .Slot = 40, .Source = {16}, .Drawing = D::Contours, .Name = "Degree of hydration", .Shown = {11, 3},
     .Typed_Max = {11, 3}, .Typed_Min = {11, 3}, .Point_Unit = {" "}, .Run_Curve = true, .Cut = true,
     .Cut_Within_One = true, .Cut_Graph = {{"D.o.h. [-]"}, 6, 3}, .Cut_File = {"D.o.h [-]"},
     .Evolution = {{"D.o.h [-]"}, 8, 3}, .Record_Head = {"Time [hours]  D.o.h"}, .Tab = {10, 0, 0, "", 26, 25, 1, 26, 2, 25}},
};
#pragma GCC diagnostic pop

template <class State>
double& Item_Value(State& state, int c);

template <>
double& Item_Value(Interface_State& f, int c) {
    switch (c) {
        case 1: return f.Normal_Stress[1];
        case 2: return f.Normal_Stress[2];
        case 3: return f.Shear_Stress[1];
        default: return f.Shear_Stress[2];
    }
}

template <>
double& Item_Value(Rebar_State& r, int c) {
    switch (c) {
        case 1: return r.Axial_Stress;
        case 2: return r.Segment[1].Bond_Stress;
        case 3: return r.Segment[2].Bond_Stress;
        case 4: return r.Segment[1].Slip;
        default: return r.Segment[2].Slip;
    }
}

}  // namespace

const Channel_Row* Channel_Of(int channel) {
    for (const Channel_Row& row : Channels)
        if (row.Channel == channel) return &row;
    return nullptr;
}

double& Item_Component(Interface_State& state, int c) { return Item_Value(state, c); }
double& Item_Component(Rebar_State& state, int c) { return Item_Value(state, c); }
double Item_Component(const Interface_State& state, int c) { return Item_Value(const_cast<Interface_State&>(state), c); }
double Item_Component(const Rebar_State& state, int c) { return Item_Value(const_cast<Rebar_State&>(state), c); }

std::span<const Result_Quantity_Row> Quantity_Rows() { return Rows; }

const Result_Quantity_Row* Quantity_Row(int code) {
    for (const Result_Quantity_Row& row : Rows)
        if (row.Code == code) return &row;
    return nullptr;
}

int Read_Channel(int code) {
    const Result_Quantity_Row* row = Quantity_Row(code);
    return row ? row->Source.Channel : 0;
}

std::string In_Units(const Unit_Text& text) {
    const char* chosen = settings.SI_Units || !text.Imperial ? text.SI : text.Imperial;
    return chosen ? chosen : "";
}

std::string Tab_Unit(const Result_Quantity_Row& row) { return In_Units(row.Unit); }

std::string Legend_Unit(const Result_Quantity_Row& row) {
    // The tabs' spelling without its blank and brackets, so that one screen writes a unit one way.
    std::string unit = Tab_Unit(row);
    std::erase_if(unit, [](char c) { return c == ' ' || c == '[' || c == ']'; });
    return unit.empty() ? "-" : unit;
}

std::string Result_Title(const Result_Quantity_Row& row, double time) {
    return std::string(row.Name) + " at " + Number_Text(time, 2) + " hours";
}

bool Mend_Deformed_Scale() {
    if (results.Scale_Max[20] > 1e-5) return false;
    results.Scale_Max[20] = 10;
    return true;
}
