#include "compute/forms/frmDiag.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <map>
#include <set>

#include "base/text_file.h"
#include "compute/forms/frmDialogIterations.h"
#include "compute/forms/run_windows.h"
#include "compute/prescribed_data.h"
#include "compute/run_driver.h"
#include "compute/result_files.h"
#include "model/database_reader.h"
#include "model/project_file.h"
#include "run_forms_fixture.h"
#include "support/test_folder.h"
#include "ui/qt_host.h"

namespace {

struct Run_Window : Run_Forms_Test {
    frmDiag& Open() {
        frmDiag& form = Load_Form<frmDiag>();
        form.Repaint_Interval = std::chrono::milliseconds(0);
        form.Prepare_Run_Window();
        form.Show();
        return form;
    }

    /// Diagnostics of n steps of 1 h: every quantity's curves rise from 0 to
    /// code, below them their minimum.
    static void Diagnostics(int steps) {
        int n = steps + 1;
        results.Diag_Times.Reset(n);
        for (int c = 0; c < Num_Quantity_Slots; ++c) {
            results.Diag_Min[c].Reset(n);
            results.Diag_Max[c].Reset(n);
            for (int j = 1; j <= n; ++j) {
                results.Diag_Times[j] = j - 1;
                results.Diag_Max[c][j] = c * (j - 1.0) / steps;
                results.Diag_Min[c][j] = -results.Diag_Max[c][j];
            }
            results.Extreme_Max[c] = c;
            results.Extreme_Min[c] = -c;
        }
    }

    static void Tick(frmDiag& f, std::initializer_list<int> thermal, std::initializer_list<int> mechanical) {
        for (Check_Box* box : f.Check1) box->Set_Value(0);
        for (Check_Box* box : f.Check3) box->Set_Value(0);
        for (int i : thermal) f.Check1[i]->Set_Value(1);
        for (int i : mechanical) f.Check3[i]->Set_Value(1);
    }

    /// The pictures shown, each with its slot (-1 at a place of its own).
    static std::vector<std::pair<int, int>> Shown_Pictures(frmDiag& f) {
        std::vector<std::pair<int, int>> shown;
        for (int p = 0; p < Num_Diag_Pictures; ++p) {
            if (f.Picture1[p]->isHidden()) continue;
            auto slot = std::find(f.Slots.begin(), f.Slots.end(), f.Picture1[p]->pos());
            shown.emplace_back(p, slot == f.Slots.end() ? -1 : int(slot - f.Slots.begin()));
        }
        return shown;
    }

    /// Pixels of the picture in a colour, allowing for smoothed edges.
    static int Pixels_Like(frmDiag& f, int p, Color color) {
        QImage image = f.Picture1[p]->Image().convertToFormat(QImage::Format_RGB32);
        QColor want = To_QColor(color);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                        std::abs(c.blue() - want.blue()) < 60)
                    ++count;
            }
        return count;
    }
};

