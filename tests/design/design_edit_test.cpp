#include "design/design_items.h"
#include "design/design_macros.h"
#include "design/design_nodes.h"
#include "design/design_sides.h"
#include "design/snapping.h"
#include "design_fixture.h"

namespace {

struct Snap_Case {
    double Snap_Size;
    bool Grid;
    double In, Snapped, Final;
};

}  // namespace

TEST_F(Design_Test, SnappingRoundsHalvesToEvenThenToTheGrid) {
    const Snap_Case cases[] = {
        {10, false, 14.9, 10, 10}, {10, false, 15, 20, 20},  {10, false, 25, 20, 20},
        {10, false, -15, -20, -20}, {10, true, 149, 150, 200}, {10, true, 251, 250, 200},
        {0, false, 14.96, 14.96, 15},  // a step read from a file as 0 is skipped, never divided by
    };
    for (const Snap_Case& c : cases) {
        view.Snap_Size = c.Snap_Size;
        view.Snap_On_Grid = c.Grid ? 1 : 0;
        float x = static_cast<float>(c.In), y = 0;
        Snap_Point(x, y);
        EXPECT_NEAR(editor.Snap_X, c.Snapped, 1e-4) << c.In;
        EXPECT_NEAR(editor.Mouse_X, c.Final, 1e-9) << c.In;
    }
}

TEST_F(Design_Test, TheCircularGridSnapsToItsNearestPointAndIsBounded) {
    view.Rect_Grid_On = false;
    view.Polar_Grid_On = true;
    float x = 990, y = 90;
    Snap_Point(x, y);
    EXPECT_EQ(editor.Snap_X, 990);
    EXPECT_EQ(editor.Snap_Y, 90);
    EXPECT_DOUBLE_EQ(editor.Mouse_X, 996.2);
    EXPECT_DOUBLE_EQ(editor.Mouse_Y, 87.2);

    // Steps a file may hold: none that a mouse move could not afford.
    for (double step : {0.0, -5.0, 0.0001}) {
        view.Polar_Angle_Step = step;
        x = 990, y = 90;
        Snap_Point(x, y);
        EXPECT_DOUBLE_EQ(editor.Mouse_X, 990) << step;
    }
}

TEST_F(Design_Test, CoincidentNodesAreAllCandidatesAndTheNearestIsTheLowest) {
    Node(500, 500);
    Node(0, 0);
    Node(500, 500);
    Node(503, 500);  // 1.2 pixels off
    Node(520, 500);  // 8 pixels off: beyond twice the tolerance
    Point(500, 500);
    Closest_NodeN();
    EXPECT_EQ(editor.Num_Extra_Selection, 3);
    EXPECT_EQ(editor.Extra_Selection[1], 1);
    EXPECT_EQ(editor.Extra_Selection[3], 4);
    EXPECT_EQ(editor.Selected_Item, 4);
    EXPECT_TRUE(Double_Nodes());
    EXPECT_EQ(editor.Selected_Item, 1);
    Point(490, 500);  // 4 pixels: the nearest stays selected but is not under the mouse
    EXPECT_FALSE(Double_Nodes());
    EXPECT_EQ(editor.Selected_Item, 1);
}

TEST_F(Design_Test, DeletingANodeRenumbersEveryHolderAndANodeInUseStays) {
    for (int n = 1; n <= 9; ++n) Node(100.0 * n, 0);
    Macro({1, 2, 6, 7});
    Add(project.Borders, project.Num_Borders, 6, 7);
    Add(project.Line_Supports, project.Num_Line_Supports, 2, 9);
    Add(project.Design_Interfaces, project.Num_Design_Interfaces, 4, 8);
    project.Num_Circuits = project.Circuits.Add(Circuit_Record{});
    project.Circuits[1].Pipe_Nodes = Numbered({3, 8});

    editor.Selected_Item = 6;  // a macro corner
    Delete_Node();
    EXPECT_EQ(project.Num_Design_Nodes, 9);

    editor.Selected_Item = 5;
    Delete_Node();
    EXPECT_EQ(project.Num_Design_Nodes, 8);
    EXPECT_EQ(project.Design_Node_X.Count(), 8);
    EXPECT_EQ(project.Design_Node_X[5], 600);
    EXPECT_EQ(project.Macros[1].Corner, (std::array<int, 5>{0, 1, 2, 5, 6}));
    EXPECT_EQ(project.Borders[1].Node_1, 5);
    EXPECT_EQ(project.Line_Supports[1].Node_2, 8);
    EXPECT_EQ(project.Design_Interfaces[1].Node_1, 4);
    EXPECT_EQ(project.Design_Interfaces[1].Node_2, 7);
    EXPECT_EQ(project.Circuits[1].Pipe_Nodes[2], 7);
    EXPECT_EQ(editor.Actual_Node, 1);

    // The circuit dialog's copy counts while it is shown.
    editor.Circuit_Edit.Pipe_Nodes = Numbered({4, 1});
    editor.Circuit_Dialog_Shown = true;
    Delete_Free_Nodes();
    EXPECT_EQ(project.Num_Design_Nodes, 7);  // node 4 stays, former 9 (line support only) goes
    EXPECT_EQ(project.Line_Supports[1].Node_2, 8);  // names no node now: it held only a free one
}

