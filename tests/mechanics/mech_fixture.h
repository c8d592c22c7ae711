#pragma once
// A whole mechanical model for a test: a grid of elements, its materials,
// supports and loads, prepared as a run prepares it, and steps that solve
// the mechanics as the run does, with temperatures set by the test.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "base/scripted_host.h"
#include "compute/commit.h"
#include "compute/equation_structure.h"
#include "compute/heat.h"
#include "compute/run_initialisation.h"
#include "mechanics/mech_model.h"
#include "law_fixture.h"
#include "mechanics/mechanics.h"
#include "model/database.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "numerics/skyline_solver.h"
#include "numerics/system_solver.h"
#include "support/grid_mesh.h"

class Mech_Test : public ::testing::Test {
protected:
    Scripted_Host host;
    Host_Scope scope{host};

    void SetUp() override { Reset_State(); }
    void TearDown() override { Reset_State(); }

public:
    // The model's parts, for a test's own functions too.
    static void Reset_State() {
        project = Project_State{};
        run = Run_State{};
        results = Results_State{};
        database = Material_Database{};
        settings = Settings_State{};
        project.Mech_Included = true;
        project.Num_Variants = 1;
    }

    static int Add_Material(Material_Record m) {
        int n = database.Materials.Add(m);
        database.Num_Materials = n;
        return n;
    }

    /// A linear elastic concrete of constant E, ν and thermal dilatation.
    static int Add_Concrete(const std::string& name, double e, double nu, double alpha = 0) {
        Material_Record m = Concrete("Linear Elastic", e, nu);
        m.Name = name;
        m.Thermal_Dilatation = Constant_Function(alpha);
        m.Tensile_Strength = Constant_Function(100);
        m.Compressive_Strength = Constant_Function(100);
        return Add_Material(m);
    }

    /// The grid of Make_Grid_Mesh, its dead weight coming after the elements' time.
    static void Make_Grid(int nx, int ny, double dx, double dy, const std::string& material, double x0 = 0,
                          double y0 = 0) {
        Make_Grid_Mesh(nx, ny, dx, dy, material, x0, y0);
        for (int e = 1; e <= project.Num_Elements; ++e) project.Elements[e].Dead_Weight_Time = 1001;
    }
    static int Node(int nx, int i, int j) { return Grid_Node(nx, i, j); }

    /// A rigid point support on a node along angle [degrees]; with a displacement
    /// function when function > 0 (the support then holds the node at u = −d).
    static Support_Record& Hold_Node(int node, double angle, int function = 0) {
        Support_Record s;
        s.Angle = angle;
        s.X = project.Nodes[node].X;
        s.Y = project.Nodes[node].Y;
        for (int e = 1; e <= project.Num_Elements && s.Element == 0; ++e)
            for (int k = 1; k <= 4; ++k)
                if (project.Elements[e].Corner[k] == node) {
                    s.Element = e;
                    s.Xi = k == 2 || k == 3 ? 1 : 0;
                    s.Eta = k == 3 || k == 4 ? 1 : 0;
                }
        if (function > 0) {
            s.Has_Displacement_Function = true;
            s.Displacement_Function = function;
        }
        project.Num_Mesh_Supports = project.Mesh_Supports.Add(s);
        return project.Mesh_Supports[project.Num_Mesh_Supports];
    }
    /// The size a run's preparation gives mesh support i.
    static Item_Size& Support_Size(int i) {
        if (run.Support_States.Count() < i) run.Support_States.Resize(project.Num_Mesh_Supports);
        return run.Support_States[i].Size;
    }
    static void Add_Support(const Support_Record& s, Item_Size size = {}) {
        project.Num_Mesh_Supports = project.Mesh_Supports.Add(s);
        Support_Size(project.Num_Mesh_Supports) = size;
    }
    static void Add_Line_Load(const Load_Record& l, Item_Size size) {
        run.Mesh_Line_Load_Sizes.Add(size);
        run.Num_Mesh_Line_Loads = run.Mesh_Line_Loads.Add(l);
    }
    static void Add_Point_Load(const Load_Record& l, double thickness) {
        run.Point_Load_Sizes.Add(Item_Size{thickness, 0});
        project.Num_Point_Loads = project.Point_Loads.Add(l);
    }
    static void Hold_Node_Both_Ways(int node) {
        Hold_Node(node, 0);
        Hold_Node(node, 90);
    }

