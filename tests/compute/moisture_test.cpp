#include <gtest/gtest.h>

#include <cmath>

#include "compute/mesh_terms.h"
#include "compute/moisture.h"
#include "compute/run_checks.h"
#include "field_fixture.h"
#include "model/hygral_laws.h"
#include "model/numbered.h"
#include "numerics/skyline_solver.h"

namespace {

class Moisture : public Field_Test {
protected:
    /// A hygral concrete by Mensi's law, D = d0 · exp(a2 · h) [m2/h], without sources.
    static Material_Record& Concrete(double d0, double a2, double h_limit = 1.05) {
        Material_Record& m = Add_Material(2400, 2);
        m.Has_Hygral = true;
        Hygral_Record& hy = m.Hygral;
        hy.Water_Cement_Ratio = 0.5;
        hy.Cement_Content = 350;
        hy.Air_Content = 2;
        hy.H_Limit = h_limit;
        hy.Fixed_Temperature = 20;
        hy.Default_Doh = 0.6;
        hy.Diffusion_D0 = d0;
        hy.Diffusion_P2 = a2;
        return m;
    }
    static int Moisture_Function(double value) {
        return Add_Function(project.Moisture_Functions, project.Num_Moisture_Functions, value);
    }
    /// Evaporation with transfer beta [m/h] to the ambient potential ha from node (i, j) to node (i, j + 1).
    void Evaporate(int i, int j, double beta, double ha) {
        Border_Record& b = Add_Border(Node(i, j), Node(i, j + 1));
        b.Hygral_Active = 1;
        b.Hygral_Periods[1].Transfer = beta;
        b.Hygral_Periods[1].Moisture_Function = Moisture_Function(ha);
    }
    /// A water-pressure border from node a to node b.
    static Hygral_Period& Press(int a, int b) {
        Border_Record& border = Add_Border(a, b);
        border.Hygral_Active = 1;
        border.Hygral_Periods[1].Water_Pressure = true;
        return border.Hygral_Periods[1];
    }
    void Set_Row(int j, double h) {
        for (int i = 0; i <= nx; ++i) run.Moisture[Equation(Node(i, j))] = run.Moisture_Old[Equation(Node(i, j))] = h;
    }
    double Head(int node) const { return run.Pressure_Head[Equation(node)]; }
};

// The air of an evaporation border is 0 at its driest; the run would take a
// drier one in and dry the surface beyond dry, clipped to 0 unseen.
TEST_F(Moisture, AnAirDrierThanDryIsRefusedBeforeTheRun) {
    Concrete(1e-4, 3);
    Grid(2, 1, 100, 100);
    for (int e = 1; e <= project.Num_Elements; ++e) project.Elements[e].Material = database.Materials[1].Name;
    Evaporate(0, 0, 0.01, -0.5);
    int air = project.Num_Moisture_Functions;
    EXPECT_FALSE(Check_Run_Can_Start(project));
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Moisture function " + std::to_string(air) +
                                                     " falls to -0.5, below 0, which is dry."});
    host.Clear();
    project.Moisture_Functions[air].Constant = 0;
    EXPECT_TRUE(Check_Run_Can_Start(project)) << testing::PrintToString(host.Texts());
    // Without a hygral material the moisture is not computed, and its functions are not read.
    project.Moisture_Functions[air].Constant = -0.5;
    database.Materials[1].Has_Hygral = false;
    EXPECT_TRUE(Check_Run_Can_Start(project)) << testing::PrintToString(host.Texts());
}

TEST_F(Moisture, DryingSlabLosesWhatCrossesItsBorder) {
    Concrete(1e-4, 3);
    Grid(10, 1, 1000, 100);
    double beta = 0.01, ha = 0.4;
    Evaporate(0, 0, beta, ha);
    Prepare(20, 1.0);
    double lost = 0;
    auto flux = [&](const List<double>& h) {  // [m2/h per metre], linear along the segment
        return beta * dy * 1e-3 * (ha - (h[Equation(Node(0, 0))] + h[Equation(Node(0, 1))]) / 2);
    };
    double start = Integral(run.Moisture);
    for (int s = 0; s < 20; ++s) {
        List<double> before = run.Moisture;
        Step(10);
        lost -= 10 * (flux(before) + flux(run.Moisture)) / 2;
        ASSERT_NEAR(start - Integral(run.Moisture), lost, 1e-12) << s;
    }
    EXPECT_LT(H(Node(0, 0)), 0.8);
    EXPECT_GT(H(Node(10, 0)), H(Node(5, 0)));
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Moisture, DryingSlabFollowsTheSeriesSolution) {
    // Constant D; lengths in mm, D in m2/h and beta in m/h must meet in the integrals.
    double d = 1e-4, beta = 2e-3, thickness = 0.1, h0 = 1.0, ha = 0.5;
    Concrete(d, 0);
    Grid(50, 1, thickness * 1000, 10);
    Evaporate(0, 0, beta, ha);
    Prepare(20, h0);
    double bi = beta * thickness / d;
    for (double until : {10.0, 50.0}) {
        while (time < until - 1e-9) Step(0.25);
        for (int i : {0, 10, 25, 50}) {
            double xi = 1 - i / 50.0;
            double exact = ha + (h0 - ha) * Slab_Series(bi, xi, d * time / (thickness * thickness));
            EXPECT_NEAR(H(Node(i, 0)), exact, 1e-3) << "x " << i * 2 << " mm at " << time << " h";
            EXPECT_NEAR(H(Node(i, 1)), exact, 1e-3);
        }
    }
}

