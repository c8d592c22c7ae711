#pragma once
// S.I. and English imperial units. The model, the project file and the result
// files are always S.I.; only what is shown and typed is converted.

#include <string_view>

#include "model/display_settings.h"

/// y = (x - Subtract) * Multiply / Divide + Add, in this order, so that each
/// category keeps the rounding of its own formula.
struct Linear_Map {
    double Subtract = 0;
    double Multiply = 1;
    double Divide = 1;
    double Add = 0;
    constexpr double operator()(double x) const { return (x - Subtract) * Multiply / Divide + Add; }
};

struct Unit_Category {
    const char* SI_Unit;
    const char* Imperial_Unit;
    Linear_Map To_Imperial;
    Linear_Map To_SI;
};

inline constexpr int Num_Unit_Categories = 23;

/// The category's row, 1 to 23; throws for any other.
const Unit_Category& Unit_Category_Of(int category);

/// Converts value from S.I. to imperial (si_to_imperial) or back; 0 for a
/// category outside 1 to 23.
double UnitConv(bool si_to_imperial, int category, double value);

/// An S.I. value as shown in the system in force; category 0 has no unit.
double To_Display(int category, double value);
/// A shown or typed value as S.I.
double From_Display(int category, double shown);
/// The unit text of a category in the system in force; empty for category 0.
const char* Unit_Text(int category);

/// A copy of a time function with its values in imperial units, for the
/// function plots. A spring function converts only in a support mode; other
/// kinds, and a spring outside those modes, come back unchanged.
template <class Function>
Function Function_To_Imperial(const Function& source, std::string_view kind, bool point_spring, bool line_spring) {
    Function f = source;
    auto convert = [](int category, auto& x) { x = UnitConv(true, category, x); };
    auto convert_values = [&](int constant_category, int value_category) {
        convert(constant_category, f.Constant);
        convert(value_category, f.Average);
        for (auto& a : f.Amplitude) convert(value_category, a);
        for (auto& v : f.Values) convert(value_category, v);
        convert(value_category, f.Cut_Off);
    };
    if (kind == "Temperature") {
        auto amplitudes = f.Amplitude;
        convert_values(3, 3);
        f.Amplitude = amplitudes;
        for (auto& a : f.Amplitude) a *= 1.8;  // a temperature difference
    } else if (kind == "Radiation") {
        convert_values(17, 17);
    } else if (kind == "Flow") {
        convert_values(6, 6);
    } else if (kind == "Displacement") {
        convert_values(1, 1);
    } else if (kind == "Water Pressure") {
        convert_values(7, 7);
    } else if (kind == "Spring" && (point_spring || line_spring)) {
        // The abscissa is the support displacement [mm], not time.
        if (point_spring) convert_values(12, 11);
        else convert_values(19, 12);
        for (auto& w : f.Frequency) w = UnitConv(false, 1, w);  // per mm to per inch
        for (auto& p : f.Phase) convert(1, p);
        for (auto& t : f.Times) convert(1, t);
    }
    return f;
}
