// The mechanical equations of a run: interfaces found and their nodes split,
// bars cut into pieces, the nodes numbered in reverse Cuthill–McKee order and
// the profile built; then what the steps need is sized once.

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/host.h"
#include "mechanics/crack_softening.h"
#include "mechanics/creep_step.h"
#include "mechanics/mech_model.h"
#include "mechanics/mechanics.h"
#include "model/database.h"
#include "model/angle.h"
#include "model/project_state.h"
#include "model/run_state.h"
#include "numerics/node_numbering.h"
#include "numerics/skyline_profile.h"
#include "numerics/system_solver.h"

namespace {

int Next_Corner(int k) { return k % 4 + 1; }

long long Side_Key(int from, int to) { return static_cast<long long>(from) * (Max_Nodes + 1) + to; }

struct Side_Of {
    int Element = 0;
    int Side = 0;  // the side runs Corner(Side) to Corner(Side + 1)
};

/// The first element whose side runs from one node to another, by that direction.
std::unordered_map<long long, Side_Of> Directed_Sides(const Project_State& project) {
    std::unordered_map<long long, Side_Of> sides;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        const Element_Record& el = project.Elements[e];
        for (int k = 1; k <= 4; ++k)
            sides.try_emplace(Side_Key(el.Corner[k], el.Corner[Next_Corner(k)]), Side_Of{e, k});
    }
    return sides;
}

Side_Of Find_Side(const std::unordered_map<long long, Side_Of>& sides, int from, int to) {
    auto at = sides.find(Side_Key(from, to));
    return at == sides.end() ? Side_Of{} : at->second;
}

/// The first element that has the side, either way round.
Side_Of Find_Either_Side(const std::unordered_map<long long, Side_Of>& sides, int a, int b) {
    Side_Of one = Find_Side(sides, a, b), other = Find_Side(sides, b, a);
    if (one.Element == 0) return other;
    if (other.Element == 0) return one;
    return one.Element <= other.Element ? one : other;
}

// An interface is active where both its elements are found; also, here, only
// with a length and an interface material, since an interface that the run's
// start would switch off must not split the mesh apart.
void Init_Interfaces(Project_State& project, const std::unordered_map<long long, Side_Of>& sides) {
    run.Interface_States.Reset(project.Num_Interfaces);
    for (int j = 1; j <= project.Num_Interfaces; ++j) {
        Interface_Record& f = project.Interfaces[j];
        Interface_State& state = run.Interface_States[j];
        Side_Of one = Find_Side(sides, f.Node_1, f.Node_2);
        Side_Of two = Find_Side(sides, f.Node_2, f.Node_1);
        state.Element_1 = one.Element;
        state.Side_1 = one.Side;
        state.Element_2 = two.Element;
        state.Side_2 = two.Side;
        const Node_Record& a = project.Nodes[f.Node_1];
        const Node_Record& b = project.Nodes[f.Node_2];
        int m = Last_Material_Named(database, f.Layer_Type);
        bool joint = m > 0 && database.Materials[m].Is_Interface && database.Materials[m].Interface_Type >= 1 &&
                     database.Materials[m].Interface_Type <= 3;
        f.Active = one.Element > 0 && two.Element > 0 && std::hypot(b.X - a.X, b.Y - a.Y) > 0 && joint;
    }
}

void Set_Corner_Node(Element_Record& e, int corner, int node) {
    e.Dof_Nodes[2 * corner - 1] = 2 * node - 1;
    e.Dof_Nodes[2 * corner] = 2 * node;
}

