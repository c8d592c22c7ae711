// The wall poured on an old slab, run with its mechanics, against the answers
// of an independent solver: the zz and yy stresses at Gauss point 1 of named
// elements at every storage, to 0.02 MPa.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/scripted_host.h"
#include "base/text_file.h"
#include "compute/project_run.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/results_state.h"
#include "shell/project_io.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::vector<std::string>> Read_Csv(const fs::path& file) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Read_Text_Lines(file)) {
        if (line.empty()) continue;
        std::vector<std::string> cells;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST(Wall_On_Slab, StressesMatchTheKnownAnswer) {
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    for (const char* name : {"wall_on_slab.QIM", "wall_on_slab.txt"}) fs::copy_file(Test_Data(name), folder / name);
    Init_Program();
    ASSERT_TRUE(Load_Project(folder / "wall_on_slab.QIM")) << testing::PrintToString(host.Texts());
    project.Mech_Included = true;
    project.Output_File = "CASE.RES";
    project.Num_Variants = 0;
    ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());

    std::vector<std::vector<std::string>> expected = Read_Csv(Test_Data("wall_on_slab_expected.csv"));
    const std::vector<std::string>& columns = expected.at(0);
    std::string stresses = Read_File_Bytes(folder / "CASE.REJ");
    std::size_t elements = static_cast<std::size_t>(project.Num_Elements);
    ASSERT_EQ(stresses.size(), (expected.size() - 1) * 64 * elements);

    std::vector<double> worst(columns.size(), 0.0);
    for (std::size_t n = 1; n < expected.size(); ++n) {
        for (std::size_t c = 1; c < columns.size(); ++c) {
            const std::string& column = columns[c];
            std::size_t component;
            if (column.rfind("Szz_element_", 0) == 0)
                component = 4;
            else if (column.rfind("Syy_element_", 0) == 0)
                component = 2;
            else
                continue;
            std::size_t element = std::stoul(column.substr(12));
            double value = Single_At(stresses, ((n - 1) * elements + element - 1) * 64 + 4 * (component - 1));
            double want = std::stod(expected[n][c]);
            worst[c] = std::max(worst[c], std::abs(value - want));
            EXPECT_NEAR(value, want, 0.02) << column << " at " << expected[n][0] << " h";
        }
    }
    std::string summary;
    for (std::size_t c = 1; c < columns.size(); ++c)
        if (worst[c] > 0) summary += columns[c] + " " + std::to_string(worst[c]) + "  ";
    std::printf("largest deviations: %s\n", summary.c_str());
}

}  // namespace
