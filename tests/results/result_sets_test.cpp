#include <filesystem>
#include <fstream>

#include <QCoreApplication>

#include "base/scripted_host.h"
#include "cases/mech_cases.h"
#include "compute/project_run.h"
#include "compute/result_files.h"
#include "compute/result_format.h"
#include "model/defaults.h"
#include "shell/project_io.h"
#include "support/test_folder.h"

#include "model/project.h"
#include "model/run_state.h"
#include "model/view_transform.h"
#include "result_case.h"
#include "compute/cooling.h"
#include "compute/point_values.h"
#include "results/forms/frmMatK.h"
#include "results/forms/frmResA.h"
#include "results/forms/frmresB.h"
#include "results/forms/result_panels.h"
#include "ui/picture.h"
#include "ui/toolbar.h"

namespace fs = std::filesystem;

namespace {

constexpr int Select = 13;

class Two_Result_Sets : public Result_Case {
protected:
    static void SetUpTestSuite() { Run_Case(true); }

    frmMatK& Open_List() {
        Click(panel->Toolbar1, Select);
        frmMatK* list = Loaded_Form<frmMatK>();
        EXPECT_TRUE(list && list->isVisible());
        return *list;
    }
};

}  // namespace

TEST_F(Two_Result_Sets, ChoosingTheOtherSetShowsItsResultsOnTheSameTab) {
    EXPECT_TRUE(panel->Toolbar1->Button_Visible(Select));
    tabs->SSTab1->Set_Tab(5);
    results.Actual_Storage = 7;
    tabs->SSTab1_Click(5);
    double young_wall = results.Extreme_Max[1];
    QImage first = panel->Picture1->Image().copy();

    frmMatK& list = Open_List();
    EXPECT_EQ(list.windowTitle(), "Keuze Materiaal");
    ASSERT_EQ(list.List1->List_Count(), 2);
    EXPECT_EQ(list.List1->List(0), "Young concrete");
    EXPECT_EQ(list.List1->List(1), "Old concrete");
    EXPECT_EQ(list.List1->List_Index(), 0);
    list.List1->Set_List_Index(1);
    EXPECT_EQ(results.Actual_Variant, 1);  // the click only marks the choice
    QTest::mouseClick(list.Command1, Qt::LeftButton);

    EXPECT_EQ(results.Actual_Variant, 2);
    EXPECT_LT(results.Extreme_Max[1], young_wall);  // a wall without heat of hydration stays cooler
    EXPECT_EQ(tabs->SSTab1->Tab(), 5);
    EXPECT_EQ(results.Result_Quantity, 13);
    EXPECT_EQ(results.Actual_Storage, 7);
    EXPECT_NE(panel->Picture1->Image(), first);
    for (int i = 1; i <= 14; ++i) EXPECT_FALSE(panel->Toolbar1->Pressed(i)) << i;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Loaded_Form<frmMatK>(), nullptr);

    // Closed by its close box, the list leaves the set shown and its button up.
    Open_List().close();
    EXPECT_FALSE(panel->Toolbar1->Pressed(Select));
    EXPECT_EQ(results.Actual_Variant, 2);

    // Back to the first set: its own extremes again.
    frmMatK& again = Open_List();
    again.List1->Set_List_Index(0);
    QTest::mouseClick(again.Command1, Qt::LeftButton);
    EXPECT_EQ(results.Actual_Variant, 1);
    EXPECT_EQ(results.Extreme_Max[1], young_wall);
}

