#include "compute/forms/run_windows.h"

#include <QMainWindow>

#include "base/change_events.h"
#include "compute/forms/frmDialogIterations.h"
#include "compute/forms/frmDiag.h"
#include "compute/forms/frmRun.h"
#include "compute/prescribed_data.h"
#include "results/result_picking.h"
#include "compute/result_files.h"
#include "shell/forms/work_windows.h"
#include "ui/qt_host.h"

void Connect_Run_Windows() {
    Qt_Host::Iteration_Dialog = [](const Iteration_Query& query) {
        // The run window shows the steps made up to the question, not the last it had time to draw.
        if (frmDiag* diagnostics = Loaded_Form<frmDiag>()) diagnostics->Flush_Diagnostics();
        return Ask_Iterations(query);
    };
    // So does a message that stops the run, such as supports that leave it free to move.
    Qt_Host::Before_Message = [] {
        if (!Model_Held()) return;
        if (frmDiag* diagnostics = Loaded_Form<frmDiag>()) diagnostics->Flush_Diagnostics();
    };

    std::vector<Subscription>& commands = Connection("run windows");
    commands.push_back(Give_Work_Window<frmRun>(Work_Window::Run_Settings));
    commands.push_back(Give_Work_Window<frmDiag>(Work_Window::Run));
    commands.push_back(Subscribe<Run_Settings_Wanted>([](const Run_Settings_Wanted&) { Show_Run_Settings(); }));
    commands.push_back(
        Subscribe<Run_Window_Wanted>([](const Run_Window_Wanted& wanted) { *wanted.Shown = Show_Run_Window(); }));
}

void Show_Run_Settings() {
    frmRun& settings = Load_Form<frmRun>();
    settings.Set_Run();
    settings.Set_Mix();
    settings.Show();
}

bool Show_Run_Window() {
    if (!Set_Prescribed_Data()) return false;
    // Points and supports picked on another mesh would read other places.
    Keep_Picks_Of_This_Mesh();
    frmDiag& window = Load_Form<frmDiag>();
    window.Command2->setText("Start computations");
    if (!Select_Result_File(project)) return false;
    window.Prepare_Run_Window();
    window.Show();
    return true;
}