TEST_F(Design_Test, AMergedNodeTakesOverEveryHolderSoNoItemMoves) {
    // Macro 1 with a border on its bottom side; macro 2 beside it.
    int a = Node(0, 0), b = Node(100, 0);
    Node(100, 100), Node(0, 100);
    int e = Node(200, 0);
    Node(300, 0), Node(300, 100), Node(200, 100);
    Macro({1, 2, 3, 4});
    Macro({5, 6, 7, 8});
    Add(project.Borders, project.Num_Borders, a, b);
    Add(project.Line_Loads, project.Num_Line_Loads, 3, 4);

    // The foot of macro 2 dragged exactly onto the border's end.
    project.Design_Node_X[e] = 100;
    editor.Actual_Node = e;
    EXPECT_TRUE(Test_On_Double_Nodes());
    EXPECT_EQ(project.Num_Design_Nodes, 7);
    const Border_Record& border = project.Borders[1];
    EXPECT_EQ(Place(border.Node_1), std::make_pair(0.0, 0.0));
    EXPECT_EQ(Place(border.Node_2), std::make_pair(100.0, 0.0));
    EXPECT_EQ(project.Macros[1].Corner[2], project.Macros[2].Corner[1]);
    EXPECT_EQ(Place(project.Line_Loads[1].Node_1), std::make_pair(100.0, 100.0));

    // A border whose two ends merge goes; so does nothing else.
    editor.Actual_Node = project.Macros[1].Corner[1];
    project.Design_Node_X[editor.Actual_Node] = 99;
    EXPECT_TRUE(Test_On_Double_Nodes());
    EXPECT_EQ(project.Num_Borders, 0);
    EXPECT_EQ(project.Num_Line_Loads, 1);
    editor.Actual_Node = 1;
    project.Design_Node_X[1] = 50;
    EXPECT_FALSE(Test_On_Double_Nodes());
}

TEST_F(Design_Test, MacrosAreStoredCounterClockwiseAndFoundInside) {
    for (auto [x, y] : {std::pair{0, 0}, {0, 100}, {100, 100}, {100, 0}}) Node(x, y);
    project.Num_Elements = 3;
    project.Split_Count = 2;
    editor.Polygon_Nodes = Numbered({1, 2, 3, 4, 1});
    editor.Num_Polygon_Nodes = 5;
    EXPECT_TRUE(Close_Polygon());
    EXPECT_EQ(project.Macros[1].Corner, (std::array<int, 5>{0, 1, 4, 3, 2}));
    EXPECT_GT(Macro_Area(1), 0);
    EXPECT_EQ(project.Num_Elements, 0);
    EXPECT_EQ(project.Split_Count, 0);  // the history named elements of the old macros
    EXPECT_EQ(project.Macros[1].Init_Moisture_Content, 130);

    Point(50, 50);
    EXPECT_TRUE(Macro_Selected());
    Point(150, 50);
    EXPECT_FALSE(Macro_Selected());
    EXPECT_EQ(editor.Selected_Item, 0);
}