TEST_F(Two_Result_Sets, ChoosingTheOtherSetReadsItsWaterTemperatures) {
    // Each set's circuit file, written as its run would, with its own inlet temperature.
    project.Num_Circuits = 1;
    project.Circuits.Reset(1);
    project.Circuits[1].Num_Pipes = 1;
    run.Circuit_States.Reset(1);
    Circuit_Output record;
    record.Section_Temperature.Reset(3);
    run.Circuit_States[1].Outputs.Add(record);
    run.Circuit_States[1].Num_Outputs = 1;
    for (int set : {1, 2}) std::ofstream(Result_Path(Channel_File_Name(results.Result_File_Names[set], Circuit_Channel)));
    ASSERT_TRUE(Open_All_Result_Files(project));  // names each set's circuit file
    for (int set : {1, 2}) {
        for (int i = 1; i <= 3; ++i) run.Circuit_States[1].Outputs[1].Section_Temperature[i] = 10.0f * set;
        Write_Circuit_Results(project, set);
    }
    run.Circuit_States[1].Outputs[1].Section_Temperature[1] = 0;

    frmMatK& list = Open_List();
    list.List1->Set_List_Index(1);
    QTest::mouseClick(list.Command1, Qt::LeftButton);
    ASSERT_EQ(results.Actual_Variant, 2);
    EXPECT_TRUE(results.Circuit_Results_Read);
    EXPECT_EQ(run.Circuit_States[1].Outputs[1].Section_Temperature[1], 20.0f);
    EXPECT_TRUE(host->Messages.empty());

    frmMatK& again = Open_List();
    again.List1->Set_List_Index(0);
    QTest::mouseClick(again.Command1, Qt::LeftButton);
    EXPECT_EQ(run.Circuit_States[1].Outputs[1].Section_Temperature[1], 10.0f);
    project.Num_Circuits = 0;
    run.Circuit_States.Clear();
}

