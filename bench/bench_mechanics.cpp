// Times the mechanical part of a run on square blocks of n × n elements of
// 100 mm: young concrete of an ageing Maxwell chain that may crack, on its
// base, under its dead weight and a temperature that rises and falls with a
// gradient across the block, over 72 hours in steps of an hour; from 75 × 75
// on it cracks widely. Per size: the equations and profile, the
// factorisations and solves per step (on average and at most), the largest
// out-of-balance force at acceptance against the loads and reactions of its
// step (the limit is the fourth convergence limit), the time per step and the
// allocations made in the time loop. The mechanical iteration is the run's own.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "mechanics/point_record.h"
#include "base/scripted_host.h"
#include "compute/analysis.h"
#include "compute/commit.h"
#include "compute/equation_structure.h"
#include "compute/heat.h"
#include "compute/run_driver.h"
#include "compute/run_initialisation.h"
#include "mechanics/mechanics.h"
#include "model/database.h"
#include "model/project.h"
#include "model/run_state.h"
#include "model/settings.h"

namespace {

std::atomic<long> allocations{0};  // counted by the operator new below

using Clock = std::chrono::steady_clock;
double Seconds_Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

Property_Function Constant(double value) {
    Property_Function f;
    f.Is_Constant = true;
    f.Y_Values.Reset(1);
    f.Y_Values[1] = static_cast<float>(value);
    return f;
}

Property_Function Over_Maturity(std::initializer_list<std::pair<float, float>> points) {
    Property_Function f;
    f.Maturity_Based = true;
    f.Num_Points = static_cast<int>(points.size());
    f.X_Values.Reset(f.Num_Points);
    f.Y_Values.Reset(f.Num_Points);
    int k = 0;
    for (auto [x, y] : points) {
        ++k;
        f.X_Values[k] = x;
        f.Y_Values[k] = y;
    }
    return f;
}

void Young_Concrete() {
    database = Material_Database{};
    Material_Record m;
    m.Name = "Young concrete";
    m.Has_Mechanical = true;
    m.Dead_Weight = 2400;
    m.Mechanical_Model = "Maxwell Chain";
    m.E_Modulus = Over_Maturity({{0, 50}, {8, 1500}, {16, 12000}, {24, 19000}, {48, 26000}, {72, 28500}});
    m.Poisson_Ratio = Constant(0.2);
    m.Thermal_Dilatation = Constant(1e-5);
    m.Tensile_Strength = Over_Maturity({{0, 0.01}, {8, 0.1}, {16, 0.7}, {24, 1.2}, {48, 1.9}, {72, 2.2}});
    m.Compressive_Strength = Constant(40);
    Maxwell_Record& x = m.Maxwell;
    x.Num_Units = 4;
    x.Retardation_Times = Numbered({10.0, 100.0, 1000.0, 1e6});
    x.Coefficients.Reset(Max_Chain_Units, 6);
    const double shares[5] = {0, 0.15, 0.2, 0.2, 0.45};
    for (int j = 1; j <= 4; ++j)
        for (int r = 1; r <= 6; ++r) x.Coefficients(j, r) = shares[j];
    x.Crack.Softening = true;
    x.Crack.S1_Factor = 0.3;
    x.Crack.W1 = 0.03;
    x.Crack.W2 = 0.2;
    x.Crack.Alfa = 0.2;
    database.Materials.Add(m);
    database.Num_Materials = 1;
}

void Block(int n) {
    project = Project_State{};
    run = Run_State{};
    project.Mech_Included = true;
    project.Num_Variants = 1;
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
            e.Thickness = 1000;
            e.Corner = {0, node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
            e.Present_Until = 1000;
        }
    // Plane strain, its out-of-plane terms free; the base held down, one node sideways.
    project.Out_Of_Plane.Plane_Stress = false;
    project.Out_Of_Plane.Plane_Strain = true;
    for (int k = 0; k < n; ++k) {
        Support_Record s;
        s.Node_1 = node(k, 0);
        s.Node_2 = node(k + 1, 0);
        project.Mesh_Supports.Add(s);
    }
    Support_Record side;
    side.Node_1 = node(0, 0);
    side.Node_2 = node(1, 0);
    side.Angle = 0;
    project.Mesh_Supports.Add(side);
    project.Num_Mesh_Supports = project.Mesh_Supports.Count();
    run.Support_States.Reset(project.Num_Mesh_Supports);
    for (Support_State& state : run.Support_States) state.Size.Length = 100;
}

void Prepare(Mech_Work& mech) {
    run.Num_Equations = project.Num_Nodes;
    Set_Matrix_Structure(project);
    Number_Mechanical_Dofs(project, mech);
    Dimension_Run_Arrays(project);
    Link_Supports_To_Rebars(project, mech, view.Pick_Tolerance);
    Initialise_Computation(project, 1);
}

/// Warms the block by hydration, more in its heart, and lets it cool; the
/// maturity is the real time.
void Set_Step_Fields(double t, int n) {
    double rise = 45 * (t / 24) * std::exp(1 - t / 24);
    double size = n * 100.0;
    for (int i = 1; i <= project.Num_Nodes; ++i) {
        const Node_Record& p = project.Nodes[i];
        double heart = std::sin(M_PI * p.X / size) * std::sin(M_PI * p.Y / size);
        run.Temperatures[run.Node_Equation[i]] = 20 + rise * (0.1 + 0.9 * heart);
    }
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k) run.Thermal_States[e].Point[k].Maturity = t;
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

int main(int argc, char** argv) {
    Scripted_Host host;
    Host_Scope scope(host);
    settings.Iteration_Limit = 1000;  // count the solves rather than ask
    std::printf("%5s %9s %10s %7s %6s %9s %9s %9s %11s %11s %9s %8s %9s %9s\n", "n", "equations", "profile", "height",
                "steps", "factor/st", "solves/st", "most/st", "balance max", "force max N", "ms/step", "allocs",
                "cracked", "Szz min");
    bool within = true;
    std::vector<int> sizes = {10, 20, 30, 50, 75, 100};
    if (argc > 1) sizes.clear();  // or the sizes given
    for (int a = 1; a < argc; ++a) sizes.push_back(std::atoi(argv[a]));
    for (int n : sizes) {
        Young_Concrete();
        Block(n);
        auto analysis = std::make_unique<Analysis>(project);
        Prepare(analysis->Mech);
        const double dt = 1;
        const int steps = 72;
        long allocated = 0;
        int most = 0;
        double largest_force = 0;
        double mechanics = 0;
        for (int s = 1; s <= steps; ++s) {
            double t = s * dt;
            run.Mid_Time = t - dt / 2;
            Set_Step_Fields(t, n);
            long a = allocations.load();
            auto start = Clock::now();
            Interpolate_To_Gauss_Points(project);
            try {
                Solve_Mechanical_Step(*analysis, s, dt, t);
            } catch (...) {
                std::printf("step %d of the %d x %d block failed after %d solves: %s\n", s, n, n,
                            run.Mech_Iteration.Step_Solves,
                            host.Messages.empty() ? "" : host.Messages.back().Text.c_str());
                return 1;
            }
            mechanics += Seconds_Since(start);
            allocated += allocations.load() - a;
            Commit_Time_Step(project, t);
            most = std::max(most, run.Mech_Iteration.Step_Solves);
            largest_force = std::max(largest_force, run.Mech_Iteration.Step_Out_Of_Balance);
        }
        const Mech_Iteration_Record& r = run.Mech_Iteration;
        int cracked = 0;
        double szz = 0;
        for (int e = 1; e <= project.Num_Elements; ++e) {
            Const_Point_Record g = Committed_Point(e, 1);
            if (g.Crack_Opening() > 0) ++cracked;
            szz = std::min(szz, g.Stress(0).Old[4]);
        }
        if (r.Largest_Ratio > settings.Convergence_Limits[4]) within = false;
        std::printf("%5d %9d %10d %7.1f %6d %9.2f %9.2f %9d %11.2e %11.3g %9.2f %8ld %9d %9.3f\n", n,
                    run.Num_Mech_Equations, run.Mech_Skyline_Length,
                    double(run.Mech_Skyline_Length) / run.Num_Mech_Equations, steps,
                    double(r.Factorisations) / steps, double(r.Solves) / steps, most, r.Largest_Ratio, largest_force,
                    mechanics / steps * 1e3, allocated, cracked, szz);
    }
    std::printf("out-of-balance at acceptance %s the limit %g in every step\n", within ? "within" : "NOT within",
                settings.Convergence_Limits[4]);
    return 0;
}
