#include <cmath>
#include <limits>

#include "base/number_text.h"
#include "model/creep_curve.h"
#include "model/hygral_laws.h"
#include "model/property_function.h"
#include "model/thermal_laws.h"
#include "model/units.h"
#include "viewer_fixture.h"

namespace {

using Views = Viewer_Test;

/// Every tab of every strip, as the window's dispatch reaches them.
std::vector<Viewer_Tabs> All_Tabs() {
    std::vector<Viewer_Tabs> all;
    auto add = [&](auto set, int count) {
        for (int i = 0; i < count; ++i) {
            Viewer_Tabs t;
            set(t, i);
            all.push_back(t);
        }
    };
    add([](Viewer_Tabs& t, int i) { t.Class = 0, t.Thermal = i; }, 4);
    add([](Viewer_Tabs& t, int i) { t.Class = 1, t.Hygral = i; }, 3);
    add([](Viewer_Tabs& t, int i) { t.Class = 2, t.Maturity = i; }, 2);
    add([](Viewer_Tabs& t, int i) { t.Mechanical = 0, t.Dilation = i; }, 3);
    add([](Viewer_Tabs& t, int i) { t.Mechanical = 1, t.Elastic = i; }, 3);
    add([](Viewer_Tabs& t, int i) { t.Mechanical = 2, t.Viscoelastic = i; }, 4);
    add([](Viewer_Tabs& t, int i) { t.Mechanical = 3 + i; }, 2);
    add([](Viewer_Tabs& t, int i) { t.Mechanical = 4, t.Strength = i; }, 2);
    add([](Viewer_Tabs& t, int) { t.Class = 4; }, 1);
    return all;
}

bool Finite(const Material_View& v) {
    for (double x : v.Plot.X)
        if (!std::isfinite(x)) return false;
    for (double y : v.Plot.Y)
        if (!std::isfinite(y)) return false;
    return true;
}

TEST_F(Views, EveryViewOfBothDatabasesOpensInBothUnitSystems) {
    for (bool imperial : {false, true}) {
        Imperial(imperial);
        for (const auto& db : {Shared_Case(), Default_Database()})
            for (const Material_Record& m : db)
                for (Viewer_Tabs tabs : All_Tabs()) {
                    Tab_Enabling enabled;
                    Update_Tabs(m, tabs, enabled);
                    Material_View v = Current_View(m, tabs, inputs);
                    EXPECT_TRUE(Finite(v)) << m.Name;
                    // A tab the material offers shows something.
                    bool offered = enabled.Class[tabs.Class] &&
                                   (tabs.Class != 0 || enabled.Thermal[tabs.Thermal]) &&
                                   (tabs.Class != 3 || enabled.Mechanical[tabs.Mechanical]);
                    if (offered && tabs.Class != 3) {
                        EXPECT_NE(v.Shown, Shown_Picture::None) << m.Name;
                    }
                    if (v.Shown == Shown_Picture::Curve) {
                        EXPECT_FALSE(v.Plot.Y_Title.empty());
                        EXPECT_LT(v.Plot.X_Min, v.Plot.X_Max);
                        EXPECT_LT(v.Plot.Y_Min, v.Plot.Y_Max);
                    }
                }
    }
}

TEST_F(Views, PropertyCurvesAreTheDatabaseLawsOverRealTime) {
    for (bool imperial : {false, true}) {
        Imperial(imperial);
        for (const auto& db : {Shared_Case(), Default_Database()})
            for (const Material_Record& m : db) {
                if (!m.Has_Mechanical) continue;
                struct Law {
                    const Property_Function& f;
                    int mechanical, strength, category;
                };
                for (Law law : {Law{m.E_Modulus, 1, 0, 12}, Law{m.Tensile_Strength, 4, 0, 12},
                                Law{m.Compressive_Strength, 4, 1, 12}, Law{m.Poisson_Ratio, 3, 0, 0}}) {
                    Viewer_Tabs tabs;
                    tabs.Mechanical = law.mechanical;
                    tabs.Elastic = 0;
                    tabs.Strength = law.strength;
                    Material_View v = Strength_View(m, tabs, inputs);
                    auto shown = [&](double x) { return imperial && law.category ? UnitConv(true, 12, x) : x; };
                    if (law.f.Is_Constant) {
                        ASSERT_EQ(v.Shown, Shown_Picture::Text);
                        EXPECT_NE(v.Lines[0].Part1.find(Number_Text(shown(law.f.Y_Values[1]), 2)),
                                  std::string::npos);
                        continue;
                    }
                    ASSERT_EQ(v.Shown, Shown_Picture::Curve) << m.Name;
                    for (double hours : {5.0, 24.0, 50.0, 300.0, 672.0})
                        EXPECT_NEAR(Curve_At(v.Plot, hours), shown(Function_Value(law.f, 20, hours)),
                                    1e-4 * std::fabs(shown(Function_Value(law.f, 20, hours))))
                            << m.Name << " at " << hours;
                }
            }
    }
}

TEST_F(Views, MaturityAndHeatFollowTheirLaws) {
    Material_Record m = Shared_Case()[2];  // Arrhenius with Q/R 4000, DANI hydration
    for (double t : {5.0, 20.0, 45.0}) {
        inputs.Start_Temperature = t;
        Material_View v = Maturity_View(m, 0, inputs);
        EXPECT_NEAR(v.Plot.Y.back(), 672 * std::exp(4000 * (1.0 / 293 - 1 / (t + 273))), 1e-9 * v.Plot.Y.back());
    }
    // Heat of hydration: H exp(-(a/M)^b) of the database's DANI 120000 14 1.1.
    for (bool imperial : {false, true}) {
        Imperial(imperial);
        Material_View v = Thermal_View(m, 2, inputs);
        ASSERT_EQ(v.Plot.X.size(), 385u);
        for (int i : {1, 40, 200, 384}) {
            double heat = 120000 * std::exp(-std::pow(14 / v.Plot.X[i], 1.1));
            EXPECT_NEAR(v.Plot.Y[i], imperial ? UnitConv(true, 21, heat) : heat, 1e-3) << i;
        }
        EXPECT_EQ(*v.Formula, " H*Exp(-(a/M)^b)");
    }
}

TEST_F(Views, QOverRIsShownInKelvinInBothUnitSystems) {
    Material_Record m = Shared_Case()[2];
    m.Maxwell.T_Influence = true;
    m.Maxwell.QR = 4000;
    for (bool imperial : {false, true}) {
        Imperial(imperial);
        EXPECT_EQ(Maturity_View(m, 0, inputs).Parameters[0], "Q/R =  4000 [K]");
        EXPECT_EQ(Creep_View(m, 0, inputs).Parameters[0], "Influence T : QR =  4000 [K]");
        EXPECT_EQ(Maturity_View(m, 0, inputs).Parameters[1], imperial ? "T reference =    68 [oF]" : "T reference =   293 [K]");
    }
    // A material without a maturity law, whose disabled tab stays current, shows none.
    for (int tab : {0, 1}) EXPECT_EQ(Maturity_View(Shared_Case()[1], tab, inputs).Shown, Shown_Picture::None);
}

TEST_F(Views, AViewWithoutANumberToDrawShowsNothing) {
    Material_Record m = Shared_Case()[2];
    m.Capacity.Value = 0;  // each adiabatic step divides by it
    Viewer_Tabs tabs;
    tabs.Class = 0;
    tabs.Thermal = 3;
    EXPECT_EQ(Current_View(m, tabs, inputs).Shown, Shown_Picture::None);
    m.Capacity.Value = 2500;
    // A starting temperature no law takes draws no curve, but its box stays to be corrected.
    inputs.Start_Temperature = 1e308;
    Material_View hot = Current_View(m, tabs, inputs);
    EXPECT_EQ(hot.Shown, Shown_Picture::None);
    EXPECT_TRUE(hot.Inputs_Shown && hot.Inputs[0].Used && hot.Inputs[0].Enabled);
    inputs.Start_Temperature = 20;
    EXPECT_EQ(Current_View(m, tabs, inputs).Shown, Shown_Picture::Curve);
    tabs.Class = 3;
    tabs.Mechanical = 2;
    tabs.Viscoelastic = 0;
    // So does a creep stress whose strains no double holds: the boxes, parameters and grid stay.
    inputs.Creep_Stress = std::numeric_limits<double>::infinity();
    Material_View held = Current_View(m, tabs, inputs);
    EXPECT_EQ(held.Shown, Shown_Picture::None);
    EXPECT_TRUE(held.Inputs_Shown && held.Inputs[0].Used && held.Inputs[1].Used);
    EXPECT_TRUE(held.Parameters_Shown && held.Grid);
    EXPECT_EQ(held.Mode, Input_Mode::Maxwell);
    inputs.Creep_Stress = 1;
    EXPECT_EQ(Current_View(m, tabs, inputs).Shown, Shown_Picture::Curve);
    m.E_Modulus = Constant(0);  // the creep jump divides by it
    EXPECT_EQ(Current_View(m, tabs, inputs).Shown, Shown_Picture::None);
}

TEST_F(Views, AnAdiabaticStepThatNeverSettlesStillEnds) {
    // The rise first climbs and then falls with maturity, and a hot trial matures far: the trials swing.
    Material_Record m;
    m.Has_Thermal = true;
    m.Capacity.Value = 2500;
    m.Arrhenius_Active = true;
    m.Activation_QR = 8000;
    m.Reference_Temperature = 293;
    m.Hydration.Hydration_Model = "PIWI";
    m.Hydration.Heat = 2500 * 60;
    m.Hydration.Adiabatic_Curve.Is_Table = true;
    m.Hydration.Adiabatic_Curve.Num_Points = 3;
    m.Hydration.Adiabatic_Curve.Times = Numbered<double>({0, 0.3, 3});
    m.Hydration.Adiabatic_Curve.Values = Numbered<double>({0, 60, -60});
    std::vector<double> t = Adiabatic_Temperatures(m, 20, 1, 130);
    ASSERT_EQ(t.size(), 673u);
    for (double x : t) EXPECT_TRUE(std::isfinite(x));
}

TEST_F(Views, MaxwellChainCurveHoldsItsStressUnderTheRunsChainLaw) {
    // Constant E and coefficients: feeding the curve's strain steps to the run's chain law keeps σ.
    Material_Record m;
    m.Has_Mechanical = true;
    m.Mechanical_Model = "Maxwell Chain";
    m.E_Modulus = Constant(30000);
    m.Poisson_Ratio = Constant(0.2);
    Maxwell_Record& x = m.Maxwell;
    x.Num_Units = 3;
    x.Retardation_Times = Numbered<double>({5, 80, 1e6});
    x.Coefficients.Reset(50, 1);
    x.Coefficients(1, 1) = 0.3, x.Coefficients(2, 1) = 0.3, x.Coefficients(3, 1) = 0.4;
    inputs.Creep_Stress = 3;
    Material_View v = Creep_View(m, 0, inputs);
    ASSERT_EQ(v.Plot.Y.size(), 674u);
    EXPECT_DOUBLE_EQ(v.Plot.Y[1], 3.0 / 30000);
    std::vector<Vector4> units(4, Vector4{}), next(4, Vector4{});
    for (int j = 1; j <= 3; ++j) units[j][1] = x.Coefficients(j, 1) * 3;
    Vector4 stress{0, 3, 0, 0, 0}, after{};
    Packed_Matrix tangent{};
    double eb = 0, tau = 0;
    Vector4 kelvin{}, kelvin_after{};
    for (int k = 2; k < 674; ++k) {
        double de = v.Plot.Y[k] - v.Plot.Y[k - 1];
        Vector4 increment{0, de, -0.2 * de, 0, 0};
        Creep_Curve(m, true, 1, 20, 20, 1, 1, 672 + k - 2, 672 + k - 1, stress, after, increment, 0, tangent, units,
                    next, 0, eb, 0, tau, kelvin, kelvin_after);
        ASSERT_NEAR(after[1], 3, 1e-8) << k;
        ASSERT_NEAR(after[2], 0, 1e-8) << k;
        units = next;
        stress = after;
    }
    EXPECT_GT(v.Plot.Y.back(), 2 * v.Plot.Y[1]);
}

TEST_F(Views, BurgerCurveCreepsAndRecoversAsTheBurgerBody) {
    Material_Record m;
    m.Has_Mechanical = true;
    m.Mechanical_Model = "Burger Model";
    double ea = 30000, tau_a = 2000, eb = 60000, tau_b = 30;
    m.E_Modulus = Constant(ea);
    m.Poisson_Ratio = Constant(0.2);
    m.Burger.Tau_A = Constant(tau_a);
    m.Burger.E_Mod_B = Constant(eb);
    m.Burger.Tau_B = Constant(tau_b);
    double s = inputs.Creep_Stress;
    Material_View v = Creep_View(m, 1, inputs);
    ASSERT_EQ(v.Shown, Shown_Picture::Curve);
    // Loaded over the first hour, which acts as a load at half an hour; unloaded over the 398th.
    auto loaded = [&](double t) {
        double d = t - 0.5;
        return s / ea + s * d / (ea * tau_a) + s / eb * (1 - std::exp(-d / tau_b));
    };
    for (int hours : {50, 200, 397}) EXPECT_NEAR(v.Plot.Y[hours + 1], loaded(hours), 0.01 * loaded(hours)) << hours;
    double held = 397, end = 672;
    double left = s * held / (ea * tau_a) + s / eb * (1 - std::exp(-held / tau_b)) * std::exp(-(end - held - 0.5) / tau_b);
    EXPECT_NEAR(v.Plot.Y.back(), left, 0.01 * left);
    EXPECT_EQ(v.Mode, Input_Mode::Burger);
    ASSERT_TRUE(v.Grid);
    EXPECT_EQ(v.Grid->Window_Width, 4300);
    EXPECT_EQ(v.Grid->Window_Height, 1050);
    EXPECT_EQ(v.Grid->At(2, 3), "   60000");
}

TEST_F(Views, TheBurgerTabShowsNothingForAChainMaterial) {
    Material_Record m = Shared_Case()[2];
    EXPECT_EQ(Creep_View(m, 1, inputs).Shown, Shown_Picture::None);
}

TEST_F(Views, ChainOverATemperatureTableTakesItsCoefficientsAtTwentyDegrees) {
    Material_Record table;
    table.Mechanical_Model = "Maxwell Chain";
    table.E_Modulus = Law_Table(false, {0, 40}, {10000, 30000});
    table.Poisson_Ratio = Constant(0.2);
    table.Maxwell.Num_Units = 2;
    table.Maxwell.Retardation_Times = Numbered<double>({10, 1000});
    table.Maxwell.Coefficients.Reset(50, 2);
    table.Maxwell.Coefficients(1, 1) = 0.8, table.Maxwell.Coefficients(2, 1) = 0.2;
    table.Maxwell.Coefficients(1, 2) = 0.2, table.Maxwell.Coefficients(2, 2) = 0.8;
    Material_Record midway = table;
    midway.E_Modulus = Constant(20000);
    midway.Maxwell.Coefficients.Reset(50, 1);
    midway.Maxwell.Coefficients(1, 1) = midway.Maxwell.Coefficients(2, 1) = 0.5;
    Material_View a = Creep_View(table, 0, inputs), b = Creep_View(midway, 0, inputs);
    ASSERT_EQ(a.Plot.Y.size(), b.Plot.Y.size());
    for (std::size_t k = 0; k < a.Plot.Y.size(); ++k) EXPECT_NEAR(a.Plot.Y[k], b.Plot.Y[k], 1e-12) << k;
    ASSERT_TRUE(a.Grid);
    EXPECT_EQ(a.Grid->At(0, 0), "Temperature");
    EXPECT_EQ(a.Grid->At(3, 0), "      40");
}

TEST_F(Views, CMethodCreepViewsReadTheirTablesAtTheLoadingAge) {
    // The database holds C-maturities: its hours times the C-maturity gained per hour at 20 °C.
    Material_Record m = Shared_Case()[2];
    m.Has_C_Method = true;
    m.C_Value = 2;
    double r20 = 10 * (std::pow(2.0, 0.755) - std::pow(2.0, -2.245)) / std::log(2.0);
    for (float& x : m.E_Modulus.X_Values) x = static_cast<float>(x * r20);
    for (float& x : m.Tensile_Strength.X_Values) x = static_cast<float>(x * r20);
    Material_View v = Creep_View(m, 0, inputs);
    EXPECT_NEAR(v.Plot.Y[1], inputs.Creep_Stress / 34000, 1e-12);
    ASSERT_TRUE(v.Grid);
    EXPECT_EQ(v.Grid->At(0, 0), "Maturity");
    EXPECT_EQ(v.Grid->At(9, 0), "     672");
    EXPECT_EQ(v.Grid->At(9, 1), "   34000");
    // The E-modulus view shows the database's hours again.
    Viewer_Tabs tabs;
    tabs.Elastic = 0;
    Material_View e = Strength_View(m, tabs, inputs);
    EXPECT_NEAR(e.Plot.X.back(), 672, 1e-3);
}

TEST_F(Views, MaxwellGridOfTheSharedCase) {
    Material_Record m = Shared_Case()[2];
    Creep_Grid g = Maxwell_Grid(m);
    EXPECT_EQ(g.Rows, 10);
    EXPECT_EQ(g.Cols, 6);
    EXPECT_EQ(g.Window_Width, 5100);
    EXPECT_EQ(g.Window_Height, 2750);
    EXPECT_EQ(g.At(0, 5), "*");  // a million hours does not fit in 8
    EXPECT_EQ(g.At(1, 1), "   [Mpa]");
    EXPECT_EQ(g.At(2, 2), " 0.1500");
    Imperial(true);
    g = Maxwell_Grid(m);
    EXPECT_EQ(g.At(1, 1), "   [ksi]");
    EXPECT_EQ(g.At(9, 1), Format_Number(UnitConv(true, 12, 34000), 8, 0));
}

TEST_F(Views, HygralCurvesOfTheIsothermAndBothDiffusionLaws) {
    Material_Record m;
    m.Has_Hygral = true;
    Hygral_Record& g = m.Hygral;
    g.Water_Cement_Ratio = 0.5, g.Cement_Content = 350, g.Air_Content = 1.5, g.H_Limit = 1.05;
    g.Use_Computed_Temperature = g.Use_Computed_Doh = true;
    Material_View v = Hygral_View(m, 0, inputs);
    struct Point {
        int index;
        double water;
    };
    for (Point p : {Point{0, 9.645}, Point{30, 67.515}, Point{95, 115.5}, Point{100, 130.503}})
        EXPECT_NEAR(v.Plot.Y[p.index], p.water, 1e-3) << p.index;
    EXPECT_NEAR(v.Plot.Y_Max, 130.503, 1e-3);
    EXPECT_EQ(v.Parameters[1], "C [kg/m3] =  350");
    Imperial(true);
    v = Hygral_View(m, 0, inputs);
    EXPECT_NEAR(v.Plot.Y_Max, 219.97, 0.01);
    EXPECT_EQ(v.Inputs[0].Caption, "Temperature [oF] =");
    EXPECT_EQ(v.Inputs[0].Text, " 68.00");
    Imperial(false);

    g.Bazant = true, g.Diffusion_D0 = 1e-5, g.Bazant_A = 0.05, g.Diffusion_P2 = 0.75;
    v = Hygral_View(m, 1, inputs);
    for (Point p : {Point{0, 5.3696e-7}, Point{50, 1.0588e-6}, Point{75, 5.25e-6}, Point{100, 1e-5}})
        EXPECT_NEAR(v.Plot.Y[p.index], p.water, 1e-10) << p.index;
    EXPECT_EQ(*v.Formula, "Do * (a + (1 - a)/(1. + ((1-h)/(1-ht))^4)) -> Bazant");

    // Mensi's law falling: the frame's top is its largest value, at h = 0.
    g.Bazant = false, g.Diffusion_D0 = 1e-6, g.Diffusion_P2 = -5;
    v = Hygral_View(m, 1, inputs);
    EXPECT_DOUBLE_EQ(v.Plot.Y_Max, 1e-6);
    EXPECT_NEAR(v.Plot.Y.back(), 1e-6 * std::exp(-5), 1e-15);

    // A fixed temperature goes into the shared inputs; a material without hygral data touches nothing.
    g.Use_Computed_Temperature = false, g.Fixed_Temperature = 40;
    v = Hygral_View(m, 0, inputs);
    EXPECT_EQ(inputs.Start_Temperature, 40);
    EXPECT_NEAR(v.Plot.Y[95], Sorption_Isotherm(0.5, 350, 1, 40, 15, 1.05, v.Plot.X[95]), 1e-9);
    inputs = Viewer_Inputs{};
    for (int tab = 0; tab < 3; ++tab)
        EXPECT_EQ(Hygral_View(Shared_Case()[2], tab, inputs).Shown, Shown_Picture::None);
    EXPECT_EQ(inputs.Start_Temperature, 20);
    EXPECT_EQ(inputs.Moisture_Potential, 1);
}

TEST_F(Views, SofteningConstructionDrawsOnlyWhatThisCurveGives) {
    Crack_Model c;
    c.Softening = true;
    c.S1_Factor = 0.3, c.W1 = 0.05, c.W2 = 0.2, c.Alfa = 0.5;
    Material_View v = Softening_View(c);
    EXPECT_EQ(v.Plot.X, (std::vector<double>{0, 0.05, 0.2}));
    EXPECT_EQ(v.Plot.Y, (std::vector<double>{1, 0.3, 0}));
    ASSERT_EQ(v.Guides.size(), 1u);
    EXPECT_DOUBLE_EQ(v.Guides[0].X2, 0.0125);  // M1 at 0.025, alfa 0.5
    c.Lvol_Option = 1, c.Alfa_Vol = 0.5;
    EXPECT_EQ(Softening_View(c).Guides.size(), 3u);
    // A curve that never falls has neither line 2 nor line 3.
    c.Num_Points = 2;
    c.Crack_Widths = Numbered<double>({0, 0.1});
    c.Stress_Factors = Numbered<double>({0.5, 1});
    v = Softening_View(c);
    EXPECT_FALSE(v.Plot.Downward_Turn);
    EXPECT_EQ(v.Guides.size(), 1u);
    // A flat first segment: the fall, and lines 2 and 3 with it, start at the second point.
    c.Num_Points = 3;
    c.Crack_Widths = Numbered<double>({0, 0.1, 0.2});
    c.Stress_Factors = Numbered<double>({1, 1, 0});
    v = Softening_View(c);
    ASSERT_TRUE(v.Plot.Downward_Turn);
    EXPECT_EQ((*v.Plot.Downward_Turn)[0], 0.1);
    ASSERT_EQ(v.Guides.size(), 3u);
    EXPECT_TRUE(v.Guides[1].Dotted);
    EXPECT_DOUBLE_EQ(v.Guides[1].X2, 0.05);  // xb = 0.1 alfa vol
}

TEST_F(Views, InterfaceAndReinforcementSheets) {
    List<Material_Record> db = Default_Database();
    const Material_Record& joint = db[4];
    const Material_Record& steel = db[5];
    Material_View v = General_View(joint);
    ASSERT_EQ(v.Lines.size(), 9u);
    EXPECT_EQ(v.Lines[3].Part1, "w1");
    EXPECT_EQ(v.Lines[3].Part2, " =     0.0200");
    EXPECT_EQ(v.Lines[3].Column_A, 20);
    EXPECT_EQ(v.Lines[3].Part3, "[mm]");
    v = General_View(steel);
    EXPECT_EQ(v.Lines.size(), 13u);  // titles, headers, 3 + 3 rows, 3 properties
    EXPECT_EQ(v.Text_Height, 2800);
    EXPECT_EQ(v.Lines[3].Part2, "   2.500");
    EXPECT_EQ(v.Lines.back().Part2, "=  0.000012");
    Imperial(true);
    v = General_View(joint);
    EXPECT_EQ(v.Lines[1].Part3, "[ksi]");
    EXPECT_EQ(v.Lines[2].Part2, "=      0.250");
    EXPECT_EQ(v.Lines[5].Part3, "[deg]");
    EXPECT_EQ(General_View(db[2]).Lines[0].Part1, "Dead weight =  4045 [lb/yd3]");

    Material_Record c;
    c.Is_Interface = true;
    c.Interface_Type = 3;
    c.Interface_Props[40] = 5;
    Imperial(false);
    v = General_View(c);
    EXPECT_EQ(v.Text_Height, 2200);
    EXPECT_EQ(v.Lines.size(), 11u);
    c.Interface_Props[40] = 60;  // more pairs than the record holds: the rows that fit
    EXPECT_EQ(General_View(c).Lines.size(), 6u + 30u);
}

TEST_F(Views, TabsFollowTheMaterial) {
    List<Material_Record> db = Default_Database();
    Viewer_Tabs tabs;
    Tab_Enabling enabled;
    Update_Tabs(db[1], tabs, enabled);  // a chain on "Elastic" moves to "Viscoelastic"
    EXPECT_EQ(tabs.Mechanical, 2);
    EXPECT_FALSE(enabled.Mechanical[1]);
    EXPECT_FALSE(enabled.Viscoelastic[1]);
    Update_Tabs(db[2], tabs, enabled);
    EXPECT_EQ(tabs.Mechanical, 1);
    Update_Tabs(db[3], tabs, enabled);  // no mechanical data: "Thermal"
    EXPECT_EQ(tabs.Class, 0);
    EXPECT_FALSE(enabled.Class[3]);
    EXPECT_FALSE(enabled.Thermal[2]);
    Update_Tabs(db[4], tabs, enabled);
    EXPECT_EQ(tabs.Class, 4);
}

}  // namespace