// The series of a slab sealed at one face, with constant D, taken for a face
// all but held (β L / D = 1000) and for a film whose ambient falls to 0.5 and
// goes back up to 0.9 after 20 h: the field is linear in the ambient, so the
// wetting back is the drying's answer plus that of the rise, started at 20 h.
// Fifty elements and steps of 0.05 h, after a start in steps of 0.001 h that
// keeps Crank–Nicolson from ringing at the sudden face, come within a few
// hundred-thousandths of the series.
TEST_F(Moisture, SlabDriedAndWettedBackFollowsItsSeries) {
    const double d = 1e-4, thickness = 0.1, h0 = 1.0;
    struct Case {
        const char* name;
        double beta;           // [m/h]
        double ha[2];          // before and after 20 h
    };
    for (Case c : {Case{"held face", 1.0, {0.5, 0.5}}, Case{"dried and wetted back", 2e-3, {0.5, 0.9}}}) {
        Clean();
        Concrete(d, 0);
        Grid(50, 1, thickness * 1000, 10);
        Border_Record& b = Add_Border(Node(0, 0), Node(0, 1));
        b.Hygral_Active = 1;
        b.Num_Hygral_Periods = 2;
        b.Hygral_Periods.Add(b.Hygral_Periods[1]);
        for (int k : {1, 2}) {
            b.Hygral_Periods[k].Transfer = c.beta;
            b.Hygral_Periods[k].Moisture_Function = Moisture_Function(c.ha[k - 1]);
        }
        b.Hygral_Periods[1].Until = 20;
        b.Hygral_Periods[2].From = 20;
        Prepare(20, h0);
        double bi = c.beta * thickness / d;
        auto remaining = [&](double xi, double t) {  // 1 at the start of a change, 0 once it has gone through
            return t > 1e-9 ? Slab_Series(bi, xi, d * t / (thickness * thickness)) : 1.0;
        };
        for (double until : {10.0, 20.0, 30.0, 60.0}) {
            while (time < until - 1e-9) Step(time < 0.05 - 1e-9 ? 0.001 : 0.05);
            for (int i : {0, 5, 25, 50}) {
                double xi = 1 - i / 50.0;
                double exact = h0 + (c.ha[0] - h0) * (1 - remaining(xi, time)) +
                               (c.ha[1] - c.ha[0]) * (1 - remaining(xi, time - 20));
                EXPECT_NEAR(H(Node(i, 0)), exact, 2e-4) << c.name << ", x " << i * 2 << " mm at " << time << " h";
            }
        }
        if (c.ha[1] > c.ha[0]) {
            EXPECT_GT(H(Node(0, 0)), 0.75) << "wetted back";
        }
        EXPECT_TRUE(host.Messages.empty());
    }
}

// A closed body, wet on one side and dry on the other, with a diffusion that
// rises fortyfold from dry to wet, keeps ∫ h dV at every step of any length and
// evens out at its mean; on rectangles the corners' mean times the area is exact.
TEST_F(Moisture, ClosedBodyKeepsItsWaterAsItEvensOut) {
    Concrete(5e-5, 3.7);
    Grid(10, 2, 300, 100);
    Prepare(20, 1.0);
    for (int j = 0; j <= 2; ++j)
        for (int i = 5; i <= 10; ++i) run.Moisture[Equation(Node(i, j))] = run.Moisture_Old[Equation(Node(i, j))] = 0.6;
    const double start = Integral(run.Moisture), mean = start / (0.3 * 0.1);
    for (double dt : {0.1, 5.0, 1.0, 50.0}) {
        for (int s = 0; s < 25; ++s) {
            Step(dt);
            ASSERT_NEAR(Integral(run.Moisture), start, 1e-12 * start) << "dt " << dt << " at " << time;
        }
    }
    for (int node = 1; node <= project.Num_Nodes; ++node) EXPECT_NEAR(H(node), mean, 1e-6) << node;
    EXPECT_NEAR(mean, 1.0 - 0.4 * 5.5 / 10, 1e-12);  // the sixth column of nodes is shared by both halves
    EXPECT_TRUE(host.Messages.empty());
}