TEST_F(Two_Result_Sets, ASetThatCannotBeReadLeavesThePanelsWithTheSetShown) {
    double shown_maximum = results.Extreme_Max[1];
    // The second set's header, cut short.
    std::filesystem::path header =
        folder->Path() / (project.Output_File.substr(0, project.Output_File.size() - 4) + "2.RES");
    ASSERT_TRUE(std::filesystem::exists(header)) << header;
    std::string kept;
    {
        std::ifstream in(header, std::ios::binary);
        kept.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::resize_file(header, 12);

    frmMatK& list = Open_List();
    list.List1->Set_List_Index(1);
    QTest::mouseClick(list.Command1, Qt::LeftButton);
    EXPECT_EQ(host->Texts(),
              std::vector<std::string>{"Results (" + project.Output_File + ") not available or corrupted. "});
    EXPECT_EQ(results.Actual_Variant, 1);
    EXPECT_EQ(results.Extreme_Max[1], shown_maximum);

    std::ofstream(header, std::ios::binary) << kept;
}

TEST_F(Two_Result_Sets, ASetWhoseFileWentMissingLeavesTheChoiceOpenToTheOthersAndToItselfRestored) {
    double first_maximum = results.Extreme_Max[1];
    fs::path channel = Result_Path(Channel_File_Name(results.Result_File_Names[2], 2));
    fs::path aside = folder->Path() / "aside";
    fs::rename(channel, aside);
    struct Put_Back {
        fs::path from, to;
        ~Put_Back() {
            if (fs::exists(from)) fs::rename(from, to);
        }
    } put_back{aside, channel};

    frmMatK& list = Open_List();
    list.List1->Set_List_Index(1);
    QTest::mouseClick(list.Command1, Qt::LeftButton);
    std::vector<std::string> texts = host->Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Results (" + project.Output_File + ") not available");
    EXPECT_EQ(results.Actual_Variant, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The set shown can be chosen again while the other is broken.
    host->Clear();
    frmMatK& again = Open_List();
    ASSERT_EQ(again.List1->List_Count(), 2);
    again.List1->Set_List_Index(0);
    QTest::mouseClick(again.Command1, Qt::LeftButton);
    EXPECT_TRUE(host->Messages.empty()) << host->Texts().front();
    EXPECT_EQ(results.Actual_Variant, 1);
    EXPECT_EQ(results.Extreme_Max[1], first_maximum);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Once its file is back, the other set is shown.
    fs::rename(aside, channel);
    frmMatK& restored = Open_List();
    restored.List1->Set_List_Index(1);
    QTest::mouseClick(restored.Command1, Qt::LeftButton);
    EXPECT_TRUE(host->Messages.empty()) << host->Texts().front();
    EXPECT_EQ(results.Actual_Variant, 2);
    EXPECT_LT(results.Extreme_Max[1], first_maximum);
}

namespace {

/// A case saved before its run, run without windows and opened again from
/// its file, with the result panels shown on its results.
class Reopened_Results : public ::testing::Test {
protected:
    void Open(const char* name) {
        fs::path file = mech_cases::Write_Case(name, folder.Path());
        Init_Program();
        ASSERT_TRUE(Load_Project(file));
        ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());
        const std::string output = project.Output_File;
        ASSERT_TRUE(Load_Project(file));
        ASSERT_EQ(project.Num_Extra_Nodes, 0);
        project.Output_File = output;
        results.Result_Folder = folder.Path();
        Set_Result_File_Names(project);
        Prepare_Result_Panels();
        ASSERT_EQ(Show_Result_Panels(), Results_Outcome::Shown) << Result_Set_Refusal();
        tabs = Loaded_Form<frmresB>();
        panel = Loaded_Form<frmResA>();
        ASSERT_TRUE(tabs && panel);
        results.Actual_Storage = results.Num_Storages;
    }

    void TearDown() override {
        Unload_Form<frmResA>();
        Unload_Form<frmresB>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Abandon_Result_Files();
        fs::current_path(previous_folder);
        settings = saved_settings;
    }

    const fs::path previous_folder = fs::current_path();
    const Settings_State saved_settings = settings;
    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder folder;
    frmresB* tabs = nullptr;
    frmResA* panel = nullptr;
};

// The tie holds no bar elements and no equations of its elements in its
// file: its results show, with the tab of its bars, and its displacements at
// the last step reach the run's largest.
TEST_F(Reopened_Results, ATieSavedBeforeItsRunShowsItsResultsWithItsBars) {
    Open("tie");
    EXPECT_TRUE(tabs->SSTab1->Tab_Visible(9));  // the bars
    tabs->SSTab1->Set_Tab(4);
    ASSERT_EQ(results.Result_Quantity, 11);
    float largest = 0;
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (float ux : Corner_Quantity_Values(project, 11, e)) largest = std::max(largest, std::abs(ux));
    EXPECT_NEAR(largest, results.Extreme_Max[11], 1e-5 * results.Extreme_Max[11]);
    EXPECT_GT(largest, 0);
}

// The joint's deformed mesh parts at the joint: each element's side there
// moves with its own node.
TEST_F(Reopened_Results, TheDeformedMeshOfAJointPartsAtTheJoint) {
    Open("joint");
    tabs->SSTab1->Set_Tab(4);
    tabs->SSTab5->Set_Tab(2);
    ASSERT_EQ(results.Result_Quantity, 20);

    // The corner of a joint node that the run gave a node of its own.
    int element = 0, corner = 0;
    for (int e = 1; e <= project.Num_Elements && !element; ++e)
        for (int k = 1; k <= 4; ++k)
            if (project.Elements[e].Dof_Nodes[2 * k] > 2 * project.Num_Nodes) element = e, corner = k;
    ASSERT_GT(element, 0);
    const Element_Record& el = project.Elements[element];
    const int n = el.Corner[corner];
    const Node_Record& node = project.Nodes[n];
    const double factor = 33.333 / results.Scale_Max[20];
    double own = results.Nodal_Values[el.Dof_Nodes[2 * corner - 1]] * factor;
    double kept = results.Nodal_Values[2 * n - 1] * factor;
    ASSERT_GT(std::abs(own - kept), 10);  // the joint is open by some picture units
    QImage shown = panel->Picture1->Image().convertToFormat(QImage::Format_RGB32);
    double ratio = shown.devicePixelRatio();
    // Along the side, a little way from the corner, where no other line runs.
    const Node_Record& next = project.Nodes[el.Corner[corner % 4 + 1]];
    double x = Picture_X(node.X) + own;
    double y = Picture_Y(node.Y + 0.3 * (next.Y - node.Y)) - results.Nodal_Values[el.Dof_Nodes[2 * corner]] * factor;
    bool inked = false;
    for (int dx = -2; dx <= 2; ++dx) {
        QRgb p = shown.pixel(static_cast<int>((x + dx) * ratio), static_cast<int>(y * ratio));
        inked = inked || (qBlue(p) > 120 && qRed(p) < 60);
    }
    EXPECT_TRUE(inked);
}

}  // namespace
