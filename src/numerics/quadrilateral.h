#pragma once
// The one four-node quadrilateral: shape functions, Jacobian, the 2 × 2 Gauss
// rule, its edges, and locating a point in it.
//
// Two sets of local coordinates are in use. Integrals run over ξ, η ∈ [−1, 1]
// with corners 1 to 4 at (−1, −1), (1, −1), (1, 1), (−1, 1). Points that the
// user places are given in ξ, η ∈ [0, 1] with corners 1 to 4 at (0, 0), (1, 0),
// (1, 1), (0, 1); the functions on those say so in their names or comments.

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>

#include "numerics/packed_matrix.h"

/// Corner coordinates 1 to 4, counter-clockwise, in any one length unit.
struct Quad {
    Vector4 X{}, Y{};
};

// The 2 × 2 Gauss rule with unit weights; Gauss point k lies nearest corner k.
inline const double Gauss_G = 1 / std::sqrt(3.0);
inline const Vector4 Gauss_Xi = {0, -Gauss_G, Gauss_G, Gauss_G, -Gauss_G};
inline const Vector4 Gauss_Eta = {0, -Gauss_G, -Gauss_G, Gauss_G, Gauss_G};

/// N1 to N4 at (ξ, η) ∈ [−1, 1]².
Vector4 Shape_Functions(double xi, double eta);

struct Local_Derivatives {
    Vector4 dN_dXi, dN_dEta;
};
Local_Derivatives Shape_Derivatives(double xi, double eta);

struct Jacobian {
    double dX_dXi = 0, dY_dXi = 0, dX_dEta = 0, dY_dEta = 0;
    double Det = 0;  // with its sign: negative for clockwise corners
};
Jacobian Quad_Jacobian(const Quad& quad, double xi, double eta);

/// What an integral over the element needs at one point (ξ, η) ∈ [−1, 1]².
struct Quad_Point {
    Vector4 N{}, dN_dX{}, dN_dY{};
    double Det_J = 0;
    double X = 0, Y = 0;  // the point itself
};
/// The global derivatives divide by det J: check Jacobian_Positive first.
Quad_Point Evaluate_Quad(const Quad& quad, double xi, double eta);
/// The same at Gauss point k, 1 to 4.
Quad_Point Evaluate_At_Gauss_Point(const Quad& quad, int k);

/// The signed area by the shoelace sum: positive for counter-clockwise corners.
double Quad_Area(const Quad& quad);
/// Four corners that enclose an area: none of them twice at one place
/// (within the tolerance) and the area clear of rounding noise.
bool Quad_Has_Area(const Quad& quad, double tolerance);

/// det J > 0 at all four Gauss points: counter-clockwise and not too distorted.
bool Jacobian_Positive(const Quad& quad);

/// ∫ Ni Nj · coefficient along a straight edge with linear shape functions:
/// (1,1), (1,2), (2,2) in entries 1 to 3.
using Edge_Matrix = std::array<double, 4>;
/// Plane: per unit of depth.
Edge_Matrix Edge_Terms(double length, double coefficient);
/// Axisymmetric: with the radius r1, r2 at the two ends as a factor.
Edge_Matrix Edge_Terms(double length, double coefficient, double r1, double r2);

/// The bilinear interpolation of corner values 1 to 4 at (ξ, η) ∈ [0, 1]², in
/// the precision of the values: q1 + ξ (q2 − q1) + η (q4 − q1) + ξη (q3 − q2 − q4 + q1).
template <class T>
T Bilinear(const std::array<T, 5>& q, std::type_identity_t<T> xi, std::type_identity_t<T> eta) {
    return q[1] + xi * (q[2] - q[1]) + eta * (q[4] - q[1]) + xi * eta * (q[3] - q[2] - q[4] + q[1]);
}
/// The corner weights at (ξ, η) ∈ [0, 1]²: (1−ξ)(1−η), ξ(1−η), ξη, (1−ξ)η.
Vector4 Corner_Weights(double xi, double eta);

struct Local_Point {
    double Xi = 0, Eta = 0;
};
/// The local coordinates in [0, 1]² of (x, y) when the element holds it. A point
/// on an edge counts as inside.
std::optional<Local_Point> Locate_In_Quad(const Quad& quad, double x, double y);

struct Located_Point {
    int Element = 0;  // 0: in no element
    double Xi = 0, Eta = 0;
};
/// The first of elements 1 to num_elements that holds (x, y).
Located_Point Locate_Point(int num_elements, const std::function<Quad(int)>& element, double x, double y);
