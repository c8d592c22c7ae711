// Heat conduction against answers found without the program: steady walls
// with a film on each face, a slab's transient series, an insulated
// hydrating block, and the maturity under a held temperature history.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "field_fixture.h"
#include "model/numbered.h"
#include "conditions/convection.h"
#include "model/thermal_laws.h"

namespace {

class Heat_Closed_Form : public Field_Test {
protected:
    /// A temperature function through the points (t [h], T [°C]).
    static int Temperature_Table(std::vector<std::pair<double, double>> points) {
        Time_Function f;
        f.Is_Table = true;
        f.Num_Points = static_cast<int>(points.size());
        for (auto [t, value] : points) {
            f.Times.Add(t);
            f.Values.Add(value);
        }
        project.Temperature_Functions.Add(f);
        return ++project.Num_Temperature_Functions;
    }
    /// A concrete of capacity [kJ/(m³·K)] and conductivity 2 that hydrates by the
    /// model ("DANI": τ 14 h, shape 1.1; "CORE": rate 0.08 after 2 h; "PIWI":
    /// the adiabatic rise [°C] by maturity of the table below, to 50 °C), its
    /// heat [kJ/m³] released up to max_degree, at the Arrhenius activation [K].
    static Material_Record& Add_Hydrating(double capacity, const char* model, double heat, double max_degree,
                                   double activation) {
        Material_Record& m = Add_Material(capacity, 2);
        m.Arrhenius_Active = true;
        m.Activation_QR = static_cast<float>(activation);
        m.Reference_Temperature = 293;
        m.Hydration.Hydration_Model = model;
        m.Hydration.Heat = heat;
        m.Hydration.Time_Constant = 14;
        m.Hydration.Shape_Exponent = 1.1f;
        m.Hydration.Rate_Constant = 0.08;
        m.Hydration.Dormant_Period = 2;
        m.Hydration.Max_Degree = max_degree;
        Time_Function& rise = m.Hydration.Adiabatic_Curve;
        rise.Is_Table = true;
        rise.Num_Points = 5;
        rise.Times = Numbered({0.0, 10.0, 24.0, 72.0, 1000.0});
        rise.Values = Numbered({0.0, 5.0, 30.0, 45.0, 50.0});
        return m;
    }
    /// Ta + A·sin(ω t) with ω = 2π / 24 h, as the program's daily cycle has it.
    static int Daily_Cycle(double average, double amplitude) {
        Time_Function f;
        f.Is_Periodic = true;
        f.Average = average;
        f.Num_Sines = 1;
        f.Frequency = Numbered({1.0});
        f.Amplitude = Numbered({amplitude});
        f.Phase = Numbered({0.0});
        project.Temperature_Functions.Add(f);
        return ++project.Num_Temperature_Functions;
    }
    void Hold_All_Nodes(int function) {
        for (int node = 1; node <= project.Num_Nodes; ++node) {
            Node_T_Record item;
            item.Node = node;
            item.Temperature_Function = function;
            item.Present_Until = 1e6;
            run.Node_T_Items.Add(item);
            ++run.Num_Node_T;
        }
    }
};

// Through a wall between two films the flux is the temperature difference
// over the sum of the resistances: 1/h1 + L/λ + 1/h2 in a plane wall, and per
// radian 1/(h1·a) + ln(b/a)/λ + 1/(h2·b) in a cylinder of radii a and b, whose
// profile is logarithmic. Linear elements hold the plane profile exactly; on
// the cylinder the nodal error of the logarithm falls with the square of the
// element size. The steps start short and grow: long early steps would leave
// Crank–Nicolson's ringing of the start in the steady state.
TEST_F(Heat_Closed_Form, SteadyWallsBetweenFilmsTakeTheSeriesOfTheirResistances) {
    const double k = 1.8, h1 = 8, h2 = 25, t1 = 30, t2 = -5;
    const double a = 0.1, b = 0.5;  // [m]
    auto plane = [&](double x) {  // x from the inner face [m]
        double q = (t1 - t2) / (1 / h1 + (b - a) / k + 1 / h2);
        return t1 - q * (1 / h1 + x / k);
    };
    auto cylinder = [&](double x) {
        double q = (t1 - t2) / (1 / (h1 * a) + std::log(b / a) / k + 1 / (h2 * b));
        return t1 - q * (1 / (h1 * a) + std::log((a + x) / a) / k);
    };
    struct Case {
        const char* name;
        bool axisymmetric;
        int elements;
        double tolerance;  // [°C]
    };
    double errors[2] = {};
    for (Case c : {Case{"plane wall", false, 8, 1e-6}, Case{"cylinder, 20 elements", true, 20, 0.01},
                   Case{"cylinder, 40 elements", true, 40, 0.0025}}) {
        Clean();
        Add_Material(500, k);
        Grid(c.elements, 1, (b - a) * 1000, 50);
        project.Out_Of_Plane.Axisymmetric = c.axisymmetric;
        project.Out_Of_Plane.Offset_Radius = a * 1000;
        Convect_Side(0, 1, 0, 0, h1, t1);
        Convect_Side(nx, 0, nx, 1, h2, t2);
        Prepare(10);
        for (double dt = 1e-3; time < 600; dt = std::min(1.05 * dt, 2.0)) Step(dt);
        double worst = 0;
        for (int i = 0; i <= nx; ++i) {
            double x = i * dx / 1000;
            double exact = c.axisymmetric ? cylinder(x) : plane(x);
            for (int j = 0; j <= 1; ++j) {
                EXPECT_NEAR(T(Node(i, j)), exact, c.tolerance) << c.name << " at " << x << " m";
                worst = std::max(worst, std::abs(T(Node(i, j)) - exact));
            }
        }
        if (c.axisymmetric) errors[c.elements == 40] = worst;
    }
    EXPECT_NEAR(errors[0] / errors[1], 4, 0.5) << errors[0] << " " << errors[1];
}

// Held along its border to a linear field, a patch of distorted elements
// settles into that field at its inner nodes, in the plane and in axisymmetry
// (where a field linear in z alone is steady): the elements hold a linear
// field exactly in any shape; the held nodes, held by a penalty, give way by
// some ten-thousandths of the field's span of 70 K.
TEST_F(Heat_Closed_Form, DistortedPatchSettlesIntoAHeldLinearField) {
    for (bool axisymmetric : {false, true}) {
        Clean();
        Add_Material(240, 2);
        Grid(3, 3, 300, 300);
        const double shifts[4][2] = {{23, 11}, {-17, 29}, {9, -21}, {-26, -13}};
        for (int k = 0; k < 4; ++k) {
            Node_Record& n = project.Nodes[Node(1 + k % 2, 1 + k / 2)];
            n.X += shifts[k][0];
            n.Y += shifts[k][1];
        }
        project.Out_Of_Plane.Axisymmetric = axisymmetric;
        project.Out_Of_Plane.Offset_Radius = 200;
        auto field = [&](const Node_Record& n) { return 10 + (axisymmetric ? 0 : 0.05 * n.X) - 0.03 * n.Y; };
        for (int j = 0; j <= 3; ++j)
            for (int i = 0; i <= 3; ++i)
                if (i == 0 || i == 3 || j == 0 || j == 3) Hold_Node(Node(i, j), field(project.Nodes[Node(i, j)]));
        Prepare(0);
        for (double dt = 1e-3; time < 200; dt = std::min(1.05 * dt, 1.0)) Step(dt);
        for (int j = 1; j <= 2; ++j)
            for (int i = 1; i <= 2; ++i)
                EXPECT_NEAR(T(Node(i, j)), field(project.Nodes[Node(i, j)]), 0.005)
                    << (axisymmetric ? "axisymmetric" : "plane") << ", node " << i << ", " << j;
    }
}

// A slab insulated at x = 0 and cooled at x = L through a film, or held there
// at the ambient, follows (T − Ta) / (T0 − Ta) = Σ 4 sin λ / (2λ + sin 2λ) ·
// cos(λx/L) · exp(−λ² a t / L²) over λ tan λ = hL/λ. A held face starts at
// the body's temperature and reaches the ambient over the first step, and
// Crank–Nicolson rings where early steps are long against the elements, so the
// first twentieth of an hour goes in steps of 0.001 h; then fifty elements
// stay within a thousandth of the drop (the held face, late by half its first
// step, comes to 0.4 of that).
TEST_F(Heat_Closed_Form, CoolingSlabFollowsItsSeriesSolution) {
    const double capacity = 2400, k = 2, thickness = 0.1, t0 = 60, ta = 10;
    const double diffusivity = k / (capacity * 1000) * 3600;  // [m2/h]
    struct Case {
        const char* name;
        double h;  // [W/m2K]; 0 for a face held at the ambient
    };
    for (Case c : {Case{"film, Bi = 1", 20}, Case{"film, Bi = 10", 200}, Case{"held face", 0}}) {
        Clean();
        Add_Material(capacity, k);
        Grid(50, 1, thickness * 1000, 10);
        if (c.h > 0) Convect_Side(50, 0, 50, 1, c.h, ta);
        else
            for (int j = 0; j <= 1; ++j) Hold_Node(Node(50, j), ta);
        Prepare(t0);
        double bi = c.h > 0 ? c.h * thickness / k : 1e12;
        for (double until : {0.5, 2.0, 6.0}) {
            while (time < until - 1e-9) Step(time < 0.05 - 1e-9 ? 0.001 : 0.01);
            double fo = diffusivity * time / (thickness * thickness);
            for (int i : {0, 25, 40, 50}) {
                double exact = ta + (t0 - ta) * Slab_Series(bi, i / 50.0, fo);
                for (int j = 0; j <= 1; ++j)
                    EXPECT_NEAR(T(Node(i, j)), exact, 1e-3 * (t0 - ta))
                        << c.name << ", x " << i * 2 << " mm at " << time << " h";
            }
        }
    }
}

// A deep body under a daily cycle of its face, held there or through a film to
// an ambient Ta + A sin ωt, settles into T = Ta + Im(B e^(−(1+i)kx) e^(iωt)),
// k = √(ω / 2a), with B = A for the held face and B = A h / (h + λk(1+i)) behind
// the film. Started on that cycle, a metre deep on 10 mm elements in steps of a
// quarter hour, it keeps to it within 0.1 % of A: kx and ωt per element and
// step are both below 0.07, so each scheme errs by a few ten-thousandths.
TEST_F(Heat_Closed_Form, DeepBodyFollowsTheDailyCycleOfItsFace) {
    const double capacity = 2400, k = 2, ta = 15, amplitude = 10, depth = 1.0;
    const double omega = 0.2617994, diffusivity = k / (capacity * 1000) * 3600;  // [1/h], [m2/h]
    const double wave = std::sqrt(omega / (2 * diffusivity));                    // [1/m]
    const std::complex<double> i(0, 1);
    for (double h : {0.0, 10.0}) {  // 0: the face held
        Clean();
        Add_Material(capacity, k);
        Grid(100, 1, depth * 1000, 10);
        int cycle = Daily_Cycle(ta, amplitude);
        std::complex<double> b = h > 0 ? amplitude * h / (h + k * wave * (1.0 + i)) : amplitude;
        auto exact = [&](double x, double t) {
            return ta + std::imag(b * std::exp(-(1.0 + i) * wave * x + i * omega * t));
        };
        if (h > 0) {
            Border_Record& border = Add_Border(Node(0, 1), Node(0, 0));
            border.Thermal_Active = 1;
            border.Thermal_Periods[1].Has_Convection = true;
            border.Thermal_Periods[1].Convection = h;
            border.Thermal_Periods[1].Temperature_Function = cycle;
        } else {
            for (int j = 0; j <= 1; ++j) {
                Node_T_Record item;
                item.Node = Node(0, j);
                item.Temperature_Function = cycle;
                item.Present_Until = 1e6;
                run.Node_T_Items.Add(item);
                ++run.Num_Node_T;
            }
        }
        Prepare(ta);
        for (int node = 1; node <= project.Num_Nodes; ++node)
            run.Temperatures[Equation(node)] = run.Temperatures_Old[Equation(node)] =
                exact(project.Nodes[node].X / 1000, 0);
        double worst = 0;
        while (time < 48 - 1e-9) {
            Step(0.25);
            for (int col : {0, 5, 10, 20, 40})
                worst = std::max(worst, std::abs(T(Node(col, 0)) - exact(col * dx / 1000, time)));
        }
        EXPECT_LT(worst, 1e-3 * amplitude) << (h > 0 ? "film" : "held face");
        if (h > 0) {
            EXPECT_LT(std::abs(b), 0.8 * amplitude);  // the film does damp the cycle
        }
    }
}

// A solid cylinder of radius R cooled through a film on its mantle, axisymmetric
// with its inner side on the axis, follows (T − Ta) / (T0 − Ta) =
// Σ 2 Bi J0(λ r/R) e^(−λ² a t / R²) / ((λ² + Bi²) J0(λ)) over λ J1(λ) = Bi J0(λ),
// Bi = hR/λ; forty elements stay within a thousandth of the drop, the axis too.
TEST_F(Heat_Closed_Form, SolidCylinderCoolsAsItsBesselSeries) {
    const double capacity = 2400, k = 2, h = 20, radius = 0.2, t0 = 60, ta = 10;
    const double diffusivity = k / (capacity * 1000) * 3600, bi = h * radius / k;
    auto f = [&](double l) { return l * std::cyl_bessel_j(1.0, l) - bi * std::cyl_bessel_j(0.0, l); };
    std::vector<double> roots;
    for (double l = 1e-6, step = 0.01; roots.size() < 40; l += step)
        if (f(l) * f(l + step) < 0) {
            double lo = l, hi = l + step;
            for (int i = 0; i < 60; ++i) {
                double mid = (lo + hi) / 2;
                (f(mid) * f(lo) > 0 ? lo : hi) = mid;
            }
            roots.push_back((lo + hi) / 2);
        }
    auto exact = [&](double r, double t) {
        double sum = 0;
        for (double l : roots)
            sum += 2 * bi * std::cyl_bessel_j(0.0, l * r / radius) *
                   std::exp(-l * l * diffusivity * t / (radius * radius)) / ((l * l + bi * bi) * std::cyl_bessel_j(0.0, l));
        return ta + (t0 - ta) * sum;
    };
    Add_Material(capacity, k);
    Grid(40, 1, radius * 1000, 10);
    project.Out_Of_Plane.Axisymmetric = true;
    project.Out_Of_Plane.Offset_Radius = 0;
    Convect_Side(40, 0, 40, 1, h, ta);
    Prepare(t0);
    for (double until : {2.0, 8.0, 24.0}) {
        while (time < until - 1e-9) Step(time < 0.05 - 1e-9 ? 0.001 : 0.02);
        for (int i : {0, 10, 20, 30, 40})
            EXPECT_NEAR(T(Node(i, 0)), exact(i * dx / 1000, time), 1e-3 * (t0 - ta)) << "r " << i * dx << " mm at " << time;
    }
}

// Insulated, the block keeps all the heat its hydration gives: T − T0 = H·α / c
// at every step, whatever the step, where α is the degree the points reached,
// by each law: for an adiabatic curve, H·α/c is its rise at the maturity.
// The temperature speeds the hydration by the Arrhenius factor, so the history
// is dM/dt = f(T0 + H·α(M)/c), which a fine Runge–Kutta integration gives;
// steps of 4 h down to 0.25 h come within the heat iteration's 0.01 °C of it.
TEST_F(Heat_Closed_Form, InsulatedHydratingBlockHoldsItsHeatAndFollowsItsHistory) {
    const double capacity = 2400, heat = 120000, t0 = 15, until = 48;
    auto hydrating = [&](const char* model) -> Material_Record& {
        return Add_Hydrating(capacity, model, heat, 1, 4000);
    };
    // The exact history by classical Runge–Kutta on the maturity, 0.001 h steps.
    auto reference = [&](const Material_Record& m) {
        auto rate = [&](double maturity) {
            double degree = Heat_Of_Hydration(m, 0, 0, maturity).Degree;
            return Arrhenius_Factor(m, t0 + heat * degree / capacity);
        };
        double maturity = 0, h = 1e-3;
        for (int s = 0; s < until / h; ++s) {
            double k1 = rate(maturity), k2 = rate(maturity + h / 2 * k1), k3 = rate(maturity + h / 2 * k2),
                   k4 = rate(maturity + h * k3);
            maturity += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        }
        return t0 + heat * Heat_Of_Hydration(m, 0, 0, maturity).Degree / capacity;
    };
    for (const char* model : {"DANI", "CORE", "PIWI"}) {
        for (double dt : {4.0, 1.0, 0.25}) {
            Clean();
            Material_Record& m = hydrating(model);
            double exact = reference(m);
            Grid(2, 2, 400, 400);
            Prepare(t0);
            while (time < until - 1e-9) {
                Step(dt);
                for (int e = 1; e <= project.Num_Elements; ++e)
                    for (int k = 1; k <= 4; ++k) {
                        double degree = run.Thermal_States[e].Point[static_cast<std::size_t>(k)].Hydration_Degree;
                        double t = T(project.Elements[e].Corner[k]);
                        ASSERT_NEAR(t - t0, heat * degree / capacity, 1e-9) << model << " dt " << dt << " at " << time;
                    }
            }
            EXPECT_GT(exact - t0, 30) << model;
            EXPECT_NEAR(T(1), exact, 0.01) << model << " dt " << dt;
        }
        EXPECT_TRUE(host.Messages.empty()) << model;
    }
}

// Held at 20 °C, then warmed in two hours to 40 °C and held there, the equivalent
// age is ∫ exp(Q (1/Tr − 1/(T + 273))) dt, and a strength rising with it reads its
// table at that age. The steps take the factor at their mean temperature: exact
// while the temperature stands, and within dt²/24 · |f''| over the ramp.
TEST_F(Heat_Closed_Form, MaturityAndStrengthFollowAHeldTemperatureHistory) {
    Material_Record& m = Add_Material(2400, 2);
    m.Arrhenius_Active = true;
    m.Activation_QR = 4000;
    m.Reference_Temperature = 293;
    m.Has_Mechanical = true;
    m.Mechanical_Model = "Linear Elastic";
    m.Tensile_Strength = Rising_With_Maturity(100, 4);
    m.Compressive_Strength = Rising_With_Maturity(100, 40);
    Grid(2, 1, 200, 100);
    Hold_All_Nodes(Temperature_Table({{0, 20}, {10, 20}, {12, 40}, {100, 40}}));
    Prepare(20);
    for (auto& state : run.Element_States) state.Strength_Factor = -1;  // no random variation
    auto factor = [&](double t) { return Arrhenius_Factor(m, t); };
    // The ramp's integral by Simpson's rule on a fine grid.
    double ramp = 0;
    for (int i = 0; i < 2000; ++i) {
        double s = 2.0 * i / 2000, h = 2.0 / 2000;
        ramp += h / 6 * (factor(20 + 10 * s) + 4 * factor(20 + 10 * (s + h / 2)) + factor(20 + 10 * (s + h)));
    }
    auto exact = [&](double t) {
        if (t <= 10) return t;
        return 10 + ramp + (t - 12) * factor(40);
    };
    for (double until : {10.0, 12.0, 30.0}) {
        while (time < until - 1e-9) Step(0.5);
        double age = exact(time);
        for (int e = 1; e <= 2; ++e)
            for (int k = 1; k <= 4; ++k) {
                const Thermal_Point_State& p = run.Thermal_States[e].Point[static_cast<std::size_t>(k)];
                EXPECT_NEAR(p.Maturity_Old, age, 8e-3) << "at " << time << " h";
                EXPECT_NEAR(p.Tensile_Strength, 4 * age / 100, 8e-3 * 4 / 100);
                EXPECT_NEAR(p.Compressive_Strength, 40 * age / 100, 8e-3 * 40 / 100);
            }
    }
    EXPECT_NEAR(factor(40), std::exp(4000 * (1 / 293.0 - 1 / 313.0)), 1e-12);
    EXPECT_GT(exact(30), 50);
}

// A slab, or a solid cylinder on its axis, started in its slowest mode keeps
// that shape and decays by exp(−λ₁² a t / L²): ta + A cos(λ₁x/L) with
// λ₁ tan λ₁ = Bi, or ta + A J0(λ₁r/R) with λ₁ J1(λ₁) = Bi J0(λ₁), cooled through
// a film of Bi = 1 or held at its face (Bi infinite). Halving the elements,
// under steps too short to matter, or the steps, on elements too small to,
// cuts the worst error, found at the sealed face or the axis, by more than two,
// as schemes of second order do and one of first would not: 2.4 to 7.8 here,
// as the rest of the other's error and the mesh's interpolated start weigh in.
// (Halved together, the two errors cancel in part in the cylinder.)
TEST_F(Heat_Closed_Form, ModeErrorFallsAsTheMeshAndTheStepAreRefined) {
    const double capacity = 2400, k = 2, size = 0.1, amplitude = 50, ta = 10;
    const double diffusivity = k / (capacity * 1000) * 3600;
    auto bessel_root = [](double bi) {  // the first root of λ J1(λ) = bi J0(λ), below J0's first zero
        auto g = [&](double l) { return l * std::cyl_bessel_j(1.0, l) - bi * std::cyl_bessel_j(0.0, l); };
        double lo = 1e-9, hi = 2.404825557695773;
        for (int i = 0; i < 100; ++i) (g((lo + hi) / 2) < 0 ? lo : hi) = (lo + hi) / 2;
        return (lo + hi) / 2;
    };
    for (bool cylinder : {false, true})
        for (double h : {20.0, 0.0}) {
            const double bi = h * size / k;
            const double l1 = cylinder ? (h > 0 ? bessel_root(bi) : 2.404825557695773)
                                       : (h > 0 ? Slab_Root(bi, 1) : M_PI / 2);
            auto exact = [&](double x, double t) {  // x from the sealed face or the axis [m]
                double shape = cylinder ? std::cyl_bessel_j(0.0, l1 * x / size) : std::cos(l1 * x / size);
                return ta + amplitude * shape * std::exp(-l1 * l1 * diffusivity * t / (size * size));
            };
            auto error = [&](int elements, double dt) {  // the worst over the body at 2 and 6 h [K]
                Clean();
                Add_Material(capacity, k);
                Grid(elements, 1, size * 1000, 10);
                project.Out_Of_Plane.Axisymmetric = cylinder;
                project.Out_Of_Plane.Offset_Radius = 0;
                if (h > 0) Convect_Side(elements, 0, elements, 1, h, ta);
                else
                    for (int j = 0; j <= 1; ++j) Hold_Node(Node(elements, j), ta);
                Prepare(ta);
                for (int node = 1; node <= project.Num_Nodes; ++node)
                    run.Temperatures[Equation(node)] = run.Temperatures_Old[Equation(node)] =
                        exact(project.Nodes[node].X / 1000, 0);
                double worst = 0;
                for (double until : {2.0, 6.0}) {
                    while (time < until - 1e-9) Step(dt);
                    for (int i = 0; i <= elements; ++i)
                        worst = std::max(worst, std::abs(T(Node(i, 0)) - exact(i * dx / 1000, time)));
                }
                return worst;
            };
            // The mesh's error under steps too short to matter, then the step's on a mesh too fine to.
            double coarse = error(20, 0.002), fine = error(40, 0.002);
            double long_steps = error(80, 0.1), short_steps = error(80, 0.05);
            SCOPED_TRACE(std::string(cylinder ? "cylinder, " : "slab, ") + (h > 0 ? "film" : "held face"));
            EXPECT_GT(coarse / fine, 2.2) << coarse << " " << fine;
            EXPECT_GT(long_steps / short_steps, 2.2) << long_steps << " " << short_steps;
            EXPECT_LT(coarse, 1e-3 * amplitude);
            EXPECT_LT(long_steps, 1e-3 * amplitude);
        }
}

// A block sealed along x = 0 and y = 0 and cooled through films on its other
// two sides, started in its slowest mode cos(λx x/Lx) · cos(λy y/Ly) with each
// λ the first root of λ tan λ = h L/λ, keeps it and decays by
// exp(−(λx²/Lx² + λy²/Ly²) a t): the sides and the corner they share take
// their films alike. Elements of 10 mm in steps of 0.02 h stay within 0.02 % of A.
TEST_F(Heat_Closed_Form, BlockCooledOnTwoSidesKeepsItsProductMode) {
    const double capacity = 2400, k = 2, h = 15, lx = 0.2, ly = 0.1, amplitude = 30, ta = 5;
    const double diffusivity = k / (capacity * 1000) * 3600;
    const double mx = Slab_Root(h * lx / k, 1), my = Slab_Root(h * ly / k, 1);
    auto exact = [&](double x, double y, double t) {
        return ta + amplitude * std::cos(mx * x / lx) * std::cos(my * y / ly) *
                        std::exp(-(mx * mx / (lx * lx) + my * my / (ly * ly)) * diffusivity * t);
    };
    Add_Material(capacity, k);
    Grid(20, 10, lx * 1000, ly * 1000);
    Convect_Side(20, 0, 20, 10, h, ta);
    Convect_Side(20, 10, 0, 10, h, ta);
    Prepare(ta);
    for (int node = 1; node <= project.Num_Nodes; ++node) {
        const Node_Record& n = project.Nodes[node];
        run.Temperatures[Equation(node)] = run.Temperatures_Old[Equation(node)] = exact(n.X / 1000, n.Y / 1000, 0);
    }
    for (double until : {1.0, 4.0}) {
        while (time < until - 1e-9) Step(0.02);
        for (int node = 1; node <= project.Num_Nodes; ++node) {
            const Node_Record& n = project.Nodes[node];
            EXPECT_NEAR(T(node), exact(n.X / 1000, n.Y / 1000, time), 2e-4 * amplitude)
                << "at (" << n.X << ", " << n.Y << ") mm, " << time << " h";
        }
    }
    EXPECT_LT(T(Node(0, 0)) - ta, 0.5 * amplitude);  // it has cooled
}

// A concrete wall covered by a board to the outside air, with a film on each
// side, settles into the line of the series resistances 1/h1 + L/λ + d/λb + 1/h2:
// once with the board meshed as a material of its own, and once with its
// resistance folded into the outer film by the convection wizard's coefficient.
// Linear elements hold the steady profile of each layer exactly.
TEST_F(Heat_Closed_Form, CoveredWallTakesTheSeriesOfItsLayersAndFilms) {
    const double k = 2, wall = 0.2, board = 0.018, kb = Cover_Materials[0].Conductivity;  // [W/mK], [m]
    const double h1 = 8, wind = 2, t1 = 35, t2 = -10;
    const double h2 = Free_Surface_Convection(wind);
    const double q = (t1 - t2) / (1 / h1 + wall / k + board / kb + 1 / h2);  // [W/m2]
    auto exact = [&](double x) {  // x from the inner face [m]
        return x <= wall ? t1 - q * (1 / h1 + x / k) : t1 - q * (1 / h1 + wall / k + (x - wall) / kb);
    };
    for (bool meshed : {true, false}) {
        Clean();
        Add_Material(2400, k);
        Add_Material(600, kb);
        int columns = meshed ? 23 : 20;  // 10 mm of wall, 6 mm of board
        Grid(columns, 1, wall * 1000 + (meshed ? board * 1000 : 0), 50);
        for (int i = 0; i < columns; ++i) {
            project.Nodes[Node(i + 1, 0)].X = project.Nodes[Node(i + 1, 1)].X =
                i < 20 ? (i + 1) * 10.0 : 200 + (i - 19) * 6.0;
            if (i >= 20) run.Element_States[Element(i, 0)].Material_No = 2;
        }
        Convect_Side(0, 1, 0, 0, h1, t1);
        Convect_Side(nx, 0, nx, 1, meshed ? h2 : Covered_Convection(wind, {Cover_Layer{1, board * 1000}}), t2);
        Prepare(10);
        for (double dt = 1e-3; time < 1500; dt = std::min(1.05 * dt, 2.0)) Step(dt);
        for (int i = 0; i <= nx; ++i) {
            double x = project.Nodes[Node(i, 0)].X / 1000;
            EXPECT_NEAR(T(Node(i, 0)), exact(x), 1e-4) << (meshed ? "meshed" : "folded") << " at " << x << " m";
        }
    }
    EXPECT_GT(exact(wall) - t2, 10);  // the board does hold a good part of the drop
}

// A hot block and a cold one of other capacities, touching and insulated
// elsewhere, keep the heat ∫ c T dV they hold at every step, whatever the step,
// and end at its mean over their capacities; on rectangles the mean of a
// bilinear field's corners times the area is its exact integral.
TEST_F(Heat_Closed_Form, TouchingBlocksKeepTheirHeatAndMeetAtItsMean) {
    const double c_hot = 2400, c_cold = 900;  // [kJ/m3K]
    Add_Material(c_hot, 2);
    Add_Material(c_cold, 0.5);
    Grid(12, 2, 600, 200);
    for (int j = 0; j < 2; ++j)
        for (int i = 6; i < 12; ++i) run.Element_States[Element(i, j)].Material_No = 2;
    Prepare(10);
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 5; ++i) run.Temperatures[Equation(Node(i, j))] = run.Temperatures_Old[Equation(Node(i, j))] = 60;
    auto heat = [&] {  // [kJ per metre]
        double sum = 0;
        for (int e = 1; e <= project.Num_Elements; ++e) {
            double mean = 0;
            for (int k = 1; k <= 4; ++k) mean += T(project.Elements[e].Corner[k]) / 4;
            sum += (run.Element_States[e].Material_No == 1 ? c_hot : c_cold) * mean * dx * dy * 1e-6;
        }
        return sum;
    };
    const double start = heat(), capacity = (c_hot + c_cold) * 0.3 * 0.2;
    for (double dt : {0.01, 0.5, 5.0, 1.0, 20.0}) {
        for (int s = 0; s < 20; ++s) {
            Step(dt);
            ASSERT_NEAR(heat(), start, 1e-10 * start) << "dt " << dt << " at " << time;
        }
    }
    for (int node = 1; node <= project.Num_Nodes; ++node) EXPECT_NEAR(T(node), start / capacity, 1e-6) << node;
    EXPECT_GT(start / capacity, 40);  // the capacities, not the volumes, set the mean
}

