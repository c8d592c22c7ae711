// The material laws against closed forms.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "database_fixture.h"
#include "model/creep_curve.h"
#include "model/hygral_laws.h"
#include "model/material_check.h"
#include "model/project.h"
#include "model/property_function.h"
#include "model/thermal_laws.h"

namespace {
Property_Function Constant(float value) {
    Property_Function f;
    f.Is_Constant = true;
    f.Y_Values.Reset(1);
    f.Y_Values[1] = value;
    return f;
}

Property_Function Table(bool over_maturity, std::vector<std::pair<float, float>> points) {
    Property_Function f;
    (over_maturity ? f.Maturity_Based : f.Temperature_Based) = true;
    f.Num_Points = static_cast<int>(points.size());
    f.X_Values.Reset(f.Num_Points);
    f.Y_Values.Reset(f.Num_Points);
    for (int j = 1; j <= f.Num_Points; ++j) {
        f.X_Values[j] = points[static_cast<size_t>(j) - 1].first;
        f.Y_Values[j] = points[static_cast<size_t>(j) - 1].second;
    }
    return f;
}

struct Creep_Result {
    std::array<double, 5> Stress{};
    std::array<double, 11> K{};
    std::vector<std::array<double, 5>> Units;
    std::array<double, 5> Kelvin{};
};

struct Creep_Call {
    bool Plane_Stress = true;
    double dt = 1, T1 = 20, T2 = 20, h1 = 1, h2 = 1, M1 = 100, M2 = 101;
    std::array<double, 5> Stress_Old{}, Strain{};
    double Free_Strain = 0;
    std::vector<std::array<double, 5>> Units_Old = std::vector<std::array<double, 5>>(2);
    double EB_Old = 0, Tau_B_Old = 0;
    std::array<double, 5> Kelvin_Old{};

    Creep_Result Run(const Material_Record& m) const {
        Creep_Result r;
        r.Units.resize(Units_Old.size());
        double eb = 0, tau = 0;
        Creep_Curve(m, Plane_Stress, dt, T1, T2, h1, h2, M1, M2, Stress_Old, r.Stress, Strain, Free_Strain, r.K,
                    Units_Old, r.Units, EB_Old, eb, Tau_B_Old, tau, Kelvin_Old, r.Kelvin);
        return r;
    }
};

Material_Record Elastic(const char* model) {
    Material_Record m;
    m.Mechanical_Model = model;
    m.E_Modulus = Constant(30000);
    m.Poisson_Ratio = Constant(0.2f);
    return m;
}
}  // namespace

TEST_F(Database_Test, YoungConcreteMaturesFasterWhenWarm) {
    ASSERT_TRUE(Read_File(Test_Data("wall_on_slab.txt")));
    const Material_Record& young = database.Materials[2];
    Maturity_Advance hour = Maturity_Rate(young, 1, 28, 32, 1, 1, 10, 0);
    EXPECT_NEAR(hour.Maturity - 10, 1.5692, 5e-5);
    EXPECT_DOUBLE_EQ(hour.Maturity - 10, std::exp(4000 * (1.0 / 293 - 1.0 / 303)));
    // Without maturity data the maturity is real time.
    EXPECT_EQ(Maturity_Rate(database.Materials[1], 0.25, 5, 60, 0.2, 0.4, 3, 7).Maturity, 3.25);
    EXPECT_EQ(Maturity_Rate(database.Materials[1], 0.25, 5, 60, 0.2, 0.4, 3, 7).C_Maturity, 7);
}

