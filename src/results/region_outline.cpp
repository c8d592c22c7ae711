#include "results/region_outline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/project.h"
#include "results/result_picking.h"

namespace {

struct Side {
    int Element;
    int Node_1, Node_2;
};

Band_Point Node_Point(int n) { return {project.Nodes[n].X, project.Nodes[n].Y}; }

const std::string& Material(const Side& s) { return project.Elements[s.Element].Material; }

/// The stretch of side a, from 0 to 1, that side b lies along, if b runs on a's line.
bool Along(const Side& a, const Side& b, double& from, double& to) {
    Band_Point p = Node_Point(a.Node_1), q = Node_Point(a.Node_2);
    double dx = q.X - p.X, dy = q.Y - p.Y, length2 = dx * dx + dy * dy;
    if (length2 <= 0) return false;
    double tolerance = 1e-9 * std::sqrt(length2);
    double t[2];
    int k = 0;
    for (int n : {b.Node_1, b.Node_2}) {
        Band_Point r = Node_Point(n);
        double across = ((r.X - p.X) * dy - (r.Y - p.Y) * dx) / std::sqrt(length2);
        if (std::abs(across) > tolerance) return false;
        t[k++] = ((r.X - p.X) * dx + (r.Y - p.Y) * dy) / length2;
    }
    from = std::max(0.0, std::min(t[0], t[1]));
    to = std::min(1.0, std::max(t[0], t[1]));
    return to - from > 1e-9;
}

/// The sides in the cells of a grid over their boxes, so that a side is
/// compared only with those whose boxes meet its own: the sides that can lie
/// along it.
class Side_Grid {
public:
    explicit Side_Grid(const std::vector<Side>& sides) : sides_(sides), seen_(sides.size(), -1) {
        if (sides.empty()) return;
        x0_ = y0_ = 1e300;
        double x1 = -1e300, y1 = -1e300;
        for (const Side& s : sides) {
            Box b = Box_Of(s, 0);
            x0_ = std::min(x0_, b.X0), y0_ = std::min(y0_, b.Y0), x1 = std::max(x1, b.X1), y1 = std::max(y1, b.Y1);
        }
        double extent = std::max(x1 - x0_, y1 - y0_);
        // Far wider than a side's tolerance across its line, far below any side's length.
        margin_ = 1e-6 * extent;
        columns_ = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(sides.size()))), 1, 1024);
        cell_ = extent > 0 ? extent / columns_ : 1;
        cells_.resize(static_cast<std::size_t>(columns_) * columns_);
        for (std::size_t i = 0; i < sides.size(); ++i)
            For_Cells(Box_Of(sides[i], margin_), [&](std::vector<int>& cell) { cell.push_back(static_cast<int>(i)); });
    }

    /// Calls take once with each side whose box meets that of side i.
    template <class Take>
    void Near(std::size_t i, Take take) {
        For_Cells(Box_Of(sides_[i], margin_), [&](const std::vector<int>& cell) {
            for (int j : cell)
                if (seen_[static_cast<std::size_t>(j)] != static_cast<int>(i)) {
                    seen_[static_cast<std::size_t>(j)] = static_cast<int>(i);
                    take(sides_[static_cast<std::size_t>(j)]);
                }
        });
    }

private:
    struct Box {
        double X0, Y0, X1, Y1;
    };
    static Box Box_Of(const Side& s, double margin) {
        Band_Point p = Node_Point(s.Node_1), q = Node_Point(s.Node_2);
        return {std::min(p.X, q.X) - margin, std::min(p.Y, q.Y) - margin, std::max(p.X, q.X) + margin,
                std::max(p.Y, q.Y) + margin};
    }
    int Cell_Index(double v, double origin) const {
        double c = std::floor((v - origin) / cell_);
        if (!(c > 0)) return 0;  // NaN too
        return c >= columns_ - 1 ? columns_ - 1 : static_cast<int>(c);
    }
    template <class Visit>
    void For_Cells(const Box& b, Visit visit) {
        for (int j = Cell_Index(b.Y0, y0_); j <= Cell_Index(b.Y1, y0_); ++j)
            for (int i = Cell_Index(b.X0, x0_); i <= Cell_Index(b.X1, x0_); ++i)
                visit(cells_[static_cast<std::size_t>(j) * columns_ + i]);
    }

    const std::vector<Side>& sides_;
    std::vector<int> seen_;  // the side last asked about that met each side
    std::vector<std::vector<int>> cells_;
    double x0_ = 0, y0_ = 0, cell_ = 1, margin_ = 0;
    int columns_ = 1;
};

/// The parts of side i that no side of the same material covers from the other side.
void Add_Uncovered(std::size_t i, Side_Grid& grid, const std::vector<Side>& sides,
                   std::vector<Outline_Segment>& outline) {
    const Side& side = sides[i];
    std::vector<std::pair<double, double>> covered;
    grid.Near(i, [&](const Side& other) {
        if (other.Element == side.Element || Material(other) != Material(side)) return;
        double from, to;
        if (Along(side, other, from, to)) covered.emplace_back(from, to);
    });
    std::sort(covered.begin(), covered.end());
    Band_Point p = Node_Point(side.Node_1), q = Node_Point(side.Node_2);
    auto at = [&](double t) { return Band_Point{p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)}; };
    double reached = 0;
    for (auto [from, to] : covered) {
        if (from > reached + 1e-9) outline.push_back({at(reached), at(from)});
        reached = std::max(reached, to);
    }
    if (reached < 1 - 1e-9) outline.push_back({at(reached), at(1)});
}

/// A side under the key of its two nodes, the lower first.
struct Keyed_Side {
    int Low, High;
    Side S;
};

}  // namespace

std::vector<Outline_Segment> Material_Outline(double t) {
    // Sides by their two nodes: a side of two elements of one material is inside a region.
    std::vector<Keyed_Side> keyed;
    keyed.reserve(4 * static_cast<std::size_t>(std::max(0, project.Num_Elements)));
    for (int e = 1; e <= project.Num_Elements; ++e) {
        if (!Present_At(e, t)) continue;
        const Element_Record& element = project.Elements[e];
        for (int k = 1; k <= 4; ++k) {
            int a = element.Corner[static_cast<std::size_t>(k)],
                b = element.Corner[static_cast<std::size_t>(k % 4 + 1)];
            if (a == b) continue;
            keyed.push_back({std::min(a, b), std::max(a, b), {e, a, b}});
        }
    }
    // Stable: the sides of one key keep the elements' order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed_Side& x, const Keyed_Side& y) {
        return x.Low != y.Low ? x.Low < y.Low : x.High < y.High;
    });
    std::vector<Outline_Segment> outline;
    std::vector<Side> unmatched;
    for (std::size_t first = 0, end = 0; first < keyed.size(); first = end) {
        end = first + 1;
        while (end < keyed.size() && keyed[end].Low == keyed[first].Low && keyed[end].High == keyed[first].High) ++end;
        if (end - first == 1) {
            unmatched.push_back(keyed[first].S);
            continue;
        }
        bool one_material = true;
        for (std::size_t i = first + 1; i < end; ++i)
            one_material = one_material && Material(keyed[i].S) == Material(keyed[first].S);
        if (!one_material) outline.push_back({Node_Point(keyed[first].Low), Node_Point(keyed[first].High)});
    }
    // What is left is the boundary, and sides that meet finer neighbours.
    Side_Grid grid(unmatched);
    for (std::size_t i = 0; i < unmatched.size(); ++i) Add_Uncovered(i, grid, unmatched, outline);
    return outline;
}
