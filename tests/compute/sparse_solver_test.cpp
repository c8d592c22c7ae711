// The sparse Cholesky against the skyline on the systems of a real mesh: the
// wall poured on its slab, with heat and mechanics, run once by each solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/scripted_host.h"
#include "base/text_file.h"
#include "compute/project_run.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/run_state.h"
#include "shell/project_io.h"
#include "support/solver_switch.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<float> Singles(const fs::path& file) {
    std::string bytes = Read_File_Bytes(file);
    std::vector<float> v(bytes.size() / 4);
    std::memcpy(v.data(), bytes.data(), v.size() * 4);
    return v;
}

struct Run_Files {
    std::vector<std::string> Names;
    std::vector<std::vector<float>> Values;
    bool Heat_Sparse = false, Mech_Sparse = false;
    long long Factorisations = 0, Steps = 0;
};

Run_Files Run_Wall_On_Slab(int sparse_from) {
    Solver_Switch_Scope solvers(sparse_from);
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    for (const char* name : {"wall_on_slab.QIM", "wall_on_slab.txt"}) fs::copy_file(Test_Data(name), folder / name);
    Init_Program();
    Run_Files files;
    if (!Load_Project(folder / "wall_on_slab.QIM")) {
        ADD_FAILURE() << testing::PrintToString(host.Texts());
        return files;
    }
    EXPECT_TRUE(project.Mech_Included);
    project.Output_File = "CASE.RES";
    project.Num_Variants = 0;
    EXPECT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());
    files.Heat_Sparse = run.Heat_Pattern().Sparse();
    files.Mech_Sparse = run.Mech_Pattern().Sparse();
    files.Factorisations = run.Mech_Iteration.Factorisations;
    files.Steps = run.Mech_Iteration.Steps;
    std::vector<fs::path> channels;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().stem() == "CASE" && entry.path().extension() != ".RES") channels.push_back(entry.path());
    std::sort(channels.begin(), channels.end());
    for (const fs::path& channel : channels) {
        files.Names.push_back(channel.extension().string());
        files.Values.push_back(Singles(channel));
    }
    return files;
}

}  // namespace

TEST(Sparse_Solver, TheWallOnItsSlabGivesTheSkylinesNumbers) {
    Run_Files skyline = Run_Wall_On_Slab(1 << 30);
    Run_Files sparse = Run_Wall_On_Slab(1);
    EXPECT_FALSE(skyline.Heat_Sparse || skyline.Mech_Sparse);
    EXPECT_TRUE(sparse.Heat_Sparse && sparse.Mech_Sparse);
    ASSERT_EQ(sparse.Names, skyline.Names);
    ASSERT_GE(skyline.Names.size(), 10u);  // temperatures to stresses and cracks
    for (std::size_t f = 0; f < skyline.Names.size(); ++f) {
        const std::vector<float>& a = skyline.Values[f];
        const std::vector<float>& b = sparse.Values[f];
        ASSERT_EQ(a.size(), b.size()) << skyline.Names[f];
        double largest = 0, worst = 0;
        for (float v : a) largest = std::max(largest, double(std::abs(v)));
        for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, double(std::abs(a[i] - b[i])));
        // The files hold singles, and the sparse run keeps its factors over
        // steps whose matrix changed little, so that its iterations stop
        // elsewhere within the limits: a little more than the last place of
        // the channel's largest value.
        EXPECT_LE(worst, 1e-4 * std::max(largest, 1.0)) << skyline.Names[f];
    }
    EXPECT_EQ(skyline.Factorisations, skyline.Steps);
    EXPECT_LT(sparse.Factorisations, sparse.Steps / 2);
}