// A slab sealed at one face, or a solid cylinder on its axis, drying through a
// film of β R / D = 2 and started in its slowest mode ha + A cos(λ₁x/R) or
// ha + A J0(λ₁r/R) keeps that shape and decays by exp(−λ₁² D t / R²), λ₁ the
// first root of λ tan λ = Bi or of λ J1(λ) = Bi J0(λ). Forty elements and steps
// of 0.25 h stay within a ten-thousandth of the potential.
TEST_F(Moisture, SlabAndCylinderDryInTheirSlowestMode) {
    const double d = 1e-4, radius = 0.1, beta = 2e-3, ha = 0.5, amplitude = 0.4;
    const double bi = beta * radius / d;
    auto g = [&](double l) { return l * std::cyl_bessel_j(1.0, l) - bi * std::cyl_bessel_j(0.0, l); };
    double lo = 1e-9, hi = 2.404825557695773;  // J0's first zero
    for (int i = 0; i < 100; ++i) (g((lo + hi) / 2) < 0 ? lo : hi) = (lo + hi) / 2;
    for (bool cylinder : {false, true}) {
        Clean();
        Concrete(d, 0);
        Grid(40, 1, radius * 1000, 10);
        project.Out_Of_Plane.Axisymmetric = cylinder;
        project.Out_Of_Plane.Offset_Radius = 0;
        Border_Record& b = Add_Border(Node(40, 1), Node(40, 0));
        b.Hygral_Active = 1;
        b.Hygral_Periods[1].Transfer = beta;
        b.Hygral_Periods[1].Moisture_Function = Moisture_Function(ha);
        const double l1 = cylinder ? (lo + hi) / 2 : Slab_Root(bi, 1);
        auto exact = [&](double x, double t) {
            double shape = cylinder ? std::cyl_bessel_j(0.0, l1 * x / radius) : std::cos(l1 * x / radius);
            return ha + amplitude * shape * std::exp(-l1 * l1 * d * t / (radius * radius));
        };
        Prepare(20, 1);
        for (int node = 1; node <= project.Num_Nodes; ++node)
            run.Moisture[Equation(node)] = run.Moisture_Old[Equation(node)] = exact(project.Nodes[node].X / 1000, 0);
        for (double until : {10.0, 40.0}) {
            while (time < until - 1e-9) Step(0.25);
            for (int i : {0, 20, 40})
                EXPECT_NEAR(H(Node(i, 0)), exact(i * dx / 1000, time), 1e-4)
                    << (cylinder ? "cylinder" : "slab") << ", x " << i * dx << " mm at " << time << " h";
        }
        EXPECT_LT(H(Node(0, 0)), ha + 0.7 * amplitude);  // it has dried
    }
}

TEST_F(Moisture, SealedConcreteKeepsItsWater) {
    // Sealed: evaporable plus bound water stays what it was while hydration or a warming
    // moves the potential along the isotherm.
    struct Case {
        const char* name;
        double doh_rate, warming;  // per step of 1 h [1/h], [K/h]
    };
    for (Case c : {Case{"hydration", 0.002, 0}, Case{"warming", 0, 0.5}}) {
        Clean();
        Hygral_Record& hy = Concrete(1e-4, 0).Hygral;
        hy.Use_Computed_Doh = c.doh_rate > 0;
        hy.Use_Computed_Temperature = c.warming > 0;
        hy.Consumption_Factor = 0.25;
        Grid(2, 1, 200, 100);
        Prepare(20, 0.97);
        double doh = hy.Use_Computed_Doh ? 0.5 : hy.Default_Doh, temperature = 20;
        auto total_water = [&] {
            double bound = hy.Use_Computed_Doh ? 350 * 0.25 * doh : 0;
            return Sorption_Isotherm(0.5, 350, doh, temperature, 20, 1.05, H(Node(1, 0))) + bound;
        };
        double start = total_water();
        for (int s = 0; s < 50; ++s) {
            Begin_Step(1);
            for (auto& state : run.Thermal_States)
                for (auto& p : state.Point) p.Hydration_Degree_Old = doh, p.Hydration_Degree = doh + c.doh_rate;
            doh += c.doh_rate;
            temperature += c.warming;
            for (int e = 1; e <= run.Num_Equations; ++e) run.Temperatures[e] = temperature;
            Solve_Moisture(project, Moisture_Side(), step, 1, time);
            Commit_Time_Step(project, time);
        }
        SCOPED_TRACE(c.name);
        EXPECT_LT(std::abs(H(Node(1, 0)) - 0.97), 0.05);
        EXPECT_GT(std::abs(H(Node(1, 0)) - 0.97), 0.01);
        // 8.75 kg/m3 are bound by the hydration; what is left is the step error of the scheme.
        EXPECT_NEAR(total_water(), start, 0.1);
        for (int node = 1; node <= project.Num_Nodes; ++node) EXPECT_NEAR(H(node), H(Node(1, 0)), 1e-9);
    }
}

