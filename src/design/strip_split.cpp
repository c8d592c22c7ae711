#include "design/strip_split.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "design/design_sides.h"
#include "model/project.h"

namespace {

constexpr double Segment_Tolerance = 0.001;  // [mm] new nodes on borders and interfaces, the closing check

struct Point {
    double X, Y;
};

Point At(const Project_State& p, int node) { return {p.Nodes[node].X, p.Nodes[node].Y}; }

Point Between(Point from, Point to, double fraction) {
    return {from.X + fraction * (to.X - from.X), from.Y + fraction * (to.Y - from.Y)};
}

struct Direction {
    double Cos = 1, Sin = 0, Length = 0;
};

Direction Direction_Of(Point p1, Point p2) {
    Direction d;
    d.Length = std::hypot(p2.X - p1.X, p2.Y - p1.Y);
    if (d.Length > 0) {
        d.Cos = (p2.X - p1.X) / d.Length;
        d.Sin = (p2.Y - p1.Y) / d.Length;
    }
    return d;
}

// ------------------------------------------------------------------ the strip

/// Directed element sides: from the node pair to the elements that have it, in element order.
class Side_Index {
public:
    explicit Side_Index(const Project_State& p) {
        for (int e = 1; e <= p.Num_Elements; ++e)
            for (int k = 1; k <= 4; ++k) {
                const auto& c = p.Elements[e].Corner;
                sides_[Key(c[k], c[Next_Corner(k)])].push_back({e, k});
            }
    }

    /// The first side from n1 to n2 of an element other than `skip`.
    std::optional<Element_Side> Find(int n1, int n2, int skip) const {
        auto it = sides_.find(Key(n1, n2));
        if (it == sides_.end()) return std::nullopt;
        for (const Element_Side& s : it->second)
            if (s.Element != skip) return s;
        return std::nullopt;
    }

private:
    static std::uint64_t Key(int n1, int n2) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(n1)) << 32 | static_cast<std::uint32_t>(n2);
    }
    std::unordered_map<std::uint64_t, std::vector<Element_Side>> sides_;
};

/// The elements a split passes through, found on the mesh before it changes.
struct Strip_Plan {
    std::vector<Element_Side> Walk_1;  // through the picked side: each element's side from y to x
    std::vector<Element_Side> Walk_2;  // through the opposite side: each element's side from x to y
    bool Closed = false;               // walk 1 came back to the start element's opposite side
    int Elements() const { return 1 + static_cast<int>(Walk_1.size() + Walk_2.size()); }
};

std::string Plan_Strip(const Project_State& p, int e0, int s, Strip_Plan& plan) {
    Side_Index sides(p);
    const auto& c0 = p.Elements[e0].Corner;
    int a = c0[s], b = c0[Next_Corner(s)], c = c0[Corner_After(s, 2)], d = c0[Corner_After(s, 3)];
    std::vector<bool> visited(static_cast<std::size_t>(p.Num_Elements) + 1, false);
    visited[e0] = true;
    const char* crossing = "The strip of this side crosses itself, so it cannot be split through.";

    int x = a, y = b;
    while (auto found = sides.Find(y, x, e0)) {
        if (visited[found->Element]) return crossing;
        visited[found->Element] = true;
        plan.Walk_1.push_back(*found);
        const auto& cj = p.Elements[found->Element].Corner;
        x = cj[Corner_After(found->Side, 2)];
        y = cj[Corner_After(found->Side, 3)];
    }
    plan.Closed = !plan.Walk_1.empty() && x == d && y == c;

    x = d, y = c;
    while (auto found = sides.Find(x, y, e0)) {
        if (visited[found->Element]) {
            if (plan.Closed && plan.Walk_2.empty() && found->Element == plan.Walk_1.back().Element) break;
            return crossing;
        }
        visited[found->Element] = true;
        plan.Walk_2.push_back(*found);
        const auto& cj = p.Elements[found->Element].Corner;
        int u = cj[Corner_After(found->Side, 2)], v = cj[Corner_After(found->Side, 3)];
        x = v;
        y = u;
    }
    return "";
}

std::string Check_Step(const Project_State& p, const Split_Record& step) {
    if (step.Element < 1 || step.Element > p.Num_Elements)
        return "Element " + std::to_string(step.Element) + " is not in the mesh.";
    if (step.Side < 1 || step.Side > 4) return "Side " + std::to_string(step.Side) + " is not a side of an element.";
    if (step.Divisions < 2) return "Subdivision always > 1";
    if (step.Ratios.Count() < step.Divisions) return "The ratios of the parts are missing.";
    double previous = 0;
    for (int i = 1; i <= step.Divisions; ++i) {
        double r = step.Ratios[i];
        if (!std::isfinite(r) || !(r > previous))
            return "The ratios of the parts cannot be reckoned: try fewer subdivisions or another factor.";
        previous = r;
    }
    if (std::abs(previous - 1) > 1e-9) return "The ratios of the parts do not add up to the whole side.";
    return "";
}

