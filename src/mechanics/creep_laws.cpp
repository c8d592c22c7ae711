#include "mechanics/creep_laws.h"

#include <algorithm>
#include <cmath>

namespace {

double Floored(double modulus) { return std::max(modulus, Modulus_Floor); }

}  // namespace

Creep_State Fresh_Creep_State(int units) {
    Creep_State state;
    state.Stress.Reset(units);
    return state;
}

Creep_Update Elastic_Update(const Elastic_Law& law, const Creep_State& old, const Components& e) {
    double e_modulus = Floored(law.E_Modulus);
    Packed_Matrix d = Elastic_Shape(law.Out_Of_Plane, law.Poisson_Ratio);
    Components s = Packed_Times(d, e);
    Creep_Update next{old, Scaled(d, e_modulus)};
    for (int k = 1; k <= 4; ++k) next.State.Stress[0][k] = old.Stress[0][k] + e_modulus * s[k];
    return next;
}

Creep_Update Maxwell_Update(const Maxwell_Chain& law, const Creep_State& old, const Components& e) {
    double e_modulus = Floored(law.E_Modulus);
    double t = law.Effective_Step;
    Packed_Matrix d = Elastic_Shape(law.Out_Of_Plane, law.Poisson_Ratio);
    Components s = Packed_Times(d, e);
    int units = law.Units.Count();
    Creep_Update next{Fresh_Creep_State(units), {}};
    next.State.Kelvin = old.Kelvin;
    double stiffness = 0;
    for (int j = 1; j <= units; ++j) {
        double e_unit = e_modulus * law.Units[j].Coefficient;
        double tau = law.Units[j].Retardation_Time;
        double lambda = std::exp(-t / tau);
        // The unit's modulus over the step, E·τ·(1 − λ)/t*, tends to E as t* does.
        double e_bar = t > 0 ? e_unit * tau * (1 - lambda) / t : e_unit;
        const Components& before = old.Stress[j];
        Components& after = next.State.Stress[j];
        for (int k = 1; k <= 4; ++k) after[k] = e_bar * s[k] + lambda * before[k];
        stiffness += e_bar;
    }
    Components& total = next.State.Stress[0];
    for (int j = 1; j <= units; ++j)
        for (int k = 1; k <= 4; ++k) total[k] += next.State.Stress[j][k];
    next.Tangent = Scaled(d, stiffness);
    return next;
}

Creep_Update Burger_Update(const Burger_Model& law, const Creep_State& old, const Components& e) {
    double t = law.Effective_Step;
    double ea = Floored(law.E_Modulus_A);
    double eb = Floored(law.E_Modulus_B);
    double tau_a = law.Tau_A;
    double tau_b = law.Tau_B;
    Packed_Matrix d = Elastic_Shape(law.Out_Of_Plane, law.Poisson_Ratio);
    Packed_Matrix compliance = Compliance_Shape(law.Out_Of_Plane, law.Poisson_Ratio);

    double a = std::exp(-t / tau_b);
    double c_a = 1 / ea;
    double c_m = 0;
    double c_k = 0;
    if (t > 0) {
        c_m = t / (2 * ea * tau_a);
        c_k = (1 - (1 - a) * tau_b / t) / eb;
    }
    double c = c_a + c_m + c_k;

    Creep_Update next{Fresh_Creep_State(1), {}};
    for (int i = 1; i <= 10; ++i) next.Tangent[i] = d[i] / c;

    // The Kelvin unit's strain rate at the start of the step.
    Components q{};
    for (int k = 1; k <= 4; ++k) q[k] = old.Kelvin[k] / (eb * tau_b);

    Components driving{};
    for (int k = 1; k <= 4; ++k) driving[k] = e[k] - (1 - a) * tau_b * q[k];
    Components stress = Packed_Times(next.Tangent, driving);
    const Components& stress_old = old.Stress[0];
    double carried = (c_a - c_m + c_k) / c;
    for (int k = 1; k <= 4; ++k) stress[k] += carried * stress_old[k];

    double w = t > 0 ? (1 - a) / (t * eb) : 1 / (tau_b * eb);
    Components change{};
    for (int k = 1; k <= 4; ++k) change[k] = (stress[k] - stress_old[k]) * w;
    Components rate = Packed_Times(compliance, change);
    for (int k = 1; k <= 4; ++k) next.State.Kelvin[k] = (a * q[k] + rate[k]) * (eb * tau_b);

    next.State.Stress[0] = stress;
    return next;
}

Creep_Update Creep_Law_Update(const Creep_Law& law, const Creep_State& old, const Components& e) {
    struct Visitor {
        const Creep_State& old;
        const Components& e;
        Creep_Update operator()(const Elastic_Law& l) const { return Elastic_Update(l, old, e); }
        Creep_Update operator()(const Maxwell_Chain& l) const { return Maxwell_Update(l, old, e); }
        Creep_Update operator()(const Burger_Model& l) const { return Burger_Update(l, old, e); }
    };
    return std::visit(Visitor{old, e}, law);
}

Section Law_Section(const Creep_Law& law) {
    return std::visit([](const auto& l) { return l.Out_Of_Plane; }, law);
}

double Law_Poisson_Ratio(const Creep_Law& law) {
    return std::visit([](const auto& l) { return l.Poisson_Ratio; }, law);
}

double Effective_Creep_Step(const Creep_Speed& speed, double dt, double mean_temperature,
                            double mean_moisture) {
    double t = dt;
    // Absolute temperature is T + 273 throughout, and creep is referred to 293 K.
    if (speed.T_Influence) t *= std::exp(speed.QR * (1.0 / 293 - 1 / (mean_temperature + 273)));
    if (speed.H_Influence) {
        double h = std::min(mean_moisture, 1.0);
        t *= speed.Ah + (1 - speed.Ah) * h * h;
    }
    return t;
}

Table_Position Chain_Table_Position(std::span<const float> arguments, double mean_maturity) {
    int n = static_cast<int>(arguments.size());
    if (n == 0) return {};
    auto x = [&](int i) { return arguments[static_cast<std::size_t>(i - 1)]; };
    float m = static_cast<float>(mean_maturity);
    if (m <= x(1)) return {1, 1, 0};
    if (m >= x(n)) return {n, n, 0};
    Table_Position at;
    for (int i = 2; i <= n; ++i) {
        if (x(i - 1) <= m && m <= x(i))
            at = {i - 1, i, (mean_maturity - x(i - 1)) / (double(x(i)) - x(i - 1))};
    }
    return at;
}

double Transient_B_For_Humidity(double h, double below_70, double from_70_to_80,
                                double from_80_to_90, double above_90) {
    if (h <= 0.7) return below_70;
    if (h <= 0.8) return from_70_to_80;
    if (h <= 0.9) return from_80_to_90;
    return above_90;
}

Components Transient_Creep_Increment(double a, double b, double temperature_change,
                                     double moisture_change, const Packed_Matrix& compliance_shape,
                                     const Components& stress_old) {
    double factor = a * std::abs(temperature_change) + b * std::abs(moisture_change);
    Components strain = Packed_Times(compliance_shape, stress_old);
    for (int k = 1; k <= 4; ++k) strain[k] *= factor;
    return strain;
}
