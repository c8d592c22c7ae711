#pragma once
// Points given by an element and local coordinates (0, 0) at corner 1 to
// (1, 1) at corner 3, and the shown result quantity there, from the plot
// arrays of the stored step last read.

#include <array>
#include <string>

struct Project_State;

/// Global x and y [mm] of the point; 0 for an element number of 0 or less.
double Element_Local_X(const Project_State& project, int element, double xi, double eta);
double Element_Local_Y(const Project_State& project, int element, double xi, double eta);

/// The value of a quantity code at the point, and for a quantity shown with
/// the tensile strength or over it the strength there; false (both 0) for no
/// code or no element. Throws when the arrays of the step do not hold the element.
bool Quantity_At_Point(const Project_State& project, int code, int element, double xi, double eta, float& value,
                       float& tensile_strength);

/// The value of results.Result_Quantity at the point, and for stresses the
/// tensile strength there, as display text with its unit; empty when there is
/// no quantity or no element.
std::string Value_At_Point(const Project_State& project, int element, double xi, double eta, float& value,
                           float& tensile_strength);

/// The values of a quantity at the corners 1 to 4 of an element, as the point
/// values take them; for a ratio to ft its Szz, whose ratio the caller forms.
std::array<float, 4> Corner_Quantity_Values(const Project_State& project, int quantity, int element);

/// The tensile strength at the corners 1 to 4 of an element.
std::array<float, 4> Corner_Tensile_Strength(int element);
