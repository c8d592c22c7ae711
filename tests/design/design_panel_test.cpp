#include "design/drawing_aids.h"
#include "design/design_macros.h"
#include "design_panel_fixture.h"
#include "shell/project_io.h"
#include "compute/mesh_from_macros.h"
#include "ui/tabs.h"
#include "design/forms/frmGenMesh.h"

#include <set>

TEST_F(Design_Panel, FourClicksDrawACounterClockwiseMacroOnTheGrid) {
    Choose_Mode(1);
    const std::pair<double, double> clicks[] = {{512, 488}, {496, 806}, {903, 795}, {889, 507}};  // clockwise
    for (auto [x, y] : clicks) Click(x, y);
    ASSERT_EQ(project.Num_Macros, 1);
    EXPECT_EQ(project.Num_Design_Nodes, 4);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(std::fmod(project.Design_Node_X[n], 100), 0) << n;
        EXPECT_EQ(std::fmod(project.Design_Node_Y[n], 100), 0) << n;
    }
    editor.Selected_Item = 1;
    EXPECT_GT(Macro_Area(1), 0);
    EXPECT_EQ(project.Macros[1].Corner[1], 1);
    EXPECT_EQ(Place(project.Macros[1].Corner[2]), std::make_pair(900.0, 500.0));
    EXPECT_FALSE(Project_Saved());

    // A click on the first corner just after the close starts the next figure there; a click inside only beeps.
    Click(500, 500);
    EXPECT_TRUE(editor.Polygon_Started);
    EXPECT_EQ(editor.Polygon_Nodes[1], 1);
    Click(700, 650);
    EXPECT_EQ(host.Beeps, 1);
    QTest::keyClick(Picture1(), Qt::Key_Escape);
    EXPECT_EQ(project.Num_Design_Nodes, 4);

    // A figure from an existing corner and two new nodes, abandoned: only the new ones go.
    Click(900, 500);
    Click(1300, 500);
    Click(1300, 800);
    EXPECT_EQ(project.Num_Design_Nodes, 6);
    QTest::keyClick(Picture1(), Qt::Key_Escape);
    EXPECT_EQ(project.Num_Design_Nodes, 4);
    EXPECT_EQ(project.Num_Macros, 1);

    // So does one left by the focus.
    Click(1300, 500);
    emit Picture1()->Lost_Focus();
    EXPECT_EQ(project.Num_Design_Nodes, 4);
    Click(1300, 500);
    QTest::mouseClick(Design().Command1, Qt::LeftButton);
    EXPECT_EQ(project.Num_Design_Nodes, 4);
}

TEST_F(Design_Panel, AFigureWithARepeatedCornerOrNoAreaIsRefused) {
    Choose_Mode(1);
    for (auto [x, y] : {std::pair{200, 200}, {600, 200}, {200, 200}, {600, 600}}) Click(x, y);
    for (auto [x, y] : {std::pair{200, 800}, {400, 800}, {600, 800}, {800, 800}}) Click(x, y);
    const std::string refusal = "A macro needs four different corners round an area. The figure is not stored.";
    EXPECT_EQ(host.Texts(), (std::vector<std::string>{refusal, refusal}));
    EXPECT_EQ(project.Num_Macros, 0);
    EXPECT_EQ(project.Num_Design_Nodes, 0);
    EXPECT_FALSE(editor.Polygon_Started);
}

TEST_F(Design_Panel, AFigureOverAnotherMacroIsTakenForItMayBePresentAtOtherTimes) {
    Two_Macros();
    Choose_Mode(1);
    for (auto [x, y] : {std::pair{100, 100}, {900, 100}, {900, 700}, {100, 700}}) Click(x, y);
    EXPECT_TRUE(host.Messages.empty()) << testing::PrintToString(host.Texts());
    EXPECT_EQ(project.Num_Macros, 3);
}

