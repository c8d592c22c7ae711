#pragma once
// Materials and vectors for the tests of the material laws.

#include <utility>
#include <vector>

#include "mechanics/law_types.h"
#include "model/material.h"
#include "model/numbered.h"

inline Components Vector(double xx, double yy, double xy, double zz) { return {0, xx, yy, xy, zz, 0}; }

inline Property_Function Constant_Function(double value) {
    Property_Function f;
    f.Is_Constant = true;
    f.Y_Values.Reset(1);
    f.Y_Values[1] = static_cast<float>(value);
    return f;
}

/// A material of the given model with a constant E and ν; nothing else set.
inline Material_Record Concrete(const char* model, double e, double nu) {
    Material_Record m;
    m.Name = model;
    m.Has_Mechanical = true;
    m.Mechanical_Model = model;
    m.E_Modulus = Constant_Function(e);
    m.Poisson_Ratio = Constant_Function(nu);
    return m;
}

struct Chain_Unit_Data {
    double coefficient, tau;
};

inline Material_Record Maxwell_Chain(double e, double nu, const std::vector<Chain_Unit_Data>& units) {
    Material_Record m = Concrete("Maxwell Chain", e, nu);
    int n = static_cast<int>(units.size());
    m.Maxwell.Num_Units = n;
    m.Maxwell.Retardation_Times.Reset(n);
    m.Maxwell.Coefficients.Reset(n, 1);
    for (int j = 1; j <= n; ++j) {
        m.Maxwell.Retardation_Times[j] = units[static_cast<std::size_t>(j - 1)].tau;
        m.Maxwell.Coefficients(j, 1) = units[static_cast<std::size_t>(j - 1)].coefficient;
    }
    return m;
}

inline Material_Record Burger_Body(double ea, double tau_a, double eb, double tau_b, double nu) {
    Material_Record m = Concrete("Burger Model", ea, nu);
    m.Burger.Tau_A = Constant_Function(tau_a);
    m.Burger.E_Mod_B = Constant_Function(eb);
    m.Burger.Tau_B = Constant_Function(tau_b);
    return m;
}

/// A bar steel named "steel": its stress rises to 500 MPa at a strain of 0.0025 and to
/// 600 MPa at 0.05; its bond follows the (slip [mm], stress [MPa]) points.
inline Material_Record Bar_Steel(const std::vector<std::pair<double, double>>& bond) {
    Material_Record steel;
    steel.Name = "steel";
    steel.Is_Rebar = true;
    Rebar_Data& r = steel.Rebar;
    r.Num_Steel_Points = 3;
    r.Steel_Strain = Numbered({0.0, 0.0025, 0.05});
    r.Steel_Stress = Numbered({0.0, 500.0, 600.0});
    r.Num_Bond_Points = static_cast<int>(bond.size());
    for (auto [slip, stress] : bond) {
        r.Bond_Slip.Add(slip);
        r.Bond_Stress.Add(stress);
    }
    r.Dowel_Stiffness = 0.5;
    return steel;
}
