// A bar of five elements in series, the middle one thinner, pulled past its
// peak and back by a prescribed displacement of its end, on a softening law
// that does not snap back: each accepted step is in equilibrium, so every
// element carries the same force, and only the thin one cracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "mechanics/point_record.h"
#include "base/change_events.h"
#include "base/scripted_host.h"
#include "compute/project_run.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "shell/project_io.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr double Height = 100;  // [mm] of every element

/// The axial force of each element [N]: its mean Sxx over the section.
std::vector<double> Element_Forces() {
    std::vector<double> forces;
    for (int el = 1; el <= project.Num_Elements; ++el) {
        double sxx = 0;
        for (int p = 1; p <= 4; ++p) sxx += Committed_Point(el, p).Stress(0).Old[1] / 4;
        forces.push_back(sxx * Height * project.Elements[el].Thickness);
    }
    return forces;
}

TEST(Softening_Bar, EveryElementCarriesTheSameForcePastThePeakAndBack) {
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    for (const char* name : {"softening_bar.QIM", "softening_bar.txt"})
        fs::copy_file(Test_Data(name), folder / name);
    Init_Program();
    ASSERT_TRUE(Load_Project(folder / "softening_bar.QIM")) << testing::PrintToString(host.Texts());
    ASSERT_EQ(project.Num_Elements, 5);

    std::vector<std::vector<double>> steps;
    Subscription each_step = Subscribe<Run_Diagnostics>([&](const Run_Diagnostics&) { steps.push_back(Element_Forces()); });
    ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());
    EXPECT_TRUE(host.Iteration_Queries.empty());
    ASSERT_EQ(static_cast<int>(steps.size()), run.Num_Time_Steps);

    double peak = 0;
    for (const std::vector<double>& f : steps) peak = std::max(peak, std::abs(f[2]));
    EXPECT_NEAR(peak, 3.0 * Height * 900, 0.03 * 3.0 * Height * 900);  // the thin element's strength
    double worst = 0;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const std::vector<double>& f = steps[s];
        auto [low, high] = std::minmax_element(f.begin(), f.end());
        double scale = std::max(std::abs(f[2]), 0.01 * peak);
        worst = std::max(worst, (*high - *low) / scale);
        EXPECT_LE(*high - *low, 0.01 * scale) << "step " << s + 1 << ": " << testing::PrintToString(f);
    }
    // Pulled past the peak and partly back: the force has come well down.
    EXPECT_LT(std::abs(steps.back()[2]), 0.3 * peak);
    for (int el = 1; el <= 5; ++el) {
        bool cracked = Committed_Point(el, 1).Crack_Opening() > 0;
        EXPECT_EQ(cracked, el == 3) << "element " << el;
    }
    std::printf("largest force spread %.3g %% of the force, %lld solves in %d steps, out-of-balance at most %.2e "
                "of the loads and reactions\n",
                100 * worst, run.Mech_Iteration.Solves, run.Mech_Iteration.Steps, run.Mech_Iteration.Largest_Ratio);
}

}  // namespace
