#include "objects/function_plot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/defaults.h"
#include "model/numbered.h"
#include "model/project.h"
#include "model/settings.h"

namespace {

Time_Function Periodic(double average, std::initializer_list<double> amplitudes,
                       std::initializer_list<double> frequencies, std::initializer_list<double> phases) {
    Time_Function f;
    f.Is_Periodic = true;
    f.Average = average;
    f.Amplitude = Numbered(amplitudes), f.Frequency = Numbered(frequencies), f.Phase = Numbered(phases);
    f.Num_Sines = f.Amplitude.Count();
    return f;
}

TEST(Function_Plot, TwoSinesAndAConstantPassThroughTheirValues) {
    Time_Function f = Periodic(12, {3, 1.5}, {1, 4}, {2, -1});
    Function_Plot plot = Plan_Function_Plot(f, "Temperature");
    EXPECT_EQ(plot.Tmin, 0);
    EXPECT_EQ(plot.Tmax, 24);
    EXPECT_EQ(plot.Vmin, 7.5);
    EXPECT_EQ(plot.Vmax, 16.5);
    ASSERT_EQ(plot.Curve.size(), 129u);  // 24 h in steps of 24/128 h
    for (auto [t, v] : plot.Curve) {
        double expected = 12 + 3 * std::sin(0.2617994 * (t - 2)) + 1.5 * std::sin(4 * 0.2617994 * (t + 1));
        EXPECT_NEAR(v, expected, 1e-12) << t;
    }
    EXPECT_TRUE(plot.Level_Dashed);
    EXPECT_EQ(plot.Level, 12);
}

TEST(Function_Plot, PeriodicWithoutAPeriodStillEnds) {
    // A frequency of 0, no term at all, and a tiny frequency.
    for (Time_Function f : {Periodic(5, {2}, {0}, {0}), Periodic(5, {}, {}, {}), Periodic(5, {2}, {1e-9}, {0})}) {
        Function_Plot plot = Plan_Function_Plot(f, "Load");
        EXPECT_GT(plot.Curve.size(), 1u);
        EXPECT_LE(plot.Curve.size(), static_cast<std::size_t>(Max_Plot_Segments + 2));
        EXPECT_GE(plot.Curve.back().first, plot.Tmax);
    }
    Function_Plot zero = Plan_Function_Plot(Periodic(5, {2}, {0}, {0}), "Load");
    EXPECT_EQ(zero.Tmin, 0);
    EXPECT_EQ(zero.Tmax, 24);
    // A negative frequency has the period of its magnitude.
    EXPECT_EQ(Plan_Function_Plot(Periodic(0, {1}, {-2}, {0}), "Load").Tmax, 12);
}

TEST(Function_Plot, RangesByFormAndKind) {
    struct Case {
        const char* Kind;
        Time_Function F;
        double Vmin, Vmax;
    };
    Time_Function c20, c2, c1, c0, empty, table;
    c20.Is_Constant = true, c20.Constant = 20;
    c2.Is_Constant = true, c2.Constant = 2;
    c1.Is_Constant = true, c1.Constant = 1;
    c0.Is_Constant = true, c0.Constant = 0;
    empty.Is_Table = true;  // no points, as a project file can bring it
    table.Is_Table = true, table.Num_Points = 3;
    table.Times = Numbered({0.0, 10.0, 100.0}), table.Values = Numbered({4.0, -2.0, 1.0});
    const Case cases[] = {
        {"Temperature", c20, 19, 21}, {"Flow", c2, 0, 2},   {"Moisture Potential", c1, 0, 1},
        {"Flow", c0, -1, 1},          {"Load", empty, -1, 1}, {"Load", table, -2, 4},
    };
    for (const Case& c : cases) {
        Function_Plot plot = Plan_Function_Plot(c.F, c.Kind);
        EXPECT_EQ(plot.Vmin, c.Vmin) << c.Kind;
        EXPECT_EQ(plot.Vmax, c.Vmax) << c.Kind;
    }
    EXPECT_TRUE(Plan_Function_Plot(empty, "Load").Curve.empty());
    Function_Plot sampled = Plan_Function_Plot(table, "Load");
    EXPECT_EQ(sampled.Tmax, 100);
    EXPECT_NEAR(sampled.Curve[1].first, 0.4, 1e-12);
    EXPECT_FALSE(Plan_Function_Plot(c20, "Temperature").Has_Abscissa);
}

struct Overview : ::testing::Test {
    Overview() { Reset_Project_Data(); }
    ~Overview() override {
        Reset_Project_Data();
        settings = Settings_State{};
    }
    static Border_Record Border(std::initializer_list<Thermal_Period> periods) {
        Border_Record b;
        b.Thermal_Periods = Numbered(periods);
        b.Num_Thermal_Periods = b.Thermal_Periods.Count();
        return b;
    }
};

TEST_F(Overview, APeriodWithoutARadiationFunctionDrawsNoCurve) {
    Thermal_Period p;
    p.Radiation_Function = 0;
    Border_Overview_Plot plot = Plan_Border_Overview(Border({p}), 3, 3);
    EXPECT_EQ(plot.Caption, "Radiation functions at border: 3");
    EXPECT_TRUE(plot.Curves.empty());
    EXPECT_EQ(plot.Vmin, -1);
    EXPECT_EQ(plot.Vmax, 1);
}

TEST_F(Overview, ABorderWithoutATimeSpanStillDraws) {
    Border_Overview_Plot none = Plan_Border_Overview(Border({}), 1, 0);
    EXPECT_FALSE(none.Has_Periods);
    EXPECT_TRUE(none.Curves.empty());

    Thermal_Period backwards;
    backwards.From = 10, backwards.Until = 10;
    Border_Overview_Plot flat = Plan_Border_Overview(Border({backwards}), 1, 0);
    EXPECT_EQ(flat.Tmax, 11);
    EXPECT_TRUE(flat.Curves.empty());  // its step is 0
}

TEST_F(Overview, PeriodsSampleTheirFunctionsFromTheFirstStart) {
    Time_Function& t1 = project.Temperature_Functions[1];
    t1 = Periodic(15, {3}, {1}, {0});
    Thermal_Period a, b;
    a.From = 0, a.Until = 24, b.From = 24, b.Until = 48;
    b.Has_Convection = false, b.Convection = 40;
    Border_Record border = Border({a, b});
    Border_Overview_Plot plot = Plan_Border_Overview(border, 2, 0);
    EXPECT_EQ(plot.Boundaries, std::vector<double>{24});
    ASSERT_EQ(plot.Curves.size(), 2u);
    EXPECT_NEAR(plot.Curves[1][1].first, 24 + 0.48, 1e-12);  // (48 - 0) / 100
    for (const auto& curve : plot.Curves)
        for (auto [t, v] : curve) EXPECT_DOUBLE_EQ(v, Time_Function_Value(t1, t));
    EXPECT_EQ(plot.Vmin, 12);
    EXPECT_EQ(plot.Vmax, 18);

    // Convection: the range takes every period, the lines only those with convection.
    Border_Overview_Plot convection = Plan_Border_Overview(border, 2, 1);
    EXPECT_EQ(convection.Vmin, 0);
    EXPECT_EQ(convection.Vmax, 40);
    EXPECT_EQ(convection.Curves.size(), 1u);

    // Imperial: an amplitude of 3 °C swings by 5.4 °F.
    settings.SI_Units = false;
    Border_Overview_Plot imperial = Plan_Border_Overview(border, 2, 0);
    EXPECT_NEAR(imperial.Vmax - imperial.Vmin, 2 * 5.4, 1e-9);
}

}  // namespace
