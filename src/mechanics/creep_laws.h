#pragma once
// The laws of hardening concrete over one time step: linear elastic, a chain of
// Maxwell units and the Burger body. Each is affine in the mechanical strain
// increment e: new stress = tangent · e + what the history gives, so a crack
// update can call it twice. Parameters are evaluated by the caller.

#include <span>
#include <variant>

#include "base/list.h"
#include "mechanics/law_types.h"

/// What a creep law carries from step to step.
struct Creep_State {
    List<Components> Stress;  // 0 the total; 1 to m the chain's units
    Components Kelvin{};      // Burger body: the Kelvin-unit variable times EB·τB
};
Creep_State Fresh_Creep_State(int units);

struct Creep_Update {
    Creep_State State;
    Packed_Matrix Tangent{};
};

// Mapping from the records, for all three laws: the state is a Gauss point's
// Stress_Old (units 0 to m) and, for the Burger body, Strain_Old(1) as Kelvin;
// Out_Of_Plane gives the section (the material viewer passes plane stress or
// plane strain); Poisson_Ratio is Function_Value(Poisson_Ratio, T2, M2). T1, T2
// are the point's Temperature_Start and Temperature_End, M1, M2 its
// Maturity_Old and Maturity (C_Maturity_Old and C_Maturity for a C-method
// material), Tm and Mm their means. e comes from
// Mechanical_Strain_Increment(Δε, Free_Strain_Increment) less the transient
// creep increment.

/// σ = σ_old + E·D·e.
/// E_Modulus = Function_Value(E_Modulus, T2, M2).
struct Elastic_Law {
    double E_Modulus = 0;      // [MPa]
    double Poisson_Ratio = 0;
    Section Out_Of_Plane = Section::Plane_Strain;
};

struct Chain_Unit {
    double Coefficient = 0;      // share of the E-modulus
    double Retardation_Time = 0; // [h], positive
};

/// Units in parallel, each a spring E·coefficient and a dashpot of time τ; the
/// exponential algorithm is exact for a strain rate constant over the step.
/// E_Modulus = Function_Value(E_Modulus, Tm, Mm), Tm and Mm the step's means;
/// unit j: Coefficient = (1 − ω)·Coefficients(j, lo) + ω·Coefficients(j, hi) with
/// Chain_Table_Position of the E-modulus table (column 1 when E is constant),
/// Retardation_Time = Retardation_Times(j); Effective_Step from Effective_Creep_Step
/// with Maxwell.T_Influence, QR, H_Influence, Ah.
struct Maxwell_Chain {
    double E_Modulus = 0;
    double Poisson_Ratio = 0;
    Section Out_Of_Plane = Section::Plane_Strain;
    double Effective_Step = 0;   // t* [h]
    List<Chain_Unit> Units;      // 1 to m
};

/// A Maxwell unit (spring EA, dashpot EA·τA) in series with a Kelvin unit
/// (spring EB, dashpot EB·τB).
/// EA = Function_Value(E_Modulus, Tm, Mm), Tau_A, E_Mod_B and Tau_B likewise from
/// Burger.Tau_A, E_Mod_B, Tau_B; Effective_Step from Effective_Creep_Step with
/// Burger.T_Influence, QR, H_Influence, Ah.
struct Burger_Model {
    double E_Modulus_A = 0;
    double Tau_A = 0;            // [h]
    double E_Modulus_B = 0;
    double Tau_B = 0;            // [h]
    double Poisson_Ratio = 0;
    Section Out_Of_Plane = Section::Plane_Strain;
    double Effective_Step = 0;   // t* [h]
};

using Creep_Law = std::variant<Elastic_Law, Maxwell_Chain, Burger_Model>;

Creep_Update Elastic_Update(const Elastic_Law& law, const Creep_State& old, const Components& e);
Creep_Update Maxwell_Update(const Maxwell_Chain& law, const Creep_State& old, const Components& e);
Creep_Update Burger_Update(const Burger_Model& law, const Creep_State& old, const Components& e);
Creep_Update Creep_Law_Update(const Creep_Law& law, const Creep_State& old, const Components& e);

Section Law_Section(const Creep_Law& law);
double Law_Poisson_Ratio(const Creep_Law& law);

/// How temperature and humidity speed up creep.
struct Creep_Speed {
    bool T_Influence = false;
    double QR = 0;               // [K]
    bool H_Influence = false;
    double Ah = 0;
};
/// t* = dt · exp(QR·(1/293 − 1/(Tm + 273))) · (Ah + (1 − Ah)·Hm²), each factor only
/// when its influence is on; Hm is capped at 1.
double Effective_Creep_Step(const Creep_Speed& speed, double dt, double mean_temperature,
                            double mean_moisture);

/// Where the maturity falls in the E-modulus table, for the chain's coefficients.
struct Table_Position {
    int Lo = 1;
    int Hi = 1;
    double Weight = 0;  // of Hi
};
/// arguments: the E-modulus table's arguments X(1..n), in order (empty for a
/// constant). Compares in single precision, as the table holds them.
Table_Position Chain_Table_Position(std::span<const float> arguments, double mean_maturity);

/// Transient creep's b for the mid-step moisture potential h: ≤ 0.7, ≤ 0.8, ≤ 0.9, above.
double Transient_B_For_Humidity(double h, double below_70, double from_70_to_80,
                                double from_80_to_90, double above_90);
/// (a·|ΔT| + b·|Δh|) · C · σ_old, C the compliance shape of the section.
Components Transient_Creep_Increment(double a, double b, double temperature_change,
                                     double moisture_change, const Packed_Matrix& compliance_shape,
                                     const Components& stress_old);
