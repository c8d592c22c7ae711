#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "compute/project_run.h"
#include "compute/result_format.h"
#include "compute/step_results.h"
#include "mechanics/point_record.h"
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

namespace {

// The same wall, all of it young concrete at 15 °C, sealed and out of the
// weather: each point keeps the heat its hydration gives, so every stored
// temperature is T0 + H·α(M)/c, with α = exp(−(14 h / M)^1.1) of the stored
// maturity, and the history is that of dM/dt = exp(4000 (1/293 − 1/(T + 273)))
// integrated finely by Runge–Kutta. On its three point supports it is free to
// grow: its ageing chain, stiffening while it warms, takes no stress.
TEST_F(Compute_Test, TheWholeWallSealedWarmsByTheHeatOfItsHydrationWithoutStress) {
    const double t0 = 15, heat = 120000, capacity = 2500;
    auto degree = [](double m) { return m > 0 ? std::exp(-std::pow(14 / m, 1.1)) : 0.0; };
    auto temperature = [&](double m) { return t0 + heat * degree(m) / capacity; };
    auto rate = [&](double m) { return std::exp(4000 * (1 / 293.0 - 1 / (temperature(m) + 273))); };
    Init_Program();
    database = Material_Database{};
    database_settings = Database_Settings{};
    for (const char* name : {"wall_on_slab.QIM", "wall_on_slab.txt"}) fs::copy_file(Test_Data(name), folder / name);
    ASSERT_TRUE(Load_Project(folder / "wall_on_slab.QIM"));
    ASSERT_TRUE(project.Mech_Included);
    ASSERT_EQ(project.Num_Point_Supports + project.Num_Line_Supports, 3);
    for (int m = 1; m <= project.Num_Macros; ++m) {
        Macro_Record& macro = project.Macros[m];
        macro.Material = "Young concrete";
        macro.Init_Temperature = static_cast<float>(t0);
        macro.Present_From = 0;
    }
    for (int e = 1; e <= project.Num_Elements; ++e) {
        Element_Record& element = project.Elements[e];
        element.Material = "Young concrete";
        element.Init_Temperature = static_cast<float>(t0);
        element.Present_From = 0;
    }
    for (int b = 1; b <= project.Num_Borders; ++b) project.Borders[b].Thermal_Active = 0;
    for (int b = 1; b <= project.Num_Mesh_Borders; ++b) project.Mesh_Borders[b].Thermal_Active = 0;
    ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());
    double largest = 0;
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k)
            for (int c = 1; c <= 4; ++c) largest = std::max(largest, std::abs(Committed_Point(e, k).Stress(0).Old[c]));
    EXPECT_LT(largest, 1e-6);  // [MPa]

    ASSERT_TRUE(Open_All_Result_Files(project));
    ASSERT_TRUE(Read_Results_Header(project, 1));
    double maturity = 0, t = 0;
    for (int n = 1; n <= results.Num_Storages; ++n) {
        for (const double h = 1e-3; t < results.Storage_Times[n] - 1e-9; t += h) {
            double k1 = rate(maturity), k2 = rate(maturity + h / 2 * k1), k3 = rate(maturity + h / 2 * k2),
                   k4 = rate(maturity + h * k3);
            maturity += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        }
        Read_Step_Results(project, 4, n, 1);
        double stored_maturity = results.Corner_Values[1](1, 1);
        Read_Step_Results(project, 2, n, 1);
        for (int node = 1; node <= project.Num_Nodes; ++node)
            ASSERT_NEAR(results.Nodal_Values[node], temperature(stored_maturity), 1e-3)
                << "node " << node << " at " << results.Storage_Times[n] << " h";
        EXPECT_NEAR(results.Nodal_Values[1], temperature(maturity), 0.01) << "at " << results.Storage_Times[n] << " h";
        EXPECT_NEAR(stored_maturity, maturity, 1e-3 * maturity) << "at " << results.Storage_Times[n] << " h";
    }
    EXPECT_GT(results.Nodal_Values[1], t0 + 30);
}

}  // namespace
