#include "results/region_outline.h"

#include <algorithm>
#include <cmath>
#include <map>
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

/// The parts of a side that no side of the same material covers from the other side.
void Add_Uncovered(const Side& side, const std::vector<Side>& others, std::vector<Outline_Segment>& outline) {
    std::vector<std::pair<double, double>> covered;
    for (const Side& other : others) {
        if (other.Element == side.Element || Material(other) != Material(side)) continue;
        double from, to;
        if (Along(side, other, from, to)) covered.emplace_back(from, to);
    }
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

}  // namespace

std::vector<Outline_Segment> Material_Outline(double t) {
    // Sides by their two nodes: a side of two elements of one material is inside a region.
    std::map<std::pair<int, int>, std::vector<Side>> by_nodes;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        if (!Present_At(e, t)) continue;
        const Element_Record& element = project.Elements[e];
        for (int k = 1; k <= 4; ++k) {
            int a = element.Corner[static_cast<std::size_t>(k)],
                b = element.Corner[static_cast<std::size_t>(k % 4 + 1)];
            if (a == b) continue;
            by_nodes[{std::min(a, b), std::max(a, b)}].push_back({e, a, b});
        }
    }
    std::vector<Outline_Segment> outline;
    std::vector<Side> unmatched;
    for (const auto& [nodes, sides] : by_nodes) {
        if (sides.size() == 1) {
            unmatched.push_back(sides.front());
            continue;
        }
        bool one_material = std::all_of(sides.begin(), sides.end(),
                                        [&](const Side& s) { return Material(s) == Material(sides.front()); });
        if (!one_material) outline.push_back({Node_Point(nodes.first), Node_Point(nodes.second)});
    }
    // What is left is the boundary, and sides that meet finer neighbours.
    for (const Side& side : unmatched) Add_Uncovered(side, unmatched, outline);
    return outline;
}