TEST(Maturity_Rate, FactorsOfTemperatureHumidityAndTheCMethod) {
    Material_Record m;
    m.Arrhenius_Active = m.Has_dQR = true;
    m.Activation_QR = 4000;
    m.Activation_dQR = 50;
    m.Reference_Temperature = 293;
    // At exactly 20 °C only Q/R counts; below it dQ/R adds per degree.
    EXPECT_DOUBLE_EQ(Maturity_Rate(m, 1, 20, 20, 1, 1, 0, 0).Maturity, 1);
    EXPECT_DOUBLE_EQ(Maturity_Rate(m, 1, 10, 10, 1, 1, 0, 0).Maturity, std::exp(4500 * (1.0 / 293 - 1.0 / 283)));

    Material_Record wet;
    wet.Hydration.Humidity_Dependent = true;
    for (auto [h, factor] :
         std::vector<std::pair<double, double>>{{0.5, 0}, {0.3, 0}, {0.75, 0.0625}, {1, 1}, {1.4, 1}})
        EXPECT_DOUBLE_EQ(Maturity_Rate(wet, 2, 20, 20, h, h, 0, 0).Maturity, 2 * factor) << h;

    // Above saturation the moisture factor is that of h = 1, for any exponent.
    Material_Record moist;
    moist.Has_Moisture_Factor = true;
    moist.Moisture_Ac = 5;
    moist.Moisture_Bc = 1.5;
    EXPECT_DOUBLE_EQ(Maturity_Rate(moist, 1, 20, 20, 0.8, 0.8, 0, 0).Maturity, 0.5);
    EXPECT_DOUBLE_EQ(Maturity_Rate(moist, 1, 20, 20, 1.2, 1.2, 0, 0).Maturity, 1);

    Material_Record c;
    c.Has_C_Method = true;
    c.C_Value = 2;
    EXPECT_NEAR(Maturity_Rate(c, 1, 20, 20, 0.3, 0.3, 5, 100).C_Maturity, 121.30, 0.01);
}

TEST(Heat_Of_Hydration, EachModelAgainstItsClosedForm) {
    Material_Record m;
    m.Capacity.Value = 2000;
    Hydration_Record& h = m.Hydration;
    h.Adiabatic_Curve.Is_Table = true;
    h.Adiabatic_Curve.Num_Points = 3;
    h.Adiabatic_Curve.Times.Reset(3);
    h.Adiabatic_Curve.Values.Reset(3);
    for (int j = 1; j <= 3; ++j) {
        h.Adiabatic_Curve.Times[j] = 10.0 * (j - 1);
        h.Adiabatic_Curve.Values[j] = 20.0 * (j - 1);
    }
    struct Case {
        const char* model;
        float heat;
        double dt, m1, m2, released, degree;
    };
    const Case cases[] = {
        {"CONS", 2, 0.5, 0, 0, 1, 1},
        {"CORE", 1000, 1, 4, 13, 500, 0.5},  // a = 0.125, d = 5
        {"CORE", 1000, 1, 2, 5, 0, 0},       // still dormant
        {"DANI", 1000, 1, 0, 10, 1000 * std::exp(-1.0), std::exp(-1.0)},
        {"DANI", 1000, 1, 0, 0, 0, 0},
        {"PIWI", 80000, 1, 5, 10, 20000, 0.5},
        {"PIWI", 80000, 1, 0, 0, 0, 0},
        {"NO H", 1000, 1, 5, 10, 0, 1},
    };
    h.Rate_Constant = 0.125f;
    h.Dormant_Period = 5;
    h.Time_Constant = 10;
    h.Shape_Exponent = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.m2));
        h.Hydration_Model = c.model;
        h.Heat = c.heat;
        Hydration_Step step = Heat_Of_Hydration(m, c.dt, c.m1, c.m2);
        EXPECT_NEAR(step.Heat, c.released, 1e-9 * std::max(1.0, c.released));
        EXPECT_NEAR(step.Degree, c.degree, 1e-12);
    }
    // A curve without points releases nothing and reaches no degree.
    h.Hydration_Model = "PIWI";
    h.Heat = 0;
    h.Adiabatic_Curve = Time_Function{};
    h.Adiabatic_Curve.Is_Table = true;
    Hydration_Step none = Heat_Of_Hydration(m, 1, 5, 10);
    EXPECT_EQ(none.Heat, 0);
    EXPECT_EQ(none.Degree, 0);
}

TEST(Function_Value, ConstantsTablesAndTheirEnds) {
    EXPECT_EQ(Function_Value(Constant(7), -50, 1e6), 7);
    Property_Function t = Table(false, {{0, 10}, {10, 20}, {20, 0}});
    for (auto [x, y] : std::vector<std::pair<double, double>>{{-5, 10}, {0, 10}, {5, 15}, {10, 20}, {15, 10}, {25, 0}})
        EXPECT_DOUBLE_EQ(Function_Value(t, x, 999), y) << x;
    EXPECT_DOUBLE_EQ(Function_Value(Table(true, {{0, 10}, {10, 20}}), 999, 2.5), 12.5);
    // A function that was never read is 0.
    EXPECT_EQ(Function_Value(Property_Function{}, 20, 20), 0);
}

