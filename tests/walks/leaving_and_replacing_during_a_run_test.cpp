// While the case computes, the engineer tries to open, renew, reopen and save
// the project elsewhere, or to leave: the run is finished or stopped whole first.
#include "compute/forms/frmDiag.h"
#include "compute/forms/frmRun.h"
#include "compute/run_driver.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "results/forms/frmResA.h"
#include "ui/controls.h"
#include "walk_fixture.h"

namespace fs = std::filesystem;

namespace {
class Run_Walk : public Walk {
protected:
    /// The case opened, meshed and set up, with the run window waiting for its
    /// button; with variants, the young concrete is replaced by every material.
    frmDiag* Ready_To_Run(bool variants = false) {
        Start_Program();
        file_ = Case_Project(work);
        Choose_File(file_);
        Click_Project_Menu(2);
        Click_Toolbar1(5);
        Click_Toolbar1(6);
        if (variants) {
            frmRun* settings_window = Loaded_Form<frmRun>();
            if (!settings_window) return nullptr;
            for (int i = 0; i < settings_window->List1->List_Count(); ++i)
                if (settings_window->List1->List(i) == "Young concrete") settings_window->List1->Set_List_Index(i);
            Click(settings_window->Command1);  // "Mark all"
        }
        host.File_Choices.push_back({true, fs::path(settings.Work_Dir) / "RUN.RES", 2});
        Click_Toolbar1(7);
        host.Clear();
        return Loaded_Form<frmDiag>();
    }
    /// Acts once, at the first yield of the given step.
    void During_Step(int s, std::function<void()> action) {
        step_ = Subscribe<Run_Step>([this, s, action](const Run_Step& step) {
            if (step.Step == s) host.On_Events = [&host = host, action] {
                auto act = action;  // the handler goes with the next line
                host.On_Events = nullptr;
                act();
            };
        });
    }

    fs::path file_;
    Subscription step_;
};
}  // namespace

TEST_F(Run_Walk, NoProjectCommandReplacesTheModelUnderARun) {
    frmDiag* window = Ready_To_Run();
    ASSERT_NE(window, nullptr);
    std::string listed = file_.string();
    main->Update_Recent_Files(listed);
    ASSERT_EQ(main->filelist[1]->data().toString().toStdString(), file_.string());
    const int macros = project.Num_Macros;
    bool tried = false;
    During_Step(100, [&] {
        tried = true;
        EXPECT_TRUE(Run_In_Progress());
        EXPECT_FALSE(main->Toolbar1->isEnabled());
        for (int i = 0; i <= 4; ++i) EXPECT_FALSE(main->mnuProject[i]->isEnabled()) << i;
        EXPECT_FALSE(main->filelist[1]->isEnabled());
        EXPECT_TRUE(main->mnuProject[6]->isEnabled());  // Exit

        // Whatever way a command is reached, it refuses while the run goes on.
        for (int i = 0; i < 3; ++i) Choose_File(work / "other.QIM");
        host.Answers = {Msg_Answer::OK, Msg_Answer::No, Msg_Answer::No};
        for (int i : {0, 2, 4}) {
            main->mnuProject[i]->trigger();
            main->mnuProject_Click(i);
        }
        main->filelist[1]->trigger();
        main->filelist_Click(1);
        main->Toolbar1_ButtonClick("Design_Panel");
        main->Toolbar2_ButtonClick("Units");
    });

    Click(window->Command2);
    EXPECT_TRUE(tried);
    EXPECT_TRUE(host.Messages.empty()) << host.Texts().front();
    EXPECT_TRUE(host.File_Requests.empty());
    EXPECT_FALSE(fs::exists(work / "other.QIM"));
    EXPECT_EQ(project.Project_File, file_.string());
    EXPECT_EQ(project.Num_Macros, macros);
    EXPECT_EQ(results.Num_Storages, 23);  // every storage of the 168 h
    EXPECT_EQ(results.Storage_Times[23], 168);
    EXPECT_TRUE(main->Toolbar1->isEnabled());
    EXPECT_TRUE(main->mnuProject[2]->isEnabled());
    EXPECT_TRUE(main->filelist[1]->isEnabled());
}

TEST_F(Run_Walk, LeavingDuringARunStopsItWholeAndThenAsksTheClosingQuestion) {
    frmDiag* window = Ready_To_Run();
    During_Step(100, [&] {
        host.Answers = {Msg_Answer::No};  // go on computing
        main->close();
    });
    Click(window->Command2);
    EXPECT_EQ(results.Num_Storages, 23);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Buttons, Msg_Buttons::Yes_No);
    EXPECT_FALSE(host.Ended);

    host.Clear();
    window->Command2->setText("Start computations");
    During_Step(100, [&] {
        host.Answers = {Msg_Answer::Yes, Msg_Answer::No};  // stop, then leave without saving
        main->close();
        EXPECT_FALSE(host.Ended);  // nothing is closed under the run
    });
    Click(window->Command2);
    EXPECT_LT(results.Num_Storages, 23);
    EXPECT_GT(results.Num_Storages, 1);
    EXPECT_FALSE(Run_In_Progress());
    EXPECT_FALSE(host.Ended);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.Ended; }, 2000));
    EXPECT_EQ(host.End_Code, 0);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[1].Text, "Warning ! Project not saved yet. Saving now ?");
}

