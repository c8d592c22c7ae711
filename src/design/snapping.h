#pragma once
// The mouse point of the design picture snapped to the snap step and to the
// rectangular or circular grid, as the design panel reads and shows it.

#include <string>

/// Rounds to the nearest multiple of step, halves to even, in doubles; a step
/// that is not positive, or a result that is no number, leaves the value.
double Round_To_Multiple(double value, double step);

/// The point of the circular grid nearest to (x, y): outer circle first, then
/// inner, lower angles first, the first of equally near points winning. False,
/// and the point unchanged, when the grid has no positive angle step or more
/// than 360 steps.
bool Snap_To_Polar_Grid(float& x, float& y);

/// Rounds the world point [mm] to the snap step into editor.Snap_X, Snap_Y,
/// then snaps it to the grid in force when "Snap on Grid" is on; the result
/// goes back into x and y and, to 0.1 mm, into editor.Mouse_X, Mouse_Y.
void Snap_Point(float& x, float& y);

/// A coordinate as the status fields show it: a plain number in mm, or inches
/// with two decimals in imperial display.
std::string Mouse_Text(double mm);