/// Around each node on an active interface, the elements joined by sides that
/// are no interface form groups; the first keeps the node, each other gets a
/// node of its own. Returns the number of nodes added.
int Split_Interface_Nodes(Project_State& project) {
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k) Set_Corner_Node(project.Elements[e], k, project.Elements[e].Corner[k]);

    std::unordered_map<long long, char> joint_sides;
    std::vector<int> touched;
    for (int j = 1; j <= project.Num_Interfaces; ++j) {
        const Interface_Record& f = project.Interfaces[j];
        if (!f.Active) continue;
        joint_sides[Side_Key(std::min(f.Node_1, f.Node_2), std::max(f.Node_1, f.Node_2))] = 1;
        touched.push_back(f.Node_1);
        touched.push_back(f.Node_2);
    }
    if (touched.empty()) return 0;
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());

    // the elements at each touched node, in element order
    std::unordered_map<int, std::vector<int>> around;
    for (int n : touched) around[n];
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k) {
            auto at = around.find(project.Elements[e].Corner[k]);
            if (at != around.end()) at->second.push_back(e);
        }

    int added = 0;
    for (int n : touched) {
        const std::vector<int>& elements = around[n];
        std::size_t count = elements.size();
        std::vector<std::size_t> parent(count);
        for (std::size_t i = 0; i < count; ++i) parent[i] = i;
        auto root = [&](std::size_t i) {
            while (parent[i] != i) i = parent[i] = parent[parent[i]];
            return i;
        };
        // The two corners next to n in an element.
        auto neighbours = [&](int e) {
            const Element_Record& el = project.Elements[e];
            int k = 1;
            while (el.Corner[k] != n) ++k;
            return std::array<int, 2>{el.Corner[k == 1 ? 4 : k - 1], el.Corner[Next_Corner(k)]};
        };
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t j = i + 1; j < count; ++j) {
                std::array<int, 2> a = neighbours(elements[i]), b = neighbours(elements[j]);
                for (int m : a) {
                    bool shared = m == b[0] || m == b[1];
                    if (shared && !joint_sides.count(Side_Key(std::min(n, m), std::max(n, m))))
                        parent[root(i)] = root(j);
                }
            }
        // Groups by their first element; the first group keeps the node.
        std::vector<int> group_node(count, 0);
        std::size_t first_root = root(0);
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t r = root(i);
            if (r == first_root) continue;
            if (group_node[r] == 0) group_node[r] = project.Num_Nodes + ++added;
            Element_Record& el = project.Elements[elements[i]];
            for (int k = 1; k <= 4; ++k)
                if (el.Corner[k] == n) Set_Corner_Node(el, k, group_node[r]);
        }
    }
    return added;
}

// ---------------------------------------------------------------- bar pieces

struct Piece {
    int Bar = 0;
    double T0 = 0, T1 = 0;  // along the bar, 0 at end 1
    int Host = 0;           // 0 outside the mesh
};