TEST_F(Moisture, CrackedPointsDiffuseFaster) {
    Material_Record& concrete = Concrete(1e-4, 0);
    concrete.Has_Mechanical = true;
    concrete.Mechanical_Model = "Linear Elastic";
    concrete.Crack.Softening = true;
    Hygral_Record& hy = concrete.Hygral;
    hy.Damage_Table_Option = 1;
    hy.Damage_Table.Num_Points = 2;
    hy.Damage_Table.X_Values = Numbered({0.0, 0.6});
    hy.Damage_Table.Factors = Numbered({1.0, 10.0});
    project.Mech_Included = true;
    Grid(1, 1, 100, 100);
    Prepare(20, 0.9);
    // Softening of points 1 to 3; point 4 is uncracked.
    const double softening[] = {0.7, 0.2, 1.0};
    for (int k = 1; k <= 3; ++k) Mech_Point(1, k).Crack()->Softening_Old[1] = softening[k - 1];
    Begin_Step(1);
    Assemble_Hygral_Matrix(project, Moisture_Side(), 1, time);

    // Loss of stiffness 0.3 interpolates, 0.8 lies beyond the table, 0 gives no factor.
    const Vector4 D = {0, 1e-4 * 5.5, 1e-4 * 10, 1e-4, 1e-4};
    Packed_Matrix capacity, conductivity;
    Hygral_Element_Matrix(project, 1, D, capacity, conductivity);
    for (int c = 1; c <= 10; ++c)
        EXPECT_NEAR(Moisture_Side().Diffusion.Of(1).Conductivity_Terms[c], conductivity[c], 1e-15) << c;
}

TEST_F(Moisture, StepSettlesWithDiffusionAtMidStep) {
    Concrete(1e-5, 5);
    Grid(6, 1, 600, 100);
    Evaporate(0, 0, 2e-3, 0.2);
    Prepare(20, 1.0);
    Begin_Step(10);
    Solve_Moisture(project, Moisture_Side(), step, 10, time);
    List<double> accepted = run.Moisture;
    ASSERT_LT(H(Node(0, 0)), 0.9);

    // The same step with the coefficients at the mid-step of the accepted potentials gives them back.
    Assemble_Hygral_Matrix(project, Moisture_Side(), 10, time);
    ASSERT_TRUE(Skyline_Factorize(run.System_Matrix.All(), run.Num_Equations, run.Diagonal_Address.All()));
    Assemble_Hygral_Load(project, Moisture_Side(), 10, time);
    Skyline_Solve(run.System_Matrix.All(), run.Heat_Rhs.All(), run.Num_Equations, run.Diagonal_Address.All());
    for (int e = 1; e <= run.Num_Equations; ++e) EXPECT_NEAR(run.Heat_Rhs[e], accepted[e], 0.005) << e;
}

TEST_F(Moisture, ElementsWithoutHygralDataKeepTheirPotentials) {
    Concrete(1e-3, 0);
    Add_Material(2400, 2);  // no hygral data
    Grid(2, 1, 200, 100);
    run.Element_States[2].Material_No = 2;
    Evaporate(0, 0, 0.05, 0.2);
    Prepare(20, 0.9);
    for (int s = 0; s < 3; ++s) Step(10);
    EXPECT_LT(H(Node(0, 0)), 0.9);
    EXPECT_EQ(H(Node(2, 0)), 0.9);
    EXPECT_FALSE(run.Hygral_Equation_Active[Equation(Node(2, 1))]);
}