std::string Check_Limits(const Project_State& p, const Strip_Plan& plan, int n) {
    long long elements = p.Num_Elements + static_cast<long long>(n - 1) * plan.Elements();
    long long nodes = p.Num_Nodes + static_cast<long long>(n - 1) * (plan.Elements() + 1 - (plan.Closed ? 1 : 0));
    if (elements > Max_Elements)
        return "This split would make " + std::to_string(elements) + " elements; a mesh holds at most " +
               std::to_string(Max_Elements) + ".";
    if (nodes > Max_Nodes)
        return "This split would make " + std::to_string(nodes) + " nodes; a mesh holds at most " +
               std::to_string(Max_Nodes) + ".";
    return "";
}

// ------------------------------------------------------------------ borders and interfaces

/// Cuts every segment at the nodes from `first` on that lie strictly inside
/// it; the pieces keep the segment's data and direction, the first its number.
template <class Segment>
std::vector<Segment> Cut_Segments(const Project_State& p, std::vector<Segment> segments, int first) {
    std::size_t on_entry = segments.size();
    struct On_Segment {
        double Along;
        int Node;
    };
    std::vector<On_Segment> inside;
    auto valid = [&](int node) { return node >= 1 && node <= p.Num_Nodes; };
    for (std::size_t i = 0; i < on_entry; ++i) {
        if (!valid(segments[i].Node_1) || !valid(segments[i].Node_2)) continue;
        Point p1 = At(p, segments[i].Node_1), p2 = At(p, segments[i].Node_2);
        Direction dir = Direction_Of(p1, p2);
        inside.clear();
        for (int n = first; n <= p.Num_Nodes; ++n) {
            Point q = At(p, n);
            double t = (q.X - p1.X) * dir.Cos + (q.Y - p1.Y) * dir.Sin;
            double across = -(q.X - p1.X) * dir.Sin + (q.Y - p1.Y) * dir.Cos;
            if (std::abs(across) < Segment_Tolerance && t > 0 && t < dir.Length) inside.push_back({t, n});
        }
        if (inside.empty()) continue;
        std::stable_sort(inside.begin(), inside.end(),
                         [](const On_Segment& l, const On_Segment& r) { return l.Along < r.Along; });
        Segment whole = segments[i];
        segments[i].Node_2 = inside.front().Node;
        for (std::size_t m = 0; m < inside.size(); ++m) {
            Segment piece = whole;
            piece.Node_1 = inside[m].Node;
            if (m + 1 < inside.size()) piece.Node_2 = inside[m + 1].Node;
            segments.push_back(piece);
        }
    }
    return segments;
}

// ------------------------------------------------------------------ dividing

class Divider {
public:
    Divider(Project_State& p, const Split_Record& step) : p_(p), n_(step.Divisions), r_(step.Ratios) {
        p_.Nodes.Resize(p_.Num_Nodes);
    }

    int Add_Node(Point at) {
        Node_Record node;
        node.X = at.X;
        node.Y = at.Y;
        p_.Num_Nodes = p_.Nodes.Add(node);
        return p_.Num_Nodes;
    }

    void Set_Corners(int element, int c1, int c2, int c3, int c4) { p_.Elements[element].Corner = {0, c1, c2, c3, c4}; }

    int Add_Copy(int of, int c1, int c2, int c3, int c4) {
        int e = ++p_.Num_Elements;
        p_.Elements[e] = Original(of);
        Set_Corners(e, c1, c2, c3, c4);
        return e;
    }

    /// Element e cut into the strips between two rows of n + 1 nodes that run
    /// along its opposite sides: strip m has the corners row_1[m - 1], row_1[m],
    /// row_2[m], row_2[m - 1]. The first strip keeps the element's number.
    void Divide_Between(int e, const std::vector<int>& row_1, const std::vector<int>& row_2) {
        Set_Corners(e, row_1[0], row_1[1], row_2[1], row_2[0]);
        for (int m = 2; m <= n_; ++m) Add_Copy(e, row_1[m - 1], row_1[m], row_2[m], row_2[m - 1]);
    }

    /// The start element, divided across side s; fills the two fronts.
    void Divide_Start(int e0, int s, std::vector<int>& front_1, std::vector<int>& front_2) {
        auto corner = p_.Elements[e0].Corner;
        int a = corner[s], b = corner[Next_Corner(s)], c = corner[Corner_After(s, 2)], d = corner[Corner_After(s, 3)];
        Point pa = At(p_, a), pb = At(p_, b), pc = At(p_, c), pd = At(p_, d);
        front_1 = {a};
        front_2 = {d};
        for (int i = 1; i < n_; ++i) {
            front_1.push_back(Add_Node(Between(pa, pb, r_[i])));
            front_2.push_back(Add_Node(Between(pd, pc, r_[i])));
        }
        front_1.push_back(b);
        front_2.push_back(c);
        Divide_Between(e0, front_1, front_2);
    }