TEST_F(Design_Test, TheSharedAreaOfTwoQuadrilateralsLeavesSharedSidesOut) {
    auto quad = [](std::array<double, 8> c) {
        Quad q;
        for (int k = 1; k <= 4; ++k) q.X[k] = c[2 * k - 2], q.Y[k] = c[2 * k - 1];
        return q;
    };
    const Quad square = quad({0, 0, 2, 0, 2, 2, 0, 2});
    const Quad notched = quad({0, 0, 6, 0, 1, 1, 0, 6});  // reflex at its third corner
    const struct {
        Quad B;
        double Shared;
    } cases[] = {
        {quad({2, 0, 4, 0, 4, 2, 2, 2}), 0},          // a side in common
        {quad({2, 2, 3, 2, 3, 3, 2, 3}), 0},          // a corner in common
        {quad({0, 0, 2, 0, 2, 1, 0, 1}), 2},          // half of it, corners on its sides
        {quad({0.5, 0.5, 1, 0.5, 1, 1, 0.5, 1}), 0.25},  // inside it
        {quad({0, 2, 2, 2, 2, 0, 0, 0}), 4},          // itself, clockwise
        {quad({1, 1, 3, 1, 3, 3, 1, 3}), 1},          // across a corner
        {quad({-1, -1, 5, -1, 5, 5, -1, 5}), 4},      // round it
    };
    for (const auto& c : cases) EXPECT_NEAR(Shared_Area(square, c.B), c.Shared, 1e-12) << c.Shared;
    // The notch of a concave quadrilateral is outside it.
    EXPECT_NEAR(Shared_Area(notched, quad({1, 1, 6, 0, 6, 6, 0, 6})), 0, 1e-12);
    EXPECT_NEAR(Shared_Area(notched, square), 2.8, 1e-12);
    EXPECT_NEAR(Shared_Area(notched, notched), std::abs(Quad_Area(notched)), 1e-12);
}

