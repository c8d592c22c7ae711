// Whole runs of square hydrating blocks of n × n elements of 100 mm, saved as
// a project and run as "Compute" runs it, over sizes up to the model's limit
// of 25 000 elements: heat alone over 288 steps of a quarter of an hour, and
// heat with mechanics (an ageing Maxwell chain that cracks, the base held)
// over 168 hourly steps, and the same chain without a crack model ("creep").
// Per size: the time per step, the solves and
// factorisations per step (mean, median, most), the solves of the zone of
// opening cracks alone per step (mean, most), the steps taken again in parts,
// the largest out-of-balance
// force and balance ratio at acceptance, the iteration-limit questions (all,
// and per step: median, most), the threads used, the same run on one thread,
// the time per element and step on all threads and on one, and the peak
// memory of the process so far (sizes ascend, so it is that of the size's own
// runs).
//
//   bench_sizes [heat|mech|creep] [--all-threads-only] [n ...]
//                                           the sweep (both kinds, every size);
//                                           the option skips the one-thread runs
//   bench_sizes --write heat|mech|creep n FOLDER
//                                           writes FOLDER/BLOCK.QIM and its database
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "base/change_events.h"
#include "base/parallel.h"
#include "base/scripted_host.h"
#include "base/text_file.h"
#include "cases/mech_cases.h"
#include "compute/heat.h"
#include "compute/mesh_from_macros.h"
#include "compute/project_run.h"
#include "model/database.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/run_state.h"
#include "shell/project_io.h"

namespace fs = std::filesystem;

namespace {

Scripted_Host host;  // goes on at every iteration question

using Clock = std::chrono::steady_clock;
double Seconds_Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// The largest resident size the process has had [MB].
double Peak_Memory_MB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

constexpr double Side = 100;  // [mm]

// The young concrete of the wall on its slab, with a softening crack.
const char* Database_Text =
    "1 100\r\nYoung concrete\r\n2400\r\nTHER\r\n2500\r\n2.4\r\nMATU\r\n4000\r\n293\r\nDANI 120000 14 1.1\r\n"
    "NO H\r\nMECH\r\nCONS 1e-05\r\nCONS 0\r\nCONS 0\r\nNO S\r\nMaxwell Chain\r\nMATU 8\r\n0 50\r\n8 1500\r\n"
    "16 12000\r\n24 19000\r\n48 26000\r\n72 28500\r\n168 31500\r\n672 34000\r\nCONS 0.2\r\nMATU 8\r\n0 0.01\r\n"
    "8 0.1\r\n16 0.7\r\n24 1.2\r\n48 1.9\r\n72 2.2\r\n168 2.7\r\n672 3.1\r\nCONS 40\r\nNO T\r\nNO H\r\nNO N\r\n"
    "NO C\r\n4\r\n10 100 1000 1000000.0\r\n0.15 0.2 0.2 0.45\r\n0.15 0.2 0.2 0.45\r\n0.15 0.2 0.2 0.45\r\n"
    "0.15 0.2 0.2 0.45\r\n0.15 0.2 0.2 0.45\r\n0.15 0.2 0.2 0.45\r\n0.15 0.2 0.2 0.45\r\n0.15 0.2 0.2 0.45\r\n"
    "ISOT 0.3 0.03 0.2 0.2\r\n=====\r\n";

struct Kind {
    bool Mechanics = false;
    double Step = 0.25;  // [h]
    int Steps = 288;
    bool Cracks = true;  // the concrete has its softening crack
    const char* Name() const { return !Mechanics ? "heat" : Cracks ? "mech" : "creep"; }
};

Kind Heat_Kind() { return {false, 0.25, 288}; }
Kind Mech_Kind() { return {true, 1, 168}; }
Kind Creep_Kind() { return {true, 1, 168, false}; }

Kind Kind_Named(const std::string& name) {
    return name == "mech" ? Mech_Kind() : name == "creep" ? Creep_Kind() : Heat_Kind();
}

/// The database, without the crack model for a block that does not crack.
std::string Database_Of(const Kind& kind) {
    std::string text = Database_Text;
    if (!kind.Cracks) {
        std::string crack = "ISOT 0.3 0.03 0.2 0.2";
        text.replace(text.find(crack), crack.size(), "NO S");
    }
    return text;
}

/// One macro and element per grid square, cooled by convection on every side
/// to 15 °C; with mechanics, the base held both ways, in plane strain.
void Build_Block(int n, const Kind& kind) {
    Init_Program();
    Project_State& p = project;
    auto node = [n](int i, int j) { return j * (n + 1) + i + 1; };
    p.Num_Design_Nodes = (n + 1) * (n + 1);
    p.Design_Node_X.Reset(p.Num_Design_Nodes);
    p.Design_Node_Y.Reset(p.Num_Design_Nodes);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            p.Design_Node_X[node(i, j)] = i * Side;
            p.Design_Node_Y[node(i, j)] = j * Side;
        }
    p.Num_Macros = n * n;
    p.Macros.Reset(p.Num_Macros);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            p.Macros[j * n + i + 1] = Macro_Record{"Young concrete",
                                                   {0, node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)},
                                                   20, 1, 0, 1000, 0, 1000, 1001, 130};
    p.Temperature_Functions.Reset(1);
    p.Temperature_Functions[1].Is_Constant = true;
    p.Temperature_Functions[1].Constant = 15;
    p.Num_Temperature_Functions = 1;
    p.Borders.Reset(0);
    auto side = [&](int a, int b) {
        Border_Record border;
        border.Node_1 = a;
        border.Node_2 = b;
        border.Thermal_Active = 1;
        Thermal_Period& t = border.Thermal_Periods[1];
        t.Until = 1000;
        t.Temperature_Function = 1;
        t.Convection = 10;
        t.Has_Radiation = false;
        t.Radiation_Function = 0;
        p.Borders.Add(border);
    };
    for (int k = 0; k < n; ++k) {
        side(node(k, 0), node(k + 1, 0));
        side(node(n, k), node(n, k + 1));
        side(node(k + 1, n), node(k, n));
        side(node(0, k + 1), node(0, k));
    }
    p.Num_Borders = p.Borders.Count();
    p.Mech_Included = kind.Mechanics;
    p.Out_Of_Plane.Plane_Stress = false;
    p.Out_Of_Plane.Plane_Strain = true;
    p.Line_Supports.Reset(0);
    for (double angle : {-90.0, 0.0}) {
        Support_Record s;
        s.Node_1 = node(0, 0);
        s.Node_2 = node(n, 0);
        s.Angle = angle;
        p.Line_Supports.Add(s);
    }
    p.Num_Line_Supports = p.Line_Supports.Count();
    double end = kind.Step * kind.Steps;
    p.Num_Periods = 1;
    p.Periods = Numbered({Period_Record{0, end, std::max(end / 12, kind.Step), kind.Step}});
    p.End_Time = end;
    p.Output_File = "BLOCK.RES";
    p.Num_Variants = 0;
}

