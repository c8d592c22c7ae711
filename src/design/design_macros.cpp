#include "design/design_macros.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "base/change_events.h"
#include "design/design_edit.h"
#include "design/split_history.h"
#include "design/design_nodes.h"
#include "design/design_sides.h"
#include "model/angle.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "numerics/quadrilateral.h"

namespace {

using Side = std::array<int, 2>;

constexpr const char* Figure_Refused = "A macro needs four different corners round an area. The figure is not stored.";

struct Point {
    double X = 0, Y = 0;
};
using Polygon = std::vector<Point>;

double Cross(const Point& o, const Point& a, const Point& b) {
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

double Polygon_Area(const Polygon& polygon) {
    double area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        area += a.X * b.Y - b.X * a.Y;
    }
    return area / 2;
}

/// Two counter-clockwise triangles that make up the quadrilateral, split along
/// the diagonal that runs inside it (the one from a reflex corner).
std::array<Polygon, 2> Triangles(const Quad& quad) {
    Polygon c;
    for (int k = 1; k <= 4; ++k) c.push_back({quad.X[k], quad.Y[k]});
    if (Polygon_Area(c) < 0) std::reverse(c.begin(), c.end());
    bool along_13 = Cross(c[0], c[2], c[1]) * Cross(c[0], c[2], c[3]) < 0;
    if (along_13) return {Polygon{c[0], c[1], c[2]}, Polygon{c[0], c[2], c[3]}};
    return {Polygon{c[1], c[2], c[3]}, Polygon{c[1], c[3], c[0]}};
}

/// The part of a polygon on the left of each side of a counter-clockwise convex one.
Polygon Clipped(Polygon subject, const Polygon& convex) {
    for (std::size_t i = 0; i < convex.size() && !subject.empty(); ++i) {
        const Point& a = convex[i];
        const Point& b = convex[(i + 1) % convex.size()];
        Polygon kept;
        for (std::size_t j = 0; j < subject.size(); ++j) {
            const Point& p = subject[j];
            const Point& q = subject[(j + 1) % subject.size()];
            double dp = Cross(a, b, p), dq = Cross(a, b, q);
            if (dp >= 0) kept.push_back(p);
            if ((dp >= 0) != (dq >= 0)) {
                double t = dp / (dp - dq);
                kept.push_back({p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)});
            }
        }
        subject = std::move(kept);
    }
    return subject;
}

Quad Macro_Quad(const Project_State& p, int macro) {
    Quad quad;
    for (int k = 1; k <= 4; ++k) {
        int n = p.Macros[macro].Corner[k];
        bool known = n >= 1 && n <= p.Num_Design_Nodes;
        quad.X[k] = known ? p.Design_Node_X[n] : 0;
        quad.Y[k] = known ? p.Design_Node_Y[n] : 0;
    }
    return quad;
}

/// Whether two macros are present at some time together: one that takes the
/// place of another after it is gone computes nothing twice.
bool Present_Together(const Macro_Record& a, const Macro_Record& b) {
    return a.Present_From < b.Present_Until && b.Present_From < a.Present_Until;
}

/// Overlap beyond a sliver: a corner rounded onto the grid a fraction of a
/// millimetre across a neighbour's side shares a thousandth of it at most.
bool Overlap(const Quad& a, const Quad& b) {
    double smaller = std::min(std::abs(Quad_Area(a)), std::abs(Quad_Area(b)));
    return Shared_Area(a, b) > 1e-3 * smaller;
}

std::array<Side, 4> Sides(const Macro_Record& macro) {
    const auto& c = macro.Corner;
    return {Side{c[1], c[2]}, Side{c[2], c[3]}, Side{c[3], c[4]}, Side{c[4], c[1]}};
}

/// Removes, keeping the order, the line items lying on a side in its direction.
template <class T>
bool Remove_On_Sides(List<T>& list, int& count, const std::array<Side, 4>& sides) {
    bool removed = false;
    for (int i = std::min(count, list.Count()); i >= 1; --i)
        for (const Side& s : sides)
            if (list[i].Node_1 == s[0] && list[i].Node_2 == s[1]) {
                list.Remove(i);
                count = std::max(0, count - 1);
                removed = true;
                break;
            }
    return removed;
}

int Sides_Carrying(int a, int b) {
    int n = 0;
    for (int m = 1; m <= project.Num_Macros; ++m)
        for (const Side& s : Sides(project.Macros[m]))
            if ((s[0] == a && s[1] == b) || (s[0] == b && s[1] == a)) ++n;
    return n;
}

}  // namespace

