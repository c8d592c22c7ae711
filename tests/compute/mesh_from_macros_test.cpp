#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/scripted_host.h"
#include "compute/mesh_from_macros.h"
#include "model/project.h"
#include "model/run_state.h"
#include "support/recorded_changes.h"

namespace {

class Mesh_From_Macros : public ::testing::Test {
protected:
    void SetUp() override { project = Project_State{}; }

    int Node(double x, double y) {
        project.Design_Node_X.Add(x);
        project.Design_Node_Y.Add(y);
        return ++project.Num_Design_Nodes;
    }
    void Macro(int c1, int c2, int c3, int c4, const std::string& material, float temperature) {
        Macro_Record m;
        m.Material = material;
        m.Corner = {0, c1, c2, c3, c4};
        m.Init_Temperature = temperature;
        m.Thickness = 300;
        m.Present_Until = 1000;
        m.Init_Moisture_Content = 130;
        project.Macros.Add(m);
        ++project.Num_Macros;
    }
    /// Two squares side by side sharing the side x = 0; the right one's
    /// lower left corner is a design node of its own, offset by (dx, dy).
    void Two_Squares(double dx = 0, double dy = 0) {
        int a = Node(-1000, 0), b = Node(0, 0), c = Node(0, 500), d = Node(-1000, 500);
        int e = Node(1000, 0), f = Node(1000, 500);
        int b2 = Node(dx, dy);
        Macro(a, b, c, d, "C30", 20);
        Macro(b2, e, f, c, "C50", 10);
    }
};

}  // namespace

