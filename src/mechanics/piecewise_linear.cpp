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
    return First_Crossing(path, {}, a, b);
}

Crossing First_Crossing(std::span<const Table_Point> head, std::span<const Table_Point> tail, double a, double b,
                        double tail_scale) {
    std::size_t count = head.size() + tail.size();
    auto point = [&](std::size_t k) {
        if (k < head.size()) return head[k];
        const Table_Point& p = tail[k - head.size()];
        return Table_Point{p.X, p.Y * tail_scale};
    };
    auto gap = [&](const Table_Point& p) { return a - b * p.X - p.Y; };
    if (count == 0) return {a / b, 0, 0};
    double gap_before = gap(point(0));
    if (gap_before <= 0) return {point(0).X, point(0).Y, 0};
    for (std::size_t k = 1; k < count; ++k) {
        Table_Point p = point(k - 1);
        Table_Point q = point(k);
        double gap_after = gap(q);
        if (gap_after <= 0) {
            double t = gap_before / (gap_before - gap_after);
            double dx = q.X - p.X;
            double slope = dx > 0 ? (q.Y - p.Y) / dx : (q.Y > p.Y ? 1 : -1) * std::numeric_limits<double>::infinity();
            return {p.X + t * dx, p.Y + t * (q.Y - p.Y), slope};
        }
        gap_before = gap_after;
    }
    double level = point(count - 1).Y;
    return {(a - level) / b, level, 0};
}

std::span<const Table_Point> Points_Beyond(std::span<const Table_Point> table, double x) {
    std::size_t k = 0;
    while (k < table.size() && table[k].X <= x) ++k;
    return table.subspan(k);
}
