#include "model/time_function.h"

#include <algorithm>
#include <cmath>

namespace {

double Periodic_Value(const Time_Function& f, double t) {
    // The literal factor, not 2 pi / 24: one cycle per day takes 24 h of t.
    double v = f.Average;
    auto amplitude = f.Amplitude.All();
    auto frequency = f.Frequency.All();
    auto phase = f.Phase.All();
    int n = std::min<int>({f.Num_Sines, f.Amplitude.Count(), f.Frequency.Count(), f.Phase.Count()});
    for (int i = 1; i <= n; ++i) v += amplitude[i] * std::sin(frequency[i] * 0.2617994 * (t - phase[i]));
    return v;
}

double Table_Value(const Time_Function& f, double t) {
    int n = std::min({f.Num_Points, f.Times.Count(), f.Values.Count()});
    if (n < 1) return 0;  // a table without points
    auto times = f.Times.All();
    auto values = f.Values.All();
    if (t <= times[1]) return values[1];
    for (int i = 2; i <= n; ++i) {
        if (t <= times[i]) {
            double span = times[i] - times[i - 1];
            if (span <= 0) return values[i - 1];
            return values[i - 1] + (values[i] - values[i - 1]) * (t - times[i - 1]) / span;
        }
    }
    return values[n];
}

}  // namespace

double Time_Function_Value(const Time_Function& f, double t) {
    double v = 0;
    if (f.Is_Constant)
        v = f.Constant;
    else if (f.Is_Periodic)
        v = Periodic_Value(f, t);
    else if (f.Is_Table)
        v = Table_Value(f, t);
    if (f.Has_Cut_Off && v < f.Cut_Off) v = f.Cut_Off;
    return v;
}