using Slots = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(Run_Window, ShownPicturesTakeTheNextFreeSlot) {
    project.Num_Circuits = 1;
    frmDiag& f = Open();
    f.Check2->Set_Value(1);  // mechanics included
    EXPECT_EQ(f.windowTitle(), "Run diagnostics");
    Diagnostics(4);
    struct Case {
        const char* what;
        std::initializer_list<int> thermal, mechanical;
        Slots shown;
    };
    const Case cases[] = {
        {"all and cooling: no mechanical picture", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {"all without cooling: eight", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {8, 5}, {9, 6}, {10, 7}}},
        // Cooling ticked during a run: the mechanical pictures that stood in its slots go.
        {"cooling after eight", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {"the stresses beside three", {0, 1, 2}, {2, 3, 4},
         {{0, 0}, {1, 1}, {2, 2}, {10, 3}, {11, 4}, {12, 5}}},
        {"then cooling, Ux and no temperature", {1, 2, 5}, {0, 2, 3, 4},
         {{1, 0}, {2, 1}, {5, 5}, {6, 6}, {7, 7}, {8, 2}, {10, 3}, {11, 4}}},
        {"a few", {1, 4}, {2}, {{1, 0}, {4, 1}, {10, 2}}},
        {"cooling and one mechanical", {0, 5}, {4}, {{0, 0}, {5, 5}, {6, 6}, {7, 7}, {12, 1}}},
    };
    for (const Case& c : cases) {
        Tick(f, c.thermal, c.mechanical);
        f.Update_Diagnostics(5);
        EXPECT_EQ(Shown_Pictures(f), c.shown) << c.what;
    }
    // Without mechanics the stress boxes, ticked but hidden, show nothing.
    Click(f.Check2);
    ASSERT_FALSE(project.Mech_Included);
    Tick(f, {0}, {2, 3, 4});
    f.Update_Diagnostics(5);
    EXPECT_EQ(Shown_Pictures(f), (Slots{{0, 0}}));
}

TEST_F(Run_Window, EightPicturesStandWholeInTheRoomOfTheMainWindow) {
    // A main window on a screen 860 pixels high, and a wide one.
    for (QSize room : {QSize(1013, 632), QSize(1800, 1000)}) {
        QWidget client;
        client.resize(room);
        Set_Client_Window(&client);
        frmDiag& f = Open();
        f.Check2->Set_Value(1);  // mechanics included
        Diagnostics(4);
        Tick(f, {0, 1, 2}, {0, 1, 2, 3, 4});
        f.Update_Diagnostics(5);
        QRect inside(QPoint(0, 0), room);
        for (int p : {0, 1, 2, 8, 9, 10, 11, 12}) {
            ASSERT_FALSE(f.Picture1[p]->isHidden()) << p;
            QRect where(f.Picture1[p]->mapTo(&client, QPoint(0, 0)), f.Picture1[p]->size());
            EXPECT_TRUE(inside.contains(where)) << p << " in " << room.width() << " x " << room.height();
        }
        Drop_Forms();
        Set_Client_Window(nullptr);
    }
}

TEST_F(Run_Window, CurvesLabelsAndTheirUnits) {
    frmDiag& f = Open();
    Tick(f, {0, 1}, {});
    Diagnostics(4);

    f.Update_Diagnostics(1);  // the initial state: raster and labels only
    EXPECT_EQ(Pixels_Like(f, 0, settings.Color_Accepted), 0);
    EXPECT_EQ(f.Label9[0]->text(), "0.0");
    EXPECT_EQ(f.Label6[0]->text(), "Time [ hours]");
    EXPECT_EQ(f.Label10[0]->text(), "0");

    f.Update_Diagnostics(5);
    EXPECT_GT(Pixels_Like(f, 0, settings.Color_Accepted), 50);
    EXPECT_GT(Pixels_Like(f, 0, settings.Color_Curve), 50);
    EXPECT_EQ(f.Label5[0]->text(), "Temperature [oC]");
    EXPECT_EQ(f.Label7[0]->text(), "1.00");
    EXPECT_EQ(f.Label8[0]->text(), "-1.00");
    EXPECT_EQ(f.Label7[1]->text(), "2");  // maturity without decimals
    EXPECT_EQ(f.Label9[0]->text(), "4.0");

    // A quantity that never changes: a flat line at the top, the run's extremes untouched.
    results.Extreme_Min[1] = results.Extreme_Max[1] = 20;
    for (int j = 1; j <= 5; ++j) results.Diag_Min[1][j] = results.Diag_Max[1][j] = 20;
    f.Update_Diagnostics(5);
    EXPECT_EQ(f.Label8[0]->text(), "19.99");
    EXPECT_DOUBLE_EQ(results.Extreme_Min[1], 20);
    QImage image = f.Picture1[0]->Image();
    int top = qRound(f.Picture_Layout(0).Frame.top() * image.devicePixelRatio());
    QColor mid = image.pixelColor(image.width() / 2, top);
    EXPECT_EQ(mid.green(), 0);  // both curves lie on the raster's top line, the lower one drawn last
    EXPECT_GT(mid.red(), 200);
    // So is one whose extremes differ by rounding errors alone, whose ends no label could tell apart.
    results.Extreme_Min[1] = 19.999999999999996;
    results.Extreme_Max[1] = 20.000000000000004;
    f.Update_Diagnostics(5);
    EXPECT_EQ(f.Label7[0]->text(), "20.00");
    EXPECT_EQ(f.Label8[0]->text(), "19.99");

    // A maturity that stays nought: its ends read apart, not "0" over "-0".
    results.Extreme_Min[2] = results.Extreme_Max[2] = 0;
    f.Update_Diagnostics(5);
    EXPECT_EQ(f.Label7[1]->text(), "0.00");
    EXPECT_EQ(f.Label8[1]->text(), "-0.01");

    // Imperial units convert the shown extremes, never the curves.
    settings.SI_Units = false;
    f.Update_Diagnostics(5);
    EXPECT_EQ(f.Label5[0]->text(), "Temperature [oF]");
    EXPECT_EQ(f.Label7[0]->text(), "68.00");
}

TEST_F(Run_Window, ComputePreparesCircuitsAndMechanics) {
    project.Num_Circuits = 2;
    project.Mech_Included = true;
    frmDiag& f = Open();
    EXPECT_FALSE(f.Check1[5]->isHidden());
    ASSERT_EQ(f.Combo1->List_Count(), 2);
    EXPECT_EQ(f.Combo1->List(1), "2");
    EXPECT_EQ(run.Diag_Circuit, 1);
    f.Combo1->Set_List_Index(1);
    EXPECT_EQ(run.Diag_Circuit, 2);
    // Loading the window clears the mechanics; "Compute" on the loaded window sets the box from the project.
    EXPECT_EQ(f.Check2->Value(), 0);
    EXPECT_FALSE(project.Mech_Included);
    EXPECT_TRUE(f.Frame5->isHidden());
    project.Mech_Included = true;
    f.Prepare_Run_Window();
    EXPECT_EQ(f.Check2->Value(), 1);
    EXPECT_FALSE(f.Frame5->isHidden());

    f.Check3[0]->Set_Value(1);
    Click(f.Check2);
    EXPECT_FALSE(project.Mech_Included);
    EXPECT_TRUE(f.Frame5->isHidden());
    EXPECT_EQ(f.Check3[0]->Value(), 0);

    project.Num_Circuits = 0;
    project.Mech_Included = true;
    f.Prepare_Run_Window();
    EXPECT_TRUE(f.Check1[5]->isHidden());
    EXPECT_EQ(f.Check1[5]->Value(), 0);
    EXPECT_TRUE(f.Frame4->isHidden());
    EXPECT_EQ(f.Check2->Value(), 1);
    for (Picture* picture : f.Picture1) EXPECT_TRUE(picture->isHidden());

    f.Unload();
    EXPECT_TRUE(run.Mech_Last_Run);
}

namespace {

/// The case project of the test data, heat only, its steps cut to a few hours
/// of 1 h each with a storage every step; results go into a fresh folder.
struct Run_Of_The_Case : Run_Window {
    Test_Folder folder;

    void SetUp() override {
        View_State view_read;
        Current_Items current;
        std::string material_file;
        List<Color> colors;
        Read_Project_Text(Read_File_Bytes(Test_Data("wall_on_slab.QIM")),
                          {project, view_read, current, material_file, colors});
        Database_Contents contents = Read_Database_Lines(Read_Text_Lines(Test_Data("wall_on_slab.txt")));
        database.Num_Materials = contents.Num_Materials;
        database.Materials = contents.Materials;
        project.Mech_Included = false;
        project.Num_Variants = 0;
        project.End_Time = 4;
        project.Num_Periods = 1;
        project.Periods = Numbered({Period_Record{0, 72, 1, 1}});
        results.Result_Folder = folder.Path();
        ASSERT_TRUE(Set_Prescribed_Data());
        Set_Result_File_Names(project);
        Connect_Run_Windows();
    }
};

}  // namespace

TEST_F(Run_Of_The_Case, StartRunsTheProjectAndTheCaptionToggles) {
    frmDiag& f = Open();
    Tick(f, {0, 1}, {});
    std::set<std::pair<QString, bool>> during;  // caption, mechanics switch enabled
    host.On_Events = [&] { during.emplace(f.Command2->text(), f.Check2->isEnabled()); };
    ASSERT_EQ(f.Command2->text(), "Start computations");
    Click(f.Command2);
    EXPECT_EQ(during, (std::set<std::pair<QString, bool>>{{"Stop computations", false}}));
    EXPECT_EQ(f.Command2->text(), "Start computations");
    EXPECT_TRUE(f.Check2->isEnabled());
    EXPECT_EQ(f.Label2->text(), "Step 4 of 4");
    EXPECT_EQ(f.Label3->text(), "Number of data storages: 4");
    EXPECT_EQ(results.Num_Storages, 5);
    EXPECT_EQ(f.Label9[0]->text(), "4.0");
    EXPECT_GT(Pixels_Like(f, 0, settings.Color_Accepted), 50);
    EXPECT_TRUE(std::filesystem::exists(folder / "RUN.RES"));
    EXPECT_TRUE(host.Texts().empty());
    EXPECT_FALSE(run.Mech_Last_Run);

    f.Prepare_Run_Window();  // a next run starts from clean lines
    EXPECT_EQ(f.Label2->text(), "-");
}

TEST_F(Run_Of_The_Case, ADoubleClickOnStartRunsToTheEnd) {
    frmDiag& f = Open();
    bool second_half = false;
    host.On_Events = [&] {
        if (second_half || f.Label2->text() != "Step 2 of 4") return;
        second_half = true;
        // The second press of a double-click comes as a double-click event.
        QPointF at(8, f.Command2->height() / 2);
        QPointF global = f.Command2->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(f.Command2, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(f.Command2, &release);
    };
    Click(f.Command2);
    EXPECT_TRUE(second_half);
    EXPECT_FALSE(run.Stop_Run);
    EXPECT_EQ(f.Label2->text(), "Step 4 of 4");
    EXPECT_EQ(results.Num_Storages, 5);
    EXPECT_EQ(f.Command2->text(), "Start computations");
}

TEST_F(Run_Of_The_Case, StopDuringAStepEndsTheRunAfterThatStep) {
    frmDiag& f = Open();
    int yields_in_step_2 = 0;
    bool enabled_after_stop = true;
    host.On_Events = [&] {
        // The first yield of step 2 follows its labels; the next ones are inside its work.
        if (f.Label2->text() == "Step 2 of 4" && ++yields_in_step_2 == 2) {
            Click(f.Command2);
            enabled_after_stop = f.Command2->isEnabled();
        }
    };
    Click(f.Command2);
    EXPECT_GE(yields_in_step_2, 2);
    EXPECT_TRUE(run.Stop_Run);
    EXPECT_FALSE(enabled_after_stop);  // no second run while the step is finished
    EXPECT_EQ(f.Label2->text(), "Step 3 of 4");  // seen at the start of step 3
    EXPECT_EQ(results.Num_Storages, 3);          // the initial state, steps 1 and 2
    EXPECT_EQ(f.Label9[0]->text(), "2.0");
    EXPECT_EQ(f.Command2->text(), "Start computations");
    EXPECT_TRUE(f.Command2->isEnabled());
}

TEST_F(Run_Of_The_Case, TheWindowsHostLetsTheStopButtonWorkDuringTheRun) {
    Qt_Host windows_host;
    Host_Scope windows_scope(windows_host);
    project.End_Time = 40;
    frmDiag& f = Open();
    // The user presses stop once the steps are under way.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!f.Label2->text().startsWith("Step ")) return;
        user.stop();
        Click(f.Command2);
    });
    user.start(1);
    Click(f.Command2);
    EXPECT_TRUE(run.Stop_Run);
    int stopped_at = f.Label2->text().section(' ', 1, 1).toInt();
    EXPECT_LT(stopped_at, 40);
    EXPECT_EQ(results.Num_Storages, stopped_at);  // the initial state and every step before
    EXPECT_EQ(f.Command2->text(), "Start computations");
}