TEST_F(Design_Panel, ARingDrawnOnTheCircularGridSharesItsCorners) {
    QTest::mouseClick(Design().Toolbar3->Button_Widget(4), Qt::LeftButton);
    frmGraf* graf = Loaded_Form<frmGraf>();
    graf->SSGraf->Set_Tab(2);
    // Corners off the 10 mm snap raster, some rounding into the macro beside them.
    const char* polar[] = {"1000", "750", "650", "20", "380", "45", "350"};
    for (int k = 0; k < 7; ++k) graf->Text2[k]->setText(polar[k]);
    QTest::mouseClick(graf->Command1[2], Qt::LeftButton);
    ASSERT_TRUE(view.Polar_Grid_On);
    auto at = [](double radius, int step) {
        double a = (20 + step * 45) / 57.29577951;
        return std::pair{1000 + radius * std::cos(a), 750 + radius * std::sin(a)};
    };
    Choose_Mode(1);
    for (int i = 0; i < 8; ++i)
        for (auto [radius, step] : {std::pair{350.0, i}, {650.0, i}, {650.0, i + 1}, {350.0, i + 1}}) {
            auto [x, y] = at(radius, step);
            Click(x, y);
        }
    EXPECT_EQ(host.Beeps, 0);
    EXPECT_TRUE(host.Messages.empty()) << testing::PrintToString(host.Texts());
    ASSERT_EQ(project.Num_Macros, 8);
    EXPECT_EQ(project.Num_Design_Nodes, 16);
    for (int m = 1; m <= 8; ++m) {
        std::set<int> corners(project.Macros[m].Corner.begin() + 1, project.Macros[m].Corner.end());
        EXPECT_EQ(corners.size(), 4u) << m;
    }
    Connect_Mesh_Windows();
    main->Toolbar1_ButtonClick("Mesh");
    EXPECT_EQ(project.Num_Nodes, 16);
    EXPECT_EQ(project.Num_Elements, 8);
}

TEST_F(Design_Panel, TheStatusFieldsShowTheSnappedPoint) {
    Move(1023, 487);
    EXPECT_EQ(Status(1), "1000");
    EXPECT_EQ(Status(3), "500");
    settings.SI_Units = false;
    Move(1023, 1013);
    EXPECT_EQ(Status(1), "39.37");
    EXPECT_EQ(Status(3), "39.37");
    settings.SI_Units = true;

    view.Rect_Grid_On = false;
    view.Polar_Grid_On = true;
    Move(990, 90);
    EXPECT_EQ(Status(1), "996.2");
    EXPECT_EQ(Status(3), "87.2");
}

TEST_F(Design_Panel, TheFigureShowsItsRubberBandAndItsLength) {
    Choose_Mode(1);
    Click(500, 500);
    Move(800, 900);
    ASSERT_EQ(Picture1()->Rubber_Bands().size(), 1u);
    EXPECT_EQ(Picture1()->Rubber_Bands()[0].Points[1], QPointF(Picture_X(800), Picture_Y(900)));
    EXPECT_EQ(Status(9), "500");
    EXPECT_EQ(Status(5), "300");
    EXPECT_EQ(Status(7), "400");
    EXPECT_EQ(Status(11), "53.13");
}

