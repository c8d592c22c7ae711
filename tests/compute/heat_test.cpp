#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "compute/heat.h"
#include "compute/mesh_terms.h"
#include "model/database.h"
#include "model/property_function.h"
#include "field_fixture.h"
#include "numerics/skyline_solver.h"

namespace {

using Heat = Field_Test;

TEST_F(Heat, UnitSquareMatricesAreTheExactIntegrals) {
    Add_Material(1, 1);
    Grid(1, 1, 1000, 1000);
    Prepare(20);
    Vector4 one = {0, 1, 1, 1, 1};
    Packed_Matrix c, k, n;
    Element_Heat_Matrices(project, 1, one, one, c, k, n);
    // Corners 1-2 and 1-4 adjacent, 1-3 opposite.
    struct Entry {
        int i, j;
        double mass, conduction;
    };
    for (Entry e : {Entry{1, 1, 1.0 / 9, 2.0 / 3}, Entry{1, 2, 1.0 / 18, -1.0 / 6}, Entry{1, 3, 1.0 / 36, -1.0 / 3},
                    Entry{1, 4, 1.0 / 18, -1.0 / 6}, Entry{2, 4, 1.0 / 36, -1.0 / 3}, Entry{3, 3, 1.0 / 9, 2.0 / 3}}) {
        int p = Packed_Index(e.i, e.j);
        EXPECT_NEAR(c[p], e.mass, 1e-14) << e.i << e.j;
        EXPECT_NEAR(n[p], e.mass, 1e-14) << e.i << e.j;
        EXPECT_NEAR(k[p], e.conduction, 1e-14) << e.i << e.j;
    }

    // Axisymmetric with both ends at radius r: r times the plane segment.
    Add_Border(Node(1, 0), Node(1, 1));
    Edge_Matrix plane, ring;
    Edge_Boundary_Matrix(project, 1, 2.0, plane);
    project.Out_Of_Plane.Axisymmetric = true;
    project.Out_Of_Plane.Offset_Radius = 2000;  // the segment lies at r = 3 m
    Edge_Boundary_Matrix(project, 1, 2.0, ring);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(ring[i], 3 * plane[i], 1e-12);
    EXPECT_NEAR(plane[1], 2.0 / 3, 1e-14);
}

TEST_F(Heat, KeptElementTermsFollowTheirCoefficientsAndCorners) {
    Material_Record& m = Add_Material(2400, 2);
    Grid(2, 1, 2000, 1000);
    Prepare(20);
    run.Mid_Time = 0.5;
    auto expect_integrals = [&](double c, double k, const char* after) {
        Assemble_Heat_System(project, Heat_Side(), 1.0, 1.0);
        Vector4 cv = {0, c, c, c, c}, kv = {0, k, k, k, k};
        for (int e = 1; e <= project.Num_Elements; ++e) {
            Packed_Matrix capacity, conductivity, shape;
            Element_Heat_Matrices(project, e, cv, kv, capacity, conductivity, shape);
            const Element_Matrix_Record& kept = Heat_Side().Diffusion.Of(e);
            EXPECT_EQ(kept.Capacity_Terms, capacity) << after << e;
            EXPECT_EQ(kept.Conductivity_Terms, conductivity) << after << e;
            EXPECT_EQ(kept.Shape_Terms, shape) << after << e;
        }
    };
    expect_integrals(2400, 2, "first ");
    expect_integrals(2400, 2, "unchanged ");
    // Within a variant a material and the mesh stay as they are; the next one
    // may bring others.
    m.Conductivity = 3;
    Heat_Side().Diffusion.New_Variant();
    expect_integrals(2400, 3, "conductivity ");
    m.Capacity.Value = 2000;
    Heat_Side().Diffusion.New_Variant();
    expect_integrals(2000, 3, "capacity ");
    project.Nodes[Node(2, 1)].X = 2500;
    Heat_Side().Diffusion.New_Variant();
    expect_integrals(2000, 3, "corner ");
}

TEST_F(Heat, InsulatedHydratingElementWarmsUniformly) {
    Material_Record& m = Add_Material(2400, 2);
    m.Hydration.Hydration_Model = "CONS";
    m.Hydration.Heat = 10;  // kJ/m3 per hour
    Grid(1, 1, 1000, 1000);
    Prepare(20);
    for (double dt : {1.0, 0.25, 2.0}) {
        double before = T(1);
        Step(dt);
        for (int node = 1; node <= 4; ++node) EXPECT_NEAR(T(node), before + dt * 10 / 2400, 1e-12);
    }
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Heat, SlabBetweenHeldTemperaturesBecomesLinear) {
    Add_Material(240, 2);
    Grid(10, 1, 1000, 100);
    for (int j = 0; j <= 1; ++j) {
        Hold_Node(Node(0, j), 0);
        Hold_Node(Node(10, j), 100);
    }
    Prepare(50);
    for (int s = 0; s < 400; ++s) Step(1.0);
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 1; ++j) EXPECT_NEAR(T(Node(i, j)), 10.0 * i, 0.05) << i;
}

