#include "compute/forms/run_windows.h"

#include <QMainWindow>

#include "compute/forms/frmDialogIterations.h"
#include "compute/forms/frmDiag.h"
#include "compute/forms/frmRun.h"
#include "compute/prescribed_data.h"
#include "results/result_picking.h"
#include "compute/result_files.h"
#include "shell/forms/work_windows.h"
#include "ui/qt_host.h"

void Connect_Run_Windows() {
    Qt_Host::Iteration_Dialog = Ask_Iterations;

    Work_Windows& work = Work();
    work.frmRun = [] { return static_cast<QWidget*>(&Load_Form<frmRun>()); };
    work.frmDiag = [] { return static_cast<QWidget*>(&Load_Form<frmDiag>()); };
    std::vector<Subscription>& commands = Connection("run windows");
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
    if (!Select_Result_File()) return false;
    window.Prepare_Run_Window();
    window.Show();
    return true;
}
