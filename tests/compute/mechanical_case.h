#pragma once
// A small mechanical project, saved and opened as a user's, run through the
// whole program at the default limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "base/change_events.h"
#include "base/scripted_host.h"
#include "cases/mech_cases.h"
#include "compute/project_run.h"
#include "mechanics/point_record.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "shell/project_io.h"
#include "support/test_folder.h"

class Mechanical_Case : public ::testing::Test {
protected:
    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder folder;
    int iteration_limit = 0;  // the program's own where 0

    /// Writes the named case and runs it as Run_File does.
    void Run(const std::string& name, const std::function<void(double)>& each_step) {
        std::filesystem::path file = mech_cases::Write_Case(name, folder.Path());
        ASSERT_FALSE(file.empty());
        Run_File(file, each_step);
    }

    /// Opens the saved project and runs it, calling each_step(t) after every
    /// committed step; the run must end, unasked, with every step in balance.
    void Run_File(const std::filesystem::path& file, const std::function<void(double)>& each_step) {
        ASSERT_FALSE(file.empty());
        // A test may run several projects with the one host: only this run's words count.
        const std::size_t questions = host.Iteration_Queries.size(), messages = host.Messages.size();
        Init_Program();
        if (iteration_limit > 0) settings.Iteration_Limit = iteration_limit;
        ASSERT_TRUE(Load_Project(file)) << testing::PrintToString(host.Texts());
        double worst = 0, unbalanced = 0;
        int held_open = 0;
        Subscription steps = Subscribe<Run_Diagnostics>([&](const Run_Diagnostics& d) {
            const Mech_Iteration_Record& r = run.Mech_Iteration;
            worst = std::max(worst, r.Step_Out_Of_Balance / std::max(r.Step_Reference_Force, 1e-300));
            unbalanced = std::max(unbalanced, Unbalance());
            held_open += Held_Open();
            each_step(results.Diag_Times[d.Index]);
        });
        ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());
        EXPECT_EQ(host.Iteration_Queries.size(), questions) << "iteration questions";
        EXPECT_EQ(host.Messages.size(), messages) << testing::PrintToString(host.Texts());
        EXPECT_LE(worst, settings.Convergence_Limits[4]);
        EXPECT_LE(unbalanced, settings.Convergence_Limits[4]) << "the reactions do not balance the loads";
        EXPECT_EQ(held_open, 0) << "cracks accepted shut by a hold where their law opens them";
        EXPECT_EQ(run.Mech_Iteration.Steps, run.Num_Time_Steps);
    }

    /// The points of the accepted step whose crack the iteration holds shut
    /// where its own law would open it: a hold that is no state of the law.
    static int Held_Open() {
        int count = 0;
        for (int el = 1; el <= project.Num_Elements; ++el)
            for (int p = 1; p <= 4; ++p) {
                const Crack_Record* crack = Committed_Point(el, p).Crack();
                if (crack && crack->Hold.Held && crack->Hold.Width > 0) ++count;
            }
        return count;
    }

    /// How far the stored reactions are from balancing the loads of the step,
    /// x and y, against the largest of them or the force the step was judged
    /// by. The forces within the structure and those of imposed strains cancel
    /// in the sum; radial forces do not, as the hoop stress holds them.
    static double Unbalance() {
        double reference = run.Mech_Iteration.Step_Reference_Force;
        std::array<double, 2> sum = Reactions(), scale{reference, reference};
        for (int s = 1; s <= project.Num_Mesh_Supports; ++s)
            for (int c = 0; c < 2; ++c) scale[c] = std::max(scale[c], std::abs(Reaction(s)[c]));
        for (int n = 1; n <= project.Num_Nodes + project.Num_Extra_Nodes; ++n)
            for (int c = 0; c < 2; ++c) {
                double load = run.External_Forces[run.Mech_Dof_Map[2 * n - 1 + c]];
                sum[c] += load;
                scale[c] = std::max(scale[c], std::abs(load));
            }
        double worst = 0;
        for (int c = project.Out_Of_Plane.Axisymmetric ? 1 : 0; c < 2; ++c)
            if (scale[c] > 0) worst = std::max(worst, std::abs(sum[c]) / scale[c]);
        return worst;
    }

    /// The force [N] of mesh support s on the structure, x and y.
    static std::array<double, 2> Reaction(int s) {
        const Support_Record& r = project.Mesh_Supports[s];
        double angle = r.Angle * std::acos(-1.0) / 180, force = run.Support_Values[s][0] * 1000;
        if (r.Node_1 > 0 && !r.Global) {  // along its segment
            const Node_Record &a = project.Nodes[r.Node_1], &b = project.Nodes[r.Node_2];
            angle += std::atan2(b.Y - a.Y, b.X - a.X);
        }
        return {force * std::cos(angle), force * std::sin(angle)};
    }
    /// The sum of the supports' forces [N] whose point (a segment's middle) lies where `where` says.
    static std::array<double, 2> Reactions(const std::function<bool(double x, double y)>& where = {}) {
        std::array<double, 2> sum{};
        for (int s = 1; s <= project.Num_Mesh_Supports; ++s) {
            const Support_Record& r = project.Mesh_Supports[s];
            if (where && !where(r.X, r.Y)) continue;
            auto [x, y] = Reaction(s);
            sum[0] += x;
            sum[1] += y;
        }
        return sum;
    }
    /// The mesh support held at the point.
    static int Support_At(double x, double y, double angle) {
        for (int s = 1; s <= project.Num_Mesh_Supports; ++s) {
            const Support_Record& r = project.Mesh_Supports[s];
            if (r.X == x && r.Y == y && r.Angle == angle) return s;
        }
        ADD_FAILURE() << "no support at " << x << ", " << y;
        return 1;
    }
};
