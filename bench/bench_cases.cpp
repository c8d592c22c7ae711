// The small mechanical cases of cases/mech_cases.h, saved and run as
// "Compute" runs them, at the default limits. Per case: the solves,
// factorisations and iteration-limit questions per step (mean, median, most),
// the solves of the zone of opening cracks alone per step (mean, most), the
// steps taken again in parts, the largest balance ratio at acceptance, the
// time, and whether it ended.
// Each question is answered "Yes", up to a thousand a case.
//
//   bench_cases [--plain] [NAME ...]   runs the cases (all when none is named);
//                                      --plain: the full law in every iteration
//                                      and fresh factors in every step
//   bench_cases --write NAME|all DIR   writes them as projects for run_project
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/scripted_host.h"
#include "cases/mech_cases.h"
#include "compute/project_run.h"
#include "compute/run_driver.h"
#include "model/defaults.h"
#include "model/settings.h"
#include "shell/project_io.h"

namespace fs = std::filesystem;

namespace {

Scripted_Host host;

void Run_Case(const std::string& name) {
    fs::path folder = fs::temp_directory_path() / ("bench_cases_" + std::to_string(std::random_device{}()));
    fs::path file = mech_cases::Write_Case(name, folder);
    if (file.empty() || !Load_Project(file)) {
        std::printf("%-10s could not be written\n", name.c_str());
        return;
    }
    host.Iteration_Answers.assign(1000, true);
    bool ended;
    double seconds;
    mech_cases::Iteration_Figures f;
    {
        mech_cases::Iteration_Counter counter(host.Iteration_Queries);
        auto start = std::chrono::steady_clock::now();
        ended = Run_Project_Computation(folder) == 0;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        f = counter.Figures();
    }
    auto solves = mech_cases::Iteration_Figures::Of(f.Solves);
    auto factors = mech_cases::Iteration_Figures::Of(f.Factorisations);
    auto questions = mech_cases::Iteration_Figures::Of(f.Questions);
    auto zone = mech_cases::Iteration_Figures::Of(f.Zone_Passes);
    int asked = 0;
    for (int q : f.Questions) asked += q;
    std::printf("%-10s %6zu %7.2f %6d %6d %7.2f %6d %6d %7.3f %6d %6d %7.2f %6d %6d %9.1e %8.2f %6s\n", name.c_str(),
                f.Solves.size(), solves.Mean, solves.Median, solves.Most, factors.Mean, factors.Median, factors.Most,
                questions.Mean, questions.Most, asked, zone.Mean, zone.Most, f.Parted(), f.Largest_Ratio, seconds,
                ended ? "yes" : "EARLY");
    std::fflush(stdout);
    fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    Set_Host(&host);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--write") {
        if (args.size() != 3) {
            std::fprintf(stderr, "usage: bench_cases --write NAME|all FOLDER\n");
            return 2;
        }
        std::vector<std::string> names = args[1] == "all" ? mech_cases::Names() : std::vector<std::string>{args[1]};
        for (const std::string& name : names) {
            fs::path file = mech_cases::Write_Case(name, fs::absolute(args[2]));
            if (file.empty()) {
                std::fprintf(stderr, "no case %s\n", name.c_str());
                return 2;
            }
            std::printf("%s\n", file.string().c_str());
        }
        return host.Messages.empty() ? 0 : 1;
    }
    if (!args.empty() && args[0] == "--plain") {
        iteration_shortcuts = Iteration_Shortcuts{false, false};
        args.erase(args.begin());
    }
    if (args.empty()) args = mech_cases::Names();
    std::printf("%-10s %6s %7s %6s %6s %7s %6s %6s %7s %6s %6s %7s %6s %6s %9s %8s %6s\n", "case", "steps", "solves",
                "median", "most", "factor", "median", "most", "asked", "most", "all", "zone", "most", "parted", "ratio", "seconds",
                "ended");
    for (const std::string& name : args) Run_Case(name);
    for (const auto& m : host.Messages) std::printf("message: %s\n", m.Text.c_str());
    return 0;
}
