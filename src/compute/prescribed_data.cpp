#include "compute/prescribed_data.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/host.h"
#include "base/number_text.h"
#include "mechanics/mech_model.h"
#include "model/project.h"
#include "model/run_state.h"
#include "model/settings.h"

namespace {

// A node lies on a line closer than this across it, and this far beyond its ends [mm].
constexpr double Line_Tolerance = 0.001;

struct Design_Line {
    double X1 = 0, Y1 = 0, Length = 0, Cos = 1, Sin = 0;
};

Design_Line Line_Between(int node_1, int node_2) {
    Design_Line l;
    l.X1 = project.Design_Node_X[node_1];
    l.Y1 = project.Design_Node_Y[node_1];
    double dx = project.Design_Node_X[node_2] - l.X1, dy = project.Design_Node_Y[node_2] - l.Y1;
    l.Length = std::sqrt(dx * dx + dy * dy);
    if (l.Length > 0) {
        l.Cos = dx / l.Length;
        l.Sin = dy / l.Length;
    }
    return l;
}

/// The distance of an FE node along the line from its start, when it lies on it.
bool On_Line(const Design_Line& l, int node, double& along) {
    double dx = project.Nodes[node].X - l.X1, dy = project.Nodes[node].Y - l.Y1;
    along = l.Cos * dx + l.Sin * dy;
    double across = l.Cos * dy - l.Sin * dx;
    return std::abs(across) < Line_Tolerance && along > -Line_Tolerance && along < l.Length + Line_Tolerance;
}

bool Listed(int node) {
    for (int i = 1; i <= run.Num_Node_T; ++i)
        if (run.Node_T_Items[i].Node == node) return true;
    return false;
}

void Add_Node_T(const Condition_Head& item, int node) {
    if (Listed(node)) return;
    Node_T_Record r;
    r.Temperature_Function = item.Temperature_Function;
    r.Node = node;
    r.Present_From = item.Present_From;
    r.Present_Until = item.Present_Until;
    run.Node_T_Items.Add(r);
    run.Num_Node_T = run.Node_T_Items.Count();
}

/// The first line item with an end that names no design node, and that end (1 or 2); item 0 when none has.
template <class Item>
std::pair<int, int> First_Bad_Line_Node(const List<Item>& items, int count) {
    auto bad = [](int node) { return node < 1 || node > project.Num_Design_Nodes; };
    for (int i = 1; i <= count; ++i) {
        if (bad(items[i].Node_1)) return {i, 1};
        if (bad(items[i].Node_2)) return {i, 2};
    }
    return {0, 0};
}

/// The end nodes of every line item name design nodes; the first bad one is reported.
template <class Item>
bool Check_Line_Nodes(const List<Item>& items, int count, const char* first_text, const char* second_text) {
    auto [item, end] = First_Bad_Line_Node(items, count);
    if (item == 0) return true;
    Msg_Box((end == 1 ? first_text : second_text) + std::to_string(item), Msg_Buttons::OK, Msg_Icon::Critical);
    return false;
}

double Point_Size(int element, double xi, double eta) {
    if (element <= 0) return 0;
    const Element_Record& e = project.Elements[element];
    if (!project.Out_Of_Plane.Axisymmetric) return e.Thickness;
    Vector4 w = Corner_Weights(xi, eta);
    double r = project.Out_Of_Plane.Offset_Radius;
    for (int k = 1; k <= 4; ++k) r += w[k] * project.Nodes[e.Corner[k]].X;
    return r;
}

/// The thickness of the element whose side runs from node_1 to node_2 in its
/// own corner order, or the radius of the segment; 0 when no side fits.
double Segment_Size(int node_1, int node_2) {
    if (project.Out_Of_Plane.Axisymmetric)
        return project.Out_Of_Plane.Offset_Radius + (project.Nodes[node_1].X + project.Nodes[node_2].X) * 0.5;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        const auto& c = project.Elements[e].Corner;
        for (int s = 1; s <= 4; ++s)
            if (c[s] == node_1 && c[s % 4 + 1] == node_2 && project.Elements[e].Thickness > 0)
                return project.Elements[e].Thickness;
    }
    return 0;
}