/// Writes the block and its database into the folder.
fs::path Write_Block(int n, const Kind& kind, const fs::path& folder) {
    fs::create_directories(folder);
    Write_File_Atomically(folder / "block.txt", Database_Of(kind));
    Build_Block(n, kind);
    database_settings.Material_File = database_settings.Material_Source_Path = (folder / "block.txt").string();
    project.Project_File = (folder / "BLOCK.QIM").string();
    if (!Macros_To_Elements()) return {};
    Save_Project();
    // Its nodes, for a solver elsewhere to compare with node by node.
    std::string nodes;
    for (int i = 1; i <= project.Num_Nodes; ++i)
        nodes += std::to_string(project.Nodes[i].X) + " " + std::to_string(project.Nodes[i].Y) + "\n";
    Write_File_Atomically(folder / "nodes.txt", nodes);
    return folder / "BLOCK.QIM";
}

struct Run_Figures {
    double Seconds_Per_Step = 0;
    double Solves_Per_Step = 0;   // mechanical with mechanics, else heat
    int Median_Solves = 0;        // of a step, with mechanics
    int Most_Solves = 0;
    mech_cases::Iteration_Figures::Spread Factorisations;  // per mechanical step
    mech_cases::Iteration_Figures::Spread Zone_Passes;     // per mechanical step
    int Parted = 0;               // steps taken in parts
    mech_cases::Iteration_Figures::Spread Asked;           // iteration-limit questions per step
    double Out_Of_Balance = 0;    // the largest at acceptance [N]
    double Balance_Ratio = 0;     // the largest against the step's largest nodal force
    int Steps = 0;
    int Questions = 0;            // iteration limits reached
    bool Completed = false;
};

/// Opens the project as the program does and runs it in its folder.
Run_Figures Run_Block(const fs::path& file, const Kind& kind) {
    Run_Figures f;
    if (!Load_Project(file)) return f;
    long long iterations = 0;
    std::vector<int> step_solves;
    Subscription counting = Subscribe<Run_Iteration>([&](const Run_Iteration&) { ++iterations; });
    Subscription balance = Subscribe<Run_Diagnostics>([&](const Run_Diagnostics&) {
        ++f.Steps;
        if (!kind.Mechanics) return;
        f.Out_Of_Balance = std::max(f.Out_Of_Balance, run.Mech_Iteration.Step_Out_Of_Balance);
        step_solves.push_back(run.Mech_Iteration.Step_Solves);
    });
    host.Iteration_Answers.assign(1000000, true);
    std::size_t questions = host.Iteration_Queries.size();
    mech_cases::Iteration_Counter counter(host.Iteration_Queries);
    auto start = Clock::now();
    f.Completed = Run_Project_Computation(file.parent_path()) == 0;
    double seconds = Seconds_Since(start);
    Factor_Counts after = run.Heat_Factorisations;
    int steps = std::max(f.Steps, 1);
    f.Seconds_Per_Step = seconds / steps;
    f.Questions = static_cast<int>(host.Iteration_Queries.size() - questions);
    f.Balance_Ratio = run.Mech_Iteration.Largest_Ratio;
    f.Solves_Per_Step = kind.Mechanics ? double(iterations) / steps : double(after.Solves) / steps;
    f.Factorisations = mech_cases::Iteration_Figures::Of(counter.Figures().Factorisations);
    f.Zone_Passes = mech_cases::Iteration_Figures::Of(counter.Figures().Zone_Passes);
    f.Parted = counter.Figures().Parted();
    f.Asked = mech_cases::Iteration_Figures::Of(counter.Figures().Questions);
    if (!step_solves.empty()) {
        // A few steps where cracks localise can carry the mean: the median and the most tell them apart.
        std::sort(step_solves.begin(), step_solves.end());
        f.Median_Solves = step_solves[step_solves.size() / 2];
        f.Most_Solves = step_solves.back();
    }
    return f;
}