TEST_F(Design_Test, OverlappingMacrosAreFoundAmongMany) {
    // A 3 x 3 grid of macros that only share sides and corners, then one across four of them.
    for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 3; ++i) Node(100 * i, 100 * j);
    auto at = [](int i, int j) { return 4 * j + i + 1; };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) Macro({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
    EXPECT_TRUE(Overlapping_Macros(project).empty());
    Macro({Node(150, 150), Node(250, 150), Node(250, 250), Node(150, 250)});
    const std::vector<std::pair<int, int>> across{{5, 10}, {6, 10}, {8, 10}, {9, 10}};
    EXPECT_EQ(Overlapping_Macros(project), across);
    // Cast where the four stood once they are gone, it computes nothing twice; present with one of them, it does.
    for (int m : {5, 6, 8, 9}) project.Macros[m].Present_Until = 48;
    project.Macros[10].Present_From = 48;
    EXPECT_TRUE(Overlapping_Macros(project).empty());
    project.Macros[9].Present_Until = 48.5f;
    EXPECT_EQ(Overlapping_Macros(project), (std::vector<std::pair<int, int>>{{9, 10}}));
}

TEST_F(Design_Test, AMacroNumberStandsInsideItsMacro) {
    auto quad = [](std::array<double, 8> c) {
        Quad q;
        for (int k = 1; k <= 4; ++k) q.X[k] = c[2 * k - 2], q.Y[k] = c[2 * k - 1];
        return q;
    };
    EXPECT_EQ(Label_Point(quad({0, 0, 2, 0, 2, 2, 0, 2})), (std::array<double, 2>{1, 1}));
    // Concave, also with y downwards as in a picture: the mean of the corners is in the notch.
    for (const Quad& notched : {quad({0, 0, 6, 0, 1, 1, 0, 6}), quad({0, 0, 0, -6, 1, -1, 6, 0})}) {
        auto [x, y] = Label_Point(notched);
        Quad around = quad({x - 0.01, y - 0.01, x + 0.01, y - 0.01, x + 0.01, y + 0.01, x - 0.01, y + 0.01});
        EXPECT_NEAR(Shared_Area(notched, around), 4e-4, 1e-12) << x << ", " << y;
    }
}

TEST_F(Design_Test, MacrosOverlapBeyondASliverOnly) {
    for (auto [x, y] : {std::pair{0.0, 0.0}, {300.0, 0.0}, {300.0, 300.0}, {0.0, 300.0}}) Node(x, y);
    // A neighbour whose corner was rounded 0.05 mm across the shared side.
    for (auto [x, y] : {std::pair{299.95, 0.0}, {600.0, 0.0}, {600.0, 300.0}, {300.0, 300.0}}) Node(x, y);
    // One standing 10 mm into the first.
    for (auto [x, y] : {std::pair{-200.0, 0.0}, {10.0, 0.0}, {10.0, 300.0}, {-200.0, 300.0}}) Node(x, y);
    Macro({1, 2, 3, 4});
    Macro({5, 6, 7, 8});
    Macro({9, 10, 11, 12});
    EXPECT_EQ(Overlapping_Macros(project), (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST_F(Design_Test, SidesAreHitBetweenTheirEndsWithinTheTolerance) {
    for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 100}, {0, 100}, {200, 0}, {200, 100}}) Node(x, y);
    Macro({1, 2, 3, 4});
    Macro({2, 5, 6, 3});
    auto hit = [&](double x, double y) { Point(x, y); return Point_Near_Side(2, 3); };
    EXPECT_TRUE(hit(100 + 7.5, 50));   // 3 pixels: counts
    EXPECT_FALSE(hit(100 + 7.6, 50));
    EXPECT_FALSE(hit(100, 0));         // level with an end
    EXPECT_FALSE(hit(100, 100.5));

    // A border once, then picked from either macro.
    Point(50, 0);
    EXPECT_TRUE(Border_Selected());
    EXPECT_TRUE(Border_Selected());
    EXPECT_EQ(project.Num_Borders, 1);
    EXPECT_EQ(project.Borders[1].Node_1, 1);

    // Only the shared side is an interface, ordered along y on a vertical side.
    Point(50, 100);
    EXPECT_FALSE(Interface_Selected());
    Point(101, 40);
    EXPECT_TRUE(Interface_Selected());
    EXPECT_TRUE(Interface_Selected());
    EXPECT_EQ(project.Num_Design_Interfaces, 1);
    EXPECT_EQ(project.Design_Interfaces[1].Node_1, 2);
    EXPECT_EQ(project.Design_Interfaces[1].Node_2, 3);
    EXPECT_TRUE(Interface_SelectedN());
}

TEST_F(Design_Test, DeletingAMacroTakesItsSideItemsAndFreeNodes) {
    for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 100}, {0, 100}, {200, 0}, {200, 100}}) Node(x, y);
    Macro({1, 2, 3, 4});
    Macro({2, 5, 6, 3});
    Add(project.Borders, project.Num_Borders, 1, 2);          // macro 1's
    Add(project.Borders, project.Num_Borders, 3, 2);          // macro 2's, on the shared side
    Add(project.Line_Supports, project.Num_Line_Supports, 4, 1);
    Add(project.Line_Loads, project.Num_Line_Loads, 5, 6);    // macro 2's
    Add(project.Line_T_Items, project.Num_Line_T, 2, 3);
    Add(project.Design_Interfaces, project.Num_Design_Interfaces, 2, 3);
    project.Num_Elements = 2;

    editor.Selected_Item = 1;
    Delete_Macro();
    EXPECT_EQ(project.Num_Macros, 1);
    EXPECT_EQ(project.Num_Elements, 0);
    EXPECT_EQ(project.Num_Borders, 1);
    EXPECT_EQ(project.Num_Line_Supports, 0);
    EXPECT_EQ(project.Num_Line_Loads, 1);
    EXPECT_EQ(project.Num_Line_T, 0);
    EXPECT_EQ(project.Num_Design_Interfaces, 0);
    EXPECT_EQ(project.Num_Design_Nodes, 4);  // nodes 1 and 4 went
    EXPECT_EQ(project.Macros[1].Corner, (std::array<int, 5>{0, 1, 3, 4, 2}));
    EXPECT_EQ(Place(project.Borders[1].Node_1), std::make_pair(100.0, 100.0));
    EXPECT_EQ(editor.Actual_Macro, 1);
    EXPECT_EQ(editor.Actual_Node, 4);
}