// An insulated block warmed at a constant rate H through a latent peak, whose
// capacity c + L holds within half a kelvin of 30 °C, stores ∫ c(T) dT = H t:
// past the peak it stands at T0 + (H t − L · 1 K) / c. The steps take the
// capacity where they start, so each edge of the peak is found late by up to a
// step's warming outside it, rate · dt / c, and the heat of the width missed,
// L / c times it, is the error: it falls with the step.
TEST_F(Heat_Closed_Form, LatentPeakHoldsItsHeatWhileTheBlockWarmsThrough) {
    const double c = 2400, latent = 24000, rate = 240, t0 = 20.037, until = 300;  // [kJ/m3K], [kJ/m3h], [°C], [h]
    const double exact = t0 + (rate * until - latent) / c;
    double error[2] = {};
    for (int fine : {0, 1}) {
        Clean();
        Material_Record& m = Add_Material(c, 2);
        m.Hydration.Hydration_Model = "CONS";
        m.Hydration.Heat = rate;
        m.Capacity.Has_Latent_Table = true;
        m.Capacity.Num_Latent_Points = 1;
        m.Capacity.Latent_Capacity = Numbered({latent});
        m.Capacity.Latent_Temperature = Numbered({30.0});
        Grid(2, 1, 200, 100);
        Prepare(t0);
        double dt = fine ? 0.5 : 2.0;
        while (time < until - 1e-9) {
            Step(dt);
            if (T(1) < 29.5 - 1e-9) {
                ASSERT_NEAR(T(1), t0 + rate * time / c, 1e-9) << "before the peak, at " << time;
            }
        }
        error[fine] = std::abs(T(1) - exact);
        EXPECT_LT(error[fine], latent / c * rate * dt / c) << "dt " << dt;
    }
    EXPECT_LT(error[1], error[0] / 2) << error[0] << " " << error[1];
}