TEST_F(Design_Panel, ADraggedNodeMergesWithoutMovingABorder) {
    for (auto [x, y] : {std::pair{200, 200}, {500, 200}, {500, 600}, {200, 600}, {700, 200}, {1000, 200},
                        {1000, 600}, {700, 600}})
        Node(x, y);
    Macro({1, 2, 3, 4});
    Macro({5, 6, 7, 8});
    Border_Record border;
    border.Node_1 = 1, border.Node_2 = 2;
    project.Num_Borders = project.Borders.Add(border);
    Design().Redraw();

    Choose_Mode(0);
    QTest::mouseClick(Design().Option3->Option(0), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(view.Mouse_Shifts);
    Drag(700, 200, 500, 200);
    EXPECT_EQ(project.Num_Design_Nodes, 7);
    EXPECT_EQ(Place(project.Borders[1].Node_1), std::make_pair(200.0, 200.0));
    EXPECT_EQ(Place(project.Borders[1].Node_2), std::make_pair(500.0, 200.0));
    EXPECT_EQ(project.Macros[1].Corner[2], project.Macros[2].Corner[1]);

    // A press and release without moving changes nothing.
    Drag(1000, 600, 1000, 600);
    EXPECT_EQ(project.Num_Design_Nodes, 7);
    EXPECT_EQ(Place(project.Macros[2].Corner[3]), std::make_pair(1000.0, 600.0));
}

TEST_F(Design_Panel, ASharedSideTakesOneInterfaceAndADragMakesABar) {
    Two_Macros();
    Design().Enable_Object_Modes(true, true);
    Choose_Mode(2);
    Click(500, 400);
    Click(501, 350);
    Click(200, 400);  // a side of one macro
    ASSERT_EQ(project.Num_Design_Interfaces, 1);
    EXPECT_EQ(project.Design_Interfaces[1].Node_1, 2);
    EXPECT_EQ(project.Design_Interfaces[1].Node_2, 3);
    Move(500, 420);
    EXPECT_EQ(Design().lblMes->text(), "Interface 1");

    Choose_Mode(3);
    Drag(300, 300, 600, 700);
    ASSERT_EQ(project.Num_Design_Rebars, 1);
    const Rebar_Record& bar = project.Design_Rebars[1];
    EXPECT_DOUBLE_EQ(bar.Length, 500);
    EXPECT_DOUBLE_EQ(bar.Cos, 0.6);
    EXPECT_DOUBLE_EQ(bar.Sin, 0.8);
    Move(450, 500);
    EXPECT_EQ(Design().lblMes->text(), "Rebar 1");
}

TEST_F(Design_Panel, TheMacroMenuDeletesAMacroWithItsSideItems) {
    Two_Macros();
    Border_Record border;
    border.Node_1 = 4, border.Node_2 = 1;
    project.Num_Borders = project.Borders.Add(border);
    Design().Enable_Object_Modes(true, true);
    Choose_Mode(2);
    Click(500, 400);  // the interface
    Choose_Mode(14);
    Click(200, 400);  // a line load on macro 1's left side
    Choose_Mode(1);
    Move(350, 400);
    EXPECT_EQ(Design().lblMes->text(), "Macro 1");

    host.Popup_Choices = {"Delete macro"};
    Click(350, 400, Qt::RightButton);
    ASSERT_EQ(host.Popups.size(), 1u);
    EXPECT_EQ(host.Popups[0][3].Caption, "Delete macro");
    EXPECT_EQ(project.Num_Macros, 1);
    EXPECT_EQ(project.Num_Borders, 0);
    EXPECT_EQ(project.Num_Line_Loads, 0);
    EXPECT_EQ(project.Num_Design_Interfaces, 0);
    EXPECT_EQ(project.Num_Design_Nodes, 4);

    // Deleting a node in use does nothing.
    Choose_Mode(0);
    host.Popup_Choices = {"Delete"};
    Click(500, 200, Qt::RightButton);
    EXPECT_EQ(project.Num_Design_Nodes, 4);
}

TEST_F(Design_Panel, AClosedChoiceLeavesTheSupportFoundForTheMenu) {
    Choose_Mode(9);
    for (double x : {300.0, 600.0, 900.0, 1200.0}) Click(x, 300);
    Click(1201, 302);  // support 5 over support 4
    ASSERT_EQ(project.Num_Point_Supports, 5);
    EXPECT_EQ(editor.Actual_Point_Support, 5);
    Move(1200, 300);
    EXPECT_EQ(Design().lblMes->text(), "Support 4, 5");

    editor.Extra_Choice = 2;
    host.Popup_Choices = {"", "Delete"};
    Click(1200, 300, Qt::RightButton);
    ASSERT_EQ(host.Popups.size(), 2u);
    EXPECT_EQ(host.Popups[0].size(), 3u);  // "Select", "4", "5"
    EXPECT_EQ(project.Num_Point_Supports, 4);
    EXPECT_EQ(project.Point_Supports[4].X, 1200);

    // Choosing an entry takes that one.
    Click(1200, 300);
    host.Popup_Choices = {"4", "Cancel"};
    Click(1200, 300, Qt::RightButton);
    EXPECT_EQ(editor.Actual_Point_Support, 4);
    EXPECT_EQ(Design().lblMes->text(), "Support 4");

    // A menu takes the release, and the label names its item no longer than the menu stays.
    host.Popup_Choices = {"", "Cancel"};
    QTest::mousePress(Picture1(), Qt::RightButton, {}, At(1200, 300));
    EXPECT_TRUE(Design().lblMes->isHidden());
}

TEST_F(Design_Panel, DeletingAMacroMidFigureLeavesTheOtherMacrosWhole) {
    Two_Macros();
    Choose_Mode(1);
    Click(1200, 1000);
    Click(1500, 1000);
    host.Popup_Choices = {"Delete macro"};
    Click(650, 400, Qt::RightButton);
    QTest::keyClick(Picture1(), Qt::Key_Escape);
    ASSERT_EQ(project.Num_Macros, 1);
    EXPECT_EQ(project.Num_Design_Nodes, 4);
    const Macro_Record& kept = project.Macros[1];
    EXPECT_EQ(Place(kept.Corner[1]), std::make_pair(200.0, 200.0));
    EXPECT_EQ(Place(kept.Corner[3]), std::make_pair(500.0, 600.0));
}

TEST_F(Design_Panel, ConditionItemsArePlacedOnNodesSidesAndAreas) {
    Two_Macros();
    Choose_Mode(5);
    Click(503, 204);  // on a node
    EXPECT_EQ(project.Point_T_Items[1].X, 500);
    EXPECT_EQ(editor.Actual_Point_T, 0);  // a new wire is not made current
    Choose_Mode(6);
    Click(350, 200);
    Click(360, 200);
    EXPECT_EQ(project.Num_Line_T, 1);
    Choose_Mode(7);
    view.Zoom_X1 = 7;
    Drag(1500, 1200, 1100, 900);
    EXPECT_EQ(view.Zoom_X1, 7);  // the area's rubber band is not the zoom's
    ASSERT_EQ(project.Num_Area_T, 1);
    EXPECT_LT(project.Area_T_Items[1].X1, project.Area_T_Items[1].X2);
    EXPECT_LT(project.Area_T_Items[1].Y1, project.Area_T_Items[1].Y2);
    EXPECT_TRUE(Picture1()->Rubber_Bands().empty());
    Drag(1500, 1200, 1500, 900);  // no width
    EXPECT_EQ(project.Num_Area_T, 1);

    Choose_Mode(11);
    Click(1200, 300);
    EXPECT_TRUE(main->workdata[5]->isVisible());  // the figure's read-out
    Click(1500, 300);
    ASSERT_EQ(project.Num_Circuits, 1);
    EXPECT_FALSE(main->workdata[5]->isVisible());
    EXPECT_EQ(project.Num_Design_Nodes, 8);
    Move(1500, 300);
    EXPECT_EQ(Design().lblMes->text(), "Cooling circuit 1");
    host.Popup_Choices = {"Delete"};
    Click(1500, 300, Qt::RightButton);
    EXPECT_EQ(project.Num_Circuits, 0);
    EXPECT_EQ(project.Num_Design_Nodes, 6);
}

TEST_F(Design_Panel, TheCircuitMenuLeavesTheModeDrawing) {
    Two_Macros();
    int dialogs = 0;
    Subscription dialog = Open_Dialogs_With({{Design_Dialog::frmCircuit, [&] { ++dialogs; }}});
    Choose_Mode(11);
    Click(1200, 300);
    Click(1500, 300);
    ASSERT_EQ(project.Num_Circuits, 1);

    // After the dialog, and after a delete, the next two clicks make a circuit.
    host.Popup_Choices = {"Show properties"};
    Click(1500, 300, Qt::RightButton);
    EXPECT_EQ(dialogs, 1);
    Click(1200, 900);
    Click(1500, 900);
    ASSERT_EQ(project.Num_Circuits, 2);
    host.Popup_Choices = {"Delete"};
    Click(1500, 900, Qt::RightButton);
    ASSERT_EQ(project.Num_Circuits, 1);
    Click(1200, 1200);
    Click(1500, 1200);
    EXPECT_EQ(project.Num_Circuits, 2);

    // A figure open at the menu still goes, as Esc would take it.
    Click(1800, 300);
    int nodes = project.Num_Design_Nodes;
    host.Popup_Choices = {"Show properties"};
    Click(1500, 300, Qt::RightButton);
    EXPECT_EQ(project.Num_Design_Nodes, nodes - 1);
    EXPECT_EQ(project.Num_Circuits, 2);
}

TEST_F(Design_Panel, ShowPropertiesOpensTheDialogOfTheMode) {
    Two_Macros();
    int borders = 0;
    Subscription dialog = Open_Dialogs_With({{Design_Dialog::frmBorT, [&] { ++borders; }}});
    Choose_Mode(4);
    Click(350, 200);  // a border on a bare side
    ASSERT_EQ(project.Num_Borders, 1);
    Move(350, 600);
    EXPECT_EQ(Design().lblMes->text(), "Macro 1 side 3");
    host.Popup_Choices = {"Show properties"};
    Click(350, 200, Qt::RightButton);
    EXPECT_EQ(borders, 1);
    host.Popup_Choices = {"Show properties"};
    Choose_Mode(8);  // "BorderH": its own dialog, not connected here
    Click(350, 200, Qt::RightButton);
    EXPECT_EQ(borders, 1);
}

TEST_F(Design_Panel, TheDrawingAidsStoreATabOnlyWhenEveryValuePasses) {
    QTest::mouseClick(Design().Toolbar3->Button_Widget(4), Qt::LeftButton);
    frmGraf* graf = Loaded_Form<frmGraf>();
    ASSERT_TRUE(graf && graf->isVisible());
    EXPECT_EQ(graf->SSGraf->Tab(), 3);
    graf->SSGraf->Set_Tab(1);
    graf->Text1[1]->setFocus();
    graf->Text1[1]->clear();
    QTest::keyClicks(graf->Text1[1], "20000");
    EXPECT_FALSE(graf->SSGraf->Tab_Enabled(0));
    QTest::mouseClick(graf->Command1[1], Qt::LeftButton);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"X_increment is te klein"});
    EXPECT_EQ(view.Grid_X_Max, 2000);
    EXPECT_TRUE(graf->isVisible());
    EXPECT_FALSE(graf->SSGraf->Tab_Enabled(0));
    QTest::mouseClick(graf->Command2[1], Qt::LeftButton);
    EXPECT_EQ(graf->Text1[1]->text(), "2000");
    EXPECT_TRUE(graf->SSGraf->Tab_Enabled(0));
    EXPECT_FALSE(graf->isVisible());

    // A grid applied: the view and the snapping follow it.
    QTest::mouseClick(Design().Toolbar3->Button_Widget(4), Qt::LeftButton);
    graf->SSGraf->Set_Tab(1);
    graf->Text1[1]->setText("4000");
    graf->Text1[2]->setText("200");
    QTest::mouseClick(graf->Command1[1], Qt::LeftButton);
    EXPECT_EQ(view.Grid_X_Max, 4000);
    EXPECT_FALSE(graf->isVisible());
    Move(1290, 500);
    EXPECT_EQ(Status(1), "1200");
}