/// The segments of a line support or load between consecutive FE nodes on it,
/// each with its size. False when it lands on no part of the mesh.
template <class Item>
bool Cut_Line_Item(const Item& item, List<Item>& into, List<Item_Size>& sizes) {
    Design_Line l = Line_Between(item.Node_1, item.Node_2);
    List<double> along;
    List<int> nodes;
    for (int n = 1; n <= project.Num_Nodes; ++n) {
        double t;
        if (On_Line(l, n, t)) {
            along.Add(t);
            nodes.Add(n);
        }
    }
    int ntot = nodes.Count();
    Set_In_Order(along, nodes, ntot);
    bool placed = false;
    for (int k = 1; k < ntot; ++k) {
        Item segment = item;
        segment.Node_1 = nodes[k];
        segment.Node_2 = nodes[k + 1];
        const Node_Record& a = project.Nodes[segment.Node_1];
        const Node_Record& b = project.Nodes[segment.Node_2];
        segment.X = (a.X + b.X) * 0.5;
        segment.Y = (a.Y + b.Y) * 0.5;
        Item_Size size{Segment_Size(segment.Node_1, segment.Node_2), std::hypot(b.X - a.X, b.Y - a.Y)};
        // A segment that acts on no element would act on nothing.
        if (size.Thickness_Or_Radius == 0 && !project.Out_Of_Plane.Axisymmetric) continue;
        into.Add(segment);
        sizes.Add(size);
        placed = true;
    }
    return placed;
}

/// A point in no element may hold the end of a bar that stands out of the
/// mesh: the mechanics tie it there (within the pick tolerance, as mm).
bool On_Bar_End(double x, double y) {
    double tolerance = view.Pick_Tolerance;
    for (int b = 1; b <= project.Num_Design_Rebars; ++b) {
        const Rebar_Record& bar = project.Design_Rebars[b];
        for (int end = 1; end <= 2; ++end)
            if (std::abs(bar.X[end] - x) < tolerance && std::abs(bar.Y[end] - y) < tolerance) return true;
    }
    return false;
}

template <class Item>
void Locate_Item(Item& item) {
    Located_Point p = Locate_Point_In_Mesh(item.X, item.Y);
    item.Element = p.Element;
    item.Xi = p.Xi;
    item.Eta = p.Eta;
}

/// The design's point and line supports laid on the mesh, in the run's order,
/// each with its out-of-plane size; those that land nowhere are named. The
/// line supports' end nodes are design nodes.
void Lay_Supports(List<Support_Record>& supports, List<Item_Size>& sizes, std::vector<std::string>& nowhere) {
    supports.Reset(project.Num_Point_Supports);
    sizes.Reset(project.Num_Point_Supports);
    for (int i = 1; i <= project.Num_Point_Supports; ++i) {
        Support_Record& s = supports[i];
        s = project.Point_Supports[i];
        s.Node_1 = s.Node_2 = 0;
        Locate_Item(s);
        sizes[i].Thickness_Or_Radius = Point_Size(s.Element, s.Xi, s.Eta);
        if (s.Element == 0 && !(project.Mech_Included && On_Bar_End(s.X, s.Y)))
            nowhere.push_back("Point support " + std::to_string(i));
    }
    for (int i = 1; i <= project.Num_Line_Supports; ++i)
        if (!Cut_Line_Item(project.Line_Supports[i], supports, sizes))
            nowhere.push_back("Line support " + std::to_string(i));
}

}  // namespace

Located_Point Locate_Point_In_Mesh(double x, double y) {
    return Locate_Point(project.Num_Elements, [](int e) { return Element_Quad(project, project.Elements[e]); }, x, y);
}

void Set_In_Order(List<double>& distances, List<int>& nodes, int ntot) {
    for (int i = 2; i <= ntot; ++i) {
        double key = distances[i];
        int node = nodes[i];
        int lo = 0, hi = i;
        while (hi - lo > 1) {
            int mid = (lo + hi) / 2;
            if (distances[mid] > key) hi = mid;
            else lo = mid;
        }
        for (int j = i; j > hi; --j) {
            distances[j] = distances[j - 1];
            nodes[j] = nodes[j - 1];
        }
        distances[hi] = key;
        nodes[hi] = node;
    }
}

int Node_Across_Axis() {
    const Out_Of_Plane_Record& section = project.Out_Of_Plane;
    if (!section.Axisymmetric) return 0;
    for (int n = 1; n <= project.Num_Nodes; ++n)
        if (project.Nodes[n].X < -section.Offset_Radius) return n;
    return 0;
}

