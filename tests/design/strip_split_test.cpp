#include "design/strip_split.h"

#include "design/split_history.h"
#include "mesh_fixture.h"

namespace {

using Strip_Split = Mesh_Test;

Split_Record Step(int element, int side, List<double> fractions) {
    Split_Record s;
    s.Element = element;
    s.Side = side;
    s.Divisions = fractions.Count();
    s.Ratios = std::move(fractions);
    return s;
}

List<double> Equal(int n) { return Cumulative_Fractions(Ratio_Weights(Ratio_Option::Equal, n, 1, {})); }

}  // namespace

TEST(Ratios, EachOptionGradesItsPartsAsItsButtonReads) {
    List<double> user = Numbered({3.0, 1.0, 2.0});
    struct Case {
        Ratio_Option Option;
        int N;
        double A;
        std::vector<double> Weights;
    } cases[] = {
        {Ratio_Option::Equal, 3, 1.2, {1, 1, 1}},
        {Ratio_Option::Doubling, 4, 1.2, {1, 2, 4, 8}},
        {Ratio_Option::Doubling_Both_Ends, 5, 1.2, {1, 2, 4, 2, 1}},
        {Ratio_Option::Doubling_Both_Ends, 6, 1.2, {1, 2, 4, 4, 2, 1}},
        {Ratio_Option::Doubling_Both_Ends, 4, 1.2, {1, 2, 2, 1}},
        {Ratio_Option::Doubling_Both_Ends, 2, 1.2, {1, 1}},
        {Ratio_Option::Geometric, 3, 1.5, {1.5, 2.25, 3.375}},
        {Ratio_Option::Geometric_Both_Ends, 5, 1.5, {1, 1.5, 2.25, 1.5, 1}},
        {Ratio_Option::User_Defined, 3, 1.2, {3, 1, 2}},
        {Ratio_Option::User_Defined, 4, 1.2, {3, 1, 2, 1}},  // a part without a typed ratio has 1
    };
    for (const Case& c : cases) {
        List<double> w = Ratio_Weights(c.Option, c.N, c.A, user);
        ASSERT_EQ(w.Count(), c.N);
        for (int i = 1; i <= c.N; ++i) EXPECT_DOUBLE_EQ(w[i], c.Weights[i - 1]) << int(c.Option) << " part " << i;
    }
    List<double> f = Cumulative_Fractions(Ratio_Weights(Ratio_Option::Doubling, 3, 1, {}));
    EXPECT_DOUBLE_EQ(f[1], 1.0 / 7);
    EXPECT_DOUBLE_EQ(f[2], 3.0 / 7);
    EXPECT_EQ(f[3], 1.0);
}

TEST_F(Strip_Split, OneSquareHalvedAtTheBottomSide) {
    Node(0, 0), Node(1000, 0), Node(1000, 1000), Node(0, 1000);
    Macro(1, 2, 3, 4);
    ASSERT_TRUE(Macros_To_Elements());
    ASSERT_EQ(project.Num_Nodes, 4);
    ASSERT_EQ(project.Num_Elements, 1);

    auto side = Element_Side_At(project, 500, 0.5, 1, 3);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->Element, 1);
    EXPECT_EQ(side->Side, 1);
    ASSERT_TRUE(Split_Execution(*side, Ratio_Option::Equal, 500, 0.5));

    ASSERT_EQ(project.Num_Nodes, 6);
    EXPECT_EQ(At(5), std::make_pair(500.0, 0.0));
    EXPECT_EQ(At(6), std::make_pair(500.0, 1000.0));
    ASSERT_EQ(project.Num_Elements, 2);
    EXPECT_EQ(Corners(1), (std::array<int, 5>{0, 1, 5, 6, 4}));
    EXPECT_EQ(Corners(2), (std::array<int, 5>{0, 5, 2, 3, 6}));
    EXPECT_EQ(project.Split_Count, 1);
    EXPECT_EQ(project.Split_Position, 1);
}