TEST_F(Moisture, SaturatedColumnCarriesItsInflowIntoTheFront) {
    Material_Record& m = Concrete(1e-4, 0);
    m.Hygral.Saturated_Flow = true;
    m.Hygral.Saturated_Permeability = 1e-4;  // [m/h]
    Grid(1, 3, 1000, 1500);
    Hygral_Period& bottom = Press(Node(0, 0), Node(1, 0));
    bottom.Pressure_Mode = 1;
    bottom.Water_Pressure_Function =
        Add_Function(project.Water_Pressure_Functions, project.Num_Water_Pressure_Functions, 3.0);
    Prepare(20, 1.05);
    Set_Row(3, 0.8);  // the top element is the front
    run.Saturation_Potential = 1.05;
    run.Mid_Time = 5;
    double dt = 10;
    auto front_water = [&] {
        double h = (H(Node(0, 2)) + H(Node(1, 2)) + H(Node(0, 3)) + H(Node(1, 3))) / 4;
        return Sorption_Isotherm(0.5, 350, 0.6, 20, 20, 1.05, h);
    };
    double before = front_water();
    Solve_Hygral_Step(project, Moisture_Side().Saturated, dt, 10);

    // Steady seepage: the head falls linearly from 3 m at the border to 0 at the front's dry side.
    for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 1; ++i) EXPECT_NEAR(Head(Node(i, j)), 3.0 * (1 - j / 3.0), 2e-3) << j;
    // Darcy: q = k · 3 m / 1.5 m over 1 m of width; the water gained fills 0.5 m² of the front.
    double inflow = 1e-4 * 2 * 1.0;
    EXPECT_NEAR(front_water() - before, inflow * dt * 1000 / 0.5, 0.1);
    EXPECT_EQ(run.Moisture_Old[Equation(Node(0, 3))], H(Node(0, 3)));
    EXPECT_DOUBLE_EQ(H(Node(0, 2)), 1.05);
}

TEST_F(Moisture, ConstantLevelGivesTheHydrostaticHead) {
    struct Case {
        double level;
        double heads[3];  // at y = 0, 0.5 and 1 m
    };
    for (Case c : {Case{2.0, {2.0, 1.5, 1.0}}, Case{0.75, {0.75, 0.25, 0.0}}}) {
        Clean();
        Material_Record& m = Concrete(1e-4, 0);
        m.Hygral.Saturated_Flow = true;
        m.Hygral.Saturated_Permeability = 1e-4;
        Grid(1, 3, 1000, 1500);
        for (int i : {0, 1})
            for (int j : {0, 1}) {
                Hygral_Period& p = Press(Node(i, j), Node(i, j + 1));
                p.Pressure_Mode = 2;
                p.Water_Level = c.level;
            }
        Prepare(20, 1.05);
        Set_Row(3, 0.8);
        run.Saturation_Potential = 1.05;
        run.Mid_Time = 5;
        Solve_Hygral_Step(project, Moisture_Side().Saturated, 1, 10);
        for (int j = 0; j <= 2; ++j)
            for (int i = 0; i <= 1; ++i)
                EXPECT_NEAR(Head(Node(i, j)), c.heads[j], 1e-3) << "level " << c.level << " row " << j;
    }
}

TEST_F(Moisture, PressureWaterEntersTheMaterialOfHigherLimit) {
    Material_Record& wet = Concrete(1e-4, 0, 1.2);
    wet.Hygral.Saturated_Flow = true;
    wet.Hygral.Saturated_Permeability = 1e-3;
    Concrete(1e-4, 0, 1.0);
    Grid(1, 2, 1000, 1000);
    run.Element_States[2].Material_No = 2;  // later in element order, lower limit
    Press(Node(0, 0), Node(1, 0));
    project.Water_Pressure_Functions.Add(Constant(2));
    project.Num_Water_Pressure_Functions = 1;
    Prepare(20, 0.8);
    run.Saturation_Potential = 1.0;  // the last hygral element's limit
    run.Mid_Time = 5;
    Solve_Hygral_Step(project, Moisture_Side().Saturated, 10, 10);
    EXPECT_DOUBLE_EQ(H(Node(0, 0)), 1.2);
    EXPECT_GT(H(Node(0, 1)), 0.8);
    EXPECT_LE(H(Node(0, 1)), 1.2);
}

TEST_F(Moisture, NonFinitePotentialsEndTheVariantWithAMessage) {
    Concrete(1e-4, 0);
    Grid(2, 1, 200, 100);
    Evaporate(0, 0, 0.05, std::nan(""));
    Prepare(20, 0.9);
    Begin_Step(1);
    EXPECT_THROW(Solve_Moisture(project, Moisture_Side(), step, 1, time), Solver_Failure);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("moisture potentials of step 1"), std::string::npos);
    for (int node = 1; node <= project.Num_Nodes; ++node) EXPECT_TRUE(std::isfinite(H(node)));
}

}  // namespace