double Shared_Area(const Quad& a, const Quad& b) {
    double shared = 0;
    for (const Polygon& s : Triangles(a))
        for (const Polygon& t : Triangles(b)) {
            Polygon common = Clipped(s, t);
            if (common.size() >= 3) shared += std::abs(Polygon_Area(common));
        }
    return shared;
}

std::array<double, 2> Label_Point(const Quad& quad) {
    Point mean;
    for (int k = 1; k <= 4; ++k) mean = {mean.X + quad.X[k] / 4, mean.Y + quad.Y[k] / 4};
    std::array<Polygon, 2> halves = Triangles(quad);
    auto inside = [&](const Polygon& t) {
        return Cross(t[0], t[1], mean) >= 0 && Cross(t[1], t[2], mean) >= 0 && Cross(t[2], t[0], mean) >= 0;
    };
    if (inside(halves[0]) || inside(halves[1])) return {mean.X, mean.Y};
    const Polygon& larger =
        std::abs(Polygon_Area(halves[0])) >= std::abs(Polygon_Area(halves[1])) ? halves[0] : halves[1];
    return {(larger[0].X + larger[1].X + larger[2].X) / 3, (larger[0].Y + larger[1].Y + larger[2].Y) / 3};
}

std::vector<std::pair<int, int>> Overlapping_Macros(const Project_State& p) {
    std::vector<std::pair<int, int>> pairs;
    int count = std::min(p.Num_Macros, p.Macros.Count());
    std::vector<Quad> quads;
    struct Box {
        double Left, Right, Bottom, Top;
    };
    std::vector<Box> boxes;
    for (int m = 1; m <= count; ++m) {
        const Quad& q = quads.emplace_back(Macro_Quad(p, m));
        auto [left, right] = std::minmax({q.X[1], q.X[2], q.X[3], q.X[4]});
        auto [bottom, top] = std::minmax({q.Y[1], q.Y[2], q.Y[3], q.Y[4]});
        boxes.push_back({left, right, bottom, top});
    }
    // Only macros whose boxes meet can overlap: a sweep along x, so that a
    // mesh of many macros is not compared pair by pair.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return boxes[a].Left < boxes[b].Left; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Box& a = boxes[static_cast<std::size_t>(order[i])];
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const Box& b = boxes[static_cast<std::size_t>(order[j])];
            if (b.Left >= a.Right) break;
            if (b.Bottom >= a.Top || a.Bottom >= b.Top) continue;
            int first = std::min(order[i], order[j]), second = std::max(order[i], order[j]);
            if (!Present_Together(p.Macros[first + 1], p.Macros[second + 1])) continue;
            if (Overlap(quads[static_cast<std::size_t>(first)], quads[static_cast<std::size_t>(second)]))
                pairs.emplace_back(first + 1, second + 1);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

double Macro_Area(int macro) {
    const Macro_Record& m = project.Macros[macro];
    double area = 0;
    for (int k = 1; k <= 4; ++k) {
        int a = m.Corner[k], b = m.Corner[k == 4 ? 1 : k + 1];
        area += project.Design_Node_X[a] * project.Design_Node_Y[b] - project.Design_Node_X[b] * project.Design_Node_Y[a];
    }
    return area / 2;
}

bool Macro_Selected() {
    editor.Selected_Item = 0;
    float px = static_cast<float>(editor.Snap_X), py = static_cast<float>(editor.Snap_Y);
    for (int m = project.Num_Macros; m >= 1; --m) {
        const Macro_Record& macro = project.Macros[m];
        float sum = 0;
        for (int k = 1; k <= 4; ++k) {
            int a = macro.Corner[k], b = macro.Corner[k == 4 ? 1 : k + 1];
            float ax = static_cast<float>(project.Design_Node_X[a]), ay = static_cast<float>(project.Design_Node_Y[a]);
            float bx = static_cast<float>(project.Design_Node_X[b]), by = static_cast<float>(project.Design_Node_Y[b]);
            float d = std::hypot(ax - px, ay - py);
            float c = d > 0 ? (ax - px) / d : 1, s = d > 0 ? (ay - py) / d : 0;
            float dx = (bx - px) * c + (by - py) * s;
            float dy = (by - py) * c - (bx - px) * s;
            sum += Atan2(dy, dx);
        }
        if (sum > 6.2f) {
            editor.Selected_Item = m;
            return true;
        }
    }
    return false;
}

bool Is_Macro_Corner(int node) {
    for (int m = 1; m <= project.Num_Macros; ++m)
        for (int k = 1; k <= 4; ++k)
            if (project.Macros[m].Corner[k] == node) return true;
    return false;
}

std::string Figure_Refusal() {
    const Editor_State& e = editor;
    const Project_State& p = project;
    if (e.Num_Polygon_Nodes < 4) return "";
    Quad quad;
    for (int k = 1; k <= 4; ++k) {
        int n = e.Polygon_Nodes[k];
        for (int j = 1; j < k; ++j)
            if (e.Polygon_Nodes[j] == n) return Figure_Refused;
        quad.X[k] = p.Design_Node_X[n];
        quad.Y[k] = p.Design_Node_Y[n];
    }
    return Quad_Has_Area(quad, Node_Tolerance) ? "" : Figure_Refused;
}

bool Close_Polygon() {
    Editor_State& e = editor;
    Project_State& p = project;
    e.Polygon_Started = e.Polygon_Active = false;
    if (e.Num_Polygon_Nodes <= 3) return false;
    Macro_Record macro;
    for (int k = 1; k <= 4; ++k) macro.Corner[k] = e.Polygon_Nodes[k];
    macro.Material = database_settings.Current_Material;
    Copy_Macro_Values(e.New_Macro_Properties, macro);
    Append(p.Macros, p.Num_Macros, macro);
    if (Macro_Area(p.Num_Macros) < 0) std::swap(p.Macros[p.Num_Macros].Corner[2], p.Macros[p.Num_Macros].Corner[4]);
    Discard_Mesh_And_History();
    e.Selected_Item = p.Num_Macros;
    e.Actual_Node = p.Num_Design_Nodes;
    e.Node_Drag_Active = false;
    e.Created_Node_Count = 0;
    e.Actual_Macro = p.Num_Macros;
    Announce(Design_Changed{});
    return true;
}

bool Abandon_Figure() {
    if (!Drop_Figure()) return false;
    Announce(Design_Changed{});
    return true;
}

bool Drop_Figure() {
    Editor_State& e = editor;
    e.Polygon_Active = e.Polygon_Started = false;
    if (e.Num_Polygon_Nodes <= 0) return false;
    e.Num_Polygon_Nodes = 0;
    Remove_Created_Nodes();
    return true;
}

bool Drop_Figure_Keep_Drawing() {
    bool drawing = editor.Polygon_Active;
    bool dropped = Drop_Figure();
    editor.Polygon_Active = drawing;
    return dropped;
}

void Delete_Macro() {
    Project_State& p = project;
    Editor_State& e = editor;
    int n = e.Selected_Item;
    if (n < 1 || n > p.Num_Macros) return;
    // A figure's new nodes would count as free below, and Esc would then cut
    // nodes of other items off the store.
    int kept_selection = n;
    Drop_Figure_Keep_Drawing();
    e.Selected_Item = kept_selection;

    std::array<Side, 4> sides = Sides(p.Macros[n]);
    p.Macros.Remove(n);
    p.Num_Macros -= 1;
    Discard_Mesh_And_History();

    for (int b = 1; b <= p.Num_Borders;) {
        const Border_Record& border = p.Borders[b];
        bool on_side = std::any_of(sides.begin(), sides.end(),
                                   [&](const Side& s) { return border.Node_1 == s[0] && border.Node_2 == s[1]; });
        if (on_side) {
            e.Actual_Border = b;
            Delete_Border();
            b = 1;
        } else {
            ++b;
        }
    }
    if (Remove_On_Sides(p.Line_Supports, p.Num_Line_Supports, sides))
        e.Actual_Line_Support = p.Num_Line_Supports > 0 ? 1 : 0;
    if (Remove_On_Sides(p.Line_Loads, p.Num_Line_Loads, sides)) e.Actual_Line_Load = p.Num_Line_Loads > 0 ? 1 : 0;
    if (Remove_On_Sides(p.Line_T_Items, p.Num_Line_T, sides)) e.Actual_Line_T = p.Num_Line_T > 0 ? 1 : 0;
    for (int i = std::min(p.Num_Design_Interfaces, p.Design_Interfaces.Count()); i >= 1; --i) {
        const Interface_Record& f = p.Design_Interfaces[i];
        bool on_deleted = std::any_of(sides.begin(), sides.end(), [&](const Side& s) {
            return (f.Node_1 == s[0] && f.Node_2 == s[1]) || (f.Node_1 == s[1] && f.Node_2 == s[0]);
        });
        if (on_deleted || Sides_Carrying(f.Node_1, f.Node_2) < 2) {
            p.Design_Interfaces.Remove(i);
            p.Num_Design_Interfaces -= 1;
        }
    }
    Delete_Free_Nodes();
    e.Num_Polygon_Nodes = 0;
    e.Actual_Node = p.Num_Design_Nodes;
    e.Actual_Macro = p.Num_Macros;
    Announce(Design_Changed{});
}