/// The part of the segment from p along d that lies in a convex element.
bool Clip_To_Element(const Quad& q, double px, double py, double dx, double dy, double& t0, double& t1) {
    constexpr double tolerance = 1e-6;  // [mm]: a bar on a side lies in both elements
    t0 = 0;
    t1 = 1;
    for (int k = 1; k <= 4; ++k) {
        int l = Next_Corner(k);
        double ex = q.X[l] - q.X[k], ey = q.Y[l] - q.Y[k];
        double length = std::hypot(ex, ey);
        if (length == 0) continue;
        // inward normal of a counter-clockwise side, times its length
        double nx = -ey, ny = ex;
        double at_start = (px - q.X[k]) * nx + (py - q.Y[k]) * ny;
        double rate = dx * nx + dy * ny;
        if (std::abs(rate) <= 1e-12 * std::hypot(dx, dy) * length) {
            if (at_start < -tolerance * length) return false;
            continue;
        }
        double t = -at_start / rate;
        if (rate > 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t1 > t0;
}

/// Every design bar cut at the element sides, with the stretches outside the mesh, in bar order.
std::vector<Piece> Cut_Bars(const Project_State& project) {
    std::vector<Piece> pieces;
    std::vector<Quad> quads;
    quads.reserve(static_cast<std::size_t>(project.Num_Elements));
    for (int e = 1; e <= project.Num_Elements; ++e) quads.push_back(Element_Quad(project, project.Elements[e]));
    for (int b = 1; b <= project.Num_Design_Rebars; ++b) {
        const Rebar_Record& bar = project.Design_Rebars[b];
        double px = bar.X[1], py = bar.Y[1], dx = bar.X[2] - px, dy = bar.Y[2] - py;
        if (Same_Point(bar.X[1], bar.Y[1], bar.X[2], bar.Y[2])) continue;
        double length = std::hypot(dx, dy);
        double shortest = Node_Tolerance / length;  // pieces shorter than this are corners passed
        std::vector<Piece> inside;
        for (int e = 1; e <= project.Num_Elements; ++e) {
            double t0, t1;
            if (Clip_To_Element(quads[static_cast<std::size_t>(e - 1)], px, py, dx, dy, t0, t1) && t1 - t0 > shortest)
                inside.push_back({b, t0, t1, e});
        }
        std::stable_sort(inside.begin(), inside.end(), [](const Piece& a, const Piece& c) { return a.T0 < c.T0; });
        // A piece along a side lies in two elements: the first found keeps it.
        for (std::size_t i = 0; i + 1 < inside.size(); ++i) {
            Piece& a = inside[i];
            Piece& c = inside[i + 1];
            if (std::abs(a.T0 - c.T0) <= shortest && std::abs(a.T1 - c.T1) <= shortest && c.Host < a.Host)
                std::swap(a, c);
        }
        double reached = 0;
        for (const Piece& p : inside) {
            if (p.T1 <= reached + shortest) continue;
            double from = p.T0;
            if (from > reached + shortest)
                pieces.push_back({b, reached, from, 0});
            else
                from = reached;
            pieces.push_back({b, from, p.T1, p.Host});
            reached = p.T1;
        }
        if (reached < 1 - shortest)
            pieces.push_back({b, reached, 1, 0});
        else
            pieces.back().T1 = 1;
    }
    return pieces;
}

/// The local place of a point of an element in [0, 1]², as the shape functions take it.
Vector4 Shape_At(const Quad& q, double x, double y) {
    // A piece's end may stand a rounding outside the element's box.
    x = std::clamp(x, std::min({q.X[1], q.X[2], q.X[3], q.X[4]}), std::max({q.X[1], q.X[2], q.X[3], q.X[4]}));
    y = std::clamp(y, std::min({q.Y[1], q.Y[2], q.Y[3], q.Y[4]}), std::max({q.Y[1], q.Y[2], q.Y[3], q.Y[4]}));
    std::optional<Local_Point> at = Locate_In_Quad(q, x, y);
    if (!at) throw std::logic_error("a bar piece lies outside its element");
    return Corner_Weights(at->Xi, at->Eta);
}

/// Makes the bar elements of the mesh from the pieces; consecutive pieces of a
/// bar share a node. Returns the number of nodes added.
int Make_Bar_Elements(Project_State& project, Mech_Work& mech, const std::vector<Piece>& pieces, int first_node) {
    project.Num_Rebars = static_cast<int>(pieces.size());
    if (project.Rebars.Count() < project.Num_Rebars) project.Rebars.Resize(project.Num_Rebars);
    mech.Bar_Of_Piece.Reset(project.Num_Rebars);
    run.Rebar_States.Reset(project.Num_Rebars);
    int node = first_node - 1;
    int previous_bar = 0;
    for (int i = 1; i <= project.Num_Rebars; ++i) {
        const Piece& p = pieces[static_cast<std::size_t>(i - 1)];
        const Rebar_Record& bar = project.Design_Rebars[p.Bar];
        if (p.Bar != previous_bar) ++node;  // the bar's first end
        previous_bar = p.Bar;
        int end_1 = node, end_2 = ++node;

        Rebar_Record piece = bar;
        double dx = bar.X[2] - bar.X[1], dy = bar.Y[2] - bar.Y[1];
        double length = std::hypot(dx, dy);
        piece.X = {0, bar.X[1] + p.T0 * dx, bar.X[1] + p.T1 * dx};
        piece.Y = {0, bar.Y[1] + p.T0 * dy, bar.Y[1] + p.T1 * dy};
        piece.Length = (p.T1 - p.T0) * length;
        piece.Cos = dx / length;
        piece.Sin = dy / length;
        run.Rebar_States[i].Host_Element = p.Host;
        piece.Active = false;
        piece.Dof_List.fill(0);
        piece.Shape_End_1.fill(0);
        piece.Shape_End_2.fill(0);
        int k = 0;
        if (p.Host > 0) {
            const Element_Record& host = project.Elements[p.Host];
            for (int d = 1; d <= 8; ++d) piece.Dof_List[++k] = host.Dof_Nodes[d];
            Quad q = Element_Quad(project, host);
            piece.Shape_End_1 = Shape_At(q, piece.X[1], piece.Y[1]);
            piece.Shape_End_2 = Shape_At(q, piece.X[2], piece.Y[2]);
        }
        for (int n : {end_1, end_2}) {
            piece.Dof_List[++k] = 2 * n - 1;
            piece.Dof_List[++k] = 2 * n;
        }
        piece.Dof_Count = k;
        project.Rebars[i] = piece;
        mech.Bar_Of_Piece[i] = p.Bar;
    }
    return node - first_node + 1;
}

// ---------------------------------------------------------------- equations

/// The nodes that share matrix entries: elements, acting interfaces, bar pieces.
Node_Groups Mechanical_Groups(const Project_State& project) {
    Node_Groups groups;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        const Element_Record& el = project.Elements[e];
        groups.Add(
            {Corner_Mech_Node(el, 1), Corner_Mech_Node(el, 2), Corner_Mech_Node(el, 3), Corner_Mech_Node(el, 4)});
    }
    for (int j = 1; j <= project.Num_Interfaces; ++j) {
        if (!project.Interfaces[j].Active) continue;
        const Interface_State& f = run.Interface_States[j];
        const Element_Record& one = project.Elements[f.Element_1];
        const Element_Record& two = project.Elements[f.Element_2];
        groups.Add({Corner_Mech_Node(one, f.Side_1), Corner_Mech_Node(one, Next_Corner(f.Side_1)),
                    Corner_Mech_Node(two, f.Side_2), Corner_Mech_Node(two, Next_Corner(f.Side_2))});
    }
    std::vector<int> nodes;
    for (int b = 1; b <= project.Num_Rebars; ++b) {
        const Rebar_Record& piece = project.Rebars[b];
        nodes.clear();
        for (int d = 2; d <= piece.Dof_Count; d += 2) nodes.push_back(piece.Dof_List[d] / 2);
        groups.Add(nodes);
    }
    return groups;
}

/// The equations that an element, interface, bar piece or support ties
/// together, one group each.
Node_Groups Mechanical_Equation_Groups(const Project_State& project, Mech_Work& mech, const Node_Groups& groups) {
    Node_Groups tied;
    std::vector<int> equations;
    for (int g = 1; g <= groups.Count(); ++g) {
        equations.clear();
        for (int n : groups[g]) {
            equations.push_back(Equation_Of(2 * n - 1));
            equations.push_back(Equation_Of(2 * n));
        }
        // Elements come first among the groups: they carry the out-of-plane terms.
        if (g <= project.Num_Elements)
            for (int j = 1; j <= 3; ++j)
                if (int q = mech.Out_Of_Plane_Equation[j]) equations.push_back(q);
        tied.Add(equations);
    }
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) {
        const Support_Record& s = project.Mesh_Supports[i];
        equations.clear();
        for (int d = 1; d <= 4; ++d)
            if (s.Dofs[d] > 0) equations.push_back(Equation_Of(s.Dofs[d]));
        tied.Add(equations);
    }
    return tied;
}