// Held at 30 °C the equivalent age runs at the Arrhenius factor
// exp(Q (1/Tr − 1/303)), and each law's degree of hydration follows its closed
// form at that age: exp(−(τ/te)^β), a(te − d)/(1 + a(te − d)) past the dormant
// period, the adiabatic curve's rise over its last. The hydration heat pushes
// the nodes, held by a penalty of a thousand times their diagonal, off 30 °C by
// a thousandth of a step's adiabatic rise, up to some 3 mK, which moves the age
// by up to 1.5e-4 of itself.
TEST_F(Heat_Closed_Form, HydrationLawsFollowTheirClosedFormsAtAHeldTemperature) {
    const double q = 4000;  // [K]; τ 14 h, β 1.1, a 0.08 /h and d 2 h as the laws below
    const double factor = std::exp(q * (1 / 293.0 - 1 / 303.0));
    struct Case {
        const char* model;
        double (*degree)(double te);
    };
    static const double rise_t[] = {0, 10, 24, 72, 1000}, rise_v[] = {0, 5, 30, 45, 50};
    const Case cases[] = {
        {"DANI", [](double te) { return te > 0 ? std::exp(-std::pow(14 / te, 1.1)) : 0.0; }},
        {"CORE", [](double te) { return te > 2 ? 0.08 * (te - 2) / (1 + 0.08 * (te - 2)) : 0.0; }},
        {"PIWI",
         [](double te) {
             int i = 1;
             while (te > rise_t[i]) ++i;
             return (rise_v[i - 1] + (rise_v[i] - rise_v[i - 1]) * (te - rise_t[i - 1]) / (rise_t[i] - rise_t[i - 1])) / 50;
         }},
    };
    for (const Case& c : cases) {
        Clean();
        Add_Hydrating(2400, c.model, 2400 * 50, 0.8, q);
        Grid(2, 1, 200, 100);
        Hold_All_Nodes(Temperature_Table({{0, 30}, {1000, 30}}));
        Prepare(30);
        for (double until : {1.5, 6.0, 20.0, 60.0}) {
            while (time < until - 1e-9) Step(time < 2 - 1e-9 ? 0.25 : 1.0);
            double te = factor * time;
            const Thermal_Point_State& p = run.Thermal_States[2].Point[3];
            EXPECT_NEAR(p.Maturity_Old, te, 2e-4 * te) << c.model << " at " << time;
            double slope = (c.degree(te * 1.001) - c.degree(te * 0.999)) / 0.002;  // dα / d ln te
            EXPECT_NEAR(p.Hydration_Degree, 0.8 * c.degree(te), 0.8 * 2e-4 * std::abs(slope) + 1e-12)
                << c.model << " at " << time << " h, age " << te;
        }
    }
}