TEST_F(Heat, PointTemperaturesOnEveryNodeHoldWithoutCompounding) {
    // Each point's penalty must come from the diagonals before any penalty:
    // taken from raised ones, they compound until the factors overflow.
    Add_Material(240, 2);
    Grid(60, 30, 6000, 3000);
    int f = Temperature_Function(35);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            Point_T_Record p;
            p.Temperature_Function = f;
            p.Present_Until = 1e6;
            project.Point_T_Items.Add(p);
            run.Point_T_Places.Add({Element(std::min(i, nx - 1), std::min(j, ny - 1)), i < nx ? -1.0 : 1.0,
                                    j < ny ? -1.0 : 1.0});
        }
    project.Num_Point_T = project.Point_T_Items.Count();
    Prepare(20);
    for (int s = 0; s < 3; ++s) Step(1.0);
    EXPECT_TRUE(host.Messages.empty());
    for (int node : {Node(0, 0), Node(30, 15), Node(60, 30)}) EXPECT_NEAR(T(node), 35, 1e-3) << node;
}

TEST_F(Heat, SmallBodyCoolsExponentially) {
    // Conductive enough to stay uniform: T = Ta + (T0 - Ta) exp(-h A t / (c V)).
    Add_Material(2400, 1000);
    Grid(1, 1, 100, 100);
    double h = 10, ta = 5, t0 = 100;
    Convect_Side(0, 0, 1, 0, h, ta);
    Convect_Side(1, 0, 1, 1, h, ta);
    Convect_Side(1, 1, 0, 1, h, ta);
    Convect_Side(0, 1, 0, 0, h, ta);
    Prepare(t0);
    double tau = 2400e3 * 0.01 / (h * 0.4) / 3600;  // [h]
    for (int s = 0; s < 60; ++s) {
        Step(0.05);
        double expected = ta + (t0 - ta) * std::exp(-time / tau);
        for (int node = 1; node <= 4; ++node) ASSERT_NEAR(T(node), expected, 0.01) << time;
    }
}

TEST_F(Heat, HeatStoredEqualsHydrationPlusConvection) {
    Material_Record& m = Add_Material(2200, 1.8);
    m.Hydration.Hydration_Model = "CONS";
    m.Hydration.Heat = 7;
    Grid(4, 3, 1000, 600);
    double h_bottom = 12, h_right = 4, t_bottom = 5, t_right = 30;
    Convect_Side(0, 0, 4, 0, h_bottom, t_bottom);
    Convect_Side(4, 0, 4, 3, h_right, t_right);
    Prepare(20);
    // The flux of a side with the temperature linear along each segment [W per metre].
    auto side_flux = [&](const List<double>& t) {
        double q = 0;
        for (int i = 0; i < 4; ++i)
            q += h_bottom * dx * 1e-3 * (t_bottom - (t[Equation(Node(i, 0))] + t[Equation(Node(i + 1, 0))]) / 2);
        for (int j = 0; j < 3; ++j)
            q += h_right * dy * 1e-3 * (t_right - (t[Equation(Node(4, j))] + t[Equation(Node(4, j + 1))]) / 2);
        return q;
    };
    double volume = 1.0 * 0.6;
    double stored = 0, gained = 0;
    for (int s = 0; s < 30; ++s) {
        double dt = s < 10 ? 0.5 : 2.0;
        List<double> before = run.Temperatures;
        Step(dt);
        // Convection by the trapezoidal rule over the step, in kJ.
        gained += 7 * dt * volume + dt * 3.6 * (side_flux(before) + side_flux(run.Temperatures)) / 2;
        stored = 2200 * (Integral(run.Temperatures) - 20 * volume);
        ASSERT_NEAR(stored, gained, 1e-9 * std::abs(gained) + 1e-9) << "step " << s;
    }
    EXPECT_GT(std::abs(stored), 1);
}

