#include "base/change_events.h"
#include "compute/result_files.h"
#include "design/forms/frmDesign.h"
#include "main_window_fixture.h"
#include "model/editor_state.h"
#include "model/forms/frmChangeWorkDir.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "objects/forms/FrmOver.h"
#include "objects/forms/frmFunction.h"
#include "objects/forms/function_windows.h"
#include "shell/forms/work_windows.h"
#include "ui/picture.h"
#include "ui/qt_host.h"
#include "ui/toolbar.h"

namespace fs = std::filesystem;

namespace {
const std::string Discard_Question =
    "Already computed results will be destroyed by performing this action. Do you still want to continue. ";
}

class Main_Toolbar_Test : public Main_Window_Test {
protected:
    void TearDown() override {
        Reset_Connections();
        Main_Window_Test::TearDown();
    }
    void Open_Case() {
        Choose_File(Case_Project(work));
        main->mnuProject[2]->trigger();
        ASSERT_EQ(project.Project_File, (work / "wall_on_slab.QIM").string());
        host.Clear();
    }
    /// As a finished run leaves the toolbar, its sets on disk.
    void Results_On_Hand() {
        Set_Result_File_Names(project);
        for (int s = 1; s <= results.Result_File_Names.Count(); ++s)
            Write_File_Atomically(Result_Path(results.Result_File_Names[s]), "");
        Announce(Run_Finished{});
        ASSERT_TRUE(main->Toolbar1->Button_Visible(8));
    }
};

TEST_F(Main_Toolbar_Test, LeavingResultsAsksAndNoShowsTheResultsInstead) {
    int shown = 0;
    results_ = Subscribe<Results_Wanted>([&](const Results_Wanted& wanted) {
        ++shown;
        *wanted.Outcome = Results_Outcome::Shown;
    });
    Start();
    Open_Case();  // the case names results
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(main->Toolbar1->Pressed(8));

    host.Answers = {Msg_Answer::No};
    Click_Toolbar1(4);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Discard_Question});
    EXPECT_EQ(host.Messages[0].Buttons, Msg_Buttons::Yes_No);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(main->Toolbar1->Pressed(8));
    EXPECT_FALSE(main->Toolbar1->Pressed(4));
    EXPECT_FALSE(Loaded_Form<frmDesign>()->isVisible());

    host.Clear();
    host.Answers = {Msg_Answer::Yes};
    Click_Toolbar1(4);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Discard_Question});
    EXPECT_TRUE(main->Toolbar1->Pressed(4));
    EXPECT_FALSE(main->Toolbar1->Button_Visible(8));
    EXPECT_TRUE(Loaded_Form<frmDesign>()->isVisible());
    EXPECT_EQ(Loaded_Form<frmDesign>()->windowTitle(), "Design panel");

    // Without results nothing asks.
    host.Clear();
    Click_Toolbar1(4);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Main_Toolbar_Test, ResultsThatCannotBeReadReturnToTheDesignPanel) {
    results_ = Subscribe<Results_Wanted>(
        [](const Results_Wanted& wanted) { *wanted.Outcome = Results_Outcome::Header_Failed; });
    Start();
    Open_Case();  // the case names results: "Results" runs, and fails
    Results_On_Hand();
    host.Clear();
    Click_Toolbar1(8);
    std::string message = "Results (RUN.RES) not available or corrupted! The program returns to the design mode.";
    EXPECT_EQ(host.Texts(), std::vector<std::string>{message});
    EXPECT_FALSE(main->Toolbar1->Button_Visible(8));
    EXPECT_TRUE(main->Toolbar1->Pressed(4));
    EXPECT_TRUE(Loaded_Form<frmDesign>()->isVisible());
}

TEST_F(Main_Toolbar_Test, TheWorkflowButtonsOpenTheirStagesAndDispatch) {
    std::vector<std::string> calls;
    Subscription mesh = Subscribe<Mesh_Panel_Wanted>([&](const Mesh_Panel_Wanted&) { calls.push_back("mesh"); });
    Subscription runset =
        Subscribe<Run_Settings_Wanted>([&](const Run_Settings_Wanted&) { calls.push_back("runset"); });
    bool refuse = false;
    Subscription compute = Subscribe<Run_Window_Wanted>([&](const Run_Window_Wanted& wanted) {
        calls.push_back("compute");
        *wanted.Shown = !refuse;
    });
    Start();
    EXPECT_FALSE(main->Toolbar1->Button_Visible(5));
    Open_Case();
    EXPECT_TRUE(main->Toolbar1->Button_Visible(5));  // macros exist
    EXPECT_FALSE(main->Toolbar1->Button_Visible(6));

    Click_Toolbar1(5);
    EXPECT_TRUE(main->Toolbar1->Pressed(5));
    EXPECT_FALSE(main->Toolbar1->Pressed(4));
    EXPECT_EQ(main->Toolbar1->Button_Visible(6), project.Num_Elements > 0);
    EXPECT_FALSE(Loaded_Form<frmDesign>()->isVisible());

    Click_Toolbar1(6);
    EXPECT_TRUE(main->Toolbar1->Pressed(6));
    EXPECT_TRUE(main->Toolbar1->Button_Visible(7));
    EXPECT_TRUE(main->Toolbar1->Button_Enabled(7));
    Click_Toolbar1(7);
    EXPECT_TRUE(main->Toolbar1->Pressed(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"mesh", "runset", "compute"}));
    EXPECT_TRUE(host.Messages.empty());

    // A run refused before its window opens: the design again, "Compute" released.
    Click_Toolbar1(5);
    Click_Toolbar1(6);
    refuse = true;
    Click_Toolbar1(7);
    EXPECT_FALSE(main->Toolbar1->Pressed(7));
    EXPECT_TRUE(main->Toolbar1->Pressed(4));
    EXPECT_TRUE(Loaded_Form<frmDesign>()->isVisible());
}

