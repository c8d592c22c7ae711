// What storing costs in a run of a saved project: the same run with a storage
// at its end only and with one at every step, the time per step of each and
// the bytes written, then the reading of that set: opening it with its
// header's check, and a stored step of every channel. Ratios are to the run
// that stores only its end, in the same process.
//
//   bench_storages PROJECT.QIM [STEPS]
//
// STEPS (default 96) steps of the project's first time increment.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "base/scripted_host.h"
#include "compute/project_run.h"
#include "compute/result_files.h"
#include "compute/result_format.h"
#include "compute/step_results.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "shell/project_io.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds_Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double Folder_MB(const fs::path& folder) {
    double bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() != ".QIM") bytes += static_cast<double>(entry.file_size());
    return bytes / 1e6;
}

/// Runs the project in the folder over steps of dt hours with a storage every interval hours [s].
double Run(const fs::path& file, const fs::path& folder, int steps, double dt, double interval) {
    Init_Program();
    if (!Load_Project(file)) std::exit(1);
    project.Num_Periods = 1;
    project.Periods = Numbered({Period_Record{0, steps * dt, interval, dt}});
    project.End_Time = steps * dt;
    project.Num_Variants = 0;
    auto start = Clock::now();
    if (Run_Project_Computation(folder) != 0) std::exit(1);
    return Seconds_Since(start);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: bench_storages PROJECT.QIM [STEPS]\n");
        return 2;
    }
    Scripted_Host host;
    host.Iteration_Answers.assign(1000000, true);
    Set_Host(&host);
    fs::path file = fs::absolute(argv[1]);
    int steps = argc == 3 ? std::atoi(argv[2]) : 96;
    Init_Program();
    if (!Load_Project(file)) return 1;
    double dt = project.Num_Periods >= 1 ? project.Periods[1].Time_Increment : 1;
    fs::path folder = fs::temp_directory_path() / ("bench_storages_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);

    double at_end = Run(file, folder, steps, dt, steps * dt);
    double end_mb = Folder_MB(folder);
    double every = Run(file, folder, steps, dt, dt);
    double every_mb = Folder_MB(folder);
    std::printf("%d elements, %d steps of %g h, mechanics %s\n", project.Num_Elements, steps, dt,
                project.Mech_Included ? "on" : "off");
    std::printf("%-40s %10s %10s %8s\n", "", "ms/step", "MB", "ratio");
    std::printf("%-40s %10.2f %10.1f %8.2f\n", "a storage at the end only", 1e3 * at_end / steps, end_mb, 1.0);
    std::printf("%-40s %10.2f %10.1f %8.2f\n", "a storage at every step", 1e3 * every / steps, every_mb,
                every / at_end);

    auto start = Clock::now();
    if (!Open_All_Result_Files(project) || !Read_Results_Header(project, 1)) return 1;
    double open = Seconds_Since(start);
    std::printf("%-40s %10.2f %10s %8.2f\n", "open the set and check its header", 1e3 * open, "",
                open / (at_end / steps));
    for (int channel : {2, 4, 9, 10}) {
        if (!Open_Channel(1, channel)) continue;
        start = Clock::now();
        for (int s = 1; s <= results.Num_Storages; ++s) Read_Step_Results(project, channel, s, 1);
        double read = Seconds_Since(start) / results.Num_Storages;
        std::string what = "read a stored step of channel " + std::to_string(channel);
        std::printf("%-40s %10.2f %10s %8.2f\n", what.c_str(), 1e3 * read, "", read / (at_end / steps));
    }
    Abandon_Result_Files();
    fs::remove_all(folder);
    return 0;
}
