#include <gtest/gtest.h>

#include "compute/point_values.h"
#include "compute/prescribed_data.h"
#include "compute_fixture.h"

namespace {

class Prescribed_Test : public Compute_Test {
protected:
    /// One macro on design nodes 1 to 4, meshed as nx by 1 elements of side size.
    void Strip(int nx, double size) {
        Add_Material("Concrete");
        Make_Grid(nx, 1, size, "Concrete");
        project.Num_Design_Nodes = 4;
        project.Design_Node_X = Numbered({0.0, nx * size, nx * size, 0.0});
        project.Design_Node_Y = Numbered({0.0, 0.0, size, size});
    }
    template <class Item>
    static Item Line(int node_1, int node_2) {
        Item item;
        item.Node_1 = node_1;
        item.Node_2 = node_2;
        return item;
    }
};

TEST_F(Prescribed_Test, LineSupportOnASplitSideGivesOneSegmentPerPart) {
    Strip(4, 250);
    project.Line_Supports = Numbered({Line<Support_Record>(1, 2)});
    project.Num_Line_Supports = 1;
    ASSERT_TRUE(Set_Prescribed_Data());
    ASSERT_EQ(project.Num_Mesh_Supports, 4);
    for (int k = 1; k <= 4; ++k) {
        const Support_Record& s = project.Mesh_Supports[k];
        EXPECT_EQ(s.Node_1, k);
        EXPECT_EQ(s.Node_2, k + 1);
        EXPECT_DOUBLE_EQ(s.X, 250 * k - 125);
        EXPECT_DOUBLE_EQ(s.Y, 0);
        EXPECT_EQ(run.Support_States[k].Size, (Item_Size{1000, 250}));
    }
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Prescribed_Test, TheFirstItemToReachANodeOwnsIt) {
    Strip(4, 250);
    Area_T_Record left, right;
    left.X1 = 0, left.X2 = 500, left.Y1 = 0, left.Y2 = 250, left.Temperature_Function = 2;
    right.X1 = 250, right.X2 = 1000, right.Y1 = 0, right.Y2 = 250, right.Temperature_Function = 3;
    project.Area_T_Items = Numbered({left, right});
    project.Num_Area_T = 2;
    Line_T_Record top = Line<Line_T_Record>(3, 4);
    top.Temperature_Function = 4;
    project.Line_T_Items = Numbered({top});
    project.Num_Line_T = 1;
    ASSERT_TRUE(Set_Prescribed_Data());
    ASSERT_EQ(run.Num_Node_T, 10);
    auto function_of = [](int node) {
        for (const Node_T_Record& r : run.Node_T_Items)
            if (r.Node == node) return r.Temperature_Function;
        return 0;
    };
    EXPECT_EQ(function_of(Node(4, 2, 0)), 2);  // x = 500, in both areas
    EXPECT_EQ(function_of(Node(4, 3, 1)), 3);  // x = 750 on top, in the right area before the line
}

TEST_F(Prescribed_Test, ABadLineNodeStopsBeforeSupportsAndLoads) {
    Strip(1, 1000);
    project.Line_T_Items = Numbered({Line<Line_T_Record>(1, 2), Line<Line_T_Record>(3, 0)});
    project.Num_Line_T = 2;
    project.Point_Supports = Numbered({Support_Record{}});
    project.Num_Point_Supports = 1;
    project.Num_Mesh_Supports = 7;
    EXPECT_FALSE(Set_Prescribed_Data());
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text,
              "Check line temperature again. An unexpected node connnection has been detected in line temperature 2");
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Critical);
    EXPECT_EQ(project.Num_Mesh_Supports, 7);
}

TEST_F(Prescribed_Test, LineNodesAreDesignNodes) {
    // Design nodes 1 to 8, the one macro on 5 to 8: one element of four FE nodes.
    Strip(1, 1000);
    project.Num_Design_Nodes = 8;
    project.Design_Node_X = Numbered({5e3, 6e3, 7e3, 8e3, 0.0, 1e3, 1e3, 0.0});
    project.Design_Node_Y = Numbered({5e3, 6e3, 7e3, 8e3, 0.0, 0.0, 1e3, 1e3});
    project.Line_Supports = Numbered({Line<Support_Record>(5, 6)});
    project.Num_Line_Supports = 1;
    EXPECT_TRUE(Set_Prescribed_Data());
    EXPECT_EQ(project.Num_Mesh_Supports, 1);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Prescribed_Test, AxisymmetricSegmentsTakeTheirRadius) {
    Strip(4, 100);
    project.Out_Of_Plane.Axisymmetric = true;
    project.Out_Of_Plane.Offset_Radius = 1000;
    project.Line_Loads = Numbered({Line<Load_Record>(1, 2)});
    project.Num_Line_Loads = 1;
    ASSERT_TRUE(Set_Prescribed_Data());
    ASSERT_EQ(run.Num_Mesh_Line_Loads, 4);
    EXPECT_DOUBLE_EQ(run.Mesh_Line_Load_Sizes[2].Thickness_Or_Radius, 1150);
}