void Number_Equations(const Project_State& project, Mech_Work& mech, const Node_Groups& groups) {
    int nodes = mech.Num_Mech_Nodes;
    Node_Adjacency adjacency = Build_Adjacency(nodes, groups);
    List<int> order = Reverse_Cuthill_McKee(adjacency);
    run.Mech_Dof_Map.Reset(2 * nodes);
    for (int n = 1; n <= nodes; ++n) {
        run.Mech_Dof_Map[2 * n - 1] = 2 * order[n] - 1;
        run.Mech_Dof_Map[2 * n] = 2 * order[n];
    }
    // The free out-of-plane terms come last: every element ties them.
    int count = 2 * nodes;
    mech.Out_Of_Plane_Equation.fill(0);
    const Out_Of_Plane_Record& o = project.Out_Of_Plane;
    if (Model_Section(project) == Section::Plane_Strain && !o.Dilatation_Fixed) {
        mech.Out_Of_Plane_Equation[1] = ++count;
        if (!o.Rotation_Y_Fixed) mech.Out_Of_Plane_Equation[2] = ++count;
        if (!o.Rotation_X_Fixed) mech.Out_Of_Plane_Equation[3] = ++count;
    }
    run.Num_Mech_Equations = count;
}

/// Node-dof numbers of a segment's two nodes, from the first element with that side.
std::array<int, 5> Segment_Dofs(const Project_State& project, const std::unordered_map<long long, Side_Of>& sides,
                                int n1, int n2) {
    std::array<int, 5> dofs{0, 2 * n1 - 1, 2 * n1, 2 * n2 - 1, 2 * n2};
    Side_Of s = Find_Either_Side(sides, n1, n2);
    if (s.Element == 0) return dofs;
    const Element_Record& el = project.Elements[s.Element];
    for (int k = 1; k <= 4; ++k) {
        if (el.Corner[k] == n1) dofs[1] = el.Dof_Nodes[2 * k - 1], dofs[2] = el.Dof_Nodes[2 * k];
        if (el.Corner[k] == n2) dofs[3] = el.Dof_Nodes[2 * k - 1], dofs[4] = el.Dof_Nodes[2 * k];
    }
    return dofs;
}