TEST_F(Strip_Split, SidePickNeedsThePointBesideTheInsideOfASide) {
    Node(0, 0), Node(1000, 0), Node(1000, 1000), Node(0, 1000);
    Macro(1, 2, 3, 4);
    ASSERT_TRUE(Macros_To_Elements());
    EXPECT_FALSE(Element_Side_At(project, 500, 500, 1, 3));      // inside, far from every side
    EXPECT_FALSE(Element_Side_At(project, -2, 0, 1, 3));         // beyond an end
    EXPECT_FALSE(Element_Side_At(project, 500, 4, 1, 3));        // 4 picture units off
    auto right = Element_Side_At(project, 1001, 300, 1, 3);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->Side, 2);
}

TEST_F(Strip_Split, TheMouseOptionDividesWhereThePointIs) {
    Node(0, 0), Node(1000, 0), Node(1000, 1000), Node(0, 1000);
    Macro(1, 2, 3, 4);
    ASSERT_TRUE(Macros_To_Elements());
    editor.Num_Divisions = 5;
    Set_Ratios(Ratio_Option::At_Mouse, {1, 1}, 250, 1);
    EXPECT_EQ(editor.Num_Divisions, 2);
    EXPECT_DOUBLE_EQ(editor.Division_Ratios[1], 0.25);
    Set_Ratios(Ratio_Option::At_Mouse, {1, 1}, 1200, 1);  // beyond the end: halves
    EXPECT_DOUBLE_EQ(editor.Division_Ratios[1], 0.5);
}

TEST_F(Strip_Split, AStripBetweenTwoBordersDividesEachOfItsElements) {
    Grid(3, 2);  // elements 1-3 in the lower row
    ASSERT_TRUE(Macros_To_Elements());
    int nodes = project.Num_Nodes;
    // Side 4 of element 1 is the side x = 0: the strip runs along the lower row.
    ASSERT_EQ(Split_Strip(project, Step(1, 4, Equal(3))), "");
    EXPECT_EQ(project.Num_Elements, 6 + 3 * 2);
    EXPECT_EQ(project.Num_Nodes, nodes + 2 * (3 + 1));
    Expect_Sound_Mesh();
    // Every piece of the lower row is a third of a macro high.
    for (int e = 1; e <= project.Num_Elements; ++e) {
        double low = 1e9, high = -1e9;
        for (int k = 1; k <= 4; ++k) {
            double y = project.Nodes[project.Elements[e].Corner[k]].Y;
            low = std::min(low, y), high = std::max(high, y);
        }
        if (high <= 1000) {
            EXPECT_NEAR(high - low, 1000.0 / 3, 1e-9) << "element " << e;
        }
    }
}

TEST_F(Strip_Split, TheSmallPartsLieAtThePickedElementsFirstCorner) {
    Grid(2, 1);
    ASSERT_TRUE(Macros_To_Elements());
    // Side 2 of element 1 (x = 1000, upwards) is side 4 of element 2 (downwards).
    auto side = Element_Side_At(project, 1000, 500, 1, 3);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->Element, 1);
    ASSERT_EQ(Split_Strip(project, Step(1, 2, Cumulative_Fractions(Ratio_Weights(Ratio_Option::Doubling, 3, 1, {})))),
              "");
    // Division points at 1/7 and 3/7 up from y = 0 on every divided side.
    for (double x : {0.0, 1000.0, 2000.0}) {
        int found = 0;
        for (int n = 7; n <= project.Num_Nodes; ++n)
            if (project.Nodes[n].X == x &&
                (std::abs(project.Nodes[n].Y - 1000.0 / 7) < 1e-9 || std::abs(project.Nodes[n].Y - 3000.0 / 7) < 1e-9))
                ++found;
        EXPECT_EQ(found, 2) << "x = " << x;
    }
    Expect_Sound_Mesh();
}

TEST_F(Strip_Split, ARingIsSplitAllTheWayRoundWithoutDuplicateNodes) {
    Ring(8);
    ASSERT_TRUE(Macros_To_Elements());
    ASSERT_EQ(project.Num_Nodes, 16);
    for (int n : {2, 3}) {
        SetUp();
        Ring(8);
        ASSERT_TRUE(Macros_To_Elements());
        // Side 1 of element 1 is radial: the strip runs round the ring.
        ASSERT_EQ(Split_Strip(project, Step(1, 1, Equal(n))), "") << n;
        EXPECT_EQ(project.Num_Elements, 8 * n);
        EXPECT_EQ(project.Num_Nodes, 16 + 8 * (n - 1));
        Expect_Sound_Mesh();
        // Every radial side has its neighbour: no cut along the closing side.
        for (int e = 1; e <= project.Num_Elements; ++e)
            for (int k : {1, 3}) {
                int a = project.Elements[e].Corner[k], b = project.Elements[e].Corner[k % 4 + 1];
                EXPECT_EQ(Sides(b, a), 1) << n << " parts, element " << e << " side " << k;
            }
    }
}

