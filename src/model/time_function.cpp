#include "model/time_function.h"

#include <algorithm>
#include <cmath>

namespace {
// Hours to radians of a one-per-day cycle, as the literal the files were made with.
constexpr double Hour_Angle = 0.2617994;

double Table_Value(const Time_Function& f, double time) {
    int n = std::min({f.Num_Points, f.Times.Count(), f.Values.Count()});
    // A table without points has no value of its own.
    if (n < 1) return 0;
    auto t = f.Times.All();
    auto v = f.Values.All();
    if (time <= t[1]) return v[1];
    for (int i = 2; i <= n; ++i) {
        if (time <= t[i]) {
            double width = t[i] - t[i - 1];
            if (width <= 0) return v[i - 1];
            return v[i - 1] + (v[i] - v[i - 1]) * (time - t[i - 1]) / width;
        }
    }
    return v[n];
}
}  // namespace

double Time_Function_Value(const Time_Function& f, double time) {
    double value = 0;
    if (f.Is_Constant) {
        value = f.Constant;
    } else if (f.Is_Periodic) {
        value = f.Average;
        for (int i = 1; i <= f.Num_Sines; ++i)
            value += f.Amplitude[i] * std::sin(f.Frequency[i] * Hour_Angle * (time - f.Phase[i]));
    } else if (f.Is_Table) {
        value = Table_Value(f, time);
    }
    if (f.Has_Cut_Off && value < f.Cut_Off) value = f.Cut_Off;
    return value;
}