// A constant heat rate H warms an insulated block by H t / c, exactly at every
// step of any length, in the plane and in axisymmetry, on the axis or off it,
// and on distorted elements: the heat and the capacity are integrated alike.
TEST_F(Heat_Closed_Form, InsulatedBlockUnderAConstantHeatRateRisesLinearly) {
    struct Case {
        const char* name;
        bool axisymmetric, distorted;
        double offset;  // [mm]
    };
    for (Case c : {Case{"plane", false, false, 0}, Case{"on the axis", true, false, 0},
                   Case{"off the axis, distorted", true, true, 500}, Case{"plane, distorted", false, true, 0}})
        for (double dt : {4.0, 0.5, 0.01}) {
            Clean();
            Material_Record& m = Add_Material(2200, 2);
            m.Hydration.Hydration_Model = "CONS";
            m.Hydration.Heat = 330;  // [kJ/m3h]
            Grid(3, 2, 300, 200);
            if (c.distorted) {
                project.Nodes[Node(1, 1)].X += 27, project.Nodes[Node(1, 1)].Y -= 18;
                project.Nodes[Node(2, 1)].X -= 13, project.Nodes[Node(2, 1)].Y += 31;
            }
            project.Out_Of_Plane.Axisymmetric = c.axisymmetric;
            project.Out_Of_Plane.Offset_Radius = c.offset;
            Prepare(12);
            for (int s = 0; s < 40; ++s) {
                Step(dt);
                for (int node = 1; node <= project.Num_Nodes; ++node)
                    ASSERT_NEAR(T(node), 12 + 330 * time / 2200, 1e-9) << c.name << ", dt " << dt << " at " << time;
            }
        }
}