TEST_F(Strip_Split, BordersAndInterfacesAreCutWithTheirSides) {
    Grid(2, 1);  // nodes 1-3 at y = 0, 4-6 at y = 1000
    Border(1, 2);
    Border(2, 3);
    Interface(2, 5);
    ASSERT_TRUE(Macros_To_Elements());
    ASSERT_EQ(project.Num_Mesh_Borders, 2);
    ASSERT_EQ(project.Num_Interfaces, 1);

    // Element 1's bottom side: only its own strip, so only the first border is cut.
    ASSERT_EQ(Split_Strip(project, Step(1, 1, Equal(3))), "");
    ASSERT_EQ(project.Num_Mesh_Borders, 4);
    EXPECT_EQ(project.Num_Interfaces, 1);
    // The pieces run in the border's direction, the first keeping its number, the others at the end.
    const auto& b = project.Mesh_Borders;
    EXPECT_EQ(b[1].Node_1, 1);
    EXPECT_EQ(b[1].Node_2, b[3].Node_1);
    EXPECT_EQ(b[3].Node_2, b[4].Node_1);
    EXPECT_EQ(b[4].Node_2, 2);
    EXPECT_NEAR(project.Nodes[b[1].Node_2].X, 1000.0 / 3, 1e-9);
    EXPECT_EQ(b[2].Node_1, 2);  // the other border lies on no divided side

    // A horizontal strip through both elements crosses the interface.
    auto side = Element_Side_At(project, 0, 500, 1, 3);
    ASSERT_TRUE(side);
    Split_Record across = Step(side->Element, side->Side, Equal(2));
    ASSERT_EQ(Split_Strip(project, across), "");
    ASSERT_EQ(project.Num_Interfaces, 2);
    for (int i = 1; i <= 2; ++i) {
        int a = project.Interfaces[i].Node_1, b = project.Interfaces[i].Node_2;
        EXPECT_EQ(Sides(a, b) + Sides(b, a), 2) << "interface " << i << " lies between two elements";
        EXPECT_EQ(Sides(a, b), 1);
    }
    EXPECT_EQ(project.Nodes[project.Interfaces[1].Node_2].Y, 500);
    Expect_Sound_Mesh();
}

TEST_F(Strip_Split, AStepThatCannotBeMadeLeavesTheMeshAsItWas) {
    Grid(1, 1);
    ASSERT_TRUE(Macros_To_Elements());
    Project_State before = project;
    struct Case {
        Split_Record Step;
        const char* Why;
    } cases[] = {
        {Step(2, 1, Equal(2)), "not in the mesh"},
        {Step(1, 5, Equal(2)), "not a side"},
        {Step(1, 1, Numbered({1.0})), "Subdivision always > 1"},
        {Step(1, 1, Numbered({0.6, 0.4, 1.0})), "cannot be reckoned"},
        {Step(1, 1, Cumulative_Fractions(Ratio_Weights(Ratio_Option::Doubling, 1100, 1, {}))), "cannot be reckoned"},
        {Step(1, 1, Equal(20000)), "nodes; a mesh holds at most 32767"},
    };
    for (const Case& c : cases) {
        std::string why = Split_Strip(project, c.Step);
        EXPECT_NE(why.find(c.Why), std::string::npos) << why;
        EXPECT_TRUE(project == before) << c.Why;
    }
}

TEST_F(Strip_Split, TooManyInterfacePiecesAreRefusedBeforeTheMeshChanges) {
    Grid(2, 1);
    Interface(2, 5);
    ASSERT_TRUE(Macros_To_Elements());
    Project_State before = project;
    // 1002 parts across the interface would make 1002 interface elements.
    std::string why = Split_Strip(project, Step(1, 4, Equal(1002)));
    EXPECT_NE(why.find("at most 1001"), std::string::npos) << why;
    EXPECT_TRUE(project == before);
}
