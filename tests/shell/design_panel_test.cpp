#include <QRadioButton>

#include "design/forms/frmDesign.h"
#include "main_window_fixture.h"
#include "model/editor_state.h"
#include "model/settings.h"
#include "shell/forms/work_windows.h"
#include "ui/picture.h"

class Design_Panel_Test : public Main_Window_Test {
protected:
    void TearDown() override {
        Reset_Connections();
        Main_Window_Test::TearDown();
    }
    frmDesign& Design() { return *Loaded_Form<frmDesign>(); }
    /// A click on the button's circle.
    void Click_Option(QRadioButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }
    void Choose_Mode(int index) { Click_Option(Design().Option1->Option(index)); }
    /// Design nodes of which the last count were made for the figure under construction.
    void Nodes(int count, int created) {
        project.Num_Design_Nodes = count;
        project.Design_Node_X.Resize(count);
        project.Design_Node_Y.Resize(count);
        for (int n = 1; n <= count; ++n) project.Design_Node_X[n] = project.Design_Node_Y[n] = 100.0 * n;
        editor.Created_Node_Count = created;
        editor.Num_Polygon_Nodes = created;
        editor.Polygon_Active = editor.Polygon_Started = true;
    }
};

TEST_F(Design_Panel_Test, ModesSetTheObjectModeAndMacrosShowTheReadOut) {
    Start();
    EXPECT_EQ(editor.Object_Mode, Object_Mode_Kind::Free);
    EXPECT_EQ(Design().Option1->Value(), -1);
    Choose_Mode(4);
    EXPECT_EQ(editor.Object_Mode, Object_Mode_Kind::BorderT);
    EXPECT_FALSE(editor.Polygon_Active);
    Choose_Mode(1);
    EXPECT_EQ(editor.Object_Mode, Object_Mode_Kind::Macros);
    EXPECT_TRUE(editor.Polygon_Active);
    EXPECT_TRUE(main->workdata[5]->isVisible());  // the drawing read-out
    Choose_Mode(11);
    EXPECT_EQ(editor.Object_Mode, Object_Mode_Kind::Cooling);
    EXPECT_TRUE(editor.Circuit_Active);
    EXPECT_FALSE(main->workdata[5]->isVisible());
}

TEST_F(Design_Panel_Test, OutOfPlaneOpensItsDialogAndKeepsTheMode) {
    int dialogs = 0;
    Subscription dialog = Subscribe<Out_Of_Plane_Wanted>([&](const Out_Of_Plane_Wanted&) { ++dialogs; });
    Start();
    Choose_Mode(9);
    editor.Actual_Node = 3;
    Choose_Mode(12);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(editor.Object_Mode, Object_Mode_Kind::Support_P);
    EXPECT_EQ(editor.Actual_Node, 0);  // the construction state is cleared all the same
    // The dialog's "Cancel " leaves the button selected; its "OK" releases it, and a click opens it again.
    EXPECT_EQ(Design().Option1->Value(), 12);
    Choose_Mode(12);
    EXPECT_EQ(dialogs, 1);
    Choose_Mode(9);
    Choose_Mode(12);
    EXPECT_EQ(dialogs, 2);
    dialog = Subscribe<Out_Of_Plane_Wanted>([&](const Out_Of_Plane_Wanted&) {
        ++dialogs;
        Design().Option1->Set_Value(-1);  // as the dialog's "OK" does
    });
    Choose_Mode(9);
    Choose_Mode(12);
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(Design().Option1->Value(), 9);  // the mode's own button shows again
    Choose_Mode(12);
    EXPECT_EQ(dialogs, 4);
    EXPECT_EQ(editor.Object_Mode, Object_Mode_Kind::Support_P);
}

TEST_F(Design_Panel_Test, ResetAndEscRemoveTheNodesOfTheFigureAndAnotherModeKeepsThem) {
    Start();
    Choose_Mode(1);
    Nodes(5, 2);
    QTest::mouseClick(Design().Command1, Qt::LeftButton);
    EXPECT_EQ(project.Num_Design_Nodes, 3);
    EXPECT_EQ(project.Design_Node_X.Count(), 3);
    EXPECT_EQ(editor.Created_Node_Count, 0);
    EXPECT_FALSE(editor.Polygon_Active);

    Nodes(5, 2);
    QTest::keyClick(Design().Picture1, Qt::Key_Escape);
    EXPECT_EQ(project.Num_Design_Nodes, 3);

    Nodes(5, 2);
    QTest::keyClick(Design().Picture1, Qt::Key_A);  // other keys do nothing
    EXPECT_EQ(project.Num_Design_Nodes, 5);
    Choose_Mode(0);
    EXPECT_EQ(project.Num_Design_Nodes, 5);
    EXPECT_EQ(editor.Created_Node_Count, 0);
}

