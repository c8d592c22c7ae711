#pragma once
// Small designs whose meshes can be counted by hand, and the checks every
// mesh must pass.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/scripted_host.h"
#include "compute/mesh_from_macros.h"
#include "model/editor_state.h"
#include "model/project.h"

/// A design node of the project at (x, y) [mm]; its number.
inline int Add_Design_Node(double x, double y) {
    project.Design_Node_X.Add(x);
    project.Design_Node_Y.Add(y);
    return ++project.Num_Design_Nodes;
}

/// A macro of concrete on four design nodes, counter-clockwise; its number.
inline int Add_Macro(int c1, int c2, int c3, int c4) {
    Macro_Record m;
    m.Material = "C30";
    m.Corner = {0, c1, c2, c3, c4};
    m.Thickness = 1000;
    m.Present_Until = 1000;  // present, as a drawn macro is
    project.Macros.Add(m);
    return ++project.Num_Macros;
}

class Mesh_Test : public ::testing::Test {
protected:
    void SetUp() override {
        project = Project_State{};
        editor = Editor_State{};
    }

    static int Node(double x, double y) { return Add_Design_Node(x, y); }
    static int Macro(int c1, int c2, int c3, int c4) { return Add_Macro(c1, c2, c3, c4); }
    /// A grid of columns × rows square macros of `size` mm from the origin, row by row.
    void Grid(int columns, int rows, double size = 1000) {
        std::vector<std::vector<int>> n(static_cast<std::size_t>(rows) + 1);
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= columns; ++i) n[j].push_back(Node(i * size, j * size));
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) Macro(n[j][i], n[j][i + 1], n[j + 1][i + 1], n[j + 1][i]);
    }
    /// A ring of `count` macros between radii 1000 and 2000 mm round the origin.
    void Ring(int count) {
        std::vector<int> inner, outer;
        for (int k = 0; k < count; ++k) {
            double angle = 2 * M_PI * k / count;
            inner.push_back(Node(1000 * std::cos(angle), 1000 * std::sin(angle)));
            outer.push_back(Node(2000 * std::cos(angle), 2000 * std::sin(angle)));
        }
        for (int k = 0; k < count; ++k) {
            int next = (k + 1) % count;
            Macro(inner[k], outer[k], outer[next], inner[next]);
        }
    }
    void Border(int n1, int n2) {
        Border_Record b;
        b.Node_1 = n1;
        b.Node_2 = n2;
        project.Borders.Add(b);
        ++project.Num_Borders;
    }
    void Interface(int n1, int n2) {
        Interface_Record i;
        i.Node_1 = n1;
        i.Node_2 = n2;
        project.Design_Interfaces.Add(i);
        ++project.Num_Design_Interfaces;
    }

    std::array<int, 5> Corners(int e) const { return project.Elements[e].Corner; }
    std::pair<double, double> At(int n) const { return {project.Nodes[n].X, project.Nodes[n].Y}; }

    /// Every element counter-clockwise with positive area, corners in the mesh, no two nodes at one place.
    static void Expect_Sound_Mesh() {
        const Project_State& p = project;
        for (int e = 1; e <= p.Num_Elements; ++e) {
            double twice_area = 0;
            for (int k = 1; k <= 4; ++k) {
                int a = p.Elements[e].Corner[k], b = p.Elements[e].Corner[k % 4 + 1];
                ASSERT_TRUE(a >= 1 && a <= p.Num_Nodes && b >= 1 && b <= p.Num_Nodes) << "element " << e;
                twice_area += p.Nodes[a].X * p.Nodes[b].Y - p.Nodes[b].X * p.Nodes[a].Y;
            }
            EXPECT_GT(twice_area, 1e-6) << "element " << e;
        }
        for (int i = 1; i <= p.Num_Nodes; ++i)
            for (int j = i + 1; j <= p.Num_Nodes; ++j)
                EXPECT_FALSE(std::abs(p.Nodes[i].X - p.Nodes[j].X) < 0.001 &&
                             std::abs(p.Nodes[i].Y - p.Nodes[j].Y) < 0.001)
                    << "nodes " << i << " and " << j;
    }

    /// How many element sides run from n1 to n2.
    static int Sides(int n1, int n2) {
        int count = 0;
        for (int e = 1; e <= project.Num_Elements; ++e)
            for (int k = 1; k <= 4; ++k)
                if (project.Elements[e].Corner[k] == n1 && project.Elements[e].Corner[k % 4 + 1] == n2) ++count;
        return count;
    }

    Scripted_Host host;
    Host_Scope scope{host};
};