TEST_F(Design_Test, AClosedChoiceKeepsTheItemTheSearchFound) {
    for (int i = 1; i <= 5; ++i) {
        Support_Record s;
        s.X = i < 4 ? 100.0 * i : 1000;
        s.Y = 500;
        project.Num_Point_Supports = project.Point_Supports.Add(s);
    }
    editor.Object_Mode = Object_Mode_Kind::Support_P;
    editor.Extra_Choice = 2;  // from another kind, earlier
    Point(1000, 500);
    int item = 0;
    ASSERT_TRUE(Prescribed_Node_Selected_E(item));
    EXPECT_EQ(item, 5);

    host.Popup_Choices = {"", "Select", "4"};
    Select_Extra(item);
    EXPECT_EQ(item, 5);
    ASSERT_EQ(host.Popups.size(), 1u);
    const std::vector<Menu_Entry>& menu = host.Popups[0];
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].Caption, "Select");
    EXPECT_FALSE(menu[0].Enabled);
    EXPECT_EQ(menu[1].Caption, "4");
    Select_Extra(item);  // the heading cannot be chosen
    EXPECT_EQ(item, 5);
    Select_Extra(item);
    EXPECT_EQ(item, 4);
}

TEST_F(Design_Test, TheChoiceOffersTheFirstTenCandidates) {
    for (int i = 1; i <= 12; ++i) project.Num_Point_Loads = project.Point_Loads.Add(Load_Record{});
    editor.Object_Mode = Object_Mode_Kind::Load_P;
    Point(0, 0);
    int item = 0;
    Prescribed_Node_Selected_E(item);
    Select_Extra(item);
    ASSERT_EQ(host.Popups.size(), 1u);
    EXPECT_EQ(host.Popups[0].size(), 11u);
    EXPECT_EQ(host.Popups[0].back().Caption, "10");
    EXPECT_EQ(item, 12);
}

TEST_F(Design_Test, LineItemsOnSidesAndBarsWithTheirDirection) {
    for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 100}, {0, 100}}) Node(x, y);
    Macro({1, 2, 3, 4});
    Point(50, 0);
    editor.Object_Mode = Object_Mode_Kind::Line_T;
    EXPECT_TRUE(Prescribed_Border_Selected());
    EXPECT_TRUE(Prescribed_Border_Selected());
    EXPECT_EQ(project.Num_Line_T, 1);
    EXPECT_EQ(project.Line_T_Items[1].Present_Until, 1000);
    editor.Object_Mode = Object_Mode_Kind::Load_L;
    EXPECT_TRUE(Prescribed_Border_Selected());
    EXPECT_TRUE(Prescribed_Border_Selected());
    EXPECT_EQ(project.Num_Line_Loads, 2);
    int item = 0;
    EXPECT_TRUE(Prescribed_Border_Selected_E(item));
    EXPECT_EQ(editor.Num_Extra_Selection, 2);
    EXPECT_EQ(item, 1);

    Point(10, 20);
    int bar = Start_Bar();
    EXPECT_EQ(project.Design_Rebars[bar].Diameter, 16);
    Point(40, 60);
    Move_Bar_End(bar);
    Finish_Bar(bar);
    EXPECT_DOUBLE_EQ(project.Design_Rebars[bar].Length, 50);
    EXPECT_DOUBLE_EQ(project.Design_Rebars[bar].Cos, 0.6);
    EXPECT_DOUBLE_EQ(project.Design_Rebars[bar].Sin, 0.8);
    Point(25, 40);
    EXPECT_TRUE(Macro_Bar_Selected());
    int still = Start_Bar();
    Finish_Bar(still);
    EXPECT_EQ(project.Design_Rebars[still].Length, 100);
    EXPECT_EQ(project.Design_Rebars[still].Cos, 1);
}

TEST_F(Design_Test, ACircuitFromAOnePipeTemplateHasRoomForTwoPipes) {
    Node(0, 0), Node(100, 0);
    editor.Circuit_Edit.Num_Pipes = 1;
    editor.Circuit_Edit.Pipe_Nodes = Numbered({7});
    editor.Circuit_Edit.Distances = Numbered({2.0, 3.0});
    editor.Polygon_Nodes = Numbered({1, 2});
    editor.Num_Polygon_Nodes = 2;
    ASSERT_TRUE(Make_Cooling_Circuit());
    const Circuit_Record& c = project.Circuits[1];
    EXPECT_EQ(c.Pipe_Nodes, Numbered({1, 2}));
    EXPECT_EQ(c.Distances, Numbered({2.0, 3.0, 5.0}));
    EXPECT_EQ(c.Section_Nodes.Count(), 2);
    editor.Actual_Node = 2;
    EXPECT_TRUE(Circuit_Select());
    Delete_Circuit();
    EXPECT_EQ(project.Num_Circuits, 0);
    EXPECT_EQ(project.Num_Design_Nodes, 0);
}