TEST_F(Run_Of_The_Case, TheIterationQuestionTakesNewLimitsAndGoesOnDuringTheRun) {
    // Messages are kept; the question is the real dialog, as the windows ask it.
    struct Asking_Host : Scripted_Host {
        bool Continue_Iterating(const Iteration_Query& query) override {
            Iteration_Queries.push_back(query);
            return Qt_Host::Iteration_Dialog(query);
        }
    } asking;
    Host_Scope asking_scope(asking);
    project.Mech_Included = true;
    frmDiag& f = Open();
    f.Repaint_Interval = std::chrono::hours(1);  // after the first step, only the question or the end draws
    Tick(f, {0}, {});
    f.Check2->Set_Value(1);
    QImage before_step_2, at_question;
    asking.On_Events = [&] {
        if (f.Label2->text() == "Step 2 of 4" && before_step_2.isNull()) before_step_2 = f.Picture1[0]->Image().copy();
        if (f.Label2->text() == "Step 3 of 4" && asking.Iteration_Queries.empty()) settings.Iteration_Limit = 2;
    };
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        frmDialogIterations* d = Loaded_Form<frmDialogIterations>();
        if (!d || !d->isVisible()) return;
        user.stop();
        at_question = f.Picture1[0]->Image().copy();
        Type(d->Text1[0], "50");
        Click(d->OKButton);
        if (Loaded_Form<frmDialogIterations>() == d && d->isVisible()) Click(d->CancelButton);  // refused: stop
    });
    user.start(1);
    Click(f.Command2);
    EXPECT_EQ(asking.Iteration_Queries.size(), 1u);
    EXPECT_EQ(settings.Iteration_Limit, 50);
    EXPECT_EQ(f.Label2->text(), "Step 4 of 4");
    EXPECT_EQ(results.Num_Storages, 5);
    EXPECT_TRUE(asking.Texts().empty()) << asking.Texts().front();
    ASSERT_FALSE(at_question.isNull());
    EXPECT_NE(at_question, before_step_2);  // step 2 is drawn while the question waits
}

