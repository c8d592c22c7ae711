#include "plot/clipping.h"

#include <cmath>

std::optional<std::pair<Picture_Point, Picture_Point>> Clip_Segment(Picture_Point a, Picture_Point b,
                                                                    const Clip_Box& box) {
    if (!std::isfinite(a.X) || !std::isfinite(a.Y) || !std::isfinite(b.X) || !std::isfinite(b.Y)) return {};
    // Liang–Barsky: the parameter range of a + t (b − a) inside each edge.
    double dx = b.X - a.X, dy = b.Y - a.Y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X - box.Left, box.Right - a.X, a.Y - box.Top, box.Bottom - a.Y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return {};
            continue;
        }
        double t = q[k] / p[k];
        if (p[k] < 0) {
            if (t > t1) return {};
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return {};
            if (t < t1) t1 = t;
        }
    }
    return std::pair{Picture_Point{a.X + t0 * dx, a.Y + t0 * dy}, Picture_Point{a.X + t1 * dx, a.Y + t1 * dy}};
}

namespace {

// One edge of the box as a half-plane: inside when side(p) >= 0.
template <class Side, class Cross>
std::vector<Picture_Point> Clip_Edge(const std::vector<Picture_Point>& in, Side side, Cross cross) {
    std::vector<Picture_Point> out;
    for (std::size_t k = 0; k < in.size(); ++k) {
        const Picture_Point& p = in[k];
        const Picture_Point& q = in[(k + 1) % in.size()];
        bool p_in = side(p) >= 0, q_in = side(q) >= 0;
        if (p_in) out.push_back(p);
        if (p_in != q_in) out.push_back(cross(p, q));
    }
    return out;
}

Picture_Point At_X(Picture_Point p, Picture_Point q, double x) {
    return {x, p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X)};
}
Picture_Point At_Y(Picture_Point p, Picture_Point q, double y) {
    return {p.X + (q.X - p.X) * (y - p.Y) / (q.Y - p.Y), y};
}

}  // namespace

std::vector<Picture_Point> Clip_Polygon(const std::vector<Picture_Point>& polygon, const Clip_Box& box) {
    for (const Picture_Point& p : polygon)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return {};
    std::vector<Picture_Point> v = polygon;
    v = Clip_Edge(v, [&](Picture_Point p) { return p.X - box.Left; },
                  [&](Picture_Point p, Picture_Point q) { return At_X(p, q, box.Left); });
    if (v.empty()) return v;
    v = Clip_Edge(v, [&](Picture_Point p) { return box.Right - p.X; },
                  [&](Picture_Point p, Picture_Point q) { return At_X(p, q, box.Right); });
    if (v.empty()) return v;
    v = Clip_Edge(v, [&](Picture_Point p) { return p.Y - box.Top; },
                  [&](Picture_Point p, Picture_Point q) { return At_Y(p, q, box.Top); });
    if (v.empty()) return v;
    v = Clip_Edge(v, [&](Picture_Point p) { return box.Bottom - p.Y; },
                  [&](Picture_Point p, Picture_Point q) { return At_Y(p, q, box.Bottom); });
    return v;
}
