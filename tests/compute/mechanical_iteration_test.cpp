// The shortcuts of the mechanical iteration against the plain method, and the
// decision to keep a step's factors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "mechanics/point_record.h"
#include "base/scripted_host.h"
#include "cases/mech_cases.h"
#include "compute/analysis.h"
#include "compute/factor_cache.h"
#include "compute/project_run.h"
#include "compute/run_driver.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "shell/project_io.h"
#include "support/test_folder.h"

namespace {

// A matrix of two equations whose off-diagonal entry moves by a part of the
// geometric mean of the diagonals: within 10 % the mechanical factors serve,
// beyond not, and a matrix holding a NaN never.
TEST(Factor_Reuse, KeepsTheMechanicalFactorsWithinATenthOfTheDiagonals) {
    EXPECT_EQ(Mech_Factor_Reuse_Part, 0.1);
    const std::vector<int> diagonals = {0, 1, 3};  // column 2 holds rows 1 and 2
    const std::vector<int> rows = {0, 1, 1, 2};
    Pattern_View pattern(diagonals, rows);
    Factor_Cache factors(Mech_Factor_Reuse_Part);
    const std::vector<double> made = {0, 4, 1, 9};  // √(4 · 9) = 6
    ASSERT_EQ(factors.Try_Factorize(made, pattern, 1e-10), 0);
    auto with_entry = [&](double off) { return std::vector<double>{0, 4, off, 9}; };
    EXPECT_TRUE(factors.Fits(with_entry(1 + 0.099 * 6), pattern));
    EXPECT_TRUE(factors.Fits(with_entry(1 - 0.099 * 6), pattern));
    EXPECT_FALSE(factors.Fits(with_entry(1 + 0.101 * 6), pattern));
    EXPECT_FALSE(factors.Fits(with_entry(std::numeric_limits<double>::quiet_NaN()), pattern));
    std::vector<double> diagonal_off = made;
    diagonal_off[3] = 9 * 1.101;
    EXPECT_FALSE(factors.Fits(diagonal_off, pattern));
}

struct Accepted {
    std::vector<double> Displacements;
    std::vector<double> Sxx;
};

Accepted Run_Case(const std::string& name, const Test_Folder& folder, Scripted_Host& host) {
    Accepted a;
    std::filesystem::path file = mech_cases::Write_Case(name, folder.Path());
    Init_Program();
    if (!Load_Project(file) || Run_Project_Computation(folder.Path()) != 0) return a;
    for (int i = 1; i <= run.Num_Mech_Equations; ++i) a.Displacements.push_back(run.Displacements[i]);
    for (int el = 1; el <= project.Num_Elements; ++el)
        for (int p = 1; p <= 4; ++p) a.Sxx.push_back(Committed_Point(el, p).Stress(0).Old[1]);
    return a;
}

/// A case run with every shortcut, and again with the shortcuts given, each
/// in a folder and host of its own.
struct Both_Runs {
    Accepted Shortcut, Plain;
    std::string Messages;  // of the run with every shortcut
};

Both_Runs Run_Both(const char* name, const Iteration_Shortcuts& plain) {
    Both_Runs both;
    {
        Scripted_Host host;
        Host_Scope scope(host);
        Test_Folder folder;
        both.Shortcut = Run_Case(name, folder, host);
        both.Messages = testing::PrintToString(host.Texts());
    }
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    iteration_shortcuts = plain;
    both.Plain = Run_Case(name, folder, host);
    iteration_shortcuts = Iteration_Shortcuts{};
    return both;
}

// A cracking run taken with the affine law within each step and kept
// factors, and again with the full law in every iteration and fresh factors
// in every step: the same accepted states, within the limits.
TEST(Iteration_Shortcuts, AcceptTheStatesOfThePlainMethod) {
    for (const char* name : {"bar", "bar_steep", "joint"}) {
        SCOPED_TRACE(name);
        Both_Runs runs = Run_Both(name, Iteration_Shortcuts{false, false});
        const Accepted& shortcut = runs.Shortcut;
        const Accepted& plain = runs.Plain;
        ASSERT_FALSE(shortcut.Displacements.empty()) << runs.Messages;
        ASSERT_EQ(shortcut.Displacements.size(), plain.Displacements.size());
        for (std::size_t i = 0; i < plain.Displacements.size(); ++i)
            EXPECT_NEAR(shortcut.Displacements[i], plain.Displacements[i], settings.Convergence_Limits[1]) << i;
        for (std::size_t k = 0; k < plain.Sxx.size(); ++k)
            EXPECT_NEAR(shortcut.Sxx[k], plain.Sxx[k], 0.01 * mech_cases::Bar_Ft) << k;
    }
}

// The elements' matrices kept within a cracking step stand for those made
// afresh: the same accepted states, bit for bit.
TEST(Iteration_Shortcuts, KeptElementMatricesGiveTheStatesOfMatricesMadeAfresh) {
    for (const char* name : {"tie", "bar", "joint"}) {
        SCOPED_TRACE(name);
        Iteration_Shortcuts afresh;
        afresh.Element_Matrices = false;
        Both_Runs runs = Run_Both(name, afresh);
        ASSERT_FALSE(runs.Shortcut.Displacements.empty()) << runs.Messages;
        EXPECT_EQ(runs.Shortcut.Displacements, runs.Plain.Displacements);
        EXPECT_EQ(runs.Shortcut.Sxx, runs.Plain.Sxx);
    }
}

}  // namespace