TEST_F(Prescribed_Test, ItemsOnNoPartOfTheMeshAreNamedAndMayStopTheRun) {
    Strip(2, 500);
    Load_Record inside, outside;
    inside.X = 750, inside.Y = 250;
    outside.X = 2000, outside.Y = 250;
    project.Point_Loads = Numbered({inside, outside});
    project.Num_Point_Loads = 2;
    Area_T_Record holds_nodes, between_nodes;  // the strip's nodes lie 500 mm apart
    holds_nodes.X1 = -1, holds_nodes.Y1 = -1, holds_nodes.X2 = 1, holds_nodes.Y2 = 1;
    between_nodes.X1 = 100, between_nodes.Y1 = 100, between_nodes.X2 = 400, between_nodes.Y2 = 400;
    project.Area_T_Items = Numbered({holds_nodes, between_nodes});
    project.Num_Area_T = 2;
    host.Answers = {Msg_Answer::Cancel};
    EXPECT_FALSE(Set_Prescribed_Data());
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Buttons, Msg_Buttons::OK_Cancel);
    EXPECT_EQ(host.Messages[0].Text,
              "These items lie on no part of the mesh and take no part in the computations:\nPrescribed area 2\n"
              "Point load 2");
    EXPECT_EQ(run.Num_Node_T, 1);
    EXPECT_EQ(project.Point_Loads[1].Element, 2);
    EXPECT_DOUBLE_EQ(project.Point_Loads[1].Xi, 0.5);
    EXPECT_DOUBLE_EQ(run.Point_Load_Sizes[1].Thickness_Or_Radius, 1000);
    EXPECT_EQ(project.Point_Loads[2].Element, 0);
    EXPECT_EQ(run.Point_Load_Sizes[2].Thickness_Or_Radius, 0);
}

TEST_F(Prescribed_Test, PointsAreLocatedInTheFirstElementThatHoldsThem) {
    Strip(2, 500);
    Located_Point shared = Locate_Point_In_Mesh(500, 100);
    EXPECT_EQ(shared.Element, 1);
    EXPECT_DOUBLE_EQ(shared.Xi, 1);
    EXPECT_DOUBLE_EQ(shared.Eta, 0.2);
    // Nearly a parallelogram: the root must not cancel away.
    project.Nodes[3].X = 1000;
    project.Nodes[6].X = 1000 + 1e-13;
    Located_Point p = Locate_Point_In_Mesh(750, 150);
    EXPECT_EQ(p.Element, 2);
    EXPECT_NEAR(p.Xi, 0.5, 1e-9);
    EXPECT_NEAR(p.Eta, 0.3, 1e-9);
}

TEST(Set_In_Order, SortsStablyAndMovesTheNodes) {
    List<double> d = Numbered({5.0, 0.0, 5.0, 2.0});
    List<int> n = Numbered({7, 3, 9, 4});
    Set_In_Order(d, n, 4);
    EXPECT_EQ(d, Numbered({0.0, 2.0, 5.0, 5.0}));
    EXPECT_EQ(n, Numbered({3, 4, 7, 9}));
}

TEST_F(Prescribed_Test, PointValuesInterpolateTheShownQuantity) {
    Strip(1, 1000);
    project.Elements[1].Dof_Nodes = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Element_Local_X(project, 1, 1, 1), 1000);
    EXPECT_EQ(Element_Local_Y(project, 1, 0, 1), 1000);
    EXPECT_EQ(Element_Local_X(project, 1, 0.5, 0.25), 500);
    EXPECT_EQ(Element_Local_X(project, 0, 0.5, 0.5), 0);

    results.Nodal_Values = Numbered({10.0f, 20.0f, 30.0f, 40.0f, 0.0f, 0.0f, 40.0f, 0.0f});  // Ux of corner 4 is dof 7
    results.Corner_Values.Reset(1);
    results.Corner_Ft.Reset(1);
    for (int k = 1; k <= 4; ++k) {
        results.Corner_Values[1](1, k) = 1.5f;   // Sxx
        results.Corner_Values[1](4, k) = -1.0f;  // Szz
        results.Corner_Ft[1](1, k) = 2.0f;
    }
    float value, ft;
    struct Case {
        int Code;
        double Xi, Eta;
        const char* Text;
    };
    for (const Case& c : {Case{1, 0.5, 0.5, "     25.00 oC"}, Case{1, 1, 0, "     20.00 oC"},
                          Case{11, 0, 1, "    40.000 mm"}, Case{16, 0.3, 0.3, "      1.50  (ft=   2.00] Mpa"},
                          Case{19, 0.3, 0.3, "      0.00"}, Case{7, 0.5, 0.5, "      0.00"},
                          Case{22, 0.5, 0.5, "     1.500 mm"}}) {
        results.Result_Quantity = c.Code;
        EXPECT_EQ(Value_At_Point(project, 1, c.Xi, c.Eta, value, ft), c.Text) << c.Code;
    }
    EXPECT_EQ(Value_At_Point(project, 0, 0.5, 0.5, value, ft), "");
    EXPECT_EQ(value, 0);
}

}  // namespace