    /// An element of walk 1, entered by its side from the front's last node to its first.
    /// `far` gives the nodes of its far side when they exist already.
    void Divide_Walk_1(Element_Side at, std::vector<int>& front, const std::vector<int>* far) {
        auto corner = p_.Elements[at.Element].Corner;
        int u = corner[Corner_After(at.Side, 2)], v = corner[Corner_After(at.Side, 3)];
        std::vector<int> next = {u};
        for (int m = 1; m < n_; ++m) next.push_back(far ? (*far)[m] : Add_Node(Between(At(p_, u), At(p_, v), r_[m])));
        next.push_back(v);
        Divide_Between(at.Element, next, front);
        front = std::move(next);
    }

    /// An element of walk 2, entered by its side from the front's first node to its last.
    void Divide_Walk_2(Element_Side at, std::vector<int>& front) {
        auto corner = p_.Elements[at.Element].Corner;
        int u = corner[Corner_After(at.Side, 2)], v = corner[Corner_After(at.Side, 3)];
        std::vector<int> next = {v};
        for (int m = 1; m < n_; ++m) next.push_back(Add_Node(Between(At(p_, v), At(p_, u), r_[m])));
        next.push_back(u);
        Divide_Between(at.Element, front, next);
        front = std::move(next);
    }

    /// Keeps the records of the strip's elements, for their copies and for undoing,
    /// and the spare entries from `first_spare` on that the new elements fill.
    void Keep(const std::vector<int>& strip, int first_spare, int spares) {
        for (int e : strip) originals_.emplace(e, p_.Elements[e]);
        first_spare_ = first_spare;
        for (int e = first_spare; e < first_spare + spares; ++e) spares_.push_back(p_.Elements[e]);
    }
    void Undo(int nodes) {
        for (const auto& [e, record] : originals_) p_.Elements[e] = record;
        for (std::size_t i = 0; i < spares_.size(); ++i) p_.Elements[first_spare_ + static_cast<int>(i)] = spares_[i];
        p_.Num_Elements = first_spare_ - 1;
        p_.Num_Nodes = nodes;
        p_.Nodes.Resize(nodes);
    }

private:
    const Element_Record& Original(int element) const { return originals_.at(element); }

    Project_State& p_;
    int n_;
    const List<double>& r_;
    std::unordered_map<int, Element_Record> originals_;
    int first_spare_ = 0;
    std::vector<Element_Record> spares_;
};

/// The last node made, when it lies on an older one, becomes that node.
void Merge_Last_Node(Project_State& p, int first_new) {
    int last = p.Num_Nodes;
    if (last < first_new) return;
    Point q = At(p, last);
    for (int n = 1; n < last; ++n) {
        Point o = At(p, n);
        if (std::abs(q.X - o.X) < Segment_Tolerance && std::abs(q.Y - o.Y) < Segment_Tolerance) {
            for (int e = 1; e <= p.Num_Elements; ++e)
                for (int k = 1; k <= 4; ++k)
                    if (p.Elements[e].Corner[k] == last) p.Elements[e].Corner[k] = n;
            p.Num_Nodes = last - 1;
            p.Nodes.Resize(p.Num_Nodes);
            return;
        }
    }
}

}  // namespace

// ------------------------------------------------------------------ ratios

List<double> Ratio_Weights(Ratio_Option option, int n, double a, const List<double>& user) {
    List<double> w(n);
    auto both_ends = [&](double f) {
        w[1] = w[n] = 1;
        for (int i = 2, j = n;; ++i) {
            --j;
            if (j < i) break;
            w[i] = f * w[i - 1];
            w[j] = w[i];
        }
    };
    switch (option) {
        case Ratio_Option::Doubling:
            w[1] = 1;
            for (int i = 2; i <= n; ++i) w[i] = 2 * w[i - 1];
            break;
        case Ratio_Option::Doubling_Both_Ends: both_ends(2); break;
        case Ratio_Option::Geometric:
            w[1] = a;
            for (int i = 2; i <= n; ++i) w[i] = a * w[i - 1];
            break;
        case Ratio_Option::Geometric_Both_Ends: both_ends(a); break;
        case Ratio_Option::User_Defined:
            for (int i = 1; i <= n; ++i) w[i] = i <= user.Count() ? user[i] : 1;
            break;
        case Ratio_Option::Equal:
        case Ratio_Option::At_Mouse:
            for (int i = 1; i <= n; ++i) w[i] = 1;
            break;
    }
    return w;
}

