#include "results/result_quantities.h"

#include "base/number_text.h"
#include "model/results_state.h"
#include "model/settings.h"

namespace {

using D = Quantity_Drawing;

// Code, slot, channel, drawing, name, units, shown format,
// formats of a typed maximum and minimum.
constexpr Result_Quantity_Row Rows[] = {
    {1, 1, 2, D::Contours, "Temperature", " oC", " oF", {6, 2}, {6, 2}, {6, 2}},
    {2, 2, 4, D::Contours, "Maturity (Arrhenius)", " hours", " hours", {8, 1}, {8, 1}, {8, 1}},
    {3, 3, 5, D::Contours, "C-maturity", " oChours", " oChours", {10, 1}, {10, 1}, {10, 1}},
    {4, 4, 3, D::Contours, "Moisture potential", " [-]", " [-]", {6, 3}, {6, 3}, {6, 3}},
    {5, 5, 6, D::Contours, "Moisture content", " kg/m3", " lb/yd3", {8, 1}, {8, 1}, {8, 1}},
    {9, 9, 7, D::Contours, "Tensile strength", " MPa", " ksi", {8, 2}, {8, 2}, {8, 2}},
    {10, 10, 8, D::Contours, "Compressive strength", " MPa", " ksi", {8, 2}, {8, 2}, {8, 2}},
    {11, 11, 9, D::Contours, "Displacement Ux", " mm", " in", {8, 3}, {8, 2}, {8, 3}},
    {12, 12, 9, D::Contours, "Displacement Uy", " mm", " in", {8, 3}, {8, 3}, {8, 3}},
    {13, 13, 10, D::Contours, "Major principal stress", " [MPa]", " [ksi]", {8, 2}, {8, 2}, {8, 2}},
    {14, 14, 10, D::Contours, "Minor principal stress", " [MPa]", " [ksi]", {8, 2}, {8, 2}, {8, 2}},
    {15, 15, 10, D::Contours, "Stress Szz", " [MPa]", " [ksi]", {8, 2}, {8, 2}, {8, 2}},
    {16, 16, 10, D::Contours, "Stress Sxx", " [MPa]", " [ksi]", {8, 2}, {8, 2}, {8, 2}},
    {17, 17, 10, D::Contours, "Stress Syy", " [MPa]", " [ksi]", {8, 2}, {8, 2}, {8, 2}},
    {18, 18, 10, D::Contours, "Stress Sxy", " [MPa]", " [ksi]", {8, 2}, {8, 2}, {8, 2}},
    {19, 19, 10, D::Contours, "Szz / ft", "", "", {8, 2}, {8, 2}, {8, 2}},
    {20, 20, 9, D::Deformed, "Deformed mesh", " mm", " in", {8, 3}, {8, 3}, {8, 3}},
    {21, 21, 11, D::Reactions, "Point reactions", " [kN]", " [kip]", {11, 3}, {8, 3}, {8, 3}},
    {22, 22, 13, D::Contours, "Crack opening", " [mm]", " [in]", {11, 3}, {8, 3}, {8, 3}},
    {30, 23, 14, D::Interfaces, "Normal stresses in interfaces", " [MPa]", " [ksi]", {8, 2}, {8, 3}, {8, 3}},
    {31, 24, 14, D::Interfaces, "Shear stresses in interfaces", " [MPa]", " [ksi]", {8, 2}, {8, 3}, {8, 3}},
    {32, 25, 15, D::Rebars, "Normal stresses in rebars", " [MPa]", " [ksi]", {8, 2}, {8, 3}, {8, 3}},
    {33, 26, 15, D::Rebars, "Shear stresses along rebars", " [MPa]", " [ksi]", {8, 2}, {8, 3}, {8, 3}},
    {34, 27, 15, D::Rebars, "Slip of rebars", " [mm]", " [in]", {8, 2}, {8, 3}, {8, 3}},
    {40, 40, 16, D::Contours, "Degree of hydration", "", "", {11, 3}, {11, 3}, {11, 3}},
};

}  // namespace

const Result_Quantity_Row* Quantity_Row(int code) {
    for (const Result_Quantity_Row& row : Rows)
        if (row.Code == code) return &row;
    return nullptr;
}

int Read_Channel(int code) {
    const Result_Quantity_Row* row = Quantity_Row(code);
    return row ? row->Channel : 0;
}

std::string Tab_Unit(const Result_Quantity_Row& row) { return settings.SI_Units ? row.SI_Unit : row.Imperial_Unit; }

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