TEST_F(Mesh_From_Macros, SharedSideBecomesSharedNodes) {
    Two_Squares();
    project.Circuits_Integrated = true;
    run.Num_Node_T = 3;
    ASSERT_TRUE(Macros_To_Elements());

    EXPECT_EQ(project.Num_Nodes, 6);
    ASSERT_EQ(project.Num_Elements, 2);
    const Element_Record& left = project.Elements[1];
    const Element_Record& right = project.Elements[2];
    EXPECT_EQ(left.Corner, (std::array<int, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(right.Corner, (std::array<int, 5>{0, 2, 5, 6, 3}));
    EXPECT_EQ(project.Nodes[5].X, 1000);
    EXPECT_EQ(right.Macro_No, 2);
    EXPECT_EQ(right.Material, "C50");
    EXPECT_EQ(right.Init_Temperature, 10.0f);
    EXPECT_EQ(right.Thickness, 300.0f);
    EXPECT_EQ(right.Present_Until, 1000.0f);
    EXPECT_EQ(right.Init_Moisture_Content, 130.0f);
    EXPECT_FALSE(project.Circuits_Integrated);
    EXPECT_EQ(run.Num_Node_T, 0);

    // Rebuilding gives the same numbering.
    auto nodes = project.Nodes;
    ASSERT_TRUE(Macros_To_Elements());
    EXPECT_EQ(project.Nodes, nodes);
    EXPECT_EQ(project.Elements[2].Corner, right.Corner);
}

TEST_F(Mesh_From_Macros, CornersMergeOnlyWithinTheTolerance) {
    struct Case {
        double dx, dy;
        int nodes;
    };
    for (Case c : {Case{0.009, 0.009, 6}, Case{-0.009, 0.009, 6}, Case{0.01, 0, 7}, Case{0, -0.01, 7}}) {
        project = Project_State{};
        Two_Squares(c.dx, c.dy);
        ASSERT_TRUE(Macros_To_Elements());
        EXPECT_EQ(project.Num_Nodes, c.nodes) << c.dx << ", " << c.dy;
    }
}

TEST_F(Mesh_From_Macros, BordersAndInterfacesTakeFeNodes) {
    Two_Squares();
    Border_Record border;
    border.Node_1 = 5;  // the right square's right side
    border.Node_2 = 6;
    border.Thermal_Active = 1;
    Border_Record orphan;  // on a node that no macro uses
    orphan.Node_1 = Node(5000, 5000);
    orphan.Node_2 = 1;
    project.Borders = Numbered({border, orphan});
    project.Num_Borders = 2;
    Interface_Record joint;
    joint.Node_1 = 7;  // along the shared side, from the right square's own corner
    joint.Node_2 = 3;
    joint.Layer_Type = "joint";
    project.Design_Interfaces.Add(joint);
    project.Num_Design_Interfaces = 1;

    ASSERT_TRUE(Macros_To_Elements());
    ASSERT_EQ(project.Num_Mesh_Borders, 1);
    EXPECT_EQ(project.Mesh_Borders[1].Node_1, 5);
    EXPECT_EQ(project.Mesh_Borders[1].Node_2, 6);
    EXPECT_EQ(project.Mesh_Borders[1].Thermal_Active, 1);
    project.Mesh_Borders[1].Thermal_Periods[1].Convection = 1;
    EXPECT_EQ(project.Borders[1].Thermal_Periods[1].Convection, 21);

    ASSERT_EQ(project.Num_Interfaces, 1);
    EXPECT_EQ(project.Interfaces[1].Node_1, 2);
    EXPECT_EQ(project.Interfaces[1].Node_2, 3);
    EXPECT_EQ(project.Interfaces[1].Design_Interface, 1);
    EXPECT_EQ(project.Interfaces[1].Layer_Type, "joint");
}

TEST_F(Mesh_From_Macros, NoMacrosNoMesh) {
    Two_Squares();
    ASSERT_TRUE(Macros_To_Elements());
    project.Num_Macros = 0;
    ASSERT_TRUE(Macros_To_Elements());
    EXPECT_EQ(project.Num_Nodes, 0);
    EXPECT_EQ(project.Num_Elements, 0);
}

TEST_F(Mesh_From_Macros, AnnouncesTheNewMeshOnceItIsWhole) {
    int nodes_seen = -1;
    Subscription mesh = Subscribe<Mesh_Changed>([&](const Mesh_Changed&) { nodes_seen = project.Num_Nodes; });
    Two_Squares();
    Macros_To_Elements();
    EXPECT_EQ(nodes_seen, 6);
}

TEST_F(Mesh_From_Macros, BeyondItsLimitsTheOldMeshStays) {
    Scripted_Host host;
    Host_Scope scope(host);
    Two_Squares();
    ASSERT_TRUE(Macros_To_Elements());

    // 8192 separate squares make 32768 nodes, one past the limit.
    for (int m = 0; m < 8192; ++m) {
        double x = 3000 + 10.0 * m;
        Macro(Node(x, 0), Node(x + 5, 0), Node(x + 5, 5), Node(x, 5), "C30", 20);
    }
    EXPECT_FALSE(Macros_To_Elements());
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("32767"), std::string::npos);
    EXPECT_EQ(project.Num_Nodes, 6);
    EXPECT_EQ(project.Num_Elements, 2);

    project.Num_Macros = 2;
    project.Num_Design_Interfaces = Max_Interfaces + 1;
    project.Design_Interfaces.Resize(Max_Interfaces + 1);
    EXPECT_FALSE(Macros_To_Elements());
    EXPECT_NE(host.Messages.back().Text.find("1001"), std::string::npos);
    EXPECT_EQ(project.Num_Interfaces, 0);
}

TEST_F(Mesh_From_Macros, AMacroWithoutAreaMakesNoElement) {
    Scripted_Host host;
    Host_Scope scope(host);
    Two_Squares();
    ASSERT_TRUE(Macros_To_Elements());
    // A file may hold what the design panel refuses: a corner twice, by number
    // or by place within the tolerance, or four corners on one line.
    int a = Node(3000, 0), b = Node(3100, 0), c = Node(3100, 100), twin = Node(3100.001, 100);
    int d = Node(3200, 0), e = Node(3300, 0);
    for (std::array<int, 5> corners : {std::array<int, 5>{0, a, b, c, a}, {0, a, b, c, twin}, {0, a, b, d, e}}) {
        project.Num_Macros = 2;
        project.Macros.Resize(2);
        Macro(corners[1], corners[2], corners[3], corners[4], "C30", 20);
        host.Clear();
        EXPECT_FALSE(Macros_To_Elements());
        ASSERT_EQ(host.Messages.size(), 1u);
        EXPECT_EQ(host.Messages[0].Text.rfind("Macro 3 has a repeated corner or no area", 0), 0u) << host.Messages[0].Text;
        EXPECT_EQ(project.Num_Elements, 2);
        EXPECT_EQ(project.Num_Nodes, 6);
    }
}

TEST(Find_Or_Add_Node, AppendsOnlyANewPlace) {
    project = Project_State{};
    EXPECT_EQ(Find_Or_Add_Node(0, 0), 1);
    EXPECT_EQ(Find_Or_Add_Node(10, 0), 2);
    EXPECT_EQ(Find_Or_Add_Node(10.005, 0.005), 2);
    EXPECT_EQ(project.Num_Nodes, 2);
}
