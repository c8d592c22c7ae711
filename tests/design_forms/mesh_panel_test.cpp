// The mesh generation panel and the splitting specifications, driven through
// their own widgets from the main window's "Mesh" command.
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

#include "base/number_text.h"
#include "base/rounding.h"
#include "design/forms/frmGenMesh.h"
#include "design/forms/frmelem.h"
#include "design/mesh_fixture.h"
#include "design/split_history.h"
#include "mechanics/mech_model.h"
#include "model/editor_state.h"
#include "model/settings.h"
#include "model/view_transform.h"
#include "numerics/quadrilateral.h"
#include "shell/forms/work_windows.h"
#include "shell/main_window_fixture.h"
#include "ui/number_box.h"
#include "ui/picture.h"
#include "ui/up_down.h"

namespace {

class Mesh_Panel_Test : public Main_Window_Test {
protected:
    void SetUp() override {
        Main_Window_Test::SetUp();
        Connect_Mesh_Windows();
    }
    void TearDown() override {
        Reset_Connections();
        Main_Window_Test::TearDown();
    }

    static int Node(double x, double y) { return Add_Design_Node(x, y); }
    static void Macro(int c1, int c2, int c3, int c4) { Add_Macro(c1, c2, c3, c4); }
    void Square() {
        Node(0, 0), Node(1000, 0), Node(1000, 1000), Node(0, 1000);
        Macro(1, 2, 3, 4);
    }
    void Mesh_Command() {
        host.Clear();
        main->Toolbar1_ButtonClick("Mesh");
        ASSERT_TRUE(Loaded_Form<frmGenMesh>());
        ASSERT_TRUE(Panel().isVisible());
    }

    frmGenMesh& Panel() { return *Loaded_Form<frmGenMesh>(); }
    frmelem& Elem() { return *Loaded_Form<frmelem>(); }
    std::string Counts() { return (Elem().Label13->text() + " / " + Elem().Label14->text()).toStdString(); }