void Set_Support_And_Load_Dofs(Project_State& project, Mech_Work& mech, const std::unordered_map<long long,
                               Side_Of>& sides) {
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) {
        Support_Record& s = project.Mesh_Supports[i];
        s.Dofs.fill(0);
        if (s.Node_1 > 0) s.Dofs = Segment_Dofs(project, sides, s.Node_1, s.Node_2);
    }
    mech.Line_Load_Dofs.Reset(run.Num_Mesh_Line_Loads);
    for (int j = 1; j <= run.Num_Mesh_Line_Loads; ++j) {
        const Load_Record& l = run.Mesh_Line_Loads[j];
        mech.Line_Load_Dofs[j] = Segment_Dofs(project, sides, l.Node_1, l.Node_2);
    }
}

/// The laws that come from the database alone, made once for the run.
void Make_Laws(const Project_State& project, Mech_Work& mech) {
    int materials = database.Num_Materials;
    mech.Crack_Tables.Reset(materials);
    for (int m = 1; m <= materials; ++m) {
        const Crack_Model* c = Crack_Model_Of(database.Materials[m]);
        if (!c || !c->Softening) continue;
        if (c->Num_Points >= 2)
            mech.Crack_Tables[m] =
                Isom_Softening(c->Crack_Widths.All().subspan(1, static_cast<std::size_t>(c->Num_Points)),
                               c->Stress_Factors.All().subspan(1, static_cast<std::size_t>(c->Num_Points)));
        else
            mech.Crack_Tables[m] = Isot_Softening(c->S1_Factor, c->W1, c->W2);
    }
    mech.Steel_Laws.Reset(materials);
    mech.Steel_Modulus = Filled(materials, -1.0);
    mech.Bond_Laws.Reset(materials);
    mech.Bond_Modulus = Filled(materials, -1.0);

    mech.Interface_Laws.Reset(project.Num_Interfaces);
    for (int j = 1; j <= project.Num_Interfaces; ++j) {
        const Interface_Record& f = project.Interfaces[j];
        if (!f.Active) continue;
        const Material_Record& m = database.Materials[Last_Material_Named(database, f.Layer_Type)];
        mech.Interface_Laws[j] = Interface_Law_From_Props(m.Interface_Type, m.Interface_Props, 0);
    }
}