// Held at 10 °C, warmed in 2 h to 35 °C and held there, each maturity law
// gives its age as ∫ rate(T) dt: Arrhenius with Q/R raised by dQR per degree
// below 20 °C, the C-method's 10 (C^(0.1T − 1.245) − C^(−2.245)) / ln C [°C·h
// per h], whose weighted age the strengths then read, and real time without
// either; at a moisture potential of 0.8 the humidity factors slow each:
// Arrhenius over 1 + (Ac − Ac h)^Bc, and real time by (2h − 1)⁴ for a
// hydration that hangs on the humidity. The steps take each rate at their mean temperature: exact on the
// plateaus, within dt²/24 · |d²rate/dt²| an hour over the ramp, plus what the
// penalty lets the held nodes lag, a thousandth of a step's warming.
TEST_F(Heat_Closed_Form, EachMaturityLawGivesTheAgeOfAHeldTemperatureHistory) {
    const double qr = 4000, dqr = 100, c_value = 2;
    struct Case {
        const char* name;
        bool arrhenius, c_method, moisture_factor, humidity_dependent;
        std::function<double(double)> rate;  // [h per h] or [°C·h per h] at T [°C]
    };
    const double ac = 7.5, bc = 4, potential = 0.8;
    auto arrhenius = [&](double t) {
        double q = qr + (t < 20 ? (20 - t) * dqr : 0);
        return std::exp(q * (1 / 293.0 - 1 / (t + 273)));
    };
    const Case cases[] = {
        {"Arrhenius with dQR", true, false, false, false, arrhenius},
        {"C-method", false, true, false, false,
         [&](double t) {
             return 10 * (std::pow(c_value, 0.1 * t - 1.245) - std::pow(c_value, -2.245)) / std::log(c_value);
         }},
        {"real time", false, false, false, false, [](double) { return 1.0; }},
        {"Arrhenius with the moisture factor", true, false, true, false,
         [&](double t) { return arrhenius(t) / (1 + std::pow(ac - ac * potential, bc)); }},
        {"humidity-dependent hydration", false, false, false, true,
         [&](double) { return std::pow(2 * potential - 1, 4); }},
    };
    const double dt = 0.5, ramp_from = 10, ramp_to = 12, t_low = 10, t_high = 35;
    auto held = [&](double t) {
        return t <= ramp_from ? t_low : t >= ramp_to ? t_high : t_low + (t_high - t_low) * (t - ramp_from) / 2;
    };
    for (const Case& c : cases) {
        Clean();
        Material_Record& m = Add_Material(2400, 2);
        m.Arrhenius_Active = c.arrhenius;
        m.Activation_QR = static_cast<float>(qr);
        m.Has_dQR = c.arrhenius;
        m.Activation_dQR = static_cast<float>(dqr);
        m.Reference_Temperature = 293;
        m.Has_Maturity = true;
        m.Has_C_Method = c.c_method;
        m.C_Value = static_cast<float>(c_value);
        m.Has_Moisture_Factor = c.moisture_factor;
        m.Moisture_Ac = static_cast<float>(ac);
        m.Moisture_Bc = static_cast<float>(bc);
        m.Hydration.Humidity_Dependent = c.humidity_dependent;
        m.Has_Mechanical = true;
        m.Mechanical_Model = "Linear Elastic";
        m.Tensile_Strength = Rising_With_Maturity(2000, 4);
        m.Compressive_Strength = Rising_With_Maturity(2000, 40);
        Grid(2, 1, 200, 100);
        Hold_All_Nodes(Temperature_Table({{0, t_low}, {ramp_from, t_low}, {ramp_to, t_high}, {1000, t_high}}));
        Prepare(t_low, c.moisture_factor || c.humidity_dependent ? potential : 1);
        for (auto& state : run.Element_States) state.Strength_Factor = -1;  // no random variation
        // The exact age by Simpson's rule on a fine grid, and the bound of the steps' midpoint rule over the ramp.
        auto age = [&](double until) {
            double sum = 0, h = 1e-3;
            for (int i = 0; i < until / h - 0.5; ++i) {
                double a = i * h;
                sum += h / 6 * (c.rate(held(a)) + 4 * c.rate(held(a + h / 2)) + c.rate(held(a + h)));
            }
            return sum;
        };
        double curvature = 0;  // the largest |d²rate/dt²| over the ramp [per h²]
        for (double t = ramp_from + 0.01; t < ramp_to - 0.01; t += 0.01)
            curvature = std::max(
                curvature, std::abs(c.rate(held(t + 0.01)) - 2 * c.rate(held(t)) + c.rate(held(t - 0.01))) / 1e-4);
        double lag = (c.rate(t_high + 0.01) - c.rate(t_high)) / 0.01 * (t_high - t_low) / 4 / 1000 * (ramp_to - ramp_from);
        for (double until : {ramp_from, ramp_to, 30.0}) {
            while (time < until - 1e-9) Step(dt);
            double exact = age(time);
            double tolerance = 1e-9 + (time > ramp_from ? (ramp_to - ramp_from) * dt * dt / 24 * curvature + lag : 0);
            const Thermal_Point_State& p = run.Thermal_States[1].Point[2];
            double got = c.c_method ? p.C_Maturity_Old : p.Maturity_Old;
            EXPECT_NEAR(got, exact, tolerance) << c.name << " at " << time << " h";
            EXPECT_NEAR(p.Tensile_Strength, 4 * exact / 2000, 4 * tolerance / 2000 + 1e-6) << c.name;
            if (!c.c_method) {
                EXPECT_EQ(p.C_Maturity_Old, 0) << c.name;
            }
        }
    }
}

}  // namespace