    /// Moves to and presses at the picture point of a world point [mm].
    void Click_At(double x, double y) {
        QPoint at(To_Pixel_X(x), To_Pixel_Y(y));
        QTest::mouseMove(Panel().Picture1, at);
        QTest::mouseClick(Panel().Picture1, Qt::LeftButton, {}, at);
    }
    void Click_Button(const QString& key) {
        QTest::mouseClick(Panel().Toolbar1->Button_Widget(Panel().Toolbar1->Index(key)), Qt::LeftButton);
    }
    bool Enabled(const QString& key) { return Panel().Toolbar1->Button_Enabled(Panel().Toolbar1->Index(key)); }
    void Type(NumberBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void Choose_Ratio(int index) {
        QRadioButton* option = Elem().Option_1->Option(index);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }
};

}  // namespace

TEST_F(Mesh_Panel_Test, OneSquareIsSplitStepsBackAndForward) {
    Start();
    Square();
    Mesh_Command();
    EXPECT_EQ(Counts(), "Generated nodes    : 4 / Generated elements : 1");
    EXPECT_FALSE(Enabled("Backward"));

    // The hint shows over a side, and a click splits its strip. The pointer
    // comes from elsewhere: an earlier test may have left it on that side.
    QTest::mouseMove(Panel().Picture1, QPoint(To_Pixel_X(500), To_Pixel_Y(500)));
    QTest::mouseMove(Panel().Picture1, QPoint(To_Pixel_X(500), To_Pixel_Y(0)));
    EXPECT_TRUE(Panel().Label1->isVisible());
    Click_At(500, 0);
    EXPECT_EQ(Counts(), "Generated nodes    : 6 / Generated elements : 2");
    EXPECT_EQ(project.Elements[1].Corner, (std::array<int, 5>{0, 1, 5, 6, 4}));
    EXPECT_EQ(project.Elements[2].Corner, (std::array<int, 5>{0, 5, 2, 3, 6}));
    EXPECT_TRUE(Enabled("Backward"));
    EXPECT_FALSE(Enabled("Forward"));

    Click_Button("Backward");
    EXPECT_EQ(Counts(), "Generated nodes    : 4 / Generated elements : 1");
    EXPECT_TRUE(Enabled("Forward"));
    Click_Button("Forward");
    EXPECT_EQ(Counts(), "Generated nodes    : 6 / Generated elements : 2");
    EXPECT_FALSE(Enabled("Forward"));

    // Away from every side nothing splits.
    Click_At(250, 500);
    EXPECT_EQ(project.Num_Elements, 2);
    Click_Button("Clean");
    EXPECT_EQ(Counts(), "Generated nodes    : 4 / Generated elements : 1");
    EXPECT_FALSE(Enabled("Backward"));
    EXPECT_FALSE(Enabled("All"));
    EXPECT_TRUE(host.Messages.empty()) << testing::PrintToString(host.Texts());
}

TEST_F(Mesh_Panel_Test, TheMeshPanelShownAgainShowsTheWholeDesign) {
    Start();
    Square();
    Mesh_Command();
    double scale = view.View_Scale_X, x0 = view.View_X0, y0 = view.View_Y0;
    main->Toolbar1_ButtonClick("Design_Panel");
    Fit_View(Fit_Region(), 3 * Panel().Picture1->width(), Panel().Picture1->height());  // another picture's view
    ASSERT_NE(view.View_Scale_X, scale);
    Mesh_Command();
    EXPECT_DOUBLE_EQ(view.View_Scale_X, scale);
    EXPECT_DOUBLE_EQ(view.View_X0, x0);
    EXPECT_DOUBLE_EQ(view.View_Y0, y0);
}

TEST_F(Mesh_Panel_Test, TheSplittingSettingsKeepTheirPartsInStep) {
    Start();
    Square();
    Mesh_Command();
    Type(Elem().Text5, "1");
    ASSERT_EQ(host.Texts(), std::vector<std::string>{"Subdivision always > 1"});
    EXPECT_EQ(editor.Num_Divisions, 2);
    EXPECT_EQ(Elem().Text5->text().trimmed(), "2");
    // Past a 2-byte whole number the count is no number at all.
    host.Clear();
    Type(Elem().Text5, "1e308");
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Not_A_Number_Message});
    EXPECT_EQ(editor.Num_Divisions, 2);
    EXPECT_EQ(Elem().Text5->text().trimmed(), "2");
    host.Clear();

    Choose_Ratio(5);
    EXPECT_TRUE(Elem().Frame4->isVisible());
    EXPECT_FALSE(Elem().Text6->isEnabled());
    Type(Elem().Text5, "5");
    for (int i = 0; i < 6; ++i) QTest::mouseClick(Elem().UpDown5->Down_Button(), Qt::LeftButton);
    EXPECT_EQ(Elem().Label6->text(), "5");
    Type(Elem().Text5, "3");
    QTest::mouseClick(Elem().UpDown5->Up_Button(), Qt::LeftButton);
    EXPECT_EQ(Elem().Label6->text(), "2");
    Type(Elem().Text7, "4");
    EXPECT_EQ(editor.User_Ratios[2], 4);

    // A user ratio list is taken as typed: 1 : 4 : 1 along the bottom side.
    Click_At(300, 0);
    ASSERT_EQ(project.Num_Elements, 3);
    EXPECT_NEAR(project.Nodes[5].X, 1000.0 / 6, 1e-9);
    EXPECT_NEAR(project.Nodes[7].X, 5000.0 / 6, 1e-9);

    Choose_Ratio(3);
    EXPECT_TRUE(Elem().Text6->isEnabled());
    EXPECT_FALSE(Elem().Frame4->isVisible());
    QString behind_message;  // the value kept, not the refused one as if taken
    host.On_Message = [&](const std::string&) { behind_message = Elem().Text6->text().trimmed(); };
    Type(Elem().Text6, "0");
    host.On_Message = nullptr;
    EXPECT_EQ(host.Texts().back(), "Factor a always > 0.");
    EXPECT_EQ(editor.Ratio_Factor, 1.2);
    EXPECT_EQ(behind_message, "1.200");

    QTest::mouseClick(Elem().Option1->Option(1), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(project.Element_Type);
}

