#pragma once
// The angle of a vector, as the design panel, the line items' drawing, the
// mechanical analysis and the result panel all take it: in singles, with the
// constant 3.141592654, in (−π, π].

/// The angle of (dX, dy) [radians].
float Atan2(float dy, float dX);

/// Degrees per radian, the constant the program turns angles with.
constexpr double Degrees_Per_Radian = 57.29577951;
