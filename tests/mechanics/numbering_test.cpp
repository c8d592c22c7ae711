// The mechanical numbering: nodes split along joints, bars cut into pieces.
#include "mech_fixture.h"

namespace {

using Numbering = Mech_Test;

// A joint from the middle of a 2 × 2 grid to its left side, between elements 1
// (below) and 3 (above). The side node splits; the middle node, where the other
// sides close the joint round, keeps one node: the tip is closed. A support on
// element 3's left side acts on element 3's own node.
TEST_F(Numbering, A_Joint_Splits_Its_Nodes_But_Not_A_Closed_Tip) {
    Add_Concrete("concrete", 30000, 0.2f);
    Material_Record joint;
    joint.Name = "joint";
    joint.Is_Interface = true;
    joint.Interface_Type = 2;
    joint.Interface_Props[21] = 100;
    joint.Interface_Props[22] = 40;
    Add_Material(joint);
    Make_Grid(2, 2, 100, 100, "concrete");
    int side = Node(2, 0, 1), middle = Node(2, 1, 1);
    Interface_Record f;
    f.Node_1 = middle;  // element 1's top runs from the middle to the left
    f.Node_2 = side;
    f.Layer_Type = "joint";
    project.Num_Interfaces = 1;
    project.Interfaces[1] = f;
    Support_Record s;
    s.Node_1 = side;
    s.Node_2 = Node(2, 0, 2);
    Add_Support(s, {0, 100});
    Prepare();

    EXPECT_TRUE(project.Interfaces[1].Active);
    EXPECT_EQ(run.Interface_States[1].Element_1, 1);
    EXPECT_EQ(run.Interface_States[1].Element_2, 3);
    ASSERT_EQ(project.Num_Extra_Nodes, 1);
    int extra = project.Num_Nodes + 1;
    EXPECT_EQ(run.Num_Mech_Equations, 2 * (project.Num_Nodes + 1));
    EXPECT_EQ(project.Elements[1].Dof_Nodes[7], 2 * side - 1);   // element 1 keeps the node
    EXPECT_EQ(project.Elements[3].Dof_Nodes[1], 2 * extra - 1);  // element 3 gets its own
    for (int e = 1; e <= 4; ++e)
        for (int k = 1; k <= 4; ++k)
            if (project.Elements[e].Corner[k] == middle) {
                EXPECT_EQ(project.Elements[e].Dof_Nodes[2 * k], 2 * middle);
            }
    EXPECT_EQ(project.Mesh_Supports[1].Dofs[1], 2 * extra - 1);
    EXPECT_EQ(project.Mesh_Supports[1].Dofs[3], 2 * Node(2, 0, 2) - 1);

    // Without its material the joint would split the mesh apart: it stays closed.
    Reset_State();
    Add_Concrete("concrete", 30000, 0.2f);
    Make_Grid(2, 2, 100, 100, "concrete");
    project.Num_Interfaces = 1;
    project.Interfaces[1] = f;
    Prepare();
    EXPECT_FALSE(project.Interfaces[1].Active);
    EXPECT_EQ(project.Num_Extra_Nodes, 0);
}

// A bar across three elements and beyond the mesh, one along a side shared by
// two elements, and one whose ends coincide.
TEST_F(Numbering, Bars_Are_Cut_At_The_Element_Sides) {
    Add_Concrete("concrete", 30000, 0.2f);
    Make_Grid(3, 2, 100, 100, "concrete");
    auto add_bar = [](double x1, double y1, double x2, double y2) {
        Rebar_Record bar = Default_New_Rebar();
        bar.X = {0, x1, x2};
        bar.Y = {0, y1, y2};
        project.Num_Design_Rebars = project.Design_Rebars.Add(bar);
    };
    add_bar(50, 50, 400, 50);   // elements 1, 2, 3, then outside
    add_bar(0, 100, 300, 100);  // on the sides between the rows
    add_bar(10, 10, 10, 10);    // nothing
    Prepare();

    struct Piece {
        double x1, x2;
        int host;
    } want[] = {{50, 100, 1}, {100, 200, 2}, {200, 300, 3}, {300, 400, 0}, {0, 100, 1}, {100, 200, 2}, {200, 300, 3}};
    ASSERT_EQ(project.Num_Rebars, 7);
    for (int b = 1; b <= 7; ++b) {
        const Rebar_Record& piece = project.Rebars[b];
        const Piece& w = want[b - 1];
        EXPECT_NEAR(piece.X[1], w.x1, 1e-9) << b;
        EXPECT_NEAR(piece.X[2], w.x2, 1e-9) << b;
        EXPECT_NEAR(piece.Length, w.x2 - w.x1, 1e-9) << b;
        EXPECT_EQ(run.Rebar_States[b].Host_Element, w.host) << b;
        EXPECT_EQ(piece.Dof_Count, w.host ? 12 : 4) << b;
    }
    // Consecutive pieces share a node; each bar has one more node than pieces.
    EXPECT_EQ(project.Num_Extra_Nodes, 5 + 4);
    EXPECT_EQ(project.Rebars[2].Dof_List[9], project.Rebars[1].Dof_List[11]);
    EXPECT_EQ(project.Rebars[4].Dof_List[1], project.Rebars[3].Dof_List[11]);
    EXPECT_NE(project.Rebars[5].Dof_List[9], project.Rebars[4].Dof_List[3]);
    // The host's shape functions at the first piece's second end, the middle of element 1's right side.
    EXPECT_NEAR(project.Rebars[1].Shape_End_2[2], 0.5, 1e-12);
    EXPECT_NEAR(project.Rebars[1].Shape_End_2[3], 0.5, 1e-12);
}

}  // namespace
