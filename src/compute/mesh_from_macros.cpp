#include "compute/mesh_from_macros.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/host.h"
#include "base/change_events.h"
#include "model/project.h"
#include "model/run_state.h"
#include "numerics/quadrilateral.h"

namespace {

/// Nodes by small cells, so that finding the first
/// coinciding node looks at nine cells instead of every node.
class Node_Finder {
public:
    Node_Finder(const Project_State& p, List<Node_Record>& nodes) : p_(p), nodes_(nodes) {}

    int Find_Or_Add(double x, double y) {
        if (int found = Find(x, y)) return found;
        Node_Record node;
        node.X = x;
        node.Y = y;
        int number = nodes_.Add(node);
        Cell cell;
        if (Cell_Of(x, y, cell))
            cells_[Key(cell.i, cell.j)].push_back(number);
        else
            outside_.push_back(number);
        return number;
    }

    int Count() const { return nodes_.Count(); }

    /// The first node at (x, y), or 0.
    int Find(double x, double y) const {
        int best = 0;
        auto consider = [&](int n) {
            if ((best == 0 || n < best) && Same_Point(nodes_[n].X, nodes_[n].Y, x, y)) best = n;
        };
        Cell cell;
        if (Cell_Of(x, y, cell)) {
            for (std::int64_t di = -1; di <= 1; ++di)
                for (std::int64_t dj = -1; dj <= 1; ++dj) {
                    auto it = cells_.find(Key(cell.i + di, cell.j + dj));
                    if (it != cells_.end())
                        for (int n : it->second) consider(n);
                }
        }
        for (int n : outside_) consider(n);
        return best;
    }

    /// The node at a design node's place, or 0.
    int At_Design_Node(int design_node) const {
        if (design_node < 1 || design_node > p_.Num_Design_Nodes) return 0;
        return Find(p_.Design_Node_X[design_node], p_.Design_Node_Y[design_node]);
    }

private:
    struct Cell {
        std::int64_t i, j;
    };
    // Twice the tolerance, so that coinciding points always lie in neighbouring cells.
    static constexpr double Cell_Size = 2 * Node_Tolerance;
    static constexpr double Largest_Cell = 1e15;

    static bool Cell_Of(double x, double y, Cell& cell) {
        double i = std::floor(x / Cell_Size), j = std::floor(y / Cell_Size);
        if (!(std::abs(i) < Largest_Cell && std::abs(j) < Largest_Cell)) return false;  // NaN too
        cell = {static_cast<std::int64_t>(i), static_cast<std::int64_t>(j)};
        return true;
    }
    static std::uint64_t Key(std::int64_t i, std::int64_t j) {
        return static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(j);
    }

    const Project_State& p_;
    List<Node_Record>& nodes_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
    std::vector<int> outside_;
};

std::string Limits_Passed(const Project_State& p) {
    if (p.Num_Macros > Max_Elements)
        return "A mesh holds at most " + std::to_string(Max_Elements) +
               " elements, one per macro. The previous mesh is kept.";
    if (p.Num_Design_Interfaces > Max_Interfaces)
        return "A mesh holds at most " + std::to_string(Max_Interfaces) + " interfaces. The previous mesh is kept.";
    return "";
}

}  // namespace

int Find_Node(const List<Node_Record>& nodes, int count, double x, double y) {
    for (int n = 1; n <= count; ++n)
        if (Same_Point(nodes[n].X, nodes[n].Y, x, y)) return n;
    return 0;
}

int Find_Or_Add_Node(double x, double y) {
    if (int found = Find_Node(project.Nodes, project.Num_Nodes, x, y)) return found;
    project.Nodes.Resize(project.Num_Nodes);
    Node_Record node;
    node.X = x;
    node.Y = y;
    project.Num_Nodes = project.Nodes.Add(node);
    return project.Num_Nodes;
}

std::string Build_Unsplit_Mesh(Project_State& p) {
    if (std::string why = Limits_Passed(p); !why.empty()) return why;

    // Nodes and corners first, so that a mesh past the node limit leaves the old one whole.
    List<Node_Record> nodes;
    Node_Finder finder(p, nodes);
    std::vector<std::array<int, 5>> corners(static_cast<std::size_t>(p.Num_Macros) + 1);
    for (int m = 1; m <= p.Num_Macros; ++m) {
        const Macro_Record& macro = p.Macros[m];
        for (int k = 1; k <= 4; ++k) {
            int d = macro.Corner[k];
            corners[m][k] = finder.Find_Or_Add(p.Design_Node_X[d], p.Design_Node_Y[d]);
        }
        if (finder.Count() > Max_Nodes)
            return "A mesh holds at most " + std::to_string(Max_Nodes) + " nodes. The previous mesh is kept.";
        // An element without area has no stiffness or capacity to solve for.
        Quad quad;
        for (int k = 1; k <= 4; ++k) quad.X[k] = nodes[corners[m][k]].X, quad.Y[k] = nodes[corners[m][k]].Y;
        if (!Quad_Has_Area(quad, Node_Tolerance))
            return "Macro " + std::to_string(m) +
                   " has a repeated corner or no area, so it cannot be an element. The previous mesh is kept.";
    }

    // Borders and interfaces whose ends have no FE node (their macro is gone) are left out.
    List<Border_Record> borders;
    for (int b = 1; b <= p.Num_Borders; ++b) {
        Border_Record border = p.Borders[b];
        border.Node_1 = finder.At_Design_Node(border.Node_1);
        border.Node_2 = finder.At_Design_Node(border.Node_2);
        if (border.Node_1 > 0 && border.Node_2 > 0) borders.Add(border);
    }
    List<Interface_Record> interfaces;
    for (int j = 1; j <= p.Num_Design_Interfaces; ++j) {
        Interface_Record mesh_interface = p.Design_Interfaces[j];
        mesh_interface.Design_Interface = j;
        mesh_interface.Node_1 = finder.At_Design_Node(mesh_interface.Node_1);
        mesh_interface.Node_2 = finder.At_Design_Node(mesh_interface.Node_2);
        if (mesh_interface.Node_1 > 0 && mesh_interface.Node_2 > 0) interfaces.Add(mesh_interface);
    }

    p.Num_Nodes = nodes.Count();
    p.Nodes = std::move(nodes);
    for (int m = 1; m <= p.Num_Macros; ++m) {
        const Macro_Record& macro = p.Macros[m];
        Element_Record element;
        element.Macro_No = m;
        element.Material = macro.Material;
        Copy_Macro_Values(macro, element);
        element.Corner = corners[m];
        p.Elements[m] = element;
    }
    p.Num_Elements = p.Num_Macros;
    p.Num_Mesh_Borders = borders.Count();
    p.Mesh_Borders = std::move(borders);
    p.Num_Interfaces = interfaces.Count();
    for (int j = 1; j <= interfaces.Count(); ++j) p.Interfaces[j] = interfaces[j];

    run.Num_Node_T = 0;  // a node list made for an earlier mesh is void
    run.Node_T_Items.Clear();
    p.Circuits_Integrated = false;
    return "";
}

bool Macros_To_Elements() {
    if (std::string why = Build_Unsplit_Mesh(project); !why.empty()) {
        Msg_Box(why, Msg_Buttons::OK, Msg_Icon::Exclamation);
        return false;
    }
    Announce(Mesh_Changed{});
    return true;
}