List<double> Cumulative_Fractions(const List<double>& weights) {
    int n = weights.Count();
    double total = 0;
    for (int i = 1; i <= n; ++i) total += weights[i];
    List<double> fractions(n);
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        sum += weights[i];
        fractions[i] = sum / total;
    }
    return fractions;
}

// ------------------------------------------------------------------ picking

std::optional<Element_Side> Element_Side_At(const Project_State& p, double x, double y, double scale,
                                            double tolerance) {
    for (int e = 1; e <= p.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k) {
            Side_Position at = Position_On_Side(p, {e, k}, x, y);
            const auto& c = p.Elements[e].Corner;
            Point p1 = At(p, c[k]), p2 = At(p, c[Next_Corner(k)]);
            Direction dir = Direction_Of(p1, p2);
            double across = -(x - p1.X) * dir.Sin + (y - p1.Y) * dir.Cos;
            if (static_cast<float>(std::abs(across * scale)) <= static_cast<float>(tolerance) && at.Along > 0 &&
                at.Along < at.Length)
                return Element_Side{e, k};
        }
    return std::nullopt;
}

Side_Position Position_On_Side(const Project_State& p, Element_Side side, double x, double y) {
    const auto& c = p.Elements[side.Element].Corner;
    Point p1 = At(p, c[side.Side]), p2 = At(p, c[Next_Corner(side.Side)]);
    Direction dir = Direction_Of(p1, p2);
    return {(y - p1.Y) * dir.Sin + (x - p1.X) * dir.Cos, dir.Length};
}

// ------------------------------------------------------------------ the split

std::string Split_Strip(Project_State& p, const Split_Record& step) {
    if (std::string why = Check_Step(p, step); !why.empty()) return why;
    Strip_Plan plan;
    if (std::string why = Plan_Strip(p, step.Element, step.Side, plan); !why.empty()) return why;
    if (std::string why = Check_Limits(p, plan, step.Divisions); !why.empty()) return why;

    int old_nodes = p.Num_Nodes;
    int first_new = p.Num_Nodes + 1;
    Divider divide(p, step);
    std::vector<int> strip = {step.Element};
    for (const Element_Side& s : plan.Walk_1) strip.push_back(s.Element);
    for (const Element_Side& s : plan.Walk_2) strip.push_back(s.Element);
    divide.Keep(strip, p.Num_Elements + 1, (step.Divisions - 1) * plan.Elements());

    std::vector<int> front_1, front_2;
    divide.Divide_Start(step.Element, step.Side, front_1, front_2);
    for (std::size_t i = 0; i < plan.Walk_1.size(); ++i) {
        // The closing element's far side is the start element's opposite side, already divided.
        bool closing = plan.Closed && i + 1 == plan.Walk_1.size();
        divide.Divide_Walk_1(plan.Walk_1[i], front_1, closing ? &front_2 : nullptr);
    }
    for (const Element_Side& s : plan.Walk_2) divide.Divide_Walk_2(s, front_2);
    if (!plan.Closed) Merge_Last_Node(p, first_new);

    std::vector<Border_Record> borders;
    for (int b = 1; b <= std::min(p.Num_Mesh_Borders, p.Mesh_Borders.Count()); ++b) borders.push_back(p.Mesh_Borders[b]);
    borders = Cut_Segments(p, std::move(borders), first_new);
    std::vector<Interface_Record> interfaces;
    for (int j = 1; j <= p.Num_Interfaces; ++j) interfaces.push_back(p.Interfaces[j]);
    interfaces = Cut_Segments(p, std::move(interfaces), first_new);
    std::string why;
    if (borders.size() > static_cast<std::size_t>(Max_Short))
        why = "This split would cut the mesh borders into more than " + std::to_string(Max_Short) + " pieces.";
    else if (interfaces.size() > static_cast<std::size_t>(Max_Interfaces))
        why = "This split would make " + std::to_string(interfaces.size()) +
              " interface elements; a mesh holds at most " + std::to_string(Max_Interfaces) + ".";
    if (!why.empty()) {
        divide.Undo(old_nodes);
        return why;
    }
    p.Num_Mesh_Borders = static_cast<int>(borders.size());
    p.Mesh_Borders.Reset(p.Num_Mesh_Borders);
    for (int b = 1; b <= p.Num_Mesh_Borders; ++b) p.Mesh_Borders[b] = std::move(borders[b - 1]);
    p.Num_Interfaces = static_cast<int>(interfaces.size());
    for (int j = 1; j <= p.Num_Interfaces; ++j) p.Interfaces[j] = interfaces[j - 1];
    return "";
}
