#pragma once
// What the material laws of the mechanical analysis share. Units N, mm, MPa and
// hours; tension is positive. A law takes its old state by value or const
// reference and returns the new one, so an iteration can repeat a step.

#include <array>

#include "numerics/packed_matrix.h"

/// Stress or strain components 1 xx, 2 yy, 3 xy (engineering shear for
/// strains), 4 zz; entries 0 and 5 are spare: the layout of a Gauss point's
/// stress vectors, so they copy straight across.
using Components = std::array<double, 6>;

/// How the section carries the out-of-plane direction. Plane strain is the
/// generalised one: its zz strain is imposed from outside the law.
enum class Section { Plane_Stress, Plane_Strain, Axisymmetric };

/// The elastic matrix over E: zz has no row under plane stress.
Packed_Matrix Elastic_Shape(Section section, double nu);
/// E times the compliance: the inverse of Elastic_Shape over the components it has.
Packed_Matrix Compliance_Shape(Section section, double nu);
/// The elastic matrix D [MPa].
Packed_Matrix Elastic_D(Section section, double e_modulus, double nu);

/// m · v, each row summed from its first column on.
Components Packed_Times(const Packed_Matrix& m, const Components& v);
Packed_Matrix Scaled(const Packed_Matrix& m, double factor);

/// The total strain increment less the imposed dilatation, which acts on xx, yy and zz.
Components Mechanical_Strain_Increment(const Components& total, double free_strain);
