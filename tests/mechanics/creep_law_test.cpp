#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "law_fixture.h"
#include "mechanics/creep_step.h"
#include "mechanics/mech_model.h"

namespace {

const double Nu = 0.2f;  // as the single-precision function holds it

const std::vector<Chain_Unit_Data> Units{{0.5, 1}, {0.3, 10}, {0.2, 1e4}};
constexpr double Chain_E = 20000;

Creep_Law Step_Of(const Material_Record& m, double dt, Section section = Section::Plane_Strain) {
    Creep_Law law;
    law.Material = &m;
    law.Out_Of_Plane = section;
    law.Dt = dt;
    return law;
}

// A chain strained along x only: each unit's xx stress is Ej·D11 times its
// share of the history, with D11 = (1 − ν) / ((1 − 2ν)(1 + ν)).
TEST(Maxwell_Chain, Relaxes_As_The_Sum_Of_Its_Units_Exponentials) {
    const Material_Record chain = Maxwell_Chain(Chain_E, Nu, Units);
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
        Creep_State state = Fresh_Creep_State(3), next;
        double t = 0;
        double strain = 0;
        for (double dt : steps) {
            t += dt;
            double now = c.strain(t);
            Creep_Law_Update(Step_Of(chain, dt), state, Vector(now - strain, 0, 0, 0), next);
            strain = now;
            state = next;
            double total = 0;
            for (int j = 1; j <= 3; ++j) {
                const Chain_Unit_Data& u = Units[static_cast<std::size_t>(j - 1)];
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
    const Material_Record chain = Maxwell_Chain(Chain_E, Nu, Units);
    double dt = 5;
    Creep_State once, twice;
    Packed_Matrix k = Creep_Law_Update(Step_Of(chain, dt), Fresh_Creep_State(3), Vector(1e-4, 0, 0, 0), once);
    double modulus = 0;
    for (const Chain_Unit_Data& u : Units)
        modulus += Chain_E * u.coefficient * u.tau * (1 - std::exp(-dt / u.tau)) / dt;
    EXPECT_NEAR(k[1], modulus * (1 - Nu) / ((1 - 2 * Nu) * (1 + Nu)), 1e-9);
    // Affine in the strain: the tangent carries a second increment from the same old state.
    Creep_Law_Update(Step_Of(chain, dt), Fresh_Creep_State(3), Vector(2e-4, 0, 0, 0), twice);
    EXPECT_NEAR(twice.Stress[0][1], 2 * once.Stress[0][1], 1e-12);
}

// A chain's tangent is isotropic: its modes are the bulk-like modulus, twice
// the shear modulus and the shear modulus of its step modulus, in plane strain
// and in plane stress. Scaled within the factors' part it stays within it; a
// matrix of another form has none.
TEST(Maxwell_Chain, Tangent_Spectrum_Is_Its_Isotropic_Moduli) {
    const Material_Record chain = Maxwell_Chain(Chain_E, Nu, Units);
    const double dt = 5;
    for (Section section : {Section::Plane_Strain, Section::Plane_Stress}) {
        bool plane_stress = section == Section::Plane_Stress;
        SCOPED_TRACE(plane_stress ? "plane stress" : "plane strain");
        Creep_State next;
        Packed_Matrix k = Creep_Law_Update(Step_Of(chain, dt, section), Fresh_Creep_State(3), Vector(1e-4, 0, 0, 0), next);
        double modulus = 0;
        for (const Chain_Unit_Data& u : Units)
            modulus += Chain_E * u.coefficient * u.tau * (1 - std::exp(-dt / u.tau)) / dt;
        std::optional<Tangent_Spectrum> spectrum = Isotropic_Spectrum(k, plane_stress);
        ASSERT_TRUE(spectrum.has_value());
        double mean = plane_stress ? modulus / (1 - Nu) : modulus / (1 - 2 * Nu);
        EXPECT_NEAR((*spectrum)[0], mean, 1e-9 * modulus);
        EXPECT_NEAR((*spectrum)[1], modulus / (1 + Nu), 1e-9 * modulus);
        EXPECT_NEAR((*spectrum)[2], modulus / (2 * (1 + Nu)), 1e-9 * modulus);
        for (auto [scale, within] : {std::pair{1.099, true}, {0.901, true}, {1.101, false}, {0.899, false}}) {
            Tangent_Spectrum scaled = *spectrum;
            for (double& mode : scaled) mode *= scale;
            EXPECT_EQ(Spectrum_Within(scaled, *spectrum, 0.1), within) << scale;
        }
        Tangent_Spectrum one_mode = *spectrum;
        one_mode[2] *= 1.2;
        EXPECT_FALSE(Spectrum_Within(one_mode, *spectrum, 0.1));
        one_mode[2] = std::numeric_limits<double>::quiet_NaN();
        EXPECT_FALSE(Spectrum_Within(one_mode, *spectrum, 0.1));
        Packed_Matrix softened = k;  // a crack across x softens xx alone
        softened[1] *= 0.5;
        EXPECT_FALSE(Isotropic_Spectrum(softened, plane_stress).has_value());
        Packed_Matrix coupled = k;
        coupled[3] = 1e-3 * k[1];
        EXPECT_FALSE(Isotropic_Spectrum(coupled, plane_stress).has_value());
    }
}

// Under a constant stress σ the Burger body strains by C·σ·J(t), with
// J(t) = 1/EA + t/(EA·τA) + (1 − exp(−t/τB))/EB. Fed that strain, it must hold σ.
TEST(Burger_Model, Creeps_As_Its_Closed_Form_Under_Constant_Stress) {
    const double ea = 25000, tau_a = 100, eb = 50000, tau_b = 10;
    const Material_Record burger = Burger_Body(ea, tau_a, eb, tau_b, Nu);
    auto compliance = [&](double t) { return 1 / ea + t / (ea * tau_a) + (1 - std::exp(-t / tau_b)) / eb; };
    for (Section section : {Section::Plane_Stress, Section::Plane_Strain}) {
        Components sigma = Vector(-5, 0, 1.5, section == Section::Plane_Stress ? 0 : -2);
        Components shape_strain = Packed_Times(Compliance_Shape(section, Nu), sigma);
        Creep_State state = Fresh_Creep_State(1), next;
        double t = 0;
        for (double dt : {0.0, 0.25, 1.0, 4.0, 12.0, 50.0, 200.0}) {
            double j_before = t == 0 && dt == 0 ? 0 : compliance(t);
            t += dt;
            Components e{};
            for (int k = 1; k <= 4; ++k) e[k] = shape_strain[k] * (compliance(t) - j_before);
            Creep_Law_Update(Step_Of(burger, dt, section), state, e, next);
            state = next;
            for (int k = 1; k <= 4; ++k)
                EXPECT_NEAR(state.Stress[0][k], sigma[k], 1e-9) << "t " << t << " component " << k;
        }
    }
}

// Warmth and drying change the step the creep sees, t* = dt · exp(QR(1/293 − 1/(Tm + 273)))
// · (Ah + (1 − Ah)·Hm²), for the chain and the Burger body alike.
TEST(Creep_Speed, Temperature_And_Humidity_Scale_The_Step) {
    struct Case {
        const char* name;
        bool t_influence, h_influence;
        double tm, hm, factor;
    } cases[] = {
        {"neither", false, false, 60, 0.5, 1},
        {"at the reference", true, false, 20, 1, 1},
        {"warm", true, false, 40, 1, std::exp(4000 * (1.0 / 293 - 1.0 / 313))},
        {"drying", false, true, 20, 0.8, 0.3 + 0.7 * 0.64},
        {"wetter than saturated", false, true, 20, 1.2, 1},
    };
    Material_Record chain = Maxwell_Chain(Chain_E, Nu, Units);
    Material_Record burger = Burger_Body(25000, 100, 50000, 10, Nu);
    for (Material_Record* m : {&chain, &burger}) {
        bool is_chain = m == &chain;
        Creep_State loaded = Fresh_Creep_State(is_chain ? 3 : 1), ref_next, next;
        Creep_Law_Update(Step_Of(*m, 0), Fresh_Creep_State(loaded.Units), Vector(1e-4, 0, 0, 0), loaded);
        for (const Case& c : cases) {
            Material_Record with = *m;
            (is_chain ? with.Maxwell.T_Influence : with.Burger.T_Influence) = c.t_influence;
            (is_chain ? with.Maxwell.H_Influence : with.Burger.H_Influence) = c.h_influence;
            (is_chain ? with.Maxwell.QR : with.Burger.QR) = 4000;
            (is_chain ? with.Maxwell.Ah : with.Burger.Ah) = 0.3f;
            Creep_Law law = Step_Of(with, 2);
            law.T1 = law.T2 = c.tm;
            law.H1 = law.H2 = c.hm;
            Creep_Law_Update(law, loaded, {}, next);
            Creep_Law_Update(Step_Of(*m, 2 * c.factor), loaded, {}, ref_next);
            EXPECT_NEAR(next.Stress[0][1], ref_next.Stress[0][1], 1e-6 * std::abs(ref_next.Stress[0][1]))
                << m->Mechanical_Model << " " << c.name;
            EXPECT_NE(next.Stress[0][1], loaded.Stress[0][1]) << m->Mechanical_Model << " relaxes";
        }
    }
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

// The iterations of a step take a point's stress as its stress at no strain
// plus the tangent times the strain: every law must be affine within a step,
// from any history.
TEST(Creep_Laws, Are_Affine_In_The_Strain_Within_A_Step) {
    const Material_Record materials[] = {Concrete("Linear Elastic", 30000, Nu), Maxwell_Chain(Chain_E, Nu, Units),
                                         Burger_Body(25000, 100, 50000, 10, Nu)};
    const Components strains[] = {Vector(1e-4, 0, 0, 0), Vector(-3e-4, 2e-4, 5e-4, 1e-4), Vector(0, 0, 0, -2e-4)};
    for (const Material_Record& m : materials)
        for (Section section : {Section::Plane_Stress, Section::Plane_Strain}) {
            // A history: three steps of strain, so that units and Kelvin variable hold stress.
            int units = Creep_Units(m);
            Creep_State old = Fresh_Creep_State(units), next;
            for (double dt : {0.5, 2.0, 8.0}) {
                Creep_Law_Update(Step_Of(m, dt, section), old, Vector(2e-4, -1e-4, 1e-4, 5e-5), next);
                old = next;
            }
            Creep_Law law = Step_Of(m, 4.0, section);
            Creep_State start, taken;
            Creep_Law_Update(law, old, Components{}, start);
            for (const Components& e : strains) {
                Packed_Matrix tangent = Creep_Law_Update(law, old, e, taken);
                Components affine = Packed_Times(tangent, e);
                for (int k = 1; k <= 4; ++k)
                    EXPECT_NEAR(taken.Stress[0][k], start.Stress[0][k] + affine[k], 1e-12 * 30000)
                        << m.Name << " component " << k;
            }
        }
}

}  // namespace

// A point updated many times in one step keeps its chain's factors of the step;
// the stresses and tangent must not move by a bit, nor the stress at no strain
// that the same update gives for the step's affine law.
TEST(Maxwell_Chain, Kept_Step_Factors_Give_The_Same_Bits) {
    Material_Record chain = Maxwell_Chain(Chain_E, Nu, Units);
    // An ageing chain: its modulus and unit shares by maturity rows.
    Material_Record ageing = chain;
    Property_Function& e = ageing.E_Modulus;
    e = Property_Function{};
    e.Maturity_Based = true;
    e.Num_Points = 3;
    e.X_Values.Reset(3);
    e.Y_Values.Reset(3);
    for (int i = 1; i <= 3; ++i) {
        e.X_Values[i] = static_cast<float>(10 * (i - 1) * (i - 1));
        e.Y_Values[i] = static_cast<float>(5000 * i);
    }
    ageing.Maxwell.Coefficients.Reset(3, 3);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) ageing.Maxwell.Coefficients(j, i) = 0.1 * j + 0.05 * i;
    ageing.Maxwell.T_Influence = ageing.Maxwell.H_Influence = true;
    ageing.Maxwell.QR = 4000;
    ageing.Maxwell.Ah = 0.3f;
    struct Case {
        const char* name;
        const Material_Record* material;
        double dt, t1, t2, h1, h2, m1, m2;
        Section section;
    } cases[] = {
        {"constant, no step", &chain, 0, 20, 20, 1, 1, 0, 0, Section::Plane_Strain},
        {"constant", &chain, 2, 20, 35, 1, 1, 3, 5, Section::Plane_Stress},
        {"ageing between rows", &ageing, 1.5, 18, 31, 0.95, 0.85, 12.5, 14, Section::Plane_Strain},
        {"ageing past the table", &ageing, 3, 40, 42, 0.7, 0.7, 50, 53, Section::Axisymmetric},
    };
    Creep_State old = Fresh_Creep_State(3);
    for (int j = 0; j <= 3; ++j) old.Stress[j] = Vector(0.3 * j - 0.2, -0.1 * j, 0.05, 0.7 / (j + 1));
    for (const Case& c : cases) {
        Creep_Law law = Step_Of(*c.material, c.dt, c.section);
        law.T1 = c.t1, law.T2 = c.t2, law.H1 = c.h1, law.H2 = c.h2, law.M1 = c.m1, law.M2 = c.m2;
        std::array<Unit_Factors, 4> factors{};
        Chain_Step kept{Chain_Step_Factors(*c.material, c.dt, c.t1, c.t2, c.h1, c.h2, c.m1, c.m2, factors), factors};
        Creep_Law with = law;
        with.Chain = &kept;
        EXPECT_EQ(Law_Poisson_Ratio(with), Law_Poisson_Ratio(law)) << c.name;
        Creep_State at_zero;
        Creep_Law_Update(law, old, Components{}, at_zero);
        for (const Components& strain : {Vector(1e-4, -3e-5, 2e-5, 1e-5), Vector(0, 0, 0, 0)}) {
            Creep_State fresh, from_kept;
            Packed_Matrix tangent = Creep_Law_Update(law, old, strain, fresh);
            Components no_strain{}, no_strain_fresh{};
            EXPECT_EQ(Creep_Law_Update(with, old, strain, from_kept, &no_strain), tangent) << c.name;
            for (int j = 0; j <= 3; ++j) EXPECT_EQ(from_kept.Stress[j], fresh.Stress[j]) << c.name << " unit " << j;
            Creep_Law_Update(law, old, strain, fresh, &no_strain_fresh);
            EXPECT_EQ(no_strain, at_zero.Stress[0]) << c.name;
            EXPECT_EQ(no_strain_fresh, at_zero.Stress[0]) << c.name;
        }
    }
}