TEST_F(Design_Panel_Test, TheOptionsSetTheirFlags) {
    Start();
    Click_Option(Design().Option2->Option(1));
    EXPECT_FALSE(editor.Left_Button_Action);
    Click_Option(Design().Option3->Option(0));
    EXPECT_TRUE(view.Mouse_Shifts);

    // New resets mode and options, and the panel shows it: "Macros" can be chosen again.
    Choose_Mode(1);
    main->mnuProject[0]->trigger();
    EXPECT_EQ(editor.Object_Mode, Object_Mode_Kind::Free);
    EXPECT_EQ(Design().Option1->Value(), -1);
    EXPECT_EQ(Design().Option2->Value(), 0);
    EXPECT_EQ(Design().Option3->Value(), 1);
    Choose_Mode(1);
    EXPECT_EQ(editor.Object_Mode, Object_Mode_Kind::Macros);
    EXPECT_TRUE(editor.Polygon_Active);
}

TEST_F(Design_Panel_Test, TheMousePositionShowsInWorldMillimetresUntilANewProject) {
    Start();
    view.Snap_On_Grid = 0;  // the point itself, to 0.1 mm
    view.Snap_Size = 0.1;
    QPoint point(100, 80);
    QTest::mouseMove(Design().Picture1, point);
    double x = std::round((point.x() / view.View_Scale_X + view.View_X0) * 10) / 10;
    EXPECT_NEAR(editor.Mouse_X, x, 0.051);
    EXPECT_EQ(main->workdata[1]->text().toDouble(), editor.Mouse_X);
    ASSERT_FALSE(main->workdata[3]->text().isEmpty());
    Choose_Mode(1);  // a macro's drawing read-out
    ASSERT_TRUE(main->workdata[5]->isVisible());

    Announce(Units_Chosen{true});  // millimetres shown would read as inches
    EXPECT_EQ(main->workdata[1]->text(), "");
    EXPECT_EQ(main->workdata[3]->text(), "");
    QTest::mouseMove(Design().Picture1, point + QPoint(1, 1));
    ASSERT_FALSE(main->workdata[1]->text().isEmpty());
    Announce(Units_Chosen{false});  // the same units chosen again keep them
    EXPECT_FALSE(main->workdata[1]->text().isEmpty());

    main->mnuProject[0]->trigger();  // New: the old project's position is no longer under the mouse
    EXPECT_EQ(main->workdata[1]->text(), "");
    EXPECT_EQ(main->workdata[3]->text(), "");
    EXPECT_EQ(editor.Mouse_X, 0);
    EXPECT_FALSE(main->workdata[5]->isVisible());  // nor is a figure drawn
}

TEST_F(Design_Panel_Test, ShownAgainItFitsTheViewToItsOwnPicture) {
    Start();
    frmDesign& design = Design();
    View_State fitted = view;
    // Another picture, such as the result panel's, fitted the shared view to itself.
    view.View_X0 = -5000;
    view.View_Scale_X = view.View_Scale_Y = fitted.View_Scale_X / 3;
    Click_Toolbar1(Design_Button);
    EXPECT_TRUE(design.isVisible());
    EXPECT_DOUBLE_EQ(view.View_X0, fitted.View_X0);
    EXPECT_DOUBLE_EQ(view.View_Scale_X, fitted.View_Scale_X);
}

TEST_F(Design_Panel_Test, AReleaseWithoutALeftPressInZoomModeLeavesTheView) {
    Start();
    frmDesign* design = Loaded_Form<frmDesign>();
    Picture* picture = design->Picture1;
    auto zoom_in = [&] { QTest::mouseClick(design->Toolbar3->Button_Widget(2), Qt::LeftButton); };

    zoom_in();
    EXPECT_TRUE(design->Toolbar3->Pressed(2));
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseMove(picture, QPoint(140, 100));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(140, 100));
    ASSERT_TRUE(view.Zoom_Active);
    EXPECT_FALSE(design->Toolbar3->Pressed(2));
    View_State zoomed = view;

    zoom_in();
    QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(60, 60));
    EXPECT_EQ(view.View_X0, zoomed.View_X0);
    EXPECT_EQ(view.View_Scale_X, zoomed.View_Scale_X);
    EXPECT_EQ(view.Zoom_X1, zoomed.Zoom_X1);
    EXPECT_TRUE(design->Toolbar3->Pressed(2));  // still waiting for its rectangle

    QTest::mouseClick(design->Toolbar3->Button_Widget(3), Qt::LeftButton);  // "Zoomout"
    EXPECT_FALSE(view.Zoom_Active);
    EXPECT_FALSE(design->Toolbar3->Pressed(2));
}
