#include "design/pipe_integration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/host.h"
#include "mechanics/mech_model.h"
#include "model/project.h"
#include "numerics/quadrilateral.h"

namespace {

struct Point {
    double X, Y;
};

/// An element round the pipe node, with the corner where the node sits.
struct Slot {
    int Element = 0;
    int Corner = 0;
};

class Integrator {
public:
    explicit Integrator(Project_State& p) : p_(p), rebuilt_(static_cast<std::size_t>(p.Num_Elements) + 1, false) {}

    /// Integrates one pipe at (x, y); "" or why not.
    std::string Pipe(double x, double y, double radius, std::array<int, 10>& ring) {
        if (!(radius > 0)) return "its diameter is not positive";
        int n = Nearest_Node(x, y);
        if (n == 0) return "the mesh has no nodes";
        std::vector<Slot> slots = Slots_Of(n);
        for (const Slot& s : slots)
            if (rebuilt_[s.Element]) return "it lies too close to another pipe";
        // Its nearest node would be named instead, which does not tell where the fault lies.
        if (Locate_Point(p_.Num_Elements, [this](int e) { return Element_Quad(p_, p_.Elements[e]); }, x, y).Element == 0)
            return "it lies outside the mesh";
        if (slots.size() != 4 || !Closed_Fan(slots))
            return "the mesh node nearest to it is not surrounded by exactly four elements";
        if (On_Segment_End(n)) return "the mesh node nearest to it ends a mesh border or an interface";
        Point o{x, y};
        for (const Slot& s : slots) {
            const auto& c = p_.Elements[s.Element].Corner;
            std::array<Point, 4> q;
            for (int i = 0; i < 4; ++i) q[i] = At(c[Corner_After(s.Corner, i)]);
            q[0] = o;
            double twice_area = 0;
            for (int i = 0; i < 4; ++i) twice_area += q[i].X * q[(i + 1) % 4].Y - q[(i + 1) % 4].X * q[i].Y;
            if (!(twice_area > 0)) return "moving the mesh node onto it would turn an element inside out";
            for (int i = 1; i < 4; ++i)
                if (!(radius < std::hypot(q[i].X - o.X, q[i].Y - o.Y)))
                    return "its radius reaches a corner of the elements around it";
        }
        if (p_.Num_Elements + 20 > Max_Elements)
            return "the mesh would pass " + std::to_string(Max_Elements) + " elements";

        p_.Nodes[n].X = x;
        p_.Nodes[n].Y = y;
        std::array<std::array<int, 4>, 5> r{};  // per slot: P(B), P(C), P(D)
        for (std::size_t s = 0; s < 4; ++s) {
            Split_Element(slots[s], o, s == 0, n, radius);
            r[s + 1] = {0, p_.Elements[slots[s].Element].Corner[1], p_.Elements[slots[s].Element].Corner[4],
                        p_.Elements[p_.Num_Elements - 2].Corner[4]};
        }
        if (p_.Num_Nodes > Max_Nodes) return "the mesh would pass " + std::to_string(Max_Nodes) + " nodes";
        auto next_slot = [&](int after) {
            int found = 0;
            for (int t = 2; t <= 4; ++t)
                if (r[t][1] == r[after][3]) found = t;
            return found;
        };
        int t2 = next_slot(1), t3 = next_slot(t2), t4 = next_slot(t3);
        ring = {0, r[1][1], r[1][2], r[1][3], r[t2][2], r[t2][3], r[t3][2], r[t3][3], r[t4][2], r[1][1]};
        return "";
    }

private:
    Point At(int node) const { return {p_.Nodes[node].X, p_.Nodes[node].Y}; }

    int Nearest_Node(double x, double y) const {
        int best = 0;
        double best_d = 0;
        for (int i = 1; i <= p_.Num_Nodes; ++i) {
            double d = (p_.Nodes[i].X - x) * (p_.Nodes[i].X - x) + (p_.Nodes[i].Y - y) * (p_.Nodes[i].Y - y);
            if (best == 0 || d < best_d) best = i, best_d = d;
        }
        return best;
    }

    std::vector<Slot> Slots_Of(int node) const {
        std::vector<Slot> slots;
        for (int e = 1; e <= p_.Num_Elements; ++e)
            for (int k = 1; k <= 4; ++k)
                if (p_.Elements[e].Corner[k] == node) {
                    slots.push_back({e, k});
                    break;
                }
        return slots;
    }