// A face that radiates and convects, insulated elsewhere, settles where its
// fluxes balance: h (Ta − Ts) + σ (Ea Ta⁴ − Es Ts⁴) + Er R = 0, absolute
// temperatures as T + 273 and σ = 5.77e-8, solved here by halving. In the sun it
// rises above the air; under a clear night sky, whose emissivity lies below the
// surface's, it falls below it.
TEST_F(Heat, RadiatingSurfaceSettlesAtItsBalance) {
    struct Case {
        const char* name;
        double h, es, ea, er, r;  // [W/m2K], emissivities, absorption, short-wave [W/m2]
    };
    const double ta = 20, sigma = 5.77e-8;
    for (Case c : {Case{"sun, no film", 0, 0.9, 0.8, 0.6, 500}, Case{"sun and film", 12, 0.9, 0.8, 0.6, 500},
                   Case{"night sky and film", 6, 0.9, 0.7, 0, 0}}) {
        Clean();
        Add_Material(2400, 2);
        Grid(1, 1, 100, 100);
        Border_Record& b = Add_Border(Node(1, 1), Node(0, 1));
        b.Thermal_Active = 1;
        Thermal_Period& p = b.Thermal_Periods[1];
        p.Has_Radiation = true;
        p.Has_Convection = c.h > 0;
        p.Convection = c.h;
        p.Temperature_Function = Temperature_Function(ta);
        p.Es = c.es, p.Ea = c.ea, p.Er = c.er;
        project.Radiation_Functions.Add(Constant(c.r));
        p.Radiation_Function = ++project.Num_Radiation_Functions;
        Prepare(ta);
        for (int s = 0; s < 200; ++s) Step(2.0);

        auto flux = [&](double ts) {  // into the face [W/m2]
            double ka = ta + 273, ks = ts + 273;
            return c.h * (ta - ts) + sigma * (c.ea * ka * ka * ka * ka - c.es * ks * ks * ks * ks) + c.er * c.r;
        };
        double lo = -50, hi = 150;
        for (int i = 0; i < 100; ++i) (flux((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
        double expected = (lo + hi) / 2;
        for (int node = 1; node <= 4; ++node) EXPECT_NEAR(T(node), expected, 0.02) << c.name;
        EXPECT_GT(std::abs(expected - ta), 5) << c.name;  // the radiation does move it
    }
}

TEST_F(Heat, DivergingOrNonFiniteIterationEndsTheVariantWithAMessage) {
    struct Case {
        const char* name;
        double capacity, ambient;
        const char* message;
    };
    // Radiation on a body of almost no capacity overshoots further at every pass.
    for (Case c : {Case{"diverging", 0.5, 20, "step 1"}, Case{"not a number", 2400, std::nan(""), "no finite"}}) {
        Clean();
        host.Clear();
        Add_Material(c.capacity, 2);
        Grid(1, 1, 100, 100);
        Border_Record& b = Add_Border(Node(1, 1), Node(0, 1));
        b.Thermal_Active = 1;
        Thermal_Period& p = b.Thermal_Periods[1];
        p.Has_Radiation = true;
        p.Has_Convection = true;
        p.Convection = 5;
        p.Temperature_Function = Temperature_Function(c.ambient);
        p.Es = p.Ea = 0.9;
        p.Radiation_Function = 0;
        Prepare(800);
        EXPECT_THROW(Step(1.0), Solver_Failure) << c.name;
        ASSERT_EQ(host.Messages.size(), 1u) << c.name;
        EXPECT_NE(host.Messages[0].Text.find(c.message), std::string::npos) << host.Messages[0].Text;
        EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Critical);
        for (int node = 1; node <= 4; ++node) EXPECT_TRUE(std::isfinite(T(node))) << c.name;
    }
}

TEST_F(Heat, AbsentElementsKeepTheirTemperatures) {
    Material_Record& m = Add_Material(2400, 2);
    m.Hydration.Hydration_Model = "CONS";
    m.Hydration.Heat = 100;
    Grid(2, 1, 200, 100);
    project.Elements[2].Present_From = 5;  // cast later
    Convect_Side(2, 0, 2, 1, 10, 0);       // on the absent element only
    Prepare(20);
    Step(1.0);
    EXPECT_GT(T(Node(0, 0)), 20);
    EXPECT_EQ(T(Node(2, 0)), 20);
    EXPECT_EQ(T(Node(2, 1)), 20);
    EXPECT_FALSE(run.Equation_Active[Equation(Node(2, 0))]);
}

}  // namespace

TEST_F(Heat, AStepWhoseSystemWouldComeOutEqualIsNotAssembledAgain) {
    Add_Material(2400, 2);
    Grid(2, 1, 1000, 1000);
    Prepare(20);
    for (int s = 1; s <= 3; ++s) Step(1);
    EXPECT_EQ(Heat_Side().Rebuilds_Skipped, 2);
    EXPECT_EQ(Heat_Side().Factors.Made(), 1);
    Step(0.5);  // another length, another system
    EXPECT_EQ(Heat_Side().Rebuilds_Skipped, 2);
    EXPECT_EQ(Heat_Side().Factors.Made(), 2);
}

// Points that meet at a node evaluate the hydration laws once when they start
// a step alike; each must still end where its own laws take it: a point of
// another material, one that started older and one whose element is cast
// later each go their own way, whether the heat step or the commit writes them,
// and each takes the strengths of its own maturity and element.
TEST_F(Heat, EveryPointAdvancesByItsOwnLawsWhereverItsNodeIsShared) {
    // The kept tensile strength of a chain and the one made at the commit.
    auto hydrating = [](double activation, const char* model) -> Material_Record& {
        Material_Record& m = Add_Material(2400, 2);
        m.Has_Mechanical = true;
        m.Mechanical_Model = model;
        m.Tensile_Strength = Rising_With_Maturity(10, 3);
        m.Compressive_Strength = Rising_With_Maturity(10, 30);
        m.Arrhenius_Active = true;
        m.Activation_QR = static_cast<float>(activation);
        m.Reference_Temperature = 293;
        m.Hydration.Hydration_Model = "DANI";
        m.Hydration.Heat = 120000;
        m.Hydration.Time_Constant = 14;
        m.Hydration.Shape_Exponent = 1.1f;
        m.Hydration.Max_Degree = 0.9;
        return m;
    };
    for (bool to_commit : {false, true}) {
        Clean();
        hydrating(4000, "Maxwell Chain");
        hydrating(5000, "Linear Elastic");
        Grid(3, 2, 300, 200);
        for (int e : {3, 6}) project.Elements[e].Material = "M2";
        project.Elements[2].Present_From = 2;  // cast later
        Convect_Side(0, 0, 3, 0, 10, 5);
        for (int e = 1; e <= project.Num_Elements; ++e) run.Element_States[e].Material_No = e % 3 == 0 ? 2 : 1;
        Prepare(20);
        for (auto& p : run.Thermal_States[4].Point) p.Maturity_Old = p.Maturity = 5;  // older
        for (int e = 1; e <= project.Num_Elements; ++e) run.Element_States[e].Strength_Factor = 0.5 + 0.1 * e;
        List<Thermal_State> own = run.Thermal_States;
        for (double dt : {1.0, 1.0, 1.0, 0.5, 1.0, 1.0}) {  // the third brings element 2 in a step like the last
            auto t_old = run.Temperatures;
            Begin_Step(dt);
            Solve_Heat(project, Heat_Side(), step, dt, time, to_commit);
            Commit_Time_Step(project, time, true, to_commit ? &Heat_Side() : nullptr);
            for (int e = 1; e <= project.Num_Elements; ++e) {
                if (!Element_Present(project.Elements[e], run.Mid_Time)) continue;
                const Material_Record& m = Run_Material(e);
                for (std::size_t k = 1; k <= 4; ++k) {
                    // The last iteration took temperatures within the tolerance of the step's.
                    Thermal_Point_State& p = own[e].Point[k];
                    const Thermal_Point_State& got = run.Thermal_States[e].Point[k];
                    int q = Equation(project.Elements[e].Corner[k]);
                    double m2 = Maturity_Rate(m, dt, t_old[q], run.Temperatures[q], 1, 1, p.Maturity_Old, 0).Maturity;
                    EXPECT_NEAR(got.Maturity_Old, m2, 1e-3 * (m2 - p.Maturity_Old)) << to_commit << " element " << e;
                    double degree = Heat_Of_Hydration(m, dt, p.Maturity_Old, got.Maturity_Old).Degree;
                    EXPECT_EQ(got.Hydration_Degree, degree * m.Hydration.Max_Degree) << to_commit << " element " << e;
                    double f = run.Element_States[e].Strength_Factor;
                    EXPECT_EQ(got.Tensile_Strength, Function_Value(m.Tensile_Strength, 0, got.Maturity_Old) * f) << e;
                    EXPECT_EQ(got.Compressive_Strength, Function_Value(m.Compressive_Strength, 0, got.Maturity_Old) * f)
                        << to_commit << " element " << e;
                    p.Maturity_Old = got.Maturity_Old;
                }
            }
        }
        EXPECT_GT(run.Thermal_States[4].Point[1].Maturity_Old, run.Thermal_States[1].Point[4].Maturity_Old + 4);
        EXPECT_TRUE(host.Messages.empty());
    }
}