TEST_F(Mesh_Panel_Test, AnIntegratedMeshRefusesSplitsUntilAStepBack) {
    Start();
    // Four squares round the middle node (1000, 1000), a pipe at it.
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 2; ++i) Node(1000 * i, 1000 * j);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) Macro(3 * j + i + 1, 3 * j + i + 2, 3 * j + i + 5, 3 * j + i + 4);
    Circuit_Record circuit;
    circuit.Pipe_Nodes = Numbered({5, 5});
    circuit.Num_Pipes = 1;
    project.Circuits.Add(circuit);
    project.Num_Circuits = 1;
    Mesh_Command();
    const int runset = 6;
    EXPECT_TRUE(Panel().Toolbar1->Button_Visible(Panel().Toolbar1->Index("Integrate")));
    EXPECT_FALSE(main->Toolbar1->Button_Enabled(runset));
    Click_At(500, 0);
    ASSERT_EQ(project.Num_Elements, 6);

    Click_Button("Integrate");
    EXPECT_TRUE(project.Circuits_Integrated);
    EXPECT_EQ(project.Num_Elements, 6 + 20);
    EXPECT_FALSE(Panel().Toolbar1->Button_Visible(Panel().Toolbar1->Index("Integrate")));
    EXPECT_TRUE(main->Toolbar1->Button_Enabled(runset));

    Click_At(1500, 0);
    ASSERT_EQ(host.Texts().size(), 1u);
    EXPECT_EQ(host.Texts()[0].substr(0, 35), "Cooling circuits are integrated, so");
    EXPECT_EQ(project.Num_Elements, 26);

    Click_Button("Backward");
    EXPECT_FALSE(project.Circuits_Integrated);
    EXPECT_EQ(project.Num_Elements, 4);
    EXPECT_FALSE(main->Toolbar1->Button_Enabled(runset));
}

TEST_F(Mesh_Panel_Test, AMacroAddedAfterASplitLeavesNoHistoryToReplay) {
    Start();
    Square();
    Mesh_Command();
    Click_At(500, 0);
    ASSERT_EQ(project.Split_Count, 1);
    // As the design panel does when a macro is added.
    Node(2000, 0), Node(2000, 1000);
    Macro(2, 5, 6, 3);
    Discard_Mesh_And_History();
    Mesh_Command();
    EXPECT_EQ(Counts(), "Generated nodes    : 6 / Generated elements : 2");
    EXPECT_FALSE(Enabled("Backward"));
    EXPECT_FALSE(Enabled("All"));
    EXPECT_FALSE(Enabled("Forward"));
}

TEST_F(Mesh_Panel_Test, ZoomDrawsARectangleAndAClickAloneKeepsWaiting) {
    Start();
    Square();
    Mesh_Command();
    Picture* picture = Panel().Picture1;
    int zoomin = Panel().Toolbar1->Index("Zoomin");
    Click_Button("Zoomin");
    ASSERT_TRUE(Panel().Toolbar1->Pressed(zoomin));
    double scale = view.View_Scale_X;
    QPoint at(To_Pixel_X(500), To_Pixel_Y(500));
    QTest::mouseClick(picture, Qt::LeftButton, {}, at);
    EXPECT_TRUE(Panel().Toolbar1->Pressed(zoomin));
    EXPECT_EQ(view.View_Scale_X, scale);
    EXPECT_EQ(project.Num_Elements, 1);  // no split while zooming

    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(To_Pixel_X(0), To_Pixel_Y(500)));
    QMouseEvent drag(QEvent::MouseMove, QPointF(To_Pixel_X(500), To_Pixel_Y(0)), picture->mapToGlobal(QPointF(0, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &drag);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(To_Pixel_X(500), To_Pixel_Y(0)));
    EXPECT_FALSE(Panel().Toolbar1->Pressed(zoomin));
    EXPECT_TRUE(view.Zoom_Active);
    EXPECT_GT(view.View_Scale_X, 1.5 * scale);

    Click_Button("Zoomout");
    EXPECT_FALSE(view.Zoom_Active);
    EXPECT_DOUBLE_EQ(view.View_Scale_X, scale);
}

