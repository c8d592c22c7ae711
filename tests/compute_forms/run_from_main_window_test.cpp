// "Runset" and "Compute" of the main window, with the run windows wired as
// the program wires them.
#include "compute/forms/frmDiag.h"
#include "compute/forms/frmRun.h"
#include "compute/forms/run_windows.h"
#include "compute/run_driver.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "shell/forms/work_windows.h"
#include "shell/main_window_fixture.h"

namespace {

class Run_From_Main_Window : public Main_Window_Test {
protected:
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }
};

}  // namespace

TEST_F(Run_From_Main_Window, RunsetThenComputeThenStart) {
    Start();
    Connect_Run_Windows();
    Choose_File(Case_Project(work));
    main->mnuProject[2]->trigger();
    ASSERT_GT(project.Num_Elements, 0);
    host.Clear();

    Click_Toolbar1(5);  // the mesh stage shows "Runset"
    Click_Toolbar1(6);
    frmRun* settings_window = Loaded_Form<frmRun>();
    ASSERT_NE(settings_window, nullptr);
    EXPECT_TRUE(settings_window->isVisible());
    EXPECT_EQ(settings_window->parentWidget(), main->Client);  // a child window of the main window
    settings_window->Text1[0]->setText("2");
    settings_window->Text1[0]->Commit();
    EXPECT_EQ(project.End_Time, 2);

    Choose_File(work / "RUN.RES");
    Click_Toolbar1(7);
    EXPECT_FALSE(settings_window->isVisible());
    frmDiag* window = Loaded_Form<frmDiag>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), main->Client);
    EXPECT_EQ(window->Command2->text(), "Start computations");
    EXPECT_EQ(window->Check2->Value(), project.Mech_Included ? 1 : 0);
    ASSERT_FALSE(main->Toolbar1->Button_Visible(8));

    bool toolbar_off = true;
    host.On_Events = [&] {
        if (Run_In_Progress()) toolbar_off = toolbar_off && !main->Toolbar1->isEnabled();
    };
    Click(window->Command2);
    EXPECT_TRUE(toolbar_off);
    EXPECT_TRUE(main->Toolbar1->isEnabled());
    EXPECT_TRUE(main->Toolbar1->Button_Visible(8));  // "Results"
    EXPECT_GT(results.Num_Storages, 1);
    EXPECT_TRUE(std::filesystem::exists(work / "RUN.RES"));  // in the folder the dialog chose
    EXPECT_TRUE(host.Texts().empty()) << host.Texts().front();
}
