#pragma once
// What the material laws of the mechanical analysis share. Units N, mm, MPa and
// hours; tension is positive. A law takes its old state by value or const
// reference and returns the new one, so an iteration can repeat a step.

#include <array>

/// Stress or strain components 1 xx, 2 yy, 3 xy (engineering shear for
/// strains), 4 zz; entries 0 and 5 are spare, as in a Gauss point's vectors.
using Components = std::array<double, 6>;

/// A symmetric 4 x 4 matrix as its upper triangle by rows in entries 1 to 10:
/// (1,1) (1,2) (1,3) (1,4) (2,2) (2,3) (2,4) (3,3) (3,4) (4,4).
using Packed4 = std::array<double, 11>;

/// How the section carries the out-of-plane direction. Plane strain is the
/// generalised one: its zz strain is imposed from outside the law.
enum class Section { Plane_Stress, Plane_Strain, Axisymmetric };

/// The elastic matrix over E: zz has no row under plane stress.
Packed4 Elastic_Shape(Section section, double nu);
/// E times the compliance: the inverse of Elastic_Shape over the components it has.
Packed4 Compliance_Shape(Section section, double nu);
/// The elastic matrix D [MPa].
Packed4 Elastic_D(Section section, double e_modulus, double nu);

/// m · v, each row summed from its first column on.
Components Packed_Times(const Packed4& m, const Components& v);
Packed4 Scaled(const Packed4& m, double factor);

/// The total strain increment less the imposed dilatation, which acts on xx, yy and zz.
Components Mechanical_Strain_Increment(const Components& total, double free_strain);

/// Moduli below this [MPa] are raised to it, so a fresh pour still has a stiffness.
constexpr double Modulus_Floor = 0.001;
