#include "model/material_check.h"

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
bool Poisson(double nu) { return nu > -1 && nu < 0.5; }
}  // namespace

std::string Unusable_Material_Value(const Material_Record& m, bool with_mechanics) {
    if (m.Has_Thermal) {
        if (m.Capacity.Water_Dependent && m.Capacity.Reference_Water == 0)
            return "the water content of the thermal capacity is 0";
        if (m.Conductivity_Water_Dependent && m.Conductivity_Reference_Water == 0)
            return "the water content of the conductivity is 0";
        if (m.Arrhenius_Active && !Positive(m.Reference_Temperature))
            return "the reference temperature Tref is not above 0 K";
        if (m.Has_C_Method && (!(m.C_Value > 0) || m.C_Value == 1)) return "C of the C-method is 1 or not above 0";
    }
    if (m.Has_Hygral) {
        if (m.Hygral.Cement_Content == 0) return "the cement content is 0";
        if (m.Hygral.Bazant && m.Hygral.Diffusion_P2 == 1) return "ht of the diffusion coefficient is 1";
    }
    if (!m.Has_Mechanical || !with_mechanics) return {};
    const std::string& model = m.Mechanical_Model;
    bool burger = model == "Burger Model", maxwell = model == "Maxwell Chain";
    if (model != "Linear Elastic" && !burger && !maxwell) return {};
    if (!All_Values(m.Poisson_Ratio, Poisson)) return "the Poisson ratio lies outside -1 to 0.5";
    if (burger && !All_Values(m.Burger.Tau_A, Positive)) return "tau A is not above 0";
    if (burger && !All_Values(m.Burger.Tau_B, Positive)) return "tau B is not above 0";
    if (maxwell)
        for (int j = 1; j <= m.Maxwell.Num_Units; ++j)
            if (!Positive(m.Maxwell.Retardation_Times[j])) return "a retardation time is not above 0";
    return {};
}