TEST_F(Run_Of_The_Case, AMessageThatStopsTheRunShowsTheStepsMadeUpToIt) {
    // The windows' host: its message boxes answer at once, as a user who reads them would.
    struct Telling_Host : Scripted_Host {
        Msg_Answer Message(const std::string& text, Msg_Buttons buttons, Msg_Icon icon,
                           const std::string& title) override {
            if (Qt_Host::Before_Message) Qt_Host::Before_Message();
            if (Seen) Seen();
            return Scripted_Host::Message(text, buttons, icon, title);
        }
        std::function<void()> Seen;
    } telling;
    Host_Scope telling_scope(telling);
    project.Mech_Included = true;
    for (int s = 1; s <= project.Num_Mesh_Supports; ++s) project.Mesh_Supports[s].Present_Until = 2.5;
    frmDiag& f = Open();
    f.Repaint_Interval = std::chrono::hours(1);  // after the first step, only the message or the end draws
    Tick(f, {0}, {});
    f.Check2->Set_Value(1);
    QImage at_message;
    telling.Seen = [&] { at_message = f.Picture1[0]->Image().copy(); };
    Click(f.Command2);
    ASSERT_EQ(telling.Texts().size(), 1u);
    EXPECT_NE(telling.Texts().front().find("free to move"), std::string::npos);
    ASSERT_FALSE(at_message.isNull());
    EXPECT_EQ(at_message, f.Picture1[0]->Image());  // what the end draws was drawn before the message
}

