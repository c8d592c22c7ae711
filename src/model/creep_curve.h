#pragma once
// One time step of one material point under its mechanical model: stresses at
// the end of the step, the new internal variables and the tangent stiffness.
// Vectors run 1 to 4 (xx, yy, xy with engineering shear strain, zz); entry 0
// is unused. The stiffness is a packed symmetric 4 × 4 matrix, entries 1 to 10:
// (1,1) (1,2) (1,3) (1,4) (2,2) (2,3) (2,4) (3,3) (3,4) (4,4).

#include <span>

#include "model/material.h"
#include "numerics/packed_matrix.h"

/// Moduli below this [MPa] are raised to it, so that no compliance is infinite.
inline constexpr double Modulus_Floor = 0.001;

/// Advances a point by dt hours from temperatures t1 to t2 [°C], potentials h1
/// to h2 and maturities m1 to m2 [h]. The strain increment is the total one;
/// the free strain increment (thermal, hygral, autogenous) acts on xx, yy, zz.
/// A Maxwell chain carries the stress of each unit j (1 to Num_Units) in the
/// unit arrays, each holding entries 0 to Num_Units; a Burger model carries E_B, tau_B and its Kelvin variable.
/// Outputs a model does not compute keep what the caller put there, except the
/// stiffness, which is always cleared first.
void Creep_Curve(const Material_Record& material, bool plane_stress, double dt, double t1, double t2, double h1,
                 double h2, double m1, double m2, const Vector4& stress_old, Vector4& stress_new,
                 const Vector4& strain_increment, double free_strain_increment, Packed_Matrix& stiffness,
                 std::span<const Vector4> unit_stress_old, std::span<Vector4> unit_stress_new, double eb_old,
                 double& eb_new, double tau_b_old, double& tau_b_new, const Vector4& kelvin_old, Vector4& kelvin_new);

/// What one unit of a Maxwell chain takes from a step's temperatures, potentials
/// and maturities, whatever the strain: its new stress is Effective · D · e + Lambda × its old.
struct Unit_Factors {
    double Effective = 0;  // [MPa]
    double Lambda = 0;     // the relaxation over the step
};

/// A Maxwell chain's factors of the step, units 1 to Num_Units (entry 0 spare), as
/// Creep_Curve takes them; returns ν at the end of the step.
double Chain_Step_Factors(const Material_Record& material, double dt, double t1, double t2, double h1, double h2,
                          double m1, double m2, std::span<Unit_Factors> units);

/// The Maxwell chain's Creep_Curve from its factors of the step, for a point that
/// updates many times in one step: the same numbers, without working out the factors each time.
/// With no_strain, also the stress at no strain increment and no free strain,
/// as a second call would give it: the start of the step's affine law.
void Chain_Curve(double nu, std::span<const Unit_Factors> units, bool plane_stress, Vector4& stress_new,
                 const Vector4& strain_increment, double free_strain_increment, Packed_Matrix& stiffness,
                 std::span<const Vector4> unit_stress_old, std::span<Vector4> unit_stress_new,
                 Vector4* no_strain = nullptr);
