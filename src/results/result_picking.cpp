#include "results/result_picking.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/rounding.h"
#include "model/angle.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "numerics/quadrilateral.h"

namespace {

struct Point {
    double X, Y;
};

Point Corner(const Element_Record& e, int k) {
    const Node_Record& n = project.Nodes[e.Corner[static_cast<std::size_t>(k)]];
    return {n.X, n.Y};
}

/// The local coordinates of a point in one element, if it lies inside.
bool Locate_In_Element(const Element_Record& e, double mx, double my, Element_Point& found) {
    Quad q;
    for (int k = 1; k <= 4; ++k) {
        Point p = Corner(e, k);
        q.X[static_cast<std::size_t>(k)] = p.X;
        q.Y[static_cast<std::size_t>(k)] = p.Y;
    }
    std::optional<Local_Point> at = Locate_In_Quad(q, mx, my);
    if (!at) return false;
    found.Xi = at->Xi;
    found.Eta = at->Eta;
    return true;
}

}  // namespace

bool Present_At(int element, double t) {
    const Element_Record& e = project.Elements[element];
    return e.Present_From <= t && t <= e.Present_Until;
}

double Snap_Coordinate(double value, double snap_size) {
    float snapped = static_cast<float>(value);
    if (snap_size > 0) {
        try {
            snapped = static_cast<float>(Round_To_Short(static_cast<float>(value) / snap_size) * snap_size);
        } catch (const Overflow_Error&) {
            // Too far out for the step count: the position keeps its place.
        }
    }
    try {
        return Round_To_Long(static_cast<double>(snapped) * 10) / 10.0;
    } catch (const Overflow_Error&) {
        return snapped;
    }
}

Element_Point Locate_Element(double x, double y, double local_x, double local_y, double t) {
    Element_Point found;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        if (!Present_At(e, t)) continue;
        const Element_Record& element = project.Elements[e];
        double x_min = 1e300, x_max = -1e300, y_min = 1e300, y_max = -1e300;
        for (int k = 1; k <= 4; ++k) {
            Point p = Corner(element, k);
            x_min = std::min(x_min, p.X), x_max = std::max(x_max, p.X);
            y_min = std::min(y_min, p.Y), y_max = std::max(y_max, p.Y);
        }
        if (x < x_min || x > x_max || y < y_min || y > y_max) continue;
        if (Locate_In_Element(element, local_x, local_y, found)) {
            found.Element = e;
            return found;
        }
    }
    return {};
}

int Element_Around(double x, double y) {
    float px = static_cast<float>(x), py = static_cast<float>(y);
    for (int e = project.Num_Elements; e >= 1; --e) {
        const Element_Record& element = project.Elements[e];
        double sum = 0;
        for (int k = 1; k <= 4; ++k) {
            Point a = Corner(element, k), b = Corner(element, k % 4 + 1);
            double r = std::hypot(a.X - px, a.Y - py);
            double cos = r <= 0 ? 1 : (a.X - px) / r, sin = r <= 0 ? 0 : (a.Y - py) / r;
            double u = (b.X - px) * cos + (b.Y - py) * sin;
            double v = (px - b.X) * sin + (b.Y - py) * cos;
            sum += Atan2(static_cast<float>(v), static_cast<float>(u));
        }
        if (sum > 6.0) return e;
    }
    return 0;
}

int Nearest_Support(double x, double y) {
    int nearest = 0;
    double smallest = 1e30;
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) {
        const Support_Record& s = project.Mesh_Supports[i];
        double d = (s.Y - y) * (s.Y - y) + (s.X - x) * (s.X - x);
        if (d < smallest) smallest = d, nearest = i;
    }
    return nearest;
}

std::string Reaction_Text(int support) {
    if (support < 1 || !results.Nodal_Values.Valid(support)) return "";
    return Format_Number(results.Nodal_Values[support], 11, 3) + (settings.SI_Units ? " [kN]" : " [kip]");
}

std::uint64_t Mesh_Signature() {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (int n = 1; n <= project.Num_Nodes && project.Nodes.Valid(n); ++n) {
        mix(&project.Nodes[n].X, sizeof(double));
        mix(&project.Nodes[n].Y, sizeof(double));
    }
    for (int e = 1; e <= project.Num_Elements; ++e) {
        const Element_Record& r = project.Elements[e];
        mix(r.Corner.data(), sizeof(r.Corner));
        mix(&r.Present_From, sizeof(r.Present_From));
        mix(&r.Present_Until, sizeof(r.Present_Until));
    }
    for (int s = 1; s <= project.Num_Mesh_Supports && project.Mesh_Supports.Valid(s); ++s) {
        mix(&project.Mesh_Supports[s].X, sizeof(double));
        mix(&project.Mesh_Supports[s].Y, sizeof(double));
    }
    return hash;
}

void Note_Picks_Mesh() { results.Picks_Mesh = Mesh_Signature(); }

void Forget_Result_Picks() {
    Results_State& r = results;
    r.Line_Cut_Shown = r.History_Point_Mode = r.History_Area_Mode = r.History_Support_Mode = false;
    r.History_Points.Clear();
    r.History_Supports.Clear();
    r.Num_History_Points = r.Num_History_Areas = r.Num_History_Supports = 0;
}

void Keep_Picks_Of_This_Mesh() {
    Results_State& r = results;
    if (r.History_Points.Empty() && r.History_Supports.Empty()) return;
    if (r.Picks_Mesh == Mesh_Signature()) return;
    r.History_Points.Clear();
    r.History_Supports.Clear();
    r.Num_History_Points = r.Num_History_Supports = 0;
}
