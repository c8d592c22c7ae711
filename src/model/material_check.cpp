#include "model/material_check.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Every value a property function can give: its constant or its table's points.
bool All_Values(const Property_Function& f, const std::function<bool(double)>& ok) {
    if (f.Is_Constant) return ok(f.Y_Values[1]);
    for (int j = 1; j <= f.Num_Points; ++j)
        if (!ok(f.Y_Values[j])) return false;
    return true;
}

bool Positive(double x) { return x > 0 && std::isfinite(x); }
bool Not_Negative(double x) { return x >= 0 && std::isfinite(x); }
bool Poisson(double nu) { return nu > -1 && nu < 0.5; }

/// A table's arguments: maturities from 0, temperatures above absolute zero.
bool Usable_Arguments(const Property_Function& f) {
    if (f.Is_Constant) return true;
    for (int j = 1; j <= f.Num_Points; ++j) {
        double x = f.X_Values[j];
        if (f.Maturity_Based && !Not_Negative(x)) return false;
        if (f.Temperature_Based && !(x >= -273.15 && std::isfinite(x))) return false;
    }
    return true;
}

/// A dilatation coefficient of 1 or more (per degree, per unit of potential, or a strain) allows no physics.
bool Usable_Dilatation(double x) { return std::abs(x) < 1; }

/// A modulus: a table may start at 0 (fresh concrete, the laws keep a floor), never below, and not all at 0.
bool Usable_Modulus(const Property_Function& f) {
    if (f.Is_Constant) return Positive(f.Y_Values[1]);
    bool some = false;
    for (int j = 1; j <= f.Num_Points; ++j) {
        if (!Not_Negative(f.Y_Values[j])) return false;
        some = some || f.Y_Values[j] > 0;
    }
    return some || f.Num_Points == 0;
}

/// A water-dependent value is linear between its dry value and the value at the reference water content.
bool Usable_Water_Law(bool water_dependent, double dry, double value) {
    return Positive(value) && (!water_dependent || Positive(dry));
}

std::string Unusable_Thermal_Value(const Material_Record& m) {
    if (!Usable_Water_Law(m.Capacity.Water_Dependent, m.Capacity.Dry_Value, m.Capacity.Value))
        return "the heat capacity is not above 0";
    if (m.Capacity.Water_Dependent && m.Capacity.Reference_Water == 0)
        return "the water content of the thermal capacity is 0";
    if (!Usable_Water_Law(m.Conductivity_Water_Dependent, m.Conductivity_Dry, m.Conductivity))
        return "the conductivity is not above 0";
    if (m.Conductivity_Water_Dependent && m.Conductivity_Reference_Water == 0)
        return "the water content of the conductivity is 0";
    if (m.Arrhenius_Active && !Positive(m.Reference_Temperature))
        return "the reference temperature Tref is not above 0 K";
    if (m.Arrhenius_Active && !Not_Negative(m.Activation_QR)) return "the activation energy Q/R is below 0";
    if (m.Has_C_Method && (!(m.C_Value > 0) || m.C_Value == 1)) return "C of the C-method is 1 or not above 0";
    const Hydration_Record& h = m.Hydration;
    switch (h.Hydration_Model.Of()) {
        case Hydration_Kind::Constant:
            if (!std::isfinite(h.Heat)) return "the heat production is not a number";
            break;
        case Hydration_Kind::Core:
            if (!Not_Negative(h.Heat)) return "the heat of hydration is below 0";
            if (!Not_Negative(h.Rate_Constant)) return "the rate constant of the hydration is below 0";
            break;
        case Hydration_Kind::Dani:
            if (!Not_Negative(h.Heat)) return "the heat of hydration is below 0";
            // At 0 either gives its heat at once, at the first step: no cement hydrates so.
            if (!Positive(h.Time_Constant)) return "the time constant of the hydration is not above 0";
            if (!Positive(h.Shape_Exponent)) return "the exponent of the hydration is not above 0";
            break;
        default: break;
    }
    return {};
}
}  // namespace

std::string Unusable_Material_Value(const Material_Record& m, bool with_mechanics) {
    if (m.Has_Thermal)
        if (std::string why = Unusable_Thermal_Value(m); !why.empty()) return why;
    if (m.Has_Hygral) {
        if (!Positive(m.Hygral.Cement_Content)) return "the cement content is not above 0";
        if (!(m.Hygral.Air_Content >= 0 && m.Hygral.Air_Content < 100)) return "the air content lies outside 0 to 100 %";
        if (m.Hygral.Bazant && m.Hygral.Diffusion_P2 == 1) return "ht of the diffusion coefficient is 1";
        if (!Not_Negative(m.Hygral.Diffusion_D0)) return "the diffusion coefficient is below 0";
        if (m.Hygral.Saturated_Flow && !Not_Negative(m.Hygral.Saturated_Permeability))
            return "the saturated permeability is below 0";
    }
    if (!m.Has_Mechanical || !with_mechanics) return {};
    if (!Not_Negative(m.Dead_Weight)) return "the density is below 0";
    const std::string& model = m.Mechanical_Model;
    bool burger = model == "Burger Model", maxwell = model == "Maxwell Chain";
    if (model != "Linear Elastic" && !burger && !maxwell) return {};
    if (!Usable_Modulus(m.E_Modulus)) return "the E-modulus is not above 0";
    if (burger && !Usable_Modulus(m.Burger.E_Mod_B)) return "the E-modulus B is not above 0";
    if (!All_Values(m.Tensile_Strength, Not_Negative)) return "the tensile strength is below 0";
    if (!All_Values(m.Compressive_Strength, Not_Negative)) return "the compressive strength is below 0";
    if (!All_Values(m.Poisson_Ratio, Poisson)) return "the Poisson ratio lies outside -1 to 0.5";
    for (const Property_Function* f : {&m.E_Modulus, &m.Poisson_Ratio, &m.Tensile_Strength, &m.Compressive_Strength,
                                       &m.Thermal_Dilatation, &m.Hygral_Dilatation, &m.Autogenous_Dilatation})
        if (!Usable_Arguments(*f)) return "a table has a maturity below 0 or a temperature below absolute zero";
    if (!All_Values(m.Thermal_Dilatation, Usable_Dilatation)) return "the thermal dilatation is 1 or more";
    if (!All_Values(m.Hygral_Dilatation, Usable_Dilatation)) return "the hygral dilatation is 1 or more";
    if (!All_Values(m.Autogenous_Dilatation, Usable_Dilatation)) return "the autogenous dilatation is 1 or more";
    if (burger && !All_Values(m.Burger.Tau_A, Positive)) return "tau A is not above 0";
    if (burger && !All_Values(m.Burger.Tau_B, Positive)) return "tau B is not above 0";
    if (maxwell) {
        for (int j = 1; j <= m.Maxwell.Num_Units; ++j)
            if (!Positive(m.Maxwell.Retardation_Times[j])) return "a retardation time is not above 0";
        const Array_2D<double>& c = m.Maxwell.Coefficients;
        for (int j = 1; j <= std::min(m.Maxwell.Num_Units, c.Last_I()); ++j)
            for (int r = 0; r <= c.Last_J(); ++r)
                if (!Not_Negative(c(j, r))) return "a coefficient of the chain is below 0";
    }
    return {};
}