TEST_F(Run_Walk, ARunStoppedMidwayOffersTheStoragesItMadeAlsoAfterAWholeOne) {
    frmDiag* window = Ready_To_Run();
    Click(window->Command2);
    ASSERT_TRUE(main->Toolbar1->Button_Visible(Results_Button));
    const int whole = results.Num_Storages;
    for (bool after_whole : {false, true}) {
        if (after_whole) {
            host.Answers = {Msg_Answer::Yes};  // the results shown go, for a new run
            host.File_Choices.push_back({true, fs::path(settings.Work_Dir) / "RUN.RES", 2});
            Click_Toolbar1(Compute_Button);
            window = Loaded_Form<frmDiag>();
            ASSERT_NE(window, nullptr);
        }
        During_Step(100, [&] { Click(window->Command2); });
        host.Clear();
        Click(window->Command2);
        EXPECT_TRUE(host.Messages.empty()) << host.Texts().front();
        ASSERT_TRUE(main->Toolbar1->Button_Visible(Results_Button)) << after_whole;
        Click_Toolbar1(Results_Button);
        EXPECT_TRUE(host.Messages.empty()) << host.Texts().front();
        frmResA* panel = Loaded_Form<frmResA>();
        ASSERT_TRUE(panel && panel->isVisible()) << after_whole;
        EXPECT_GT(results.Num_Storages, 1) << after_whole;
        EXPECT_LT(results.Num_Storages, whole) << after_whole;
    }
}

TEST_F(Run_Walk, ARunStoppedInItsSecondVariantOffersBothItsSetsAlsoWhenReopened) {
    frmDiag* window = Ready_To_Run(true);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(project.Num_Variants, 2);
    const fs::path work_dir = settings.Work_Dir;
    auto stop_in_variant_2 = [&] {
        int first_steps = 0;
        Subscription stop = Subscribe<Run_Step>([&](const Run_Step& step) {
            if (step.Step == 1) ++first_steps;
            if (first_steps == 2 && step.Step == 5) Click(window->Command2);
        });
        host.Clear();
        Click(window->Command2);
        EXPECT_TRUE(host.Messages.empty()) << host.Texts().front();
        for (const char* name : {"RUN1.RES", "RUN2.RES", "RUN2.REA"}) EXPECT_TRUE(fs::exists(work_dir / name)) << name;
        for (const char* name : {"RUN2.RES.new", "RUN2.REA.new"}) EXPECT_FALSE(fs::exists(work_dir / name)) << name;
        EXPECT_TRUE(main->Toolbar1->Button_Visible(Results_Button));
    };
    auto offers_both_sets = [&] {
        EXPECT_TRUE(host.Messages.empty()) << host.Texts().front();
        EXPECT_TRUE(main->Toolbar1->Pressed(Results_Button));
        frmResA* panel = Loaded_Form<frmResA>();
        ASSERT_TRUE(panel && panel->isVisible());
        EXPECT_EQ(results.Actual_Variant, 1);
        EXPECT_EQ(results.Sets_On_Hand, 2);
        EXPECT_TRUE(panel->Toolbar1->Button_Visible(13));  // the set button
    };

    // Stopped in its second variant, with no run before it.
    stop_in_variant_2();
    Click_Toolbar1(Results_Button);
    offers_both_sets();

    // After a whole run, a stopped one offers its own second set, as far as it came.
    host.Answers = {Msg_Answer::Yes};  // the results shown go
    host.File_Choices.push_back({true, work_dir / "RUN.RES", 2});
    Click_Toolbar1(Compute_Button);
    window = Loaded_Form<frmDiag>();
    ASSERT_NE(window, nullptr);
    Click(window->Command2);
    ASSERT_TRUE(fs::exists(work_dir / "RUN2.RES"));
    host.Answers = {Msg_Answer::Yes};
    host.File_Choices.push_back({true, work_dir / "RUN.RES", 2});
    Click_Toolbar1(Compute_Button);
    window = Loaded_Form<frmDiag>();
    ASSERT_NE(window, nullptr);
    stop_in_variant_2();

    // Saved and opened again, the project shows its first set without a word.
    host.Clear();
    Click_Project_Menu(3);
    Choose_File(file_);
    Click_Project_Menu(2);
    offers_both_sets();
}
