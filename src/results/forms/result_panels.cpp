#include "results/forms/result_panels.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <filesystem>

#include "base/change_events.h"
#include "base/host.h"
#include "base/number_text.h"
#include "compute/cooling.h"
#include "compute/result_files.h"
#include "compute/result_format.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "model/units.h"
#include "results/forms/frmCool.h"
#include "results/forms/frmHis.h"
#include "results/forms/frmLineCut.h"
#include "results/forms/frmMix.h"
#include "results/forms/frmResA.h"
#include "results/forms/frmScales.h"
#include "results/forms/frmresB.h"
#include "results/forms/result_place.h"
#include "shell/forms/main_door.h"
#include "ui/form.h"
#include "ui/toolbar.h"

namespace {


// The main tabs of the mechanical results.
constexpr int Displacements_Tab = 4, Crack_Tab = 7, Interfaces_Tab = 8, Reinforcement_Tab = 9;
constexpr int Cooling_Tab = 2;
constexpr int Select_Button = 13;

void Size_Result_Arrays() {
    int nodal = 2 * (project.Num_Nodes + project.Num_Extra_Nodes);
    if (project.Mech_Included || run.Mech_Last_Run) nodal = std::max(nodal, project.Num_Mesh_Supports);
    results.Nodal_Values.Reset(nodal);
    results.Corner_Values.Reset(project.Num_Elements);
    results.Corner_Ft.Reset(project.Num_Elements);
}

/// Whether the sets on hand hold stresses: a run without mechanics writes no
/// displacements, and its sets replace the channels of an earlier one.
bool Sets_Hold_Mechanics() {
    if (results.Result_File_Names.Count() < 1) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(Result_Path(Channel_File_Name(results.Result_File_Names[1], 9)), error);
}

void Set_Mechanical_Tabs(frmresB& tabs) {
    // The box ticked since, or a run with mechanics stopped before its set was
    // whole, gives the sets of a run without them no stresses to show.
    bool mechanics = (project.Mech_Included || run.Mech_Last_Run) && Sets_Hold_Mechanics();
    if (mechanics) project.Mech_Included = true;
    for (int t = Displacements_Tab; t <= Crack_Tab; ++t) tabs.SSTab1->Set_Tab_Visible(t, mechanics);
    tabs.SSTab1->Set_Tab_Visible(Interfaces_Tab, mechanics && project.Num_Interfaces >= 1);
    tabs.SSTab1->Set_Tab_Visible(Reinforcement_Tab, mechanics && project.Num_Rebars >= 1);
}

/// The evolution plot and its criteria and scales, without drawing the panel's storage again.
void Close_Evolution_Windows() {
    if (frmHis* plot = Loaded_Form<frmHis>()) plot->Close_Quietly();
    Unload_Form<frmMix>();
    Unload_Form<frmScales>();
}

}  // namespace

void Connect_Result_Windows() {
    std::vector<Subscription>& commands = Connection("result windows");
    commands.push_back(Give_Work_Window<frmResA>(Work_Window::Result_Panel));
    commands.push_back(Give_Work_Window<frmresB>(Work_Window::Result_Tabs));
    commands.push_back(Give_Work_Window<frmLineCut>(Work_Window::Line_Cut));
    commands.push_back(Subscribe<Result_Panel_Hidden>([](const Result_Panel_Hidden&) { Close_Evolution_Windows(); }));
    // A circuit's data are those of the results left: a run or a design made next would lie under them.
    commands.push_back(Subscribe<Work_Windows_Hidden>([](const Work_Windows_Hidden&) { Unload_Form<frmCool>(); }));
    // A project opened with its results keeps the panel up: what the windows read of the old one goes.
    commands.push_back(Subscribe<Project_Replaced>([](const Project_Replaced&) {
        Close_Evolution_Windows();
        Unload_Form<frmCool>();
    }));
    commands.push_back(
        Subscribe<Results_Wanted>([](const Results_Wanted& wanted) { *wanted.Outcome = Show_Result_Panels(); }));
    commands.push_back(Subscribe<Main_Window_Started>([](const Main_Window_Started&) { Prepare_Result_Panels(); }));
}

Results_Outcome Show_Result_Panels() {
    // Opening takes the records the run made from the project, which the arrays and tabs count.
    if (!Open_All_Result_Files(project)) return Results_Outcome::Files_Missing;
    Size_Result_Arrays();
    results.Cut_Point_Flag = false;
    results.Result_Panel_Start = true;
    frmresB& tabs = Load_Form<frmresB>();
    Set_Mechanical_Tabs(tabs);
    Do_Events();
    results.Result_Panel_Start = false;
    results.Actual_Variant = 1;

    bool read = Read_Results_Header(project, results.Actual_Variant);
    Results_Loaded();
    if (!read || results.Num_Storages <= 0) return Results_Outcome::Header_Failed;

    results.Actual_Storage = 0;
    // The cut and the pick mode of the results shown before are gone before the first picture is drawn.
    results.History_Point_Mode = results.History_Area_Mode = false;
    results.Line_Cut_Shown = results.Line_Cut_Mode = false;
    frmResA& panel = Load_Form<frmResA>();
    panel.Release_Buttons();
    panel.Show_Line_Cut_Window(false);
    if (tabs.SSTab1->Tab() == 0)
        tabs.SSTab1_Click(0);
    else
        tabs.SSTab1->Set_Tab(0);

    panel.Show();
    tabs.Show();
    panel.Hide_Pick_Buttons();
    // With one set on hand there is nothing to choose: the button would stay down doing nothing.
    panel.Toolbar1->Set_Button_Visible(Select_Button, project.Variants_Enabled && results.Sets_On_Hand >= 2);

    Read_Circuit_Results(project);
    tabs.SSTab1->Set_Tab_Visible(Cooling_Tab, results.Circuit_Results_Read);
    Do_Events();
    return Results_Outcome::Shown;
}

void Prepare_Result_Panels() {
    Load_Form<frmResA>().Toolbar1->Set_Button_Visible(11, false);  // "History2"
    frmresB& tabs = Load_Form<frmresB>();
    results.Result_Tabs_Busy = true;
    tabs.SSTab6->Set_Tab_Visible(3, false);  // "Principals" has no quantity
    tabs.SSTab1->Set_Tab_Visible(Cooling_Tab, false);
    results.Result_Tabs_Busy = false;
}
