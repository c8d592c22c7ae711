// A mesh made in the panel, saved, runs alike in the window and without it.
#include "base/text_file.h"
#include "compute/forms/frmDiag.h"
#include "compute/forms/frmRun.h"
#include "compute/forms/run_windows.h"
#include "compute/project_run.h"
#include "design/forms/frmGenMesh.h"
#include "model/settings.h"
#include "model/view_transform.h"
#include "shell/forms/work_windows.h"
#include "shell/main_window_fixture.h"
#include "shell/project_io.h"
#include "ui/picture.h"

namespace {

class Mesh_Run : public Main_Window_Test {
protected:
    void TearDown() override {
        Reset_Connections();
        Main_Window_Test::TearDown();
    }
    void Click_At(double x, double y) {
        Picture* picture = Loaded_Form<frmGenMesh>()->Picture1;
        QPoint at(To_Pixel_X(x), To_Pixel_Y(y));
        QTest::mouseMove(picture, at);
        QTest::mouseClick(picture, Qt::LeftButton, {}, at);
    }
};

}  // namespace

TEST_F(Mesh_Run, TheSavedMeshRunsAlikeInTheWindowAndWithout) {
    Start();
    Connect_Run_Windows();
    Connect_Mesh_Windows();
    Choose_File(Case_Project(work));
    main->mnuProject[2]->trigger();
    int elements = project.Num_Elements;
    host.Clear();

    Click_Toolbar1(5);
    ASSERT_TRUE(Loaded_Form<frmGenMesh>()->isVisible());
    // Two sides of the wall's foot, each split through its strip.
    auto side = [&](int e, int k) {
        const auto& c = project.Elements[e].Corner;
        int a = c[k], b = c[k % 4 + 1];
        return std::make_pair((project.Nodes[a].X + project.Nodes[b].X) / 2, (project.Nodes[a].Y + project.Nodes[b].Y) / 2);
    };
    auto [x1, y1] = side(1, 1);
    Click_At(x1, y1);
    auto [x2, y2] = side(3, 2);
    Click_At(x2, y2);
    ASSERT_EQ(project.Split_Count, 2) << testing::PrintToString(host.Texts());
    ASSERT_GT(project.Num_Elements, elements);

    project.End_Time = 4;
    project.Mech_Included = false;
    project.Num_Variants = 0;
    main->mnuProject[3]->trigger();  // Save
    ASSERT_TRUE(Project_Saved()) << testing::PrintToString(host.Texts());
    std::filesystem::path saved = project.Project_File;

    Click_Toolbar1(6);
    Choose_File(work / "WINDOW.RES");
    Click_Toolbar1(7);
    frmDiag* window = Loaded_Form<frmDiag>();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    ASSERT_TRUE(main->Toolbar1->Button_Visible(8)) << testing::PrintToString(host.Texts());

    std::filesystem::path window_results = work.Path();  // where the result dialog put them

    // The saved project, as run_project runs it.
    Test_Folder alone;
    std::filesystem::copy_file(saved, alone / "split.QIM");
    std::filesystem::copy_file(work / "wall_on_slab.txt", alone / "wall_on_slab.txt");
    ASSERT_TRUE(Load_Project(alone / "split.QIM"));
    EXPECT_EQ(project.Split_Position, 2);
    project.Output_File = "WINDOW.RES";
    ASSERT_EQ(Run_Project_Computation(alone.Path()), 0) << testing::PrintToString(host.Texts());
    std::string in_window = Read_File_Bytes(window_results / "WINDOW.REA");
    ASSERT_FALSE(in_window.empty());
    EXPECT_TRUE(in_window == Read_File_Bytes(alone / "WINDOW.REA"));
}
