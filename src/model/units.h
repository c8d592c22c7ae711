#pragma once
// S.I. and English imperial units. The model, the project file and the result
// files are always S.I.; only what is shown and typed is converted.

#include <string_view>

#include "model/time_function.h"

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

/// What the windows show of a unit system beside its values.
struct Unit_System_Texts {
    const char* Units_Line;  // the main window's
    const char* Capacity_Label;
    const char* Transfer_Label;
    const char* Diameter_Label;
};
const Unit_System_Texts& System_Texts(bool si_units);

/// A copy of a time function with its values in imperial units, for the
/// function plots; kind is the kind word ("Temperature", "Spring", ...). A
/// spring function converts only in a support mode; other kinds, and a spring
/// outside those modes, come back unchanged.
Time_Function Function_To_Imperial(const Time_Function& source, std::string_view kind, bool point_spring,
                                   bool line_spring);
