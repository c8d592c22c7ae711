#pragma once
// A fresh model for each test: a small grid of one concrete without
// hydration, a scripted host, and a folder for the result files.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/scripted_host.h"
#include "base/change_events.h"
#include "compute/result_files.h"
#include "model/database.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "support/grid_mesh.h"
#include "support/test_folder.h"

/// Shown values in imperial units, or back in S.I.
inline void Show_Imperial(bool imperial) { settings.SI_Units = !imperial; }

class Compute_Test : public ::testing::Test {
protected:
    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder folder;

    void SetUp() override {
        Reset_State();
        results.Result_Folder = folder.Path();
        project.Output_File = "run.res";
    }
    void TearDown() override {
        Abandon_Result_Files();
        Show_Imperial(false);
        Reset_State();
    }

    /// Makes a value impossible once the run has started, past the checks that
    /// refuse it: how a failure inside the run is reached.
    [[nodiscard]] static Subscription Spoil_When_Started(std::function<void()> spoil) {
        return Subscribe<Run_Started>([spoil](const Run_Started&) { spoil(); });
    }

    static void Reset_State() {
        project = Project_State{};
        run = Run_State{};
        results = Results_State{};
        database = Material_Database{};
        settings = Settings_State{};
    }

    /// A concrete of constant capacity [kJ/m3K] and conductivity [W/mK]
    /// without hydration; returns its number.
    static int Add_Material(const std::string& name, double capacity = 2400, double conductivity = 2) {
        Material_Record m;
        m.Name = name;
        m.Has_Thermal = true;
        m.Capacity.Value = static_cast<float>(capacity);
        m.Conductivity = static_cast<float>(conductivity);
        m.Hydration.Hydration_Model = "NO H";
        int n = database.Materials.Add(m);
        database.Num_Materials = n;
        return n;
    }

    /// Constant strength functions and a linear elastic model with an "ISOT" crack.
    static void Make_Mechanical(int material, double ft, double fc) {
        Material_Record& m = database.Materials[material];
        m.Has_Mechanical = true;
        m.Mechanical_Model = "Linear Elastic";
        auto constant = [](double v) {
            Property_Function f;
            f.Is_Constant = true;
            f.Y_Values.Add(static_cast<float>(v));
            return f;
        };
        m.Tensile_Strength = constant(ft);
        m.Compressive_Strength = constant(fc);
        m.E_Modulus = constant(30000);
        m.Poisson_Ratio = constant(0.2);
        m.Thermal_Dilatation = constant(1e-5);
    }

    /// nx by ny square elements of side size [mm], as Make_Grid_Mesh makes them,
    /// holding 130 kg/m3 of moisture at the start.
    static void Make_Grid(int nx, int ny, double size, const std::string& material) {
        Make_Grid_Mesh(nx, ny, size, size, material);
        for (int e = 1; e <= project.Num_Elements; ++e) project.Elements[e].Init_Moisture_Content = 130;
    }
    static int Node(int nx, int i, int j) { return Grid_Node(nx, i, j); }

    /// Convection to a constant ambient on the top side of the grid.
    static void Cool_Top(int nx, int ny, double ambient) {
        project.Temperature_Functions[1].Is_Constant = true;
        project.Temperature_Functions[1].Constant = ambient;
        for (int i = 0; i < nx; ++i) {
            Border_Record b;
            b.Node_1 = Node(nx, i + 1, ny);
            b.Node_2 = Node(nx, i, ny);
            b.Thermal_Active = 1;
            b.Thermal_Periods[1].Until = 1e6;
            project.Mesh_Borders.Add(b);
        }
        project.Num_Mesh_Borders = project.Mesh_Borders.Count();
    }

    /// One period of the run settings.
    static void One_Period(double until, double storage, double increment, double end_time) {
        project.Num_Periods = 1;
        project.Periods = Numbered({Period_Record{0, until, storage, increment}});
        project.End_Time = end_time;
    }

    std::filesystem::path Result(const std::string& name) const { return folder / name; }
};
