#include "model/property_function.h"

#include <algorithm>

double Function_Value(const Property_Function& f, double temperature, double maturity) {
    if (f.Is_Constant) return f.Y_Values[1];
    // A function never read has no value.
    if (!f.Maturity_Based && !f.Temperature_Based) return 0;
    double x = f.Maturity_Based ? maturity : temperature;
    int n = std::min({f.Num_Points, f.X_Values.Count(), f.Y_Values.Count()});
    if (n < 1) return 0;
    auto xs = f.X_Values.All();
    auto ys = f.Y_Values.All();
    // The table is single precision: compare in it, interpolate with the full argument.
    float xf = Single_Of(x);
    if (xf > xs[n]) return ys[n];
    if (xf <= xs[1]) return ys[1];
    for (int i = 2; i <= n; ++i)
        if (xf <= xs[i])
            return ys[i - 1] + (static_cast<double>(ys[i]) - ys[i - 1]) * (x - xs[i - 1]) /
                                   (static_cast<double>(xs[i]) - xs[i - 1]);
    return ys[n];
}
