#include <gtest/gtest.h>

#include <cmath>

#include "model/numbered.h"
#include "model/time_function.h"

namespace {

Time_Function Periodic(double average, List<double> amplitude, List<double> frequency, List<double> phase) {
    Time_Function f;
    f.Is_Periodic = true;
    f.Average = average;
    f.Num_Sines = amplitude.Count();
    f.Amplitude = amplitude;
    f.Frequency = frequency;
    f.Phase = phase;
    return f;
}

Time_Function Table(List<double> times, List<double> values) {
    Time_Function f;
    f.Is_Table = true;
    f.Num_Points = times.Count();
    f.Times = times;
    f.Values = values;
    return f;
}

Time_Function With_Cut_Off(Time_Function f, double cut_off) {
    f.Has_Cut_Off = true;
    f.Cut_Off = cut_off;
    return f;
}

struct Case {
    const char* name;
    Time_Function f;
    double t;
    double expected;
};

}  // namespace

TEST(Time_Function_Value, EachKindAtItsEdges) {
    Time_Function constant = Table(Numbered({0.0, 10.0}), Numbered({5.0, 7.0}));
    constant.Is_Constant = true;
    constant.Constant = 4;
    Time_Function daily = Periodic(15, Numbered({3.0}), Numbered({1.0}), Numbered({0.0}));
    Time_Function no_sines = Periodic(15, {}, {}, {});
    Time_Function two_sines = Periodic(10, Numbered({2.0, 1.0}), Numbered({1.0, 2.0}), Numbered({0.0, 3.0}));
    Time_Function ramp = Table(Numbered({0.0, 72.0}), Numbered({15.0, 25.0}));
    Time_Function step = Table(Numbered({10.0, 10.0, 20.0}), Numbered({1.0, 5.0, 5.0}));
    Time_Function one_point = Table(Numbered({5.0}), Numbered({3.0}));
    Time_Function no_points = Table({}, {});
    Time_Function none;

    const Case cases[] = {
        {"constant ignores time, sines and table", constant, 5, 4},
        {"periodic quarter day", daily, 6, 18},
        {"periodic three quarters", daily, 18, 12},
        {"periodic whole day", daily, 24, 15},
        {"periodic without sines is the average", no_sines, 7, 15},
        {"two sines with a phase", two_sines, 9,
         10 + 2 * std::sin(0.2617994 * 9) + std::sin(2 * 0.2617994 * (9 - 3))},
        {"cut-off raises the trough", With_Cut_Off(Periodic(250, Numbered({400.0}), Numbered({1.0}), Numbered({0.0})), 0), 18, 0},
        {"cut-off leaves a value above it", With_Cut_Off(daily, 0), 6, 18},
        {"table before its first point", ramp, -5, 15},
        {"table between points", ramp, 36, 20},
        {"table at a point", ramp, 72, 25},
        {"table past its last point", ramp, 100, 25},
        {"table: equal times give the first point", step, 10, 1},
        {"table: after equal times", step, 15, 5},
        {"table with one point", one_point, 100, 3},
        {"table without points", no_points, 5, 0},
        {"table without points, cut-off", With_Cut_Off(no_points, 2), 5, 2},
        {"no flag", none, 5, 0},
        {"no flag, cut-off above 0", With_Cut_Off(none, 3), 5, 3},
    };
    for (const Case& c : cases) EXPECT_NEAR(Time_Function_Value(c.f, c.t), c.expected, 1e-5) << c.name;
}

TEST(Time_Function_Value, FirstFlagWins) {
    Time_Function f = Table(Numbered({0.0}), Numbered({9.0}));
    f.Is_Periodic = true;
    f.Average = 2;
    EXPECT_EQ(Time_Function_Value(f, 1), 2);  // periodic before table
    f.Is_Constant = true;
    f.Constant = 1;
    EXPECT_EQ(Time_Function_Value(f, 1), 1);
}
