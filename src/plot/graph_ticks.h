#pragma once
// Where an axis puts its ticks and what they read: round steps of 1, 2 or 5
// times a power of ten, or the equal intervals a caller prescribes.

#include <QString>
#include <vector>

/// The smallest round step that divides span into at most max_intervals.
double Round_Step(double span, int max_intervals);
/// high - low, or the largest number where that difference has none.
double Span(double low, double high);

/// The decimals that tell ticks a step apart.
int Step_Decimals(double step);

/// The decimals for the two end labels of an axis from low to high: enough that
/// they read apart, and up to most more where an end needs them to read exactly.
int End_Decimals(double low, double high, int most);

/// A tick's text: fixed point with the decimals, "0" never signed; very large or
/// very small magnitudes in exponent form.
QString Tick_Text(double value, int decimals, double magnitude);

struct Axis_Ticks {
    double Min = 0, Max = 1;     // the axis' limits
    std::vector<double> Values;  // the ticks, ascending, within the limits
    int Decimals = 0;
};

/// Round ticks for data from low to high. With fixed limits the axis keeps them
/// and the ticks fall inside; otherwise the limits widen to the ticks around
/// the data. An empty or degenerate range is widened around its value first.
Axis_Ticks Round_Ticks(double low, double high, int max_intervals, bool fixed_limits);

/// Ticks at the ends of intervals equal parts of the range.
Axis_Ticks Equal_Ticks(double low, double high, int intervals);

/// A range that an axis can show: finite, low below high.
void Widen_Range(double& low, double& high);