TEST_F(Design_Panel, ARefusedSnapSizeShowsTheStoredOneAsStored) {
    QTest::mouseClick(Design().Toolbar3->Button_Widget(4), Qt::LeftButton);
    frmGraf* graf = Loaded_Form<frmGraf>();
    ASSERT_EQ(graf->SSGraf->Tab(), 3);
    graf->Text3[0]->setFocus();
    graf->Text3[0]->clear();
    QTest::keyClicks(graf->Text3[0], "1e308");
    QTest::mouseClick(graf->Command1[3], Qt::LeftButton);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Snap size lies beyond 1000 km."});
    EXPECT_EQ(view.Snap_Size, 10);
    EXPECT_EQ(graf->Text3[0]->text(), "10");
    EXPECT_EQ(graf->Text3[0]->palette().color(QPalette::Text), To_QColor(settings.Color_Accepted));
    Move(1023, 487);  // the mouse still snaps to 10 mm
    EXPECT_EQ(Status(1), "1000");
}

TEST_F(Design_Panel, AnAppliedSnapSizeIsAChangeThatClosingAsksToSave) {
    Two_Macros();
    project.Project_File = (work / "aids.QIM").string();
    Save_Project();
    ASSERT_TRUE(Project_Saved());
    QTest::mouseClick(Design().Toolbar3->Button_Widget(4), Qt::LeftButton);
    frmGraf* graf = Loaded_Form<frmGraf>();
    ASSERT_EQ(graf->SSGraf->Tab(), 3);
    graf->Text3[0]->setText("25");
    QTest::mouseClick(graf->Command1[3], Qt::LeftButton);
    ASSERT_EQ(view.Snap_Size, 25);
    EXPECT_FALSE(Project_Saved());

    host.Clear();
    host.Answers = {Msg_Answer::Cancel};
    main->close();
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Warning ! Project not saved yet. Saving now ?"});
    EXPECT_FALSE(host.Ended);
}