TEST(Thermal_Capacity, LatentPeaksAndWaterDependence) {
    Material_Record m;
    Capacity_Record& c = m.Capacity;
    c.Value = 2000;
    c.Has_Latent_Table = true;
    c.Num_Latent_Points = 2;
    c.Latent_Capacity.Reset(2);
    c.Latent_Temperature.Reset(2);
    c.Latent_Capacity[1] = 100;
    c.Latent_Temperature[1] = 20;
    c.Latent_Capacity[2] = 300;
    c.Latent_Temperature[2] = 20.8;
    EXPECT_EQ(Thermal_Capacity(m, 0, 0, 19, 20), 2100);    // 0.5 away still counts
    EXPECT_EQ(Thermal_Capacity(m, 0, 0, 20, 20.8), 2300);  // the later peak wins
    EXPECT_EQ(Thermal_Capacity(m, 0, 0, 25, 25), 2000);
    c.Water_Dependent = true;
    c.Dry_Value = 1800;
    c.Value = 2400;
    c.Reference_Water = 120;
    EXPECT_DOUBLE_EQ(Thermal_Capacity(m, 40, 80, 20, 20), 2100);  // linear, never a peak

    m.Conductivity_Water_Dependent = true;
    m.Conductivity_Dry = 1.5;
    m.Conductivity = 2.5;
    m.Conductivity_Reference_Water = 100;
    EXPECT_DOUBLE_EQ(Thermal_Conductivity(m, 50, 50), 2);
}

TEST(Sorption_Isotherm, KnotsAndSaturation) {
    // At 20 °C: k1 = 0.173, k2 = 0.06, q = 0.17.
    const double wc = 0.5, cement = 350, doh = 0.8;
    double ws = wc - 0.17 * doh;
    double wa = doh * (0.125 + 0.35 * (0.173 + 0.35 * 0.06));
    auto w = [&](double h, double air, double limit) { return Sorption_Isotherm(wc, cement, doh, 20, air, limit, h); };
    EXPECT_EQ(w(-0.1, 20, 1.05), 0);
    EXPECT_NEAR(w(0.35, 20, 1.05), cement * wa, 1e-9);
    EXPECT_NEAR(w(1, 20, 1.05), cement * ws, 1e-9);
    // Above saturation the air voids fill up to the limit, a little beyond it at the limit itself.
    EXPECT_GT(w(1.1, 20, 1.1), cement * ws + 20);
    EXPECT_LT(w(1.1, 20, 1.1), cement * ws + 20.01);
    // A limit at saturation or below: the voids are full at once, never a negative content.
    EXPECT_NEAR(w(1.05, 20, 1.0), cement * ws + 20, 1e-9);
    EXPECT_NEAR(w(1.05, 20, 0.9), cement * ws + 20, 1e-9);

    // Knots that would cross are set just below each other.
    double low = Sorption_Isotherm(0.3, 1, 1, 20, 0, 1.05, 0.35);
    double knee = Sorption_Isotherm(0.3, 1, 1, 20, 0, 1.05, 0.95 - 0.111);
    double full = Sorption_Isotherm(0.3, 1, 1, 20, 0, 1.05, 1);
    EXPECT_NEAR(full - knee, 0.001, 1e-12);
    EXPECT_NEAR(knee - low, 0.001, 1e-12);
}

TEST(Table_Interpolate, TrilinearInsideFirstValueBelowExtrapolatedBeyond) {
    Sorption_Table_Record t;
    auto axis = [](List<double>& a, double lo, double hi) {
        a.Reset(2);
        a[1] = lo;
        a[2] = hi;
    };
    t.Num_Doh = t.Num_Temperatures = t.Num_Potentials = 2;
    axis(t.Doh_Axis, 0.2, 0.8);
    axis(t.Temperature_Axis, 0, 40);
    axis(t.Potential_Axis, 0.5, 1);
    auto linear = [](double d, double T, double h) { return 10 + 100 * d + T + 1000 * h; };
    t.Water_Content.Reset(2, 2, 2);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= 2; ++k)
                t.Water_Content(i, j, k) = linear(t.Doh_Axis[i], t.Temperature_Axis[j], t.Potential_Axis[k]);
    EXPECT_NEAR(Table_Interpolate(0.5, 10, 0.7, t), linear(0.5, 10, 0.7), 1e-9);
    EXPECT_NEAR(Table_Interpolate(0.1, -5, 0.2, t), linear(0.2, 0, 0.5), 1e-9);
    EXPECT_NEAR(Table_Interpolate(1.0, 50, 1.2, t), linear(1.0, 50, 1.2), 1e-9);
    // An axis of one point contributes nothing.
    t.Num_Potentials = 1;
    EXPECT_NEAR(Table_Interpolate(0.5, 10, 0.9, t), linear(0.5, 10, 0.5), 1e-9);
}

