#pragma once
// What the heat and moisture systems of a step share: presence at mid-step,
// the corners' equations, the one element integral, the border-segment
// matrix, entries of the profile matrix and Gauss-point values.

#include <span>

#include "model/records.h"
#include "numerics/packed_matrix.h"
#include "numerics/quadrilateral.h"
#include "numerics/skyline_profile.h"

struct Project_State;

/// Present_From <= mid_time < Present_Until, in single precision as the fields are kept.
bool Element_Present(const Element_Record& element, double mid_time);

/// The equations of the element's corners in entries 1 to 4.
Corner_Equations Element_Equations(const Element_Record& element);

/// Sums over the Gauss points, with dV = det J × r, lengths in m and r the radius
/// in axisymmetric analysis (else 1): Ni Nj dV c(k) into capacity,
/// ∇Ni·∇Nj dV lambda(k) into conductivity and, when given, Ni Nj dV into shape.
/// The outputs are zeroed first. Returns the element's volume Σ dV.
double Integrate_Element(const Project_State& project, int element, const Vector4& c, const Vector4& lambda,
                         Packed_Matrix& capacity,
                         Packed_Matrix& conductivity, Packed_Matrix* shape = nullptr);

/// ∫ Ni Nj · coefficient along a mesh border segment, lengths in m, with the
/// radius as a factor in axisymmetric analysis: (1,1), (1,2), (2,2) in entries 1 to 3.
void Edge_Boundary_Matrix(const Project_State& project, int segment, double coefficient, Edge_Matrix& m);

/// The heat and moisture system matrix over its pattern.
struct Profile_Matrix {
    std::span<double> A;
    Pattern_View D;

    double& Diagonal(int e) const { return A[static_cast<std::size_t>(D.Diagonals[e])]; }
    /// The entry of a pair of equations, either order.
    double& operator()(int a, int b) const { return A[static_cast<std::size_t>(Entry_Address(D, a, b))]; }
    /// Adds weight × m of a segment from equation e1 to e2.
    void Add_Edge(int e1, int e2, const Edge_Matrix& m, double weight) const;
    /// Zeroes entries 0 to the profile's length.
    void Clear(int length) const;
};

/// run.System_Matrix over the heat profile.
Profile_Matrix Heat_Profile();

/// A nodal field at Gauss point k: 0.622 of corner k, 0.167 of each
/// neighbouring corner and 0.044 of the opposite one. Inline: a moisture
/// step takes it sixteen times an element.
inline double Gauss_Value(std::span<const double> field, const Corner_Equations& eq, int k) {
    auto corner = [&](int offset) { return field[static_cast<std::size_t>(eq[(k - 1 + offset) % 4 + 1])]; };
    return 0.622 * corner(0) + 0.167 * corner(1) + 0.044 * corner(2) + 0.167 * corner(3);
}