bool Set_Prescribed_Data() {
    // Behind the axis a radius is negative, and so would be the volumes and the rings' sizes.
    if (int n = Node_Across_Axis()) {
        Msg_Box("Node " + std::to_string(n) + " lies at radius " +
                    Number_Text(project.Out_Of_Plane.Offset_Radius + project.Nodes[n].X, 1) +
                    " mm, across the axis of the axisymmetric section (Ro = " +
                    Number_Text(project.Out_Of_Plane.Offset_Radius, 1) +
                    " mm). Move the section or raise Ro before computing.",
                Msg_Buttons::OK, Msg_Icon::Exclamation);
        return false;
    }
    std::vector<std::string> nowhere;
    auto report = [&](const char* kind, int i) { nowhere.push_back(kind + std::to_string(i)); };

    run.Num_Node_T = 0;
    run.Node_T_Items.Clear();
    for (int a = 1; a <= project.Num_Area_T; ++a) {
        const Area_T_Record& area = project.Area_T_Items[a];
        bool placed = false;
        for (int n = 1; n <= project.Num_Nodes; ++n) {
            const Node_Record& node = project.Nodes[n];
            if (area.X1 <= node.X && node.X <= area.X2 && area.Y1 <= node.Y && node.Y <= area.Y2) {
                Add_Node_T(area, n);
                placed = true;
            }
        }
        if (!placed) report("Prescribed area ", a);
    }

    if (!Check_Line_Nodes(project.Line_T_Items, project.Num_Line_T,
                          "Check line temperatures again. An unexpected node connnection has been detected in line temperature ",
                          "Check line temperature again. An unexpected node connnection has been detected in line temperature "))
        return false;
    for (int i = 1; i <= project.Num_Line_T; ++i) {
        const Line_T_Record& item = project.Line_T_Items[i];
        Design_Line l = Line_Between(item.Node_1, item.Node_2);
        bool placed = false;
        for (int n = 1; n <= project.Num_Nodes; ++n) {
            double t;
            if (On_Line(l, n, t)) {
                Add_Node_T(item, n);
                placed = true;
            }
        }
        if (!placed) report("Line temperature ", i);
    }

    run.Point_T_Places.Reset(project.Num_Point_T);
    for (int i = 1; i <= project.Num_Point_T; ++i) {
        const Point_T_Record& item = project.Point_T_Items[i];
        Located_Point p = Locate_Point_In_Mesh(item.X, item.Y);
        run.Point_T_Places[i] = {p.Element, p.Xi, p.Eta};
        if (p.Element == 0) report("Point temperature ", i);
    }

    if (!Check_Line_Nodes(project.Line_Supports, project.Num_Line_Supports,
                          "Check line supports again. An unexpected node connnection has been detected in line support ",
                          "Check line supports again. An unexpected node connnection has been detected in line support "))
        return false;
    List<Item_Size> support_sizes;
    Lay_Supports(project.Mesh_Supports, support_sizes, nowhere);
    project.Num_Mesh_Supports = project.Mesh_Supports.Count();
    run.Support_States.Reset(project.Num_Mesh_Supports);
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) run.Support_States[i].Size = support_sizes[i];

    run.Point_Load_Sizes.Reset(project.Num_Point_Loads);
    for (int i = 1; i <= project.Num_Point_Loads; ++i) {
        Load_Record& load = project.Point_Loads[i];
        Locate_Item(load);
        run.Point_Load_Sizes[i].Thickness_Or_Radius = Point_Size(load.Element, load.Xi, load.Eta);
        if (load.Element == 0) report("Point load ", i);
    }

    if (!Check_Line_Nodes(project.Line_Loads, project.Num_Line_Loads,
                          "Check line load again. An unexpected node connnection has been detected in line load ",
                          "Check line loads again. An unexpected node connnection has been detected in line load "))
        return false;
    run.Mesh_Line_Loads.Clear();
    run.Mesh_Line_Load_Sizes.Clear();
    for (int i = 1; i <= project.Num_Line_Loads; ++i)
        if (!Cut_Line_Item(project.Line_Loads[i], run.Mesh_Line_Loads, run.Mesh_Line_Load_Sizes))
            report("Line load ", i);
    run.Num_Mesh_Line_Loads = run.Mesh_Line_Loads.Count();

    if (nowhere.empty()) return true;
    std::string text = "These items lie on no part of the mesh and take no part in the computations:";
    for (const std::string& line : nowhere) text += "\n" + line;
    return Msg_Box(text, Msg_Buttons::OK_Cancel, Msg_Icon::Exclamation) == Msg_Answer::OK;
}

void Take_Mesh_Supports_Of_Design() {
    if (First_Bad_Line_Node(project.Line_Supports, project.Num_Line_Supports).first) return;  // no run lays these
    List<Support_Record> supports;
    List<Item_Size> sizes;
    std::vector<std::string> nowhere;
    Lay_Supports(supports, sizes, nowhere);
    bool same = supports.Count() == project.Num_Mesh_Supports && project.Mesh_Supports.Count() >= supports.Count();
    for (int i = 1; same && i <= supports.Count(); ++i) {
        // The equations are the numbering's, not the placement's.
        supports[i].Dofs = project.Mesh_Supports[i].Dofs;
        same = supports[i] == project.Mesh_Supports[i];
    }
    if (same) return;
    project.Mesh_Supports = std::move(supports);
    project.Num_Mesh_Supports = project.Mesh_Supports.Count();
}