TEST(Moisture_Diffusion_Coefficient, BazantAndMensi) {
    Material_Record m;
    m.Hygral.Bazant = true;
    m.Hygral.Diffusion_D0 = 0.001;
    m.Hygral.Bazant_A = 0.05;
    m.Hygral.Diffusion_P2 = 0.75;
    EXPECT_DOUBLE_EQ(Moisture_Diffusion_Coefficient(m, 0.75), 0.001 * (0.05 + 0.95 / 2));
    EXPECT_DOUBLE_EQ(Moisture_Diffusion_Coefficient(m, -0.1), 0.001 * 0.05);
    EXPECT_DOUBLE_EQ(Moisture_Diffusion_Coefficient(m, 1.3), 0.001);
    m.Hygral.Bazant = false;
    m.Hygral.Diffusion_P2 = 2;
    EXPECT_DOUBLE_EQ(Moisture_Diffusion_Coefficient(m, 0.5), 0.001 * std::exp(1.0));
    EXPECT_DOUBLE_EQ(Moisture_Diffusion_Coefficient(m, 1.5), 0.001 * std::exp(2.0));
    EXPECT_DOUBLE_EQ(Moisture_Diffusion_Coefficient(m, -1), 0.001);
}

TEST(Creep_Curve, LinearElasticUnderPlaneStress) {
    Creep_Call call;
    call.Stress_Old = {0, 1, 2, 0, 0};
    call.Strain = {0, 2e-4, 1e-4, 0, 7e-4};
    call.Free_Strain = 1e-4;
    Creep_Result r = call.Run(Elastic("Linear Elastic"));
    const double nu = 0.2f;  // as the single-precision table holds it
    double d = 30000 / (1 - nu * nu);
    EXPECT_NEAR(r.Stress[1], 1 + d * 1e-4, 1e-9);  // the free strain takes its share
    EXPECT_NEAR(r.Stress[2], 2 + nu * d * 1e-4, 1e-9);
    EXPECT_EQ(r.Stress[4], 0);  // zz plays no part
    EXPECT_NEAR(r.K[1], d, 1e-6);
    EXPECT_NEAR(r.K[8], 30000 / (2 * (1 + nu)), 1e-6);
    EXPECT_EQ(r.K[10], 0);
}

TEST(Creep_Curve, BurgerModelAnswersElasticallyInAStepOfNoLength) {
    Material_Record m = Elastic("Burger Model");
    m.Burger.Tau_A = Constant(100);
    m.Burger.E_Mod_B = Constant(10000);
    m.Burger.Tau_B = Constant(10);
    Creep_Call call;
    call.Plane_Stress = false;
    call.dt = 0;
    call.Stress_Old = {0, 1, 1, 0, 1};
    call.Strain = {0, 1e-4, 0, 0, 0};
    Creep_Result r = call.Run(m);
    const double nu = 0.2f;
    double d1 = (1 - nu) / ((1 - 2 * nu) * (1 + nu));
    EXPECT_NEAR(r.Stress[1], 1 + 30000 * d1 * 1e-4, 1e-9);
    EXPECT_NEAR(r.Stress[2], 1 + 30000 * d1 * nu / (1 - nu) * 1e-4, 1e-9);
    EXPECT_NEAR(r.K[1], 30000 * d1, 1e-6);

    // The carried Kelvin variable scales with E_B tau_B of the previous step.
    call.dt = 5;
    call.Stress_Old = {};
    call.Strain = {};
    call.Kelvin_Old = {0, 1e-5, 0, 0, 0};
    call.EB_Old = 10000;
    call.Tau_B_Old = 10;
    Creep_Result same = call.Run(m);
    call.EB_Old = 20000;
    Creep_Result doubled = call.Run(m);
    EXPECT_NE(same.Stress[1], 0);
    EXPECT_NEAR(doubled.Stress[1], 2 * same.Stress[1], 1e-12);
    EXPECT_NEAR(doubled.Kelvin[1], 2 * same.Kelvin[1], 1e-15);
}

