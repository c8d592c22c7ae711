#include "mechanics/creep_step.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

#include "model/creep_curve.h"
#include "model/property_function.h"

Creep_State Fresh_Creep_State(int units) {
    Creep_State state;
    state.Units = units;
    for (Components& s : state.Stress) s = {};
    return state;
}

int Creep_Units(const Material_Record& material) {
    if (!material.Has_Mechanical) return 0;
    switch (material.Mechanical_Model.Of()) {
        case Mechanical_Kind::Burger_Model: return 1;
        case Mechanical_Kind::Maxwell_Chain: return std::max(0, material.Maxwell.Num_Units);
        default: return 0;
    }
}

const Crack_Model* Crack_Model_Of(const Material_Record& material) {
    switch (material.Mechanical_Model.Of()) {
        case Mechanical_Kind::Linear_Elastic: return &material.Crack;
        case Mechanical_Kind::Maxwell_Chain: return &material.Maxwell.Crack;
        case Mechanical_Kind::Burger_Model: return &material.Burger.Crack;
        default: return nullptr;
    }
}

double Law_Poisson_Ratio(const Creep_Law& law) {
    if (law.Chain) return law.Chain->Poisson_Ratio;
    return Function_Value(law.Material->Poisson_Ratio, law.T2, law.M2);
}

Packed_Matrix Creep_Law_Update(const Creep_Law& law, const Creep_State& old, const Components& e, Creep_State& next,
                               Components* no_strain) {
    const Material_Record& material = *law.Material;
    int units = old.Units;
    if (units < 0 || units > Max_Creep_Units) throw std::length_error("creep state with too many units");
    // The kernel's vectors run 1 to 4; the point's carry two spare entries.
    auto in = [](const Components& c) { return Vector4{0, c[1], c[2], c[3], c[4]}; };
    // Only a chain reads its units, and the kernel writes every new one.
    bool chain = units > 0 && material.Mechanical_Model.Of() == Mechanical_Kind::Maxwell_Chain;
    std::array<Vector4, Max_Creep_Units + 1> unit_old, unit_new;
    if (chain)
        for (int j = 1; j <= units; ++j) unit_old[j] = in(old.Stress[j]);
    Vector4 stress_old = in(old.Stress[0]);
    Vector4 stress_new = stress_old;
    Vector4 strain = in(e);
    Vector4 kelvin_old = in(old.Kelvin), kelvin_new = kelvin_old;
    // The Kelvin variable is carried times EB·τB, so old EB and τB of 1 pass it as it is.
    double eb = 1, tau_b = 1;
    Packed_Matrix tangent{};
    auto count = static_cast<std::size_t>(units) + 1;
    bool plane_stress = law.Out_Of_Plane == Section::Plane_Stress;
    if (chain && law.Chain) {
        Vector4 start{};
        Chain_Curve(law.Chain->Poisson_Ratio, law.Chain->Units.first(count), plane_stress, stress_new, strain, 0,
                    tangent, std::span(unit_old).first(count), std::span(unit_new).first(count),
                    no_strain ? &start : nullptr);
        if (no_strain) *no_strain = {0, start[1], start[2], start[3], start[4], 0};
    } else {
        if (no_strain) {
            thread_local Creep_State at_no_strain;
            Creep_Law_Update(law, old, Components{}, at_no_strain);
            *no_strain = at_no_strain.Stress[0];
        }
        Creep_Curve(material, plane_stress, law.Dt, law.T1, law.T2, law.H1, law.H2, law.M1, law.M2, stress_old,
                    stress_new, strain, 0, tangent, std::span(unit_old).first(count), std::span(unit_new).first(count),
                    1, eb, 1, tau_b, kelvin_old, kelvin_new);
    }

    next.Units = units;
    auto out = [](const Vector4& v) { return Components{0, v[1], v[2], v[3], v[4], 0}; };
    next.Stress[0] = out(stress_new);
    if (chain)
        for (int j = 1; j <= units; ++j) next.Stress[j] = out(unit_new[j]);
    else
        for (int j = 1; j <= units; ++j) next.Stress[j] = old.Stress[j];
    next.Kelvin = old.Kelvin;
    if (units == 1 && !chain && material.Mechanical_Model.Of() == Mechanical_Kind::Burger_Model)
        for (int k = 1; k <= 4; ++k) next.Kelvin[k] = kelvin_new[k] * eb * tau_b;
    return tangent;
}

double Transient_B_For_Humidity(double h, double below_70, double from_70_to_80, double from_80_to_90,
                                double above_90) {
    if (h <= 0.7) return below_70;
    if (h <= 0.8) return from_70_to_80;
    if (h <= 0.9) return from_80_to_90;
    return above_90;
}

Components Transient_Creep_Increment(double a, double b, double temperature_change, double moisture_change,
                                     const Packed_Matrix& compliance_shape, const Components& stress_old) {
    double factor = a * std::abs(temperature_change) + b * std::abs(moisture_change);
    Components strain = Packed_Times(compliance_shape, stress_old);
    for (int k = 1; k <= 4; ++k) strain[k] *= factor;
    return strain;
}
