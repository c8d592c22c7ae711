#include "model/hygral_laws.h"

#include <algorithm>
#include <cmath>

double Sorption_Isotherm(double wc, double cement, double doh, double temperature, double air_water, double h_limit,
                         double h) {
    // Per kg of cement.
    double tau = (temperature - 20) / 25;
    double k1 = 0.173 - 0.431 * tau;
    double k2 = 0.06 + 0.392 * tau;
    double q = 0.17 + tau * (0.035 + 0.029 * (wc - 0.4) / 0.15);
    double ws = wc - q * doh;                             // at h = 1
    double h1 = 0.95 - 0.111 * doh;                       // upper knee
    double wa = doh * (0.125 + 0.35 * (k1 + 0.35 * k2));  // at h = 0.35
    double wb = doh * (0.125 + h1 * (k1 + h1 * k2));      // at h = h1
    if (wb >= ws) wb = ws - 0.001;
    if (wa >= wb) wa = wb - 0.001;
    double wm = ws + air_water / cement;  // at the limit, air voids filled
    double w;
    if (h <= 0) {
        w = 0;
    } else if (h < 0.35) {
        w = wa * h / 0.35;
    } else if (h < h1) {
        w = wa + (wb - wa) * (h - 0.35) / (h1 - 0.35);
    } else if (h < 1) {
        w = wb + (ws - wb) * (h - h1) / (1 - h1);
    } else {
        // A limit at or below saturation leaves no range to fill the voids over.
        double span = h_limit - 1.00001;
        w = span > 0 ? ws + (wm - ws) * (h - 1) / span : wm;
    }
    return cement * w;
}

namespace {
struct Axis_Position {
    int Lower = 1, Upper = 1;
    double Fraction = 0;
};

Axis_Position Locate(const List<double>& axis, int count, double x, double guard) {
    auto a = axis.All();
    int n = std::min(count, axis.Count());
    Axis_Position p;
    if (n < 1) return p;
    int i = n;
    for (int k = 1; k <= n; ++k) {
        if (x <= a[k]) {
            i = k;
            break;
        }
    }
    p.Upper = i;
    p.Lower = std::max(i - 1, 1);
    double width = a[p.Upper] - a[p.Lower];
    p.Fraction = std::fabs(width) < guard ? 0 : (x - a[p.Lower]) / width;
    return p;
}
}  // namespace

double Table_Interpolate(double doh, double temperature, double h, const Sorption_Table_Record& table) {
    Axis_Position d = Locate(table.Doh_Axis, table.Num_Doh, doh, 1e-6);
    Axis_Position t = Locate(table.Temperature_Axis, table.Num_Temperatures, temperature, 1e-7);
    Axis_Position p = Locate(table.Potential_Axis, table.Num_Potentials, h, 1e-6);
    const auto& w = table.Water_Content;
    auto plane = [&](int k) {
        return (1 - d.Fraction) * ((1 - t.Fraction) * w(d.Lower, t.Lower, k) + t.Fraction * w(d.Lower, t.Upper, k)) +
               d.Fraction * ((1 - t.Fraction) * w(d.Upper, t.Lower, k) + t.Fraction * w(d.Upper, t.Upper, k));
    };
    return (1 - p.Fraction) * plane(p.Lower) + p.Fraction * plane(p.Upper);
}

double Moisture_Diffusion_Coefficient(const Material_Record& material, double h) {
    const Hygral_Record& g = material.Hygral;
    double d0 = g.Diffusion_D0;
    if (g.Bazant) {
        double a = g.Bazant_A;
        if (h < 0) return d0 * a;
        if (h > 1) return d0;
        return d0 * (a + (1 - a) / (1 + std::pow((1 - h) / (1 - g.Diffusion_P2), 4)));
    }
    if (h < 0) return d0;
    if (h > 1) return d0 * std::exp(g.Diffusion_P2);
    return d0 * std::exp(g.Diffusion_P2 * h);
}
