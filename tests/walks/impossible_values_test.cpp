// A value no structure can have, typed where the Parts set no bound, is
// refused when the run starts, naming the item, before any result file is
// written: a plane section of no thickness carries nothing.
#include "compute/forms/frmDiag.h"
#include "design/forms/frmDesign.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "model/view_transform.h"
#include "objects/forms/frmMacroProp.h"
#include "support/dialog_kit.h"
#include "ui/picture.h"
#include "walk_fixture.h"

namespace fs = std::filesystem;

TEST_F(Walk, AMacroOfNoThicknessIsRefusedWhenTheRunStarts) {
    Start_Program();
    Choose_File(Case_Project(work));
    Click_Project_Menu(2);
    host.Clear();

    // The macro's properties from its menu on the design panel: thickness 0, "OK".
    frmDesign* design = Loaded_Form<frmDesign>();
    ASSERT_NE(design, nullptr);
    QRadioButton* mode = design->Option1->Option(1);  // "Macros"
    QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(8, mode->height() / 2));
    ASSERT_EQ(editor.Object_Mode, Object_Mode_Kind::Macros);
    double x = 0, y = 0;
    for (int k = 1; k <= 4; ++k) {
        x += project.Design_Node_X[project.Macros[1].Corner[k]] / 4;
        y += project.Design_Node_Y[project.Macros[1].Corner[k]] / 4;
    }
    QPoint at(To_Pixel_X(x), To_Pixel_Y(y));
    ASSERT_TRUE(Show_Properties<frmMacroProp>(design->Picture1, at, [](frmMacroProp& dialog) {
        Dialog_Kit kit(dialog);
        kit.Enter("Text1_4", "0");
        kit.OK();
    }));
    ASSERT_EQ(editor.Actual_Macro, 1);
    ASSERT_EQ(project.Macros[1].Thickness, 0);

    // Mesh, Runset, Compute, Start: the refusal names the macro, and no result file is made.
    Click_Toolbar1(5);
    Click_Toolbar1(6);
    ASSERT_TRUE(main->Toolbar1->Button_Visible(7));
    fs::path results_file = fs::path(settings.Work_Dir) / "RUN.RES";
    host.File_Choices.push_back({true, results_file, 2});
    host.Clear();
    Click_Toolbar1(7);
    frmDiag* window = Loaded_Form<frmDiag>();
    ASSERT_NE(window, nullptr);
    Click(window->Command2);
    auto refused = [&] { return window->Command2->text() == "Start computations" && !host.Texts().empty(); };
    ASSERT_TRUE(QTest::qWaitFor(refused, 30000));
    const std::string refusal = "Macro 1: the thickness must be above 0 for the mechanical analysis of a plane section.";
    EXPECT_EQ(host.Texts(), std::vector<std::string>{refusal});
    EXPECT_FALSE(fs::exists(results_file));
    EXPECT_FALSE(main->Toolbar1->Button_Visible(8));
}
