#include "design/pipe_integration.h"

#include <set>

#include "mesh_fixture.h"

namespace {

class Pipe_Integration : public Mesh_Test {
protected:
    /// A circuit of pipes at the design nodes, of `diameter` mm.
    void Circuit(std::vector<int> pipes, double diameter = 40) {
        Circuit_Record c;
        c.Num_Pipes = static_cast<int>(pipes.size());
        c.Pipe_Nodes.Reset(c.Num_Pipes);
        for (int k = 1; k <= c.Num_Pipes; ++k) c.Pipe_Nodes[k] = pipes[k - 1];
        c.Diameter = diameter;
        c.Distances.Reset(c.Num_Pipes + 1);
        project.Circuits.Add(c);
        ++project.Num_Circuits;
    }
};

}  // namespace

TEST_F(Pipe_Integration, APipeAtAnInnerNodeGetsARingOfEightNodes) {
    Grid(2, 2);                    // design node 5 is the middle (1000, 1000)
    int pipe = Node(1003, 998);    // beside it: the mesh node moves onto the pipe
    Circuit({pipe});
    ASSERT_TRUE(Macros_To_Elements());
    ASSERT_EQ(Integrate_Circuits(project), "");

    EXPECT_EQ(project.Num_Elements, 4 + 20);
    EXPECT_EQ(project.Num_Nodes, 9 + 23);
    EXPECT_TRUE(project.Circuits_Integrated);
    const auto& ring = project.Circuits[1].Section_Nodes[1];
    EXPECT_EQ(ring[9], ring[1]);
    std::set<int> distinct(ring.begin() + 1, ring.begin() + 9);
    EXPECT_EQ(distinct.size(), 8u);
    for (int r = 1; r <= 8; ++r) {
        auto [x, y] = At(ring[r]);
        EXPECT_NEAR(std::hypot(x - 1003, y - 998), 20, 1e-9) << "ring node " << r;
    }
    // Counter-clockwise round the hole.
    double turned = 0;
    for (int r = 1; r <= 8; ++r) {
        auto [x1, y1] = At(ring[r]);
        auto [x2, y2] = At(ring[r + 1]);
        turned += std::atan2((x1 - 1003) * (y2 - 998) - (y1 - 998) * (x2 - 1003),
                             (x1 - 1003) * (x2 - 1003) + (y1 - 998) * (y2 - 998));
    }
    EXPECT_NEAR(turned, 2 * M_PI, 1e-9);
    Expect_Sound_Mesh();
    // Every side is shared or on the outline or the hole: no element hangs.
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k) {
            int a = project.Elements[e].Corner[k], b = project.Elements[e].Corner[k % 4 + 1];
            EXPECT_EQ(Sides(a, b), 1);
        }
}

TEST_F(Pipe_Integration, APipeThatCannotBeIntegratedChangesNothing) {
    struct Case {
        double X, Y, Diameter;
        int Second;  // another pipe at that design node, 0 for none
        const char* Why;
    } cases[] = {
        {1000, 0, 40, 0, "not surrounded by exactly four elements"},  // on the outline
        {1000, 2300, 40, 0, "it lies outside the mesh"},                // above the section
        {1000, 1000, 0, 0, "diameter is not positive"},
        {1000, 1000, 2100, 0, "radius reaches a corner"},
        {1000, 1000, 40, -1, "too close to another pipe"},
    };
    for (const Case& c : cases) {
        SetUp();
        Grid(2, 2);
        int pipe = Node(c.X, c.Y);
        Circuit({pipe, c.Second == -1 ? pipe : pipe}, c.Diameter);
        if (c.Second == 0) project.Circuits[1].Num_Pipes = 1;
        ASSERT_TRUE(Macros_To_Elements());
        Project_State before = project;
        std::string why = Integrate_Circuits(project);
        EXPECT_NE(why.find(c.Why), std::string::npos) << why;
        EXPECT_NE(why.find("Pipe " + std::string(c.Second == -1 ? "2" : "1") + " of cooling circuit 1"),
                  std::string::npos)
            << why;
        EXPECT_TRUE(project == before) << c.Why;
    }
}

TEST_F(Pipe_Integration, ANodeEndingABorderIsRefused) {
    Grid(2, 2);
    Border(5, 6);  // from the middle to the right
    Circuit({5});
    project.Circuits[1].Num_Pipes = 1;
    ASSERT_TRUE(Macros_To_Elements());
    std::string why = Integrate_Circuits(project);
    EXPECT_NE(why.find("ends a mesh border"), std::string::npos) << why;
}