TEST_F(Main_Toolbar_Test, MeshOnAModelWithoutElementsBuildsOneElementPerMacro) {
    Start();
    Open_Case();
    project.Num_Elements = 0;
    project.Num_Nodes = 0;
    Click_Toolbar1(5);
    EXPECT_EQ(project.Num_Elements, project.Num_Macros);
    EXPECT_TRUE(main->Toolbar1->Button_Visible(6));
}

TEST_F(Main_Toolbar_Test, OpenShowsTheWorkDirectoryWindowAndNoPanel) {
    Start();
    Click_Toolbar1(1);
    auto* dialog = Loaded_Form<frmChangeWorkDir>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    for (int i = 4; i <= 8; ++i) EXPECT_FALSE(main->Toolbar1->Pressed(i)) << i;
    EXPECT_FALSE(Loaded_Form<frmDesign>()->isVisible());
    dialog->Unload();
}

TEST_F(Main_Toolbar_Test, SavingStoresTheResultNameOnlyWhileResultsAreOnHand) {
    Start();
    Open_Case();
    ASSERT_EQ(project.Output_File, "RUN.RES");
    ASSERT_FALSE(main->Toolbar1->Button_Visible(8));  // the results could not be shown
    main->mnuProject[3]->trigger();
    EXPECT_EQ(Read_File_Bytes(work / "wall_on_slab.QIM").find("\"RUN.RES\""), std::string::npos);
    EXPECT_EQ(project.Output_File, "RUN.RES");

    Results_On_Hand();
    main->mnuProject[3]->trigger();
    EXPECT_NE(Read_File_Bytes(work / "wall_on_slab.QIM").find("\"RUN.RES\""), std::string::npos);
}

TEST_F(Main_Toolbar_Test, AfterOpenARunWaitsForTheCircuitsToBeIntegrated) {
    Start();
    Open_Case();
    ASSERT_GE(project.Num_Design_Nodes, 2);
    Circuit_Record circuit = editor.Circuit_Edit;
    circuit.Num_Pipes = 2;
    circuit.Pipe_Nodes = Numbered({1, 2});
    project.Circuits = Numbered({circuit});
    project.Num_Circuits = 1;
    project.Circuits_Integrated = false;
    Choose_File(work / "circuit.QIM");
    main->mnuProject[4]->trigger();
    ASSERT_TRUE(Project_Saved()) << testing::PrintToString(host.Texts());

    Choose_File(work / "circuit.QIM");
    main->mnuProject[2]->trigger();
    ASSERT_EQ(project.Num_Circuits, 1);
    Click_Toolbar1(5);  // the mesh panel shows "Runset" when a mesh exists
    ASSERT_TRUE(main->Toolbar1->Button_Visible(6));
    EXPECT_FALSE(main->Toolbar1->Button_Enabled(6));

    Choose_File(work / "wall_on_slab.QIM");
    host.Answers = {Msg_Answer::No};
    main->mnuProject[2]->trigger();
    ASSERT_EQ(project.Num_Circuits, 0);
    Click_Toolbar1(5);
    EXPECT_TRUE(main->Toolbar1->Button_Enabled(6));
}

TEST_F(Main_Toolbar_Test, ACommandWhoseWindowNobodyMadeSaysSo) {
    Start();
    Open_Case();
    struct Case {
        Toolbar* bar;
        int button;
        const char* window;
    } cases[] = {
        {main->Toolbar1, 6, "the run settings"},
        {main->Toolbar1, 7, "the run"},
        {main->Toolbar2, 1, "the material database"},
    };
    for (const Case& c : cases) {
        host.Clear();
        c.bar->Set_Button_Visible(c.button, true);
        QTest::mouseClick(c.bar->Button_Widget(c.button), Qt::LeftButton);
        ASSERT_EQ(host.Messages.size(), 1u) << c.window;
        EXPECT_EQ(host.Messages[0].Text, Unforeseen_Failure_Text(std::string("No window is open for ") + c.window));
    }
}

TEST_F(Main_Toolbar_Test, TheFunctionEditorAndTheOverviewGoWithTheWorkWindowsAndAtTheEnd) {
    Start();
    Connect_Function_Editor();
    editor.Function_Kind = "Temperature";
    editor.Function_Edit = project.Temperature_Functions[1];
    editor.Actual_Border = 1;
    auto show_both = [] {
        Open_Function_Editor(1).Show();
        Load_Form<FrmOver>().Show();
    };
    show_both();
    Click_Toolbar1(4);  // "Design panel"
    ASSERT_NE(Loaded_Form<frmFunction>(), nullptr);
    ASSERT_NE(Loaded_Form<FrmOver>(), nullptr);
    EXPECT_FALSE(Loaded_Form<frmFunction>()->isVisible());
    EXPECT_FALSE(Loaded_Form<FrmOver>()->isVisible());

    show_both();
    Announce(Program_Ending{});  // as the program's end does
    EXPECT_EQ(Loaded_Form<frmFunction>(), nullptr);
    EXPECT_EQ(Loaded_Form<FrmOver>(), nullptr);
}
