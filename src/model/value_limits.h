#pragma once
// The sizes beyond which a value belongs to no structure. The run refuses
// them, and a box or file that takes such a value refuses it by the same rule.

#include <cmath>

/// Coordinates beyond this [mm], 1000 km, belong to no structure, and their squares must stay finite.
inline constexpr double Largest_Coordinate = 1e9;
/// Coefficients, factors and values beyond this magnitude allow no physics either.
inline constexpr double Largest_Value = 1e20;

/// An angle beyond a whole turn either way [degrees] says nothing of the direction meant.
inline constexpr double Largest_Angle = 360;

/// Within 1E20; false for NaN and infinity too.
inline bool Usable_Value(double x) { return std::abs(x) <= Largest_Value; }
/// A coordinate [mm] within 1000 km of the origin; false for NaN too.
inline bool Usable_Coordinate(double x) { return std::abs(x) <= Largest_Coordinate; }
inline bool Near_Origin(double x, double y) { return Usable_Coordinate(x) && Usable_Coordinate(y); }
inline bool Usable_Angle(double degrees) { return std::abs(degrees) <= Largest_Angle; }
