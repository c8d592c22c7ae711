#pragma once
// Points given by an element and local coordinates, and the value of the shown
// quantity there, from the arrays of the stored step read last. Local
// coordinates run from 0 to 1: xi from corner 1 towards corner 2, eta from
// corner 1 towards corner 4.

#include <array>
#include <string>

/// The global x or y [mm] of a local point; 0 for an element number below 1.
double Element_Local_X(int element, double xi, double eta);
double Element_Local_Y(int element, double xi, double eta);

/// The bilinear interpolation of four corner values at a local point.
float Bilinear(const std::array<float, 4>& q, double xi, double eta);

/// The values of a quantity at the corners 1 to 4 of an element, in display
/// units, as the point values and the contours take them; all 0 for a code
/// without corner values. Szz for code 19: the ratio is the caller's.
std::array<float, 4> Corner_Quantity_Values(int quantity, int element);

/// The tensile strength at the corners of an element.
std::array<float, 4> Corner_Tensile_Strength(int element);

/// The shown quantity results.Result_Quantity at a local point: value in the
/// displayed unit, ft the tensile strength there for the stresses (codes 13 to
/// 19, for 19 the value is Szz / ft); the read-out text with its unit. Empty,
/// with both 0, for an element or a quantity below 1, or a step without data
/// for the element.
std::string Value_At_Point(int element, double xi, double eta, float& value, float& ft);
