// A long run of a saved project computed twice, once without windows and once
// in the run window with every diagnostic picture shown: the time per step of
// each and their ratio, which the window's drawing adds.
#include <QApplication>
#include <chrono>
#include <filesystem>
#include <iostream>

#include "base/console_host.h"
#include "compute/forms/frmDiag.h"
#include "compute/forms/run_windows.h"
#include "compute/prescribed_data.h"
#include "compute/project_run.h"
#include "compute/result_files.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "shell/project_io.h"
#include "ui/qt_host.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

/// One period over the project's span in steps of dt hours, with a storage a day.
void Make_Long(double dt) {
    double until = project.End_Time > 0 ? project.End_Time : 168;
    project.Num_Periods = 1;
    project.Periods = Numbered({Period_Record{0, until, 24, dt}});
    project.Num_Variants = 0;
}

double Seconds_Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The run in the window, with every picture the project computes shown.
double Window_Run(const fs::path& folder, bool mech, std::chrono::milliseconds interval) {
    frmDiag& window = Load_Form<frmDiag>();
    window.Repaint_Interval = interval;
    project.Mech_Included = mech;
    if (!Set_Prescribed_Data()) return -1;
    results.Result_Folder = folder;
    Set_Result_File_Names(project);
    window.Prepare_Run_Window();
    for (Check_Box* box : window.Check1) box->Set_Value(1);
    for (Check_Box* box : window.Check3) box->Set_Value(1);
    window.Show();
    QApplication::processEvents();
    Clock::time_point start = Clock::now();
    window.Command2->click();
    return Seconds_Since(start);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: bench_run_window PROJECT.QIM [TIME_INCREMENT_HOURS]\n";
        return 2;
    }
    double dt = argc > 2 ? std::atof(argv[2]) : 0.02;
    fs::path file = fs::absolute(argv[1]);
    fs::path folder = fs::temp_directory_path() / ("bench_run_window_" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(folder);

    Console_Host console;
    Set_Host(&console);
    Init_Program();
    if (!Load_Project(file)) return 1;
    Make_Long(dt);
    bool mech = project.Mech_Included;
    Clock::time_point start = Clock::now();
    if (Run_Project_Computation(folder) != 0) return 1;
    double plain = Seconds_Since(start);
    int steps = run.Num_Time_Steps;

    Qt_Host windows;
    Set_Host(&windows);
    Connect_Run_Windows();
    double drawn_as_seen = Window_Run(folder, mech, std::chrono::milliseconds(250));
    double drawn_every_step = Window_Run(folder, mech, std::chrono::milliseconds(0));
    fs::remove_all(folder);

    auto per_step = [&](double seconds) { return 1000 * seconds / std::max(1, steps); };
    std::cout << steps << " steps, " << project.Num_Elements << " elements, mechanics " << (mech ? "on" : "off")
              << "\n";
    std::cout << "without windows        " << per_step(plain) << " ms a step\n";
    std::cout << "run window, 4 a second " << per_step(drawn_as_seen) << " ms a step, ratio " << drawn_as_seen / plain
              << "\n";
    std::cout << "run window, every step " << per_step(drawn_every_step) << " ms a step, ratio "
              << drawn_every_step / plain << "\n";
    return 0;
}