    /// Each element's corner after the node is another's corner before it, once round.
    bool Closed_Fan(const std::vector<Slot>& slots) const {
        auto corner = [&](const Slot& s, int steps) { return p_.Elements[s.Element].Corner[Corner_After(s.Corner, steps)]; };
        std::size_t at = 0;
        std::vector<bool> seen(slots.size(), false);
        for (std::size_t step = 0; step < slots.size(); ++step) {
            if (seen[at]) return false;
            seen[at] = true;
            int b = corner(slots[at], 1);
            std::size_t next = slots.size();
            for (std::size_t j = 0; j < slots.size(); ++j)
                if (j != at && corner(slots[j], 3) == b) next = j;
            if (next == slots.size()) return false;
            at = next;
        }
        return at == 0;
    }

    bool On_Segment_End(int node) const {
        for (int b = 1; b <= std::min(p_.Num_Mesh_Borders, p_.Mesh_Borders.Count()); ++b)
            if (p_.Mesh_Borders[b].Node_1 == node || p_.Mesh_Borders[b].Node_2 == node) return true;
        for (int i = 1; i <= p_.Num_Interfaces; ++i)
            if (p_.Interfaces[i].Node_1 == node || p_.Interfaces[i].Node_2 == node) return true;
        return false;
    }

    int Node_At(Point q) {
        for (int i = 1; i <= p_.Num_Nodes; ++i)
            if (Same_Point(p_.Nodes[i].X, p_.Nodes[i].Y, q.X, q.Y)) return i;
        Node_Record node;
        node.X = q.X;
        node.Y = q.Y;
        p_.Nodes.Resize(p_.Num_Nodes);
        p_.Num_Nodes = p_.Nodes.Add(node);
        return p_.Num_Nodes;
    }

    /// Rebuilds the element into six round the hole at o, graded outward along its rays to B, C and D.
    void Split_Element(const Slot& slot, Point o, bool first, int pipe_node, double radius) {
        Element_Record original = p_.Elements[slot.Element];
        std::array<int, 13> local{};
        int i = 1;
        for (int ray = 1; ray <= 3; ++ray) {
            int corner = original.Corner[Corner_After(slot.Corner, ray)];
            Point k = At(corner);
            double f = radius / std::hypot(k.X - o.X, k.Y - o.Y);
            Point on_hole{o.X + f * (k.X - o.X), o.Y + f * (k.Y - o.Y)};
            Point middle{(on_hole.X + k.X) / 2, (on_hole.Y + k.Y) / 2};
            Point quarter{(on_hole.X + middle.X) / 2, (on_hole.Y + middle.Y) / 2};
            if (first && ray == 1) {
                p_.Nodes[pipe_node].X = on_hole.X;
                p_.Nodes[pipe_node].Y = on_hole.Y;
                local[i++] = pipe_node;
            } else {
                local[i++] = Node_At(on_hole);
            }
            local[i++] = Node_At(quarter);
            local[i++] = Node_At(middle);
            local[i++] = Node_At(k);
        }
        constexpr int Pieces[6][4] = {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {5, 6, 10, 9}, {6, 7, 11, 10}, {7, 8, 12, 11}};
        for (int piece = 0; piece < 6; ++piece) {
            int e = slot.Element;
            if (piece > 0) {
                e = ++p_.Num_Elements;
                p_.Elements[e] = original;
                rebuilt_.push_back(true);
            }
            rebuilt_[e] = true;
            for (int c = 0; c < 4; ++c) p_.Elements[e].Corner[c + 1] = local[Pieces[piece][c]];
        }
    }

    Project_State& p_;
    std::vector<bool> rebuilt_;  // made by this integration: another pipe cannot use it
};

}  // namespace

std::string Integrate_Circuits(Project_State& p) {
    Project_State work = p;
    Integrator integrate(work);
    for (int c = 1; c <= work.Num_Circuits; ++c) {
        Circuit_Record& circuit = work.Circuits[c];
        circuit.Section_Nodes.Reset(circuit.Num_Pipes);
        for (int k = 1; k <= circuit.Num_Pipes; ++k) {
            std::string why;
            int node = k <= circuit.Pipe_Nodes.Count() ? circuit.Pipe_Nodes[k] : 0;
            if (node < 1 || node > work.Num_Design_Nodes)
                why = "it has no design node";
            else
                why = integrate.Pipe(work.Design_Node_X[node], work.Design_Node_Y[node], circuit.Diameter / 2,
                                     circuit.Section_Nodes[k]);
            if (!why.empty())
                return "Pipe " + std::to_string(k) + " of cooling circuit " + std::to_string(c) +
                       " cannot be integrated: " + why + ". The mesh is left as it was.";
        }
    }
    work.Circuits_Integrated = true;
    p = std::move(work);
    return "";
}

bool Integrate_Circuits() {
    if (std::string why = Integrate_Circuits(project); !why.empty()) {
        Msg_Box(why, Msg_Buttons::OK, Msg_Icon::Exclamation);
        return false;
    }
    return true;
}
