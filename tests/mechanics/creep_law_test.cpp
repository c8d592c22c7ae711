#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "mechanics/creep_laws.h"

namespace {

constexpr double Nu = 0.2;

Components Vector(double xx, double yy, double xy, double zz) { return {0, xx, yy, xy, zz, 0}; }

struct Unit {
    double coefficient, tau;
};
const Unit Units[] = {{0.5, 1}, {0.3, 10}, {0.2, 1e4}};
constexpr double Chain_E = 20000;

Maxwell_Chain Chain(double dt) {
    Maxwell_Chain law{Chain_E, Nu, Section::Plane_Strain, dt, {}};
    for (const Unit& u : Units) law.Units.Add({u.coefficient, u.tau});
    return law;
}

// A chain strained along x only: each unit's xx stress is Ej·D11 times its
// share of the history, with D11 = (1 − ν) / ((1 − 2ν)(1 + ν)).
TEST(Maxwell_Chain, Relaxes_As_The_Sum_Of_Its_Units_Exponentials) {
    const double d11 = (1 - Nu) / ((1 - 2 * Nu) * (1 + Nu));
    const double held = 1e-4;
    const double rate = 2e-6;  // per hour
    struct Case {
        const char* name;
        std::function<double(double)> strain;
        std::function<double(double t, double tau)> unit_stress_over_e;
    } cases[] = {
        {"held from a jump", [&](double) { return held; },
         [&](double t, double tau) { return held * std::exp(-t / tau); }},
        {"constant rate", [&](double t) { return rate * t; },
         [&](double t, double tau) { return rate * tau * (1 - std::exp(-t / tau)); }},
    };
    const double steps[] = {0, 0.1, 0.5, 2, 7.4, 20, 3};  // the first one loads at once
    for (const Case& c : cases) {
        Creep_State state = Fresh_Creep_State(3);
        double t = 0;
        double strain = 0;
        for (double dt : steps) {
            t += dt;
            double next = c.strain(t);
            Creep_Update r = Maxwell_Update(Chain(dt), state, Vector(next - strain, 0, 0, 0));
            strain = next;
            state = r.State;
            double total = 0;
            for (int j = 1; j <= 3; ++j) {
                const Unit& u = Units[j - 1];
                double expected = Chain_E * u.coefficient * d11 * c.unit_stress_over_e(t, u.tau);
                EXPECT_NEAR(state.Stress[j][1], expected, 1e-12 * Chain_E * held) << c.name << " unit " << j;
                total += expected;
            }
            EXPECT_NEAR(state.Stress[0][1], total, 1e-12 * Chain_E * held) << c.name << " at " << t;
            EXPECT_NEAR(state.Stress[0][2], total * Nu / (1 - Nu), 1e-12 * Chain_E * held) << c.name;
        }
    }
}

TEST(Maxwell_Chain, Tangent_Is_The_Step_Modulus_Of_Its_Units) {
    double dt = 5;
    Creep_Update r = Maxwell_Update(Chain(dt), Fresh_Creep_State(3), Vector(1e-4, 0, 0, 0));
    double modulus = 0;
    for (const Unit& u : Units) modulus += Chain_E * u.coefficient * u.tau * (1 - std::exp(-dt / u.tau)) / dt;
    EXPECT_NEAR(r.Tangent[1], modulus * (1 - Nu) / ((1 - 2 * Nu) * (1 + Nu)), 1e-9);
    // Affine in the strain: the tangent carries a second increment from the same old state.
    Creep_Update twice = Maxwell_Update(Chain(dt), Fresh_Creep_State(3), Vector(2e-4, 0, 0, 0));
    EXPECT_NEAR(twice.State.Stress[0][1], 2 * r.State.Stress[0][1], 1e-12);
}

// Under a constant stress σ the Burger body strains by C·σ·J(t), with
// J(t) = 1/EA + t/(EA·τA) + (1 − exp(−t/τB))/EB. Fed that strain, it must hold σ.
TEST(Burger_Model, Creeps_As_Its_Closed_Form_Under_Constant_Stress) {
    const double ea = 25000, tau_a = 100, eb = 50000, tau_b = 10;
    auto compliance = [&](double t) { return 1 / ea + t / (ea * tau_a) + (1 - std::exp(-t / tau_b)) / eb; };
    for (Section section : {Section::Plane_Stress, Section::Plane_Strain}) {
        Components sigma = Vector(-5, 0, 1.5, section == Section::Plane_Stress ? 0 : -2);
        Components shape_strain = Packed_Times(Compliance_Shape(section, Nu), sigma);
        Creep_State state = Fresh_Creep_State(1);
        double t = 0;
        for (double dt : {0.0, 0.25, 1.0, 4.0, 12.0, 50.0, 200.0}) {
            double j_before = t == 0 && dt == 0 ? 0 : compliance(t);
            t += dt;
            Components e{};
            for (int k = 1; k <= 4; ++k) e[k] = shape_strain[k] * (compliance(t) - j_before);
            Burger_Model law{ea, tau_a, eb, tau_b, Nu, section, dt};
            state = Burger_Update(law, state, e).State;
            for (int k = 1; k <= 4; ++k)
                EXPECT_NEAR(state.Stress[0][k], sigma[k], 1e-9) << "t " << t << " component " << k;
        }
    }
}

TEST(Burger_Model, Answers_Elastically_Without_Time) {
    Burger_Model law{25000, 100, 50000, 10, Nu, Section::Plane_Strain, 0};
    Creep_State old = Fresh_Creep_State(1);
    old.Stress[0] = Vector(1, 1, 0, 1);
    Components e = Vector(1e-4, -2e-5, 3e-5, 0);
    Creep_Update r = Burger_Update(law, old, e);
    Components elastic = Packed_Times(Elastic_D(Section::Plane_Strain, 25000, Nu), e);
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(r.State.Stress[0][k], old.Stress[0][k] + elastic[k], 1e-12);
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(r.Tangent[i], Elastic_D(Section::Plane_Strain, 25000, Nu)[i], 1e-9);
}

TEST(Creep_Speed, Temperature_And_Humidity_Scale_The_Step) {
    Creep_Speed warm{true, 4000, false, 0};
    Creep_Speed damp{false, 0, true, 0.3};
    struct Case {
        Creep_Speed speed;
        double tm, hm, factor;
    } cases[] = {
        {{}, 60, 0.5, 1},
        {warm, 20, 1, 1},  // 293 K is the reference
        {warm, 40, 1, std::exp(4000 * (1.0 / 293 - 1.0 / 313))},
        {damp, 20, 0.8, 0.3 + 0.7 * 0.64},
        {damp, 20, 1.2, 1},  // wetter than saturated counts as saturated
    };
    for (const Case& c : cases) EXPECT_NEAR(Effective_Creep_Step(c.speed, 2, c.tm, c.hm), 2 * c.factor, 1e-12);
}

TEST(Chain_Table_Position, Finds_The_Maturity_In_The_Modulus_Table) {
    std::vector<float> x{5, 10, 30};
    struct Case {
        double m;
        int lo, hi;
        double weight;
    } cases[] = {
        {2, 1, 1, 0},
        {5, 1, 1, 0},
        {7.5, 1, 2, 0.5},
        {10, 2, 3, 0},  // on a point the later interval wins
        {10 + 1e-7, 2, 3, 1e-7 / 20},  // single precision sees 10, the weight keeps the rest
        {30, 3, 3, 0},
        {99, 3, 3, 0},
    };
    for (const Case& c : cases) {
        Table_Position at = Chain_Table_Position(x, c.m);
        EXPECT_EQ(at.Lo, c.lo) << c.m;
        EXPECT_EQ(at.Hi, c.hi) << c.m;
        EXPECT_NEAR(at.Weight, c.weight, 1e-15) << c.m;
    }
    Table_Position constant = Chain_Table_Position({}, 12);
    EXPECT_EQ(constant.Lo, 1);
    EXPECT_EQ(constant.Hi, 1);
}

TEST(Transient_Creep, Humidity_Bands_And_Strain) {
    struct Case {
        double h, b;
    } cases[] = {{0.5, 1}, {0.7, 1}, {0.75, 2}, {0.8, 2}, {0.9, 3}, {0.95, 4}};
    for (const Case& c : cases) EXPECT_EQ(Transient_B_For_Humidity(c.h, 1, 2, 3, 4), c.b) << c.h;

    // (a·|ΔT| + b·|Δh|) on the unit compliance: −10 MPa along x under plane stress.
    Components strain = Transient_Creep_Increment(1e-6, 2e-5, -4, 0.1, Compliance_Shape(Section::Plane_Stress, Nu),
                                                  Vector(-10, 0, 0, 0));
    double factor = 1e-6 * 4 + 2e-5 * 0.1;
    EXPECT_NEAR(strain[1], -10 * factor, 1e-15);
    EXPECT_NEAR(strain[2], 10 * Nu * factor, 1e-15);
    EXPECT_EQ(strain[4], 0);
}

}  // namespace