TEST_F(Design_Panel, ADesignDrawnFromNothingIsSavedOpenedAndMeshed) {
    Choose_Mode(1);
    for (auto [x, y] : {std::pair{200, 200}, {1000, 200}, {1000, 500}, {200, 500}}) Click(x, y);
    for (auto [x, y] : {std::pair{200, 500}, {200, 1200}, {1000, 1200}, {1000, 500}}) Click(x, y);
    Choose_Mode(4);
    Click(600, 200);
    Click(650, 1200);
    Choose_Mode(9);
    Click(200, 200);
    ASSERT_EQ(project.Num_Macros, 2);
    ASSERT_EQ(project.Num_Borders, 2);
    EXPECT_TRUE(Macros_To_Elements());
    EXPECT_EQ(project.Num_Elements, 2);

    project.Project_File = (work / "drawn.QIM").string();
    Save_Project();
    ASSERT_TRUE(Project_Saved());
    Project_State drawn = project;
    ASSERT_TRUE(Read_Project(work / "drawn.QIM"));
    EXPECT_EQ(project.Design_Node_X, drawn.Design_Node_X);
    EXPECT_EQ(project.Design_Node_Y, drawn.Design_Node_Y);
    EXPECT_EQ(project.Macros, drawn.Macros);
    EXPECT_EQ(project.Borders, drawn.Borders);
    EXPECT_EQ(project.Point_Supports[1].X, drawn.Point_Supports[1].X);
    EXPECT_EQ(project.Num_Elements, 2);
}

TEST_F(Design_Panel, WithoutLeftButtonActionALeftClickOnlyPicksNodes) {
    Two_Macros();
    QTest::mouseClick(Design().Option2->Option(1), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_FALSE(editor.Left_Button_Action);
    for (int mode : {1, 4, 9, 14}) {
        Choose_Mode(mode);
        Click(350, 200);
        Click(1200, 1000);
    }
    EXPECT_EQ(project.Num_Design_Nodes, 6);
    EXPECT_EQ(project.Num_Macros, 2);
    EXPECT_EQ(project.Num_Borders + project.Num_Point_Supports + project.Num_Line_Loads, 0);
    Click(500, 600);
    EXPECT_EQ(editor.Actual_Node, 3);
}
