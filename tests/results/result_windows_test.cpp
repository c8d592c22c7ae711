#include <QLineEdit>

#include "base/change_events.h"
#include "compute/project_run.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "model/view_transform.h"
#include "plot/result_plot.h"
#include "results/forms/frmCool.h"
#include "results/forms/frmHis.h"
#include "results/forms/frmMix.h"
#include "results/forms/frmLineCut.h"
#include "results/forms/frmResA.h"
#include "results/forms/frmresB.h"
#include "results/forms/result_panels.h"
#include "ui/toolbar.h"
#include "shell/main_window_fixture.h"
#include "shell/project_io.h"
#include "ui/picture.h"

namespace {

class Result_Windows : public Main_Window_Test {
protected:
    /// The case computed into the work directory and saved, not opened yet.
    void Compute_Case(std::filesystem::path& file) {
        file = Case_Project(work);
        ASSERT_TRUE(Read_Project(file));
        ASSERT_EQ(Run_Project_Computation(settings.Work_Dir), 0);
        Save_Project();  // with the mesh supports the run made
    }
    void TearDown() override {
        Reset_Connections();
        Main_Window_Test::TearDown();
        settings.SI_Units = true;
    }
};

}  // namespace

TEST_F(Result_Windows, OpeningAProjectWithResultsShowsThemInTheMainWindow) {
    Connect_Result_Windows();
    Start();
    ASSERT_TRUE(Loaded_Form<frmresB>());  // made at start-up, with two tabs hidden
    EXPECT_FALSE(Loaded_Form<frmresB>()->SSTab6->Tab_Visible(3));
    ASSERT_TRUE(Loaded_Form<frmResA>());
    EXPECT_FALSE(Loaded_Form<frmResA>()->Toolbar1->Button_Visible(11));  // "History2"

    // The case computed into the work directory, then opened: its results come up at once.
    std::filesystem::path file;
    ASSERT_NO_FATAL_FAILURE(Compute_Case(file));
    host.Clear();
    Choose_File(file);
    main->mnuProject[2]->trigger();
    ASSERT_TRUE(host.Messages.empty()) << host.Messages[0].Text;

    frmResA* panel = Loaded_Form<frmResA>();
    frmresB* tabs = Loaded_Form<frmresB>();
    ASSERT_TRUE(panel && tabs);
    EXPECT_EQ(panel->parentWidget(), main->Client);
    EXPECT_EQ(tabs->parentWidget(), main->Client);
    EXPECT_TRUE(panel->isVisible() && tabs->isVisible());
    EXPECT_TRUE(main->Toolbar1->Pressed(8));
    EXPECT_EQ(results.Result_Quantity, 1);
    EXPECT_EQ(results.Actual_Storage, 1);

    // The line-cut window is a child window too, directly below the tabs, so that it never covers them.
    results.Line_Cut_Shown = true;
    QTest::mouseClick(panel->Toolbar1->Button_Widget(3), Qt::LeftButton);  // every click shows it while a cut exists
    frmLineCut* cut = Loaded_Form<frmLineCut>();
    ASSERT_TRUE(cut && cut->isVisible());
    EXPECT_EQ(cut->parentWidget(), main->Client);
    EXPECT_FALSE(cut->isWindow());
    EXPECT_EQ(cut->geometry().topLeft(), tabs->geometry().bottomLeft() + QPoint(0, 1));
    EXPECT_LE(cut->geometry().bottom(), main->Client->height());
    main->resize(main->width() - 40, main->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(cut->geometry().topLeft(), tabs->geometry().bottomLeft() + QPoint(0, 1));
    results.Line_Cut_Shown = false;
    QTest::mouseClick(panel->Toolbar1->Button_Widget(3), Qt::LeftButton);
    EXPECT_FALSE(cut->isVisible());

    // The mouse on the result picture shows in the status fields.
    Fit_Result_View(*panel->Picture1);
    QPoint at(static_cast<int>(Picture_X(0)), static_cast<int>(Picture_Y(1500)));
    QTest::mouseMove(panel->Picture1, at);
    QMouseEvent move(QEvent::MouseMove, at, panel->Picture1->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(panel->Picture1, &move);
    double pixel = 1 / view.View_Scale_X;  // [mm]
    EXPECT_NEAR(main->workdata[1]->text().toDouble(), 0, 1.5 * pixel);
    EXPECT_NEAR(main->workdata[3]->text().toDouble(), 1500, 1.5 * pixel);

    // A switch of units reads the header again while the results are on hand.
    settings.SI_Units = false;
    Announce(Units_Changed{});
    EXPECT_TRUE(tabs->Label1.at(0)->text().endsWith(" oF"));

    // A circuit's data window goes with the results it shows, rather than stay over the run or design after them.
    Load_Form<frmCool>().Show();
    Click_Toolbar1(4);
    EXPECT_FALSE(tabs->isVisible());
    EXPECT_FALSE(Loaded_Form<frmCool>());
}

TEST_F(Result_Windows, AProjectOpenedOverTheResultsTakesAwayTheWindowsThatReadThem) {
    Connect_Result_Windows();
    Start();
    std::filesystem::path file;
    ASSERT_NO_FATAL_FAILURE(Compute_Case(file));
    Choose_File(file);
    main->mnuProject[2]->trigger();
    frmResA* panel = Loaded_Form<frmResA>();
    ASSERT_TRUE(panel && panel->isVisible());
    Load_Form<frmHis>().Show();
    Load_Form<frmMix>().Show();
    Load_Form<frmCool>().Show();

    // The same file opened again, results and all: the panel stays up, the plots of the old sets go.
    host.Clear();
    Choose_File(file);
    main->mnuProject[2]->trigger();
    ASSERT_TRUE(host.Messages.empty()) << host.Messages[0].Text;
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(Loaded_Form<frmHis>());
    EXPECT_FALSE(Loaded_Form<frmMix>());
    EXPECT_FALSE(Loaded_Form<frmCool>());
    EXPECT_EQ(results.Actual_Storage, 1);
}

TEST_F(Result_Windows, ADamagedSetGivesOneMessageWhenOpenedAndShowsNothing) {
    Connect_Result_Windows();
    Start();
    std::filesystem::path file;
    ASSERT_NO_FATAL_FAILURE(Compute_Case(file));
    // The strengths' channel cut to its first record.
    std::filesystem::path strengths = std::filesystem::path(settings.Work_Dir) / "RUN.REF";
    std::filesystem::resize_file(strengths, 16u * project.Num_Elements);
    host.Clear();
    Choose_File(file);
    main->mnuProject[2]->trigger();
    ASSERT_EQ(host.Messages.size(), 1u) << testing::PrintToString(host.Texts());
    EXPECT_TRUE(host.Messages[0].Text.starts_with("Results (RUN.RES) are damaged: RUN.REF does not hold the "))
        << host.Messages[0].Text;
    frmResA* panel = Loaded_Form<frmResA>();
    EXPECT_FALSE(panel && panel->isVisible());
}
