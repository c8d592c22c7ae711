// Start the program, open the case from the Project menu, set the run up and
// run it from the run window and look at its results, as the engineer does.
#include <set>

#include "compute/forms/frmDiag.h"
#include "compute/forms/frmRun.h"
#include "design/forms/frmDesign.h"
#include "model/database.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "plot/design_drawing.h"
#include "results/forms/frmResA.h"
#include "results/forms/frmresB.h"
#include "ui/number_box.h"
#include "ui/picture.h"
#include "walk_fixture.h"

namespace fs = std::filesystem;

namespace {
const std::string Title = "TAVO_VUX_KELMORIN version 8.6.2";

bool Shows_Colour(const QImage& image, int colour) {
    QRgb wanted = qRgb(Red_Of(colour), Green_Of(colour), Blue_Of(colour));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) return true;
    return false;
}
}  // namespace

TEST_F(Walk, StartOpenTheCaseRunItAndLookAtTheResults) {
    Start_Program();
    std::string database = Folder_Text(program.Path()) + "QIMdefault.txt";
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Default Database = " + database + ". Is this correct ?"});
    EXPECT_EQ(Caption().toStdString(), Title + " - " + database);
    for (int button = 5; button <= 8; ++button) EXPECT_FALSE(main->Toolbar1->Button_Visible(button)) << button;
    frmDesign* design = Loaded_Form<frmDesign>();
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->isVisible());

    // Open the case from the Project menu; its results are not computed yet.
    host.Clear();
    fs::path file = Case_Project(work);
    Choose_File(file);
    Click_Project_Menu(2);
    ASSERT_EQ(host.File_Requests.size(), 1u);
    EXPECT_EQ(host.File_Requests[0].Title, "Select project");
    EXPECT_EQ(host.Texts(), (std::vector<std::string>{"Error occured during opening of result files !",
                                                      "Results (RUN.RES) not available"}));
    EXPECT_EQ(Caption().toStdString(), Title + " - " + file.string() + " - wall_on_slab.txt");
    EXPECT_TRUE(design->isVisible());
    // The wall and the slab in their material colours.
    ASSERT_GT(project.Num_Macros, 0);
    QImage drawn = design->Picture1->Image();
    for (int m = 1; m <= project.Num_Macros; ++m)
        EXPECT_TRUE(Shows_Colour(drawn, Material_Colour(project.Macros[m].Material))) << project.Macros[m].Material;

    // Mesh, then Runset: the run settings show the case's run.
    host.Clear();
    Click_Toolbar1(5);
    ASSERT_TRUE(main->Toolbar1->Button_Visible(6));
    Click_Toolbar1(6);
    frmRun* run_settings = Loaded_Form<frmRun>();
    ASSERT_NE(run_settings, nullptr);
    EXPECT_TRUE(run_settings->isVisible());
    EXPECT_EQ(run_settings->Text1[0]->Value(), project.End_Time);
    // A first look at the first day only.
    double all_steps = run_settings->Total_Time_Steps;
    Type(run_settings->Text1[0], "24");
    EXPECT_EQ(project.End_Time, 24);
    auto steps = static_cast<long long>(run_settings->Total_Time_Steps);
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, all_steps);
    EXPECT_EQ(run_settings->Label15[1]->text().trimmed().toLongLong(), steps);

    // Compute: the result file keeps the case's name, beside the case rather than
    // in the work directory; the run window waits for its button.
    fs::path results_file = file.parent_path() / "RUN.RES";
    host.File_Choices.push_back({true, results_file, 2});
    Click_Toolbar1(7);
    ASSERT_EQ(host.File_Requests.size(), 1u);
    EXPECT_EQ(host.File_Requests[0].File_Name, "RUN.RES");
    ASSERT_FALSE(fs::equivalent(file.parent_path(), settings.Work_Dir));
    EXPECT_EQ(host.File_Requests[0].Initial_Dir, file.parent_path());
    EXPECT_FALSE(run_settings->isVisible());
    frmDiag* window = Loaded_Form<frmDiag>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Command2->text(), "Start computations");
    EXPECT_FALSE(main->Toolbar1->Button_Visible(8));

    Click(window->Command2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->Toolbar1->Button_Visible(8); }, 30000));
    EXPECT_EQ(window->Command2->text(), "Start computations");
    EXPECT_TRUE(main->Toolbar1->isEnabled());
    std::string last = "Step " + std::to_string(steps) + " of " + std::to_string(steps);
    EXPECT_EQ(window->Label2->text().toStdString(), last);
    EXPECT_TRUE(fs::is_regular_file(results_file));
    EXPECT_TRUE(host.Texts().empty()) << host.Texts().front();

    // Results: the panel and its tabs show the temperature of the first storage.
    Click_Toolbar1(8);
    EXPECT_TRUE(host.Texts().empty()) << host.Texts().front();
    EXPECT_TRUE(main->Toolbar1->Pressed(8));
    EXPECT_FALSE(window->isVisible());
    frmResA* panel = Loaded_Form<frmResA>();
    frmresB* tabs = Loaded_Form<frmresB>();
    ASSERT_TRUE(panel && tabs);
    EXPECT_TRUE(panel->isVisible() && tabs->isVisible());
    EXPECT_EQ(results.Result_Quantity, 1);
    EXPECT_EQ(results.Actual_Storage, 1);
    EXPECT_TRUE(tabs->Label1.at(0)->text().endsWith(" oC")) << tabs->Label1.at(0)->text().toStdString();
    // The case starts at its initial temperatures: the picture holds more than paper and lines.
    QImage shown = panel->Picture1->Image();
    std::set<QRgb> colours;
    for (int y = 0; y < shown.height(); y += 4)
        for (int x = 0; x < shown.width(); x += 4) colours.insert(shown.pixel(x, y) & 0xFFFFFF);
    EXPECT_GT(colours.size(), 2u);
}
