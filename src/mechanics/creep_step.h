#pragma once
// A Gauss point's creep model over one time step, through the one creep kernel
// (model/creep_curve.h), and the transient creep that temperature and moisture
// changes add. Each model is affine in the mechanical strain increment e: new
// stress = tangent · e + what the history gives, so a crack update can call it
// twice.

#include <array>

#include "mechanics/law_types.h"
#include "model/creep_curve.h"
#include "model/material.h"

/// The largest chain a point carries; the database allows no more.
constexpr int Max_Creep_Units = 50;

/// What a creep model carries from step to step. Large, so the stress update
/// keeps its own and passes them by reference.
struct Creep_State {
    int Units = 0;                                       // 0 elastic, 1 Burger, m for a chain
    std::array<Components, Max_Creep_Units + 1> Stress;  // 0 the total; 1 to m the chain's units
    Components Kelvin{};                                 // Burger: the Kelvin variable times EB·τB
};
Creep_State Fresh_Creep_State(int units);

/// What a Maxwell chain's step takes from the law's temperatures, potentials,
/// maturities and length alone (Chain_Step_Factors), kept by a caller that
/// updates a point many times in one step.
struct Chain_Step {
    double Poisson_Ratio = 0;
    std::span<const Unit_Factors> Units;  // 0 to the chain's units
};

// Mapping from the records: Stress = a Gauss point's Stress_Old (units 0 to m),
// Kelvin = Strain_Old(1) for the Burger body; the step's T1, T2 are the point's
// Temperature_Start and Temperature_End, H1, H2 its Moisture_Start and
// Moisture_End, M1, M2 its Maturity_Old and Maturity (C_Maturity_Old and
// C_Maturity for a C-method material).
struct Creep_Law {
    const Material_Record* Material = nullptr;
    Section Out_Of_Plane = Section::Plane_Strain;
    double Dt = 0;  // [h]
    double T1 = 20, T2 = 20;
    double H1 = 1, H2 = 1;
    double M1 = 0, M2 = 0;
    const Chain_Step* Chain = nullptr;  // made for these values, or null
};

/// Advances the model by the mechanical strain increment e into next (which
/// must not be old) and returns the tangent. A model without stiffness keeps
/// its stress and returns a zero tangent. With no_strain, also the total stress
/// at no strain increment, the bits of a call with e = 0; a chain with its step
/// factors finds it in the same pass over its units.
Packed_Matrix Creep_Law_Update(const Creep_Law& law, const Creep_State& old, const Components& e, Creep_State& next,
                               Components* no_strain = nullptr);

/// The creep units a material's model keeps beyond the total (unit 0).
int Creep_Units(const Material_Record& material);
/// The crack model of "Linear Elastic", "Maxwell Chain" or "Burger Model"; null for other models.
const Crack_Model* Crack_Model_Of(const Material_Record& material);
/// ν at the end of the step, as the kernel takes it.
double Law_Poisson_Ratio(const Creep_Law& law);

/// Transient creep's b for the mid-step moisture potential h: ≤ 0.7, ≤ 0.8, ≤ 0.9, above.
double Transient_B_For_Humidity(double h, double below_70, double from_70_to_80, double from_80_to_90, double above_90);
/// (a·|ΔT| + b·|Δh|) · C · σ_old, C the compliance shape of the section.
Components Transient_Creep_Increment(double a, double b, double temperature_change, double moisture_change,
                                     const Packed_Matrix& compliance_shape, const Components& stress_old);