TEST_F(Run_Of_The_Case, TheResultFilesDoNotDependOnThePicturesShown) {
    // The case's C-maturity stays nought: a flat picture when shown.
    auto run_with = [&](std::initializer_list<int> thermal) {
        frmDiag& f = Open();
        Tick(f, thermal, {});
        Click(f.Command2);
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            files[entry.path().filename().string()] = Read_File_Bytes(entry.path());
        return files;
    };
    auto shown = run_with({0, 1, 2});
    ASSERT_GE(shown.size(), 8u);
    EXPECT_EQ(run_with({}), shown);
}

TEST_F(Run_Of_The_Case, CurvesRedrawAsOftenAsSeenAndEndAsEveryStepWouldDrawThem) {
    frmDiag& f = Open();
    Tick(f, {0, 1}, {});
    Click(f.Command2);
    QImage every_step = f.Picture1[0]->Image().copy();
    ASSERT_GT(Pixels_Like(f, 0, settings.Color_Accepted), 50);

    f.Repaint_Interval = std::chrono::hours(1);
    f.Prepare_Run_Window();
    // The first step is drawn at once, the others within the interval only at the end.
    int changes = 0;
    QImage seen;
    host.On_Events = [&] {
        if (!Run_In_Progress() || f.Picture1[0]->isHidden() || f.Picture1[0]->Image() == seen) return;
        seen = f.Picture1[0]->Image().copy();
        ++changes;
    };
    Click(f.Command2);
    EXPECT_EQ(changes, 1);  // while the run computes, only its first step; the rest at its end
    EXPECT_EQ(f.Label9[0]->text(), "4.0");  // while the values follow every step
    EXPECT_EQ(f.Picture1[0]->Image(), every_step);
}
