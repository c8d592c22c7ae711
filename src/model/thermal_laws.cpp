#include "model/thermal_laws.h"

#include <algorithm>
#include <cmath>

double Thermal_Capacity(const Material_Record& material, double w1, double w2, double t1, double t2) {
    const Capacity_Record& c = material.Capacity;
    if (c.Water_Dependent) return c.Dry_Value + (c.Value - c.Dry_Value) * ((w1 + w2) / 2) / c.Reference_Water;
    double capacity = c.Value;
    if (c.Has_Latent_Table) {
        double tm = (t1 + t2) / 2;
        auto peak = c.Latent_Capacity.All();
        auto at = c.Latent_Temperature.All();
        int n = std::min({c.Num_Latent_Points, c.Latent_Capacity.Count(), c.Latent_Temperature.Count()});
        // A later peak replaces an earlier one; peaks are not summed.
        for (int i = 1; i <= n; ++i)
            if (at[i] - 0.5 <= tm && tm <= at[i] + 0.5) capacity = c.Value + peak[i];
    }
    return capacity;
}

double Thermal_Conductivity(const Material_Record& m, double w1, double w2) {
    if (!m.Conductivity_Water_Dependent) return m.Conductivity;
    return m.Conductivity_Dry +
           (m.Conductivity - m.Conductivity_Dry) * ((w1 + w2) / 2) / m.Conductivity_Reference_Water;
}

double Arrhenius_Factor(const Material_Record& material, double temperature) {
    double q = material.Activation_QR;
    if (material.Has_dQR && temperature < 20) q += (20 - temperature) * material.Activation_dQR;
    return std::exp(q * (1 / static_cast<double>(material.Reference_Temperature) - 1 / Kelvin(temperature)));
}

double C_Maturity_Rate(double c_value, double temperature) {
    return 10 * (std::pow(c_value, 0.1 * temperature - 1.245) - std::pow(c_value, -2.245)) / std::log(c_value);
}

Maturity_Advance Maturity_Rate(const Material_Record& m, double dt, double t_start, double t_end, double h_start,
                               double h_end, double maturity_start, double c_maturity_start) {
    double tm = (t_start + t_end) / 2;
    double hm = (h_start + h_end) / 2;
    double f = m.Arrhenius_Active ? Arrhenius_Factor(m, tm) : 1;
    if (m.Has_Moisture_Factor) {
        // At and above saturation the factor is that of h = 1.
        double base = m.Moisture_Ac * std::max(0.0, 1 - hm);
        f /= 1 + std::pow(base, static_cast<double>(m.Moisture_Bc));
    }
    if (m.Hydration.Humidity_Dependent) {
        double g = std::min(2 * hm - 1, 1.0);
        f = g < 0 ? 0 : f * std::pow(g, 4);
    }
    Maturity_Advance next;
    next.Maturity = maturity_start + f * dt;
    next.C_Maturity = c_maturity_start;
    if (m.Has_C_Method) next.C_Maturity += dt * C_Maturity_Rate(m.C_Value, tm);
    return next;
}

namespace {
double Core_Degree(const Hydration_Record& h, double maturity) {
    // The dormant period is compared in single precision, as it is stored.
    if (!(Single_Of(maturity) > h.Dormant_Period)) return 0;
    double x = h.Rate_Constant * (maturity - h.Dormant_Period);
    return x / (1 + x);
}

double Dani_Degree(const Hydration_Record& h, double maturity) {
    if (!(maturity > 0)) return 0;
    return std::exp(-std::pow(h.Time_Constant / maturity, static_cast<double>(h.Shape_Exponent)));
}

double Adiabatic_Rise(const Hydration_Record& h, double maturity) {
    return maturity > 0 ? Time_Function_Value(h.Adiabatic_Curve, maturity) : 0;
}
}  // namespace

namespace {
/// law(m1) and law(m2), through the memory when there is one.
template <class Law> std::pair<double, double> Law_Values(Law law, double m1, double m2, Hydration_Memory* memory) {
    if (!memory) return {law(m1), law(m2)};
    if (memory->Start_Maturity != m1) {
        memory->Start_Value = memory->End_Maturity == m1 ? memory->End_Value : law(m1);
        memory->Start_Maturity = m1;
    }
    if (memory->End_Maturity != m2) {
        memory->End_Value = law(m2);
        memory->End_Maturity = m2;
    }
    return {memory->Start_Value, memory->End_Value};
}
}  // namespace

Hydration_Step Heat_Of_Hydration(const Material_Record& material, double dt, double m1, double m2,
                                 Hydration_Memory* memory) {
    const Hydration_Record& h = material.Hydration;
    Hydration_Step step;
    switch (h.Hydration_Model.Of()) {
        case Hydration_Kind::Constant: step.Heat = h.Heat * dt; break;
        case Hydration_Kind::Core: {
            auto [d1, d2] = Law_Values([&](double m) { return Core_Degree(h, m); }, m1, m2, memory);
            step.Degree = d2;
            step.Heat = h.Heat * (step.Degree - d1);
            break;
        }
        case Hydration_Kind::Dani: {
            auto [d1, d2] = Law_Values([&](double m) { return Dani_Degree(h, m); }, m1, m2, memory);
            step.Degree = d2;
            step.Heat = h.Heat * (step.Degree - d1);
            break;
        }
        case Hydration_Kind::Piwi: {
            double c = material.Capacity.Value;
            auto [r1, rise] = Law_Values([&](double m) { return Adiabatic_Rise(h, m); }, m1, m2, memory);
            step.Heat = c * (rise - r1);
            // Heat holds c times the largest rise; without it there is no degree to give.
            step.Degree = h.Heat != 0 ? c * rise / h.Heat : 0;
            break;
        }
        case Hydration_Kind::None: break;
    }
    return step;
}