void Sweep(const Kind& kind, const std::vector<int>& sizes, bool single) {
    std::printf("\n%s: %d steps of %g h; the same run on one thread last\n", kind.Name(), kind.Steps, kind.Step);
    std::printf("%5s %8s %8s %7s %8s %10s %8s %7s %7s %7s %7s %7s %7s %7s %7s %10s %8s %7s %6s %6s %9s %8s %9s %9s %8s %8s\n",
                "n", "elements", "eq", "solver", "threads", "ms/step", "solves", "median", "most", "factor", "median",
                "most", "zone", "most", "parted", "unbal. N", "ratio", "limits", "median", "most", "1 thr ms", "speedup", "us/el all", "us/el 1",
                "peak MB", "ended");
    std::random_device random;
    for (int n : sizes) {
        fs::path folder = fs::temp_directory_path() / ("bench_sizes_" + std::to_string(random()));
        fs::path file = Write_Block(n, kind, folder);
        int threads = Parallel_Threads();
        Run_Figures all = Run_Block(file, kind);
        int equations = kind.Mechanics ? run.Num_Mech_Equations : run.Num_Equations;
        bool sparse = kind.Mechanics ? run.Mech_Pattern().Sparse() : run.Heat_Pattern().Sparse();
        Run_Figures one;
        if (single) {
            Set_Parallel_Threads(1);
            one = Run_Block(file, kind);
            Set_Parallel_Threads(0);
        } else {
            one = all;
        }
        double elements = double(n) * n;
        std::printf("%5d %8d %8d %7s %8d %10.2f %8.2f %7d %7d %7.2f %7d %7d %7.2f %7d %7d %10.3g %8.1e %7d %6d %6d %9.2f %8.2f "
                    "%9.3f %9.3f %8.0f %8s\n",
                    n, n * n, equations, sparse ? "sparse" : "skyline", threads, all.Seconds_Per_Step * 1e3,
                    all.Solves_Per_Step, all.Median_Solves, all.Most_Solves, all.Factorisations.Mean,
                    all.Factorisations.Median, all.Factorisations.Most, all.Zone_Passes.Mean, all.Zone_Passes.Most,
                    all.Parted, all.Out_Of_Balance, all.Balance_Ratio,
                    all.Questions, all.Asked.Median, all.Asked.Most, one.Seconds_Per_Step * 1e3,
                    one.Seconds_Per_Step / all.Seconds_Per_Step, all.Seconds_Per_Step / elements * 1e6,
                    one.Seconds_Per_Step / elements * 1e6, Peak_Memory_MB(),
                    all.Completed && one.Completed ? (single ? "yes" : "yes (1 thread not run)") : "EARLY");
        std::fflush(stdout);
        fs::remove_all(folder);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Set_Host(&host);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--write") {
        if (args.size() != 4) {
            std::fprintf(stderr, "usage: bench_sizes --write heat|mech|creep n FOLDER\n");
            return 2;
        }
        Kind kind = Kind_Named(args[1]);
        fs::path file = Write_Block(std::atoi(args[2].c_str()), kind, fs::absolute(args[3]));
        std::printf("%s\n", file.string().c_str());
        return host.Messages.empty() ? 0 : 1;
    }
    std::vector<Kind> kinds = {Heat_Kind(), Mech_Kind()};
    if (!args.empty() && (args[0] == "heat" || args[0] == "mech" || args[0] == "creep")) {
        kinds = {Kind_Named(args[0])};
        args.erase(args.begin());
    }
    bool single = true;
    if (!args.empty() && args[0] == "--all-threads-only") {
        single = false;
        args.erase(args.begin());
    }
    std::vector<int> sizes;
    for (const std::string& a : args) sizes.push_back(std::atoi(a.c_str()));
    if (sizes.empty()) sizes = {10, 20, 30, 50, 75, 100, 125, 158};
    for (const Kind& kind : kinds) Sweep(kind, sizes, single);
    for (const auto& m : host.Messages) std::printf("message: %s\n", m.Text.c_str());
    return 0;
}
