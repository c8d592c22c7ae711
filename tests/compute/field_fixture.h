#pragma once
// A rectangular mesh of one material with its equations and run arrays, for
// the step procedures of heat, cooling and moisture. Node (i, j) lies at
// (x0 + i·dx, y0 + j·dy); element (i, j) has node (i, j) as its first corner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "base/scripted_host.h"
#include "compute/analysis.h"
#include "compute/commit.h"
#include "compute/heat.h"
#include "compute/moisture.h"
#include "mechanics/point_record.h"
#include "model/database.h"
#include "model/numbered.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "numerics/skyline_profile.h"

class Field_Test : public ::testing::Test {
protected:
    Scripted_Host host;
    Host_Scope scope{host};
    int nx = 0, ny = 0;
    double dx = 0, dy = 0, x0 = 0, y0 = 0;  // [mm]

    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        project = Project_State{};
        run = Run_State{};
        results = Results_State{};
        database = Material_Database{};
    }

    /// A thermal material with a constant capacity [kJ/m3K] and conductivity [W/mK], no hydration.
    static Material_Record& Add_Material(double capacity, double conductivity) {
        Material_Record m;
        m.Name = "M" + std::to_string(database.Num_Materials + 1);
        m.Has_Thermal = true;
        m.Capacity.Value = static_cast<float>(capacity);
        m.Conductivity = static_cast<float>(conductivity);
        m.Hydration.Hydration_Model = "NO H";
        database.Materials.Add(m);
        ++database.Num_Materials;
        return database.Materials[database.Num_Materials];
    }

    /// A property that rises straight from 0 at maturity 0 to `value` at `maturity` [h], and stays there.
    static Property_Function Rising_With_Maturity(float maturity, float value) {
        Property_Function f;
        f.Maturity_Based = true;
        f.Num_Points = 2;
        f.X_Values = Numbered<float>({0, maturity});
        f.Y_Values = Numbered<float>({0, value});
        return f;
    }

    void Grid(int columns, int rows, double width, double height, double left = 0, double bottom = 0) {
        nx = columns, ny = rows, dx = width / columns, dy = height / rows, x0 = left, y0 = bottom;
        project.Nodes.Reset((nx + 1) * (ny + 1));
        project.Num_Nodes = project.Nodes.Count();
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                project.Nodes[Node(i, j)].X = x0 + i * dx;
                project.Nodes[Node(i, j)].Y = y0 + j * dy;
            }
        project.Num_Elements = nx * ny;
        run.Element_States.Reset(project.Num_Elements);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                Element_Record& e = project.Elements[Element(i, j)];
                run.Element_States[Element(i, j)].Material_No = 1;
                e.Corner = {0, Node(i, j), Node(i + 1, j), Node(i + 1, j + 1), Node(i, j + 1)};
                e.Present_From = 0;
                e.Present_Until = 1e6;
            }
    }
    int Node(int i, int j) const { return j * (nx + 1) + i + 1; }
    int Element(int i, int j) const { return j * nx + i + 1; }
    int Equation(int node) const { return run.Node_Equation[node]; }
    double T(int node) const { return run.Temperatures[Equation(node)]; }
    double H(int node) const { return run.Moisture[Equation(node)]; }

    static Time_Function Constant(double value) {
        Time_Function f;
        f.Is_Constant = true;
        f.Constant = value;
        return f;
    }
    static int Add_Function(List<Time_Function>& functions, int& count, double value) {
        functions.Add(Constant(value));
        return ++count;
    }
    static int Temperature_Function(double value) {
        return Add_Function(project.Temperature_Functions, project.Num_Temperature_Functions, value);
    }

    /// A border segment with no conditions; the caller switches them on.
    static Border_Record& Add_Border(int node_1, int node_2) {
        Border_Record b;
        b.Node_1 = node_1;
        b.Node_2 = node_2;
        b.Thermal_Periods[1].From = 0;
        b.Thermal_Periods[1].Until = 1e6;
        b.Thermal_Periods[1].Has_Convection = false;
        b.Thermal_Periods[1].Has_Radiation = false;
        b.Hygral_Periods[1].From = 0;
        b.Hygral_Periods[1].Until = 1e6;
        project.Mesh_Borders.Add(b);
        ++project.Num_Mesh_Borders;
        return project.Mesh_Borders[project.Num_Mesh_Borders];
    }
    /// Convection h [W/m2K] to the ambient ta along the mesh side from node (i1, j1) to (i2, j2).
    void Convect_Side(int i1, int j1, int i2, int j2, double h, double ta) {
        int f = Temperature_Function(ta);
        int steps = std::max(std::abs(i2 - i1), std::abs(j2 - j1));
        for (int k = 0; k < steps; ++k) {
            int a = Node(i1 + (i2 - i1) * k / steps, j1 + (j2 - j1) * k / steps);
            int b = Node(i1 + (i2 - i1) * (k + 1) / steps, j1 + (j2 - j1) * (k + 1) / steps);
            Border_Record& border = Add_Border(a, b);
            border.Thermal_Active = 1;
            border.Thermal_Periods[1].Has_Convection = true;
            border.Thermal_Periods[1].Convection = h;
            border.Thermal_Periods[1].Temperature_Function = f;
        }
    }
    static void Hold_Node(int node, double temperature) {
        Node_T_Record item;
        item.Node = node;
        item.Temperature_Function = Temperature_Function(temperature);
        item.Present_From = 0;
        item.Present_Until = 1e6;
        run.Node_T_Items.Add(item);
        ++run.Num_Node_T;
    }

    /// Equations, run arrays and the state at time 0.
    void Prepare(double temperature, double potential = 1, double moisture_content = 0) {
        Node_Groups groups;
        for (int e = 1; e <= project.Num_Elements; ++e) {
            const auto& c = project.Elements[e].Corner;
            groups.Add({c[1], c[2], c[3], c[4]});
        }
        Equation_Structure s = Number_Equations(project.Num_Nodes, groups);
        int n = run.Num_Equations = project.Num_Nodes;
        run.Node_Equation = s.Node_Equation;
        run.Diagonal_Address = s.Diagonal_Address;
        run.Heat_Skyline_Length = s.Skyline_Length;
        run.System_Matrix.Reset(s.Skyline_Length);
        for (auto* v : {&run.Heat_Rhs, &run.Temperatures_Old, &run.Temperatures, &run.Moisture_Old, &run.Moisture,
                        &run.Pressure_Head, &run.Prescribed_Heat_Load})
            v->Reset(n);
        run.Equation_Active.Reset(n);
        // As a first assembly marks the nodes of a mesh whose elements are all present.
        for (int i = 1; i <= n; ++i) run.Equation_Active[i] = true;
        run.Hygral_Equation_Active.Reset(n);
        analysis = std::make_unique<Analysis>(project);
        // Whether or not a test then turns mechanics on.
        Make_Point_Records(project);
        run.Thermal_States.Reset(project.Num_Elements);
        for (int i = 1; i <= n; ++i) {
            run.Temperatures_Old[i] = run.Temperatures[i] = temperature;
            run.Moisture_Old[i] = run.Moisture[i] = potential;
        }
        for (auto& state : run.Thermal_States)
            for (auto& p : state.Point) p.Moisture_Content_Old = p.Moisture_Content = moisture_content;
        run.Circuit_States.Reset(project.Num_Circuits);
        for (int c = 1; c <= project.Num_Circuits; ++c) {
            run.Circuit_States[c].Water_Temp.Reset(project.Circuits[c].Num_Pipes + 2);
            run.Circuit_States[c].Water_Temp_Old.Reset(project.Circuits[c].Num_Pipes + 2);
        }
        run.Moist_Included = false;
        for (const auto& m : database.Materials) run.Moist_Included = run.Moist_Included || m.Has_Hygral;
        step = 0;
        time = 0;
    }

    std::unique_ptr<Analysis> analysis = std::make_unique<Analysis>(project);  // of the run the steps belong to
    Heat_Work& Heat_Side() { return analysis->Heat; }
    Moisture_Work& Moisture_Side() { return analysis->Moisture; }
    int step = 0;
    double time = 0;  // end of the last step [h]
    void Begin_Step(double dt) {
        ++step;
        run.Mid_Time = time + dt / 2;
        time += dt;
    }
    /// One computed step of heat and, with hygral data, moisture.
    void Step(double dt) {
        Begin_Step(dt);
        Solve_Heat(project, Heat_Side(), step, dt, time);
        if (run.Moist_Included) Solve_Moisture(project, Moisture_Side(), step, dt, time);
        Commit_Time_Step(project, time);
    }

    /// ∫ v dV of a nodal field [unit·m3 per metre]: exact for bilinear fields on rectangles.
    double Integral(const List<double>& field) const {
        double sum = 0;
        for (int e = 1; e <= project.Num_Elements; ++e) {
            double mean = 0;
            for (int k = 1; k <= 4; ++k) mean += field[Equation(project.Elements[e].Corner[k])] / 4;
            sum += mean * dx * dy * 1e-6;
        }
        return sum;
    }
};

/// (u − ua) / (u0 − ua) of a field u in a slab of thickness L, sealed at ξ = 0 and exposed at ξ = 1 with
/// the Biot number bi = β L / D, at the Fourier number fo = D t / L²: the series over λ tan λ = bi.
/// The n-th root of λ tan λ = bi, in ((n − 1)π, (n − 1/2)π).
inline double Slab_Root(double bi, int n) {
    double lo = (n - 1) * M_PI, hi = lo + M_PI / 2;
    auto g = [&](double l) { return l * std::sin(l) - bi * std::cos(l); };
    for (int i = 0; i < 100; ++i) {
        double mid = (lo + hi) / 2;
        (g(mid) * g(lo) > 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}
inline double Slab_Series(double bi, double xi, double fo) {
    double sum = 0;
    for (int n = 1; n <= 60; ++n) {
        double l = Slab_Root(bi, n);
        sum += 4 * std::sin(l) / (2 * l + std::sin(2 * l)) * std::cos(l * xi) * std::exp(-l * l * fo);
    }
    return sum;
}