void Size_Work(const Project_State& project, Mech_Work& mech) {
    // Each numbering makes the work afresh, with no part placed by another.
    mech.Numbering = 1;
    int n = run.Num_Mech_Equations;
    mech.Stiffened.Reset(n);
    mech.Imposed_Forces.Reset(n);
    mech.Normal_Tangent.Reset(project.Num_Interfaces);
    mech.Shear_Tangent.Reset(project.Num_Interfaces);
    mech.Normal_Branch_Found.Reset(project.Num_Interfaces);
    mech.Shear_Branch_Found.Reset(project.Num_Interfaces);
    mech.Bar_Acting.Reset(project.Num_Design_Rebars);
    mech.Axial_Strain_Start.Reset(project.Num_Rebars);
    mech.Slip_Start.Reset(project.Num_Rebars);
    mech.Lateral_Start.Reset(project.Num_Rebars);
    mech.Lateral.Reset(project.Num_Rebars);
    mech.Support_Stiffness.Reset(project.Num_Mesh_Supports);
    mech.Stepped = false;
    mech.Last_Mid_Time = 0;
}

}  // namespace

void Number_Mechanical_Dofs(Project_State& project, Mech_Work& mech) {
    mech = Mech_Work{};
    auto sides = Directed_Sides(project);
    Init_Interfaces(project, sides);

    std::vector<Piece> pieces = Cut_Bars(project);
    if (static_cast<long long>(pieces.size()) > Max_Rebars) {
        Msg_Box("The reinforcement bars make " + std::to_string(pieces.size()) +
                    " bar elements in this mesh; at most " + std::to_string(Max_Rebars) +
                    " are possible. The computations have been stopped.",
                Msg_Buttons::OK, Msg_Icon::Critical);
        throw Quiet_Failure();
    }
    int joint_nodes = Split_Interface_Nodes(project);
    int bar_nodes = Make_Bar_Elements(project, mech, pieces, project.Num_Nodes + joint_nodes + 1);
    project.Num_Extra_Nodes = joint_nodes + bar_nodes;
    mech.Num_Mech_Nodes = project.Num_Nodes + project.Num_Extra_Nodes;

    Node_Groups groups = Mechanical_Groups(project);
    Number_Equations(project, mech, groups);
    Set_Support_And_Load_Dofs(project, mech, sides);
    Set_System_Pattern(run.Num_Mech_Equations, Mechanical_Equation_Groups(project, mech, groups),
                       Sparse_From.Mech_Equations,
                       run.Mech_Diagonals, run.Mech_Rows);
    run.Mech_Skyline_Length = run.Mech_Diagonals[run.Num_Mech_Equations];

    Make_Laws(project, mech);
    Size_Work(project, mech);
    // The file stores each point load's direction beside its angle.
    for (int i = 1; i <= project.Num_Point_Loads; ++i) {
        Load_Record& l = project.Point_Loads[i];
        l.Cos_Angle = std::cos(l.Angle / Degrees_Per_Radian);
        l.Sin_Angle = std::sin(l.Angle / Degrees_Per_Radian);
    }
}

void Link_Supports_To_Rebars(Project_State& project, Mech_Work& mech, double tolerance) {
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) {
        Support_Record& s = project.Mesh_Supports[i];
        if (s.Node_1 != 0 || s.Element >= 1) continue;
        s.Dofs[1] = s.Dofs[2] = 0;
        for (int b = 1; b <= project.Num_Rebars && s.Dofs[1] == 0; ++b) {
            const Rebar_Record& piece = project.Rebars[b];
            for (int end = 1; end <= 2; ++end)
                if (std::abs(piece.X[end] - s.X) < tolerance && std::abs(piece.Y[end] - s.Y) < tolerance) {
                    int own = piece.Dof_Count - 4 + 2 * end - 1;  // the end's x among the piece's own four
                    s.Dofs[1] = piece.Dof_List[own];
                    s.Dofs[2] = piece.Dof_List[own + 1];
                    break;
                }
        }
    }
}
