#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "compute/project_run.h"
#include "compute/result_format.h"
#include "compute/step_results.h"
#include "compute_fixture.h"
#include "model/defaults.h"
#include "shell/project_io.h"

namespace fs = std::filesystem;

namespace {

/// The rows of the case's independent answer: hours, then one column per value.
std::vector<std::vector<double>> Expected_Rows() {
    std::vector<std::vector<double>> rows;
    std::vector<std::string> lines = Read_Text_Lines(Test_Data("wall_on_slab_expected.csv"));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<double> row;
        std::stringstream line(lines[i]);
        for (std::string cell; std::getline(line, cell, ',');) row.push_back(std::stod(cell));
        rows.push_back(row);
    }
    return rows;
}

// A wall poured on an old slab, a week of weather: the temperatures and the
// maturity of every storage against an independent solver.
TEST_F(Compute_Test, TheWallOnTheSlabHeatsAndCoolsAsTheIndependentSolverSays) {
    Init_Program();
    database = Material_Database{};
    database_settings = Database_Settings{};
    for (const char* name : {"wall_on_slab.QIM", "wall_on_slab.txt"}) fs::copy_file(Test_Data(name), folder / name);
    ASSERT_TRUE(Load_Project(folder / "wall_on_slab.QIM"));
    ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());

    ASSERT_TRUE(Open_All_Result_Files(project));
    ASSERT_TRUE(Read_Results_Header(project, 1));
    std::vector<std::vector<double>> expected = Expected_Rows();
    ASSERT_EQ(results.Num_Storages, static_cast<int>(expected.size()));
    for (int n = 1; n <= results.Num_Storages; ++n) {
        const std::vector<double>& row = expected[static_cast<std::size_t>(n - 1)];
        EXPECT_DOUBLE_EQ(results.Storage_Times[n], row[0]);
        Read_Step_Results(project, 2, n, 1);
        int column = 1;
        for (int node : {133, 135, 163, 53})
            EXPECT_NEAR(results.Nodal_Values[node], row[static_cast<std::size_t>(column++)], 0.01)
                << "node " << node << " at " << row[0] << " h";
        Read_Step_Results(project, 4, n, 1);
        EXPECT_NEAR(results.Corner_Values[91](1, 1), row[5], 0.1) << "maturity at " << row[0] << " h";
    }
}

}  // namespace
