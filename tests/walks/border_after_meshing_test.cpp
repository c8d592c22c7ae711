// A border edited on the design panel after the mesh was built reaches the
// run: the run reads the borders of the mesh, and the way from the design
// panel to the run passes the mesh stage, which builds them again from the
// design's, splits included.
#include "conditions/forms/frmBorT.h"
#include "design/forms/frmDesign.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/view_transform.h"
#include "support/dialog_kit.h"
#include "ui/picture.h"
#include "walk_fixture.h"

TEST_F(Walk, ABorderEditedAfterMeshingReachesTheRunThroughTheMeshStage) {
    Start_Program();
    Choose_File(Case_Project(work));
    Click_Project_Menu(2);
    host.Clear();
    Click_Toolbar1(5);  // "Mesh"
    ASSERT_GT(project.Num_Elements, 0);
    const int elements = project.Num_Elements, mesh_borders = project.Num_Mesh_Borders;
    auto mesh_convection = [] {
        std::vector<double> found;
        for (int b = 1; b <= project.Num_Mesh_Borders; ++b)
            found.push_back(project.Mesh_Borders[b].Thermal_Periods[1].Convection);
        return found;
    };
    const std::vector<double> before = mesh_convection();
    ASSERT_EQ(std::count(before.begin(), before.end(), 3.0), 0);

    // Back on the design panel: border 1's properties from its menu, convection 3, "OK".
    Click_Toolbar1(4);
    frmDesign* design = Loaded_Form<frmDesign>();
    ASSERT_NE(design, nullptr);
    QRadioButton* mode = design->Option1->Option(4);  // "Convection and Radiation"
    QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(8, mode->height() / 2));
    ASSERT_EQ(editor.Object_Mode, Object_Mode_Kind::BorderT);
    const Border_Record& border = project.Borders[1];
    double x = (project.Design_Node_X[border.Node_1] + project.Design_Node_X[border.Node_2]) / 2;
    double y = (project.Design_Node_Y[border.Node_1] + project.Design_Node_Y[border.Node_2]) / 2;
    QPoint at(To_Pixel_X(x), To_Pixel_Y(y));
    bool edited = false;
    ASSERT_TRUE(Show_Properties<frmBorT>(design->Picture1, at, [&](frmBorT& dialog) {
        Dialog_Kit kit(dialog);
        kit.Enter_Cell(1, 3, "3");
        edited = editor.Border_Edit.Thermal_Periods[1].Convection == 3;
        kit.OK();
    }));
    ASSERT_TRUE(edited);
    ASSERT_EQ(editor.Actual_Border, 1);
    EXPECT_EQ(project.Borders[1].Thermal_Periods[1].Convection, 3);
    EXPECT_EQ(mesh_convection(), before);  // the mesh keeps what it was built with

    // The design panel offers no run: only the mesh stage leads on, and it builds the borders again.
    for (int button = 6; button <= 7; ++button) EXPECT_FALSE(main->Toolbar1->Button_Visible(button)) << button;
    Click_Toolbar1(5);
    EXPECT_EQ(project.Num_Elements, elements);  // the splits are made again
    EXPECT_EQ(project.Num_Mesh_Borders, mesh_borders);
    std::vector<double> after = mesh_convection();
    EXPECT_GT(std::count(after.begin(), after.end(), 3.0), 0);
    EXPECT_TRUE(main->Toolbar1->Button_Visible(6));
}
