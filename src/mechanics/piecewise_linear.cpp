#include "mechanics/piecewise_linear.h"

#include <limits>

double Table_Value(std::span<const Table_Point> table, double x) {
    if (table.empty()) return 0;
    if (x <= table.front().X) return table.front().Y;
    if (x >= table.back().X) return table.back().Y;
    std::size_t k = 0;
    while (table[k + 1].X <= x) ++k;
    const Table_Point& p = table[k];
    const Table_Point& q = table[k + 1];
    return p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X);
}

Crossing First_Crossing(std::span<const Table_Point> path, double a, double b) {
    auto gap = [&](const Table_Point& p) { return a - b * p.X - p.Y; };
    double gap_before = gap(path.front());
    if (gap_before <= 0) return {path.front().X, path.front().Y, 0};
    for (std::size_t k = 1; k < path.size(); ++k) {
        const Table_Point& p = path[k - 1];
        const Table_Point& q = path[k];
        double gap_after = gap(q);
        if (gap_after <= 0) {
            double t = gap_before / (gap_before - gap_after);
            double dx = q.X - p.X;
            double slope = dx > 0 ? (q.Y - p.Y) / dx
                                  : (q.Y > p.Y ? 1 : -1) * std::numeric_limits<double>::infinity();
            return {p.X + t * dx, p.Y + t * (q.Y - p.Y), slope};
        }
        gap_before = gap_after;
    }
    double level = path.back().Y;
    return {(a - level) / b, level, 0};
}
