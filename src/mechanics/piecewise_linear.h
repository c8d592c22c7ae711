#pragma once
// Tables of points joined by straight lines: softening curves, interface
// tables, steel and bond envelopes. Points come in rising x; two points at the
// same x make a vertical step.

#include <span>
#include <vector>

struct Table_Point {
    double X = 0;
    double Y = 0;

    bool operator==(const Table_Point&) const = default;
};

using Table = std::vector<Table_Point>;

/// y at x, constant beyond both ends; at a step, the value after it. An empty table gives 0.
double Table_Value(std::span<const Table_Point> table, double x);

/// The point where a path first reaches a falling line, and the slope dy/dx of the piece it lies on.
struct Crossing {
    double X = 0;
    double Y = 0;
    double Slope = 0;  // ±infinity on a vertical step
};

/// Walks the path, and after its last point a level ray, to the first point where a − b·x − y ≤ 0
/// (b > 0). The path starts where that is positive; if not, its first point is the answer.
Crossing First_Crossing(std::span<const Table_Point> path, double a, double b);
/// The same over a path made of head and then tail, the tail's y times tail_scale, so that a
/// caller builds no table of its own.
Crossing First_Crossing(std::span<const Table_Point> head, std::span<const Table_Point> tail, double a, double b,
                        double tail_scale = 1);

/// The points of a table beyond x.
std::span<const Table_Point> Points_Beyond(std::span<const Table_Point> table, double x);