TEST(Creep_Curve, MaxwellUnitRelaxesAndStiffensByItsTable) {
    Material_Record m = Elastic("Maxwell Chain");
    m.Poisson_Ratio = Constant(0);
    m.Maxwell.Num_Units = 1;
    m.Maxwell.Retardation_Times.Reset(1);
    m.Maxwell.Retardation_Times[1] = 10;
    m.Maxwell.Coefficients.Reset(Max_Chain_Units, 1);
    m.Maxwell.Coefficients(1, 1) = 1;

    Creep_Call call;
    call.dt = 10;
    call.Units_Old[1] = {0, 5, 0, 0, 0};
    Creep_Result relaxed = call.Run(m);
    EXPECT_NEAR(relaxed.Stress[1], 5 * std::exp(-1.0), 1e-12);
    EXPECT_NEAR(relaxed.Units[1][1], 5 * std::exp(-1.0), 1e-12);

    call.Units_Old[1] = {};
    call.Strain = {0, 1e-4, 0, 0, 0};
    Creep_Result loaded = call.Run(m);
    EXPECT_NEAR(loaded.Stress[1], 30000 * (1 - std::exp(-1.0)) * 1e-4, 1e-9);
    EXPECT_NEAR(loaded.K[1], 30000 * (1 - std::exp(-1.0)), 1e-6);
    call.dt = 0;  // no relaxation in no time
    EXPECT_NEAR(call.Run(m).Stress[1], 3, 1e-9);

    // Over a temperature table the row is found by temperature, not by maturity.
    m.E_Modulus = Table(false, {{0, 30000}, {40, 30000}});
    m.Maxwell.Coefficients.Reset(Max_Chain_Units, 2);
    m.Maxwell.Coefficients(1, 1) = 1;
    m.Maxwell.Coefficients(1, 2) = 0.5;
    call.M1 = call.M2 = 1000;
    EXPECT_NEAR(call.Run(m).Stress[1], 30000 * 0.75 * 1e-4, 1e-9);

    // A model without stiffness leaves the stress as it was and the stiffness cleared.
    Creep_Result other = call.Run(Elastic("Soil"));
    EXPECT_EQ(other.Stress[1], 0);
    EXPECT_EQ(other.K[1], 0);
}

TEST(Unusable_Material_Value, NamesWhatTheLawsCannotUse) {
    struct Case {
        const char* what;
        std::function<void(Material_Record&)> change;
        bool usable;
    };
    const Case cases[] = {
        {"as read", [](Material_Record&) {}, true},
        {"Tref 0", [](Material_Record& m) { m.Reference_Temperature = 0; }, false},
        {"Tref 0 without Arrhenius",
         [](Material_Record& m) {
             m.Reference_Temperature = 0;
             m.Arrhenius_Active = false;
         },
         true},
        {"C of 1",
         [](Material_Record& m) {
             m.Has_C_Method = true;
             m.C_Value = 1;
         },
         false},
        {"no cement",
         [](Material_Record& m) {
             m.Has_Hygral = true;
             m.Hygral.Cement_Content = 0;
         },
         false},
        {"ht of 1",
         [](Material_Record& m) {
             m.Has_Hygral = m.Hygral.Bazant = true;
             m.Hygral.Cement_Content = 300;
             m.Hygral.Diffusion_P2 = 1;
         },
         false},
        {"Poisson 0.5 in a table",
         [](Material_Record& m) {
             m.Poisson_Ratio = Table(true, {{0, 0.2f}, {10, 0.5f}});
         },
         false},
        {"retardation 0", [](Material_Record& m) { m.Maxwell.Retardation_Times[2] = 0; }, false},
        {"Poisson 0.7 of a soil",
         [](Material_Record& m) {
             m.Mechanical_Model = "Soil";
             m.Poisson_Ratio = Constant(0.7f);
         },
         true},
    };
    for (const Case& c : cases) {
        Material_Record m = Elastic("Maxwell Chain");
        m.Has_Thermal = m.Has_Mechanical = m.Arrhenius_Active = true;
        m.Reference_Temperature = 293;
        m.Capacity.Value = 2400;
        m.Conductivity = 2;
        m.Maxwell.Num_Units = 2;
        m.Maxwell.Retardation_Times.Reset(2);
        m.Maxwell.Retardation_Times[1] = m.Maxwell.Retardation_Times[2] = 10;
        c.change(m);
        EXPECT_EQ(Unusable_Material_Value(m).empty(), c.usable) << c.what << ": " << Unusable_Material_Value(m);
    }
}