TEST_F(Mesh_Panel_Test, ARightClickSplitsToo) {
    Start();
    Square();
    Mesh_Command();
    QPoint at(To_Pixel_X(1000), To_Pixel_Y(300));
    QTest::mouseMove(Panel().Picture1, at);
    QTest::mouseClick(Panel().Picture1, Qt::RightButton, {}, at);
    EXPECT_EQ(project.Num_Elements, 2);
    EXPECT_EQ(project.Split_History[1].Side, 2);
}

TEST_F(Mesh_Panel_Test, MeshAgainRedoesTheStepsUndoneWithBackward) {
    Start();
    Square();
    Mesh_Command();
    Click_At(500, 0);
    Click_At(0, 300);
    ASSERT_EQ(project.Num_Elements, 4);
    Click_Button("Backward");
    ASSERT_EQ(project.Num_Elements, 2);

    main->Toolbar1_ButtonClick("Design_Panel");
    Mesh_Command();
    EXPECT_EQ(project.Num_Elements, 4);
    EXPECT_EQ(project.Split_Position, 2);
    EXPECT_FALSE(Enabled("Forward"));
    EXPECT_TRUE(Enabled("Backward"));
}

TEST_F(Mesh_Panel_Test, ASnapSizeNotPositiveLeavesTheMousePointUnrounded) {
    Start();
    Square();
    Mesh_Command();
    for (double size : {0.0, -5.0}) {
        view.Snap_Size = size;
        QTest::mouseMove(Panel().Picture1, QPoint(To_Pixel_X(333), To_Pixel_Y(251)));
        EXPECT_EQ(editor.Mouse_X, Round_Half_Even(editor.Snap_X * 10) / 10) << size;
        EXPECT_EQ(editor.Mouse_Y, Round_Half_Even(editor.Snap_Y * 10) / 10) << size;
        EXPECT_NE(editor.Mouse_X, std::round(editor.Mouse_X)) << size;
    }
}

TEST_F(Mesh_Panel_Test, FoldedElementsAreNamedAndASoundMeshNamesNone) {
    Start();
    Square();
    Mesh_Command();
    Click_At(500, 0);
    EXPECT_FALSE(Elem().Label15->isVisible());

    // A concave macro: the strip's parts fold over its reflex corner.
    Click_Button("Clean");
    main->Toolbar1_ButtonClick("Design_Panel");
    Node(2000, 0), Node(2600, 0), Node(2050, 50), Node(2000, 600);
    Macro(5, 6, 7, 8);
    Mesh_Command();
    Click_At(2300, 0);
    Click_At(2300, 0);
    ASSERT_TRUE(Elem().Label15->isVisible());
    EXPECT_EQ(Elem().Label15->text().toStdString(),
              "Elements 2, 3, 4 are folded or too distorted to compute. Reshape the macro or split it otherwise.");
    for (int e : {2, 3, 4}) EXPECT_FALSE(Jacobian_Positive(Element_Quad(project, project.Elements[e]))) << e;
    // So deep a notch fails the Gauss point check unsplit too.
    Click_Button("Clean");
    EXPECT_EQ(Elem().Label15->text().toStdString(),
              "Element 2 is folded or too distorted to compute. Reshape the macro or split it otherwise.");

    // Macros that overlap, as a project file or a dragged corner can leave them.
    main->Toolbar1_ButtonClick("Design_Panel");
    Node(2005, 100), Node(2025, 100), Node(2025, 300), Node(2005, 300);  // inside the notched one
    Macro(9, 10, 11, 12);
    Mesh_Command();
    EXPECT_EQ(Elem().Label15->text().toStdString(),
              "Element 2 is folded or too distorted to compute. Reshape the macro or split it otherwise. "
              "Macros 2 and 3 overlap, so that their concrete is computed twice.");
    EXPECT_TRUE(host.Messages.empty()) << testing::PrintToString(host.Texts());
}
