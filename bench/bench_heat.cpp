// Times the heat part of a run on square hydrating blocks of n × n elements
// of 100 mm, cooled by convection and radiation on all sides, over 72 hours in
// steps of a quarter of an hour: the equations and profile of each size, the
// time per step, the allocations made in the time loop, and the rate of the
// factorisation of its system.
#include <algorithm>
#include <memory>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "base/scripted_host.h"
#include "compute/commit.h"
#include "compute/equation_structure.h"
#include "compute/heat.h"
#include "compute/run_initialisation.h"
#include "model/database.h"
#include "model/project.h"
#include "model/run_state.h"
#include "numerics/system_solver.h"

namespace {

std::atomic<long> allocations{0};  // counted by the operator new below

using Clock = std::chrono::steady_clock;
double Seconds_Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

Time_Function Constant(double value) {
    Time_Function f;
    f.Is_Constant = true;
    f.Constant = value;
    return f;
}

void Young_Concrete() {
    database = Material_Database{};
    Material_Record m;
    m.Name = "Young concrete";
    m.Has_Thermal = m.Has_Maturity = m.Arrhenius_Active = true;
    m.Capacity.Value = 2400;
    m.Conductivity = 2.4f;
    m.Activation_QR = 4000;
    m.Reference_Temperature = 293;
    m.Hydration.Hydration_Model = "DANI";
    m.Hydration.Heat = 120000;
    m.Hydration.Time_Constant = 14;
    m.Hydration.Shape_Exponent = 1.1f;
    database.Materials.Add(m);
    database.Num_Materials = 1;
}

void Block(int n) {
    project = Project_State{};
    run = Run_State{};
    auto node = [n](int i, int j) { return j * (n + 1) + i + 1; };
    project.Num_Nodes = (n + 1) * (n + 1);
    project.Nodes.Reset(project.Num_Nodes);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) project.Nodes[node(i, j)] = {i * 100.0, j * 100.0};
    project.Num_Elements = n * n;
    project.Macros.Add(Macro_Record{});
    project.Num_Macros = 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            Element_Record& e = project.Elements[j * n + i + 1];
            e.Material = "Young concrete";
            e.Macro_No = 1;
            e.Init_Temperature = 20;
            e.Init_Moisture_Potential = 1;
            e.Corner = {0, node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
            e.Present_Until = 1000;
        }
    project.Temperature_Functions.Add(Constant(15));
    int ambient = ++project.Num_Temperature_Functions;
    auto side = [&](int a, int b) {
        Border_Record border;
        border.Node_1 = a;
        border.Node_2 = b;
        border.Thermal_Active = 1;
        Thermal_Period& p = border.Thermal_Periods[1];
        p.Until = 1000;
        p.Temperature_Function = ambient;
        p.Convection = 10;
        p.Has_Radiation = true;
        p.Es = p.Ea = 0.9;
        p.Radiation_Function = 0;
        project.Mesh_Borders.Add(border);
        ++project.Num_Mesh_Borders;
    };
    for (int k = 0; k < n; ++k) {
        side(node(k, 0), node(k + 1, 0));
        side(node(n, k), node(n, k + 1));
        side(node(k + 1, n), node(k, n));
        side(node(0, k + 1), node(0, k));
    }
}

/// The run's own preparation: numbering, run arrays, the state at time 0.
void Prepare() {
    run.Num_Equations = project.Num_Nodes;
    Set_Matrix_Structure(project);
    Dimension_Run_Arrays(project);
    Initialise_Computation(project, 1);
}

double Profile_Flops(std::span<const int> d, int N) {
    double flops = 0;
    for (int j = 1; j <= N; ++j) {
        int h = d[j] - d[j - 1], f = j - h + 1;
        for (int i = f + 1; i < j; ++i) flops += 2.0 * std::min(d[i] - d[i - 1] - 1, i - f);
        flops += 3.0 * (h - 1);
    }
    return flops;
}

struct Factor_Figures {
    double Seconds = 1e30;
    double Flops = 0;
};

/// Best of repeated factorisations of the first step's system, by the solver the run chooses.
Factor_Figures Factor_Time() {
    run.Mid_Time = 0.125;
    Heat_Work work;
    Assemble_Heat_System(project, work, 0.25, 0.25);
    std::vector<double> assembled(run.System_Matrix.All().begin(), run.System_Matrix.All().end());
    Factor_Figures f;
    System_Solver solver;
    double spent = 0;
    for (int rep = 0; rep < 3 || spent < 0.25; ++rep) {
        std::copy(assembled.begin(), assembled.end(), run.System_Matrix.All().begin());
        auto t = Clock::now();
        if (solver.Factorize(run.System_Matrix.All(), run.Heat_Pattern()) != 0) std::exit(1);
        double s = Seconds_Since(t);
        f.Seconds = std::min(f.Seconds, s);
        spent += s;
    }
    f.Flops = run.Heat_Pattern().Sparse() ? solver.Sparse().Factor_Flops()
                                          : Profile_Flops(run.Diagonal_Address.All(), run.Num_Equations);
    return f;
}

}  // namespace

// Every allocation is counted, so that the time loop can show it makes none.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main() {
    Scripted_Host host;
    Host_Scope scope(host);
    Young_Concrete();
    std::printf("%5s %9s %10s %7s %6s %9s %11s %11s %8s %7s %8s\n", "n", "equations", "entries", "per eq", "steps",
                "ms/step", "made+kept", "factor ms", "GFlop/s", "allocs", "T max");
    for (int n : {10, 20, 30, 50, 75, 100, 125, 150}) {
        Block(n);
        Prepare();
        Factor_Figures factor = Factor_Time();
        double factor_time = factor.Seconds, flops = factor.Flops;
        Prepare();
        auto work = std::make_unique<Heat_Work>();
        host.Clear();

        const double dt = 0.25;
        const int steps = 288;
        long allocated = 0;
        auto start = Clock::now();
        for (int s = 1; s <= steps; ++s) {
            double t = s * dt;
            run.Mid_Time = t - dt / 2;
            long a = allocations.load();
            Solve_Heat(project, *work, s, dt, t);
            Commit_Time_Step(project, t);
            allocated += allocations.load() - a;
        }
        double per_step = Seconds_Since(start) / steps;
        Factor_Counts after{work->Factors.Made(), work->Factors.Saved(), work->Factors.Solves()};
        double t_max = -1e30;
        for (int i = 1; i <= run.Num_Equations; ++i) t_max = std::max(t_max, run.Temperatures[i]);
        std::printf("%5d %9d %10d %7.1f %6d %9.3f %5ld+%-5ld %11.3f %8.2f %7ld %8.2f\n", n, run.Num_Equations,
                    run.Heat_Skyline_Length, double(run.Heat_Skyline_Length) / run.Num_Equations, steps, per_step * 1e3, after.Made, after.Saved, factor_time * 1e3,
                    flops / factor_time * 1e-9, allocated, t_max);
    }
    return 0;
}