    /// A table function of time, points (t, value).
    static int Add_Function(List<Time_Function>& functions, int& count, std::vector<std::pair<double, double>> points) {
        Time_Function f;
        f.Is_Table = true;
        f.Num_Points = static_cast<int>(points.size());
        f.Times.Reset(f.Num_Points);
        f.Values.Reset(f.Num_Points);
        for (int k = 1; k <= f.Num_Points; ++k) {
            f.Times[k] = points[static_cast<std::size_t>(k - 1)].first;
            f.Values[k] = points[static_cast<std::size_t>(k - 1)].second;
        }
        if (count == 1 && functions.Count() == 1 && !functions[1].Is_Table) {
            functions[1] = f;  // the project's one default function
            return 1;
        }
        count = functions.Add(f);
        return count;
    }
    static int Displacement_Function(std::vector<std::pair<double, double>> points) {
        return Add_Function(project.Displacement_Functions, project.Num_Displacement_Functions, points);
    }

    /// Numbers, sizes and initialises as a run's start does.
    void Prepare() {
        run.Num_Equations = project.Num_Nodes;
        Set_Matrix_Structure(project);
        Number_Mechanical_Dofs(project, mech);
        Dimension_Run_Arrays(project);
        Link_Supports_To_Rebars(project, mech, view.Pick_Tolerance);
        Initialise_Computation(project, 1);
        time_ = 0;
    }

    /// One step to time t with the nodal temperatures at its end; the
    /// mechanics iterate as the run's do, without a limit. Returns the number of solves.
    int Step(double t, const std::function<double(int node)>& temperature = {}) {
        double dt = t - time_;
        run.Mid_Time = (time_ + t) / 2;
        for (int n = 1; n <= project.Num_Nodes; ++n)
            if (temperature) run.Temperatures[run.Node_Equation[n]] = temperature(n);
        Interpolate_To_Gauss_Points(project);
        int solves = Solve_Mechanics(dt, t);
        Commit_Time_Step(project, t);
        time_ = t;
        return solves;
    }

    int Solve_Mechanics(double dt, double t) {
        Assemble_Stiffness(project, mech, dt);
        Assemble_Load_Vector(project, mech, t);
        Add_Support_Stiffness(project, mech, t);
        Factorize();
        for (int iteration = 1; iteration <= 2000; ++iteration) {
            Out_Of_Balance_Forces(mech);
            solver_.Solve(run.System_Matrix.All(), run.Mech_Rhs.All());
            double e = 0, d = 0;
            for (int i = 1; i <= run.Num_Mech_Equations; ++i) {
                run.Displacements[i] += run.Mech_Rhs[i];
                run.Displacement_Increments[i] = run.Displacements[i] - run.Displacements_Old[i];
                e = std::max(e, std::abs(run.Mech_Rhs[i]));
                d = std::max(d, std::abs(run.Displacement_Increments[i]));
            }
            Update_Stresses(project, mech, dt);
            Compute_Support_Reactions(project, mech, t);
            if (run.Stiffness_Changed) {
                Rebuild_Stiffness(project, mech, dt, t);
                Factorize();
                continue;
            }
            if (iteration > 1 && (e <= 1e-9 || e <= 1e-9 * d)) return iteration;
        }
        ADD_FAILURE() << "the mechanics did not converge at " << t << " h";
        return 0;
    }

    void Factorize() { ASSERT_EQ(solver_.Factorize(run.System_Matrix.All(), run.Mech_Pattern()), 0); }

    Mech_Work mech;  // of the run the steps belong to

    static Const_Point_Record Point(int element, int k) { return Committed_Point(element, k); }
    static double Ux(int node) { return run.Displacements[run.Mech_Dof_Map[2 * node - 1]]; }
    static double Uy(int node) { return run.Displacements[run.Mech_Dof_Map[2 * node]]; }

    double time_ = 0;
    System_Solver solver_;
};
