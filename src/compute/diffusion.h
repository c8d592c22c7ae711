#pragma once
// The θ-method of a diffusion field over a step, shared by heat and moisture:
//
//     (C + θΔt·K) x_new = (C − (1 − θ)Δt·K) x_old + sources,
//
// C the capacity and K the conductivity matrices of the elements. Each field
// says which elements it holds and gives their coefficients at the Gauss
// points; the element matrices, the system and the explicit half are built
// here once. Elements are computed in parallel and added in element order.

#include <functional>
#include <span>

#include "compute/mesh_terms.h"
#include "numerics/packed_matrix.h"
#include "numerics/quadrilateral.h"

/// θΔt on the conductivity in the matrix and (1 − θ)Δt in the right-hand side,
/// in the field's units of time.
struct Theta_Weights {
    double Implicit = 0;
    double Explicit = 0;
};

/// Crank–Nicolson, θ = 1/2, over a step of dt.
inline Theta_Weights Half_Step(double dt) { return {dt / 2, dt / 2}; }

/// A steady field, without capacity: the conductivity whole in the matrix.
inline Theta_Weights Steady() { return {1, 0}; }

/// A field's coefficients at an element's Gauss points 1 to 4.
struct Diffusion_Coefficients {
    Vector4 Capacity{};
    Vector4 Conductivity{};
};

/// What a field supplies: whether it holds element e at this step, and e's
/// coefficients. Both are called from any thread and only read.
struct Diffusion_Field {
    std::function<bool(int e)> Holds;
    std::function<Diffusion_Coefficients(int e)> Coefficients;
    bool Shape_Terms = false;  // also ∫ Ni Nj dV, for sources at the Gauss points
};

/// Fills run.Element_Matrices of every element the field holds and adds
/// C + θΔt·K of each into K. An element's terms are integrated again only when
/// their inputs differ from those they were integrated from.
void Assemble_Diffusion_Matrix(const Profile_Matrix& K, const Diffusion_Field& field, const Theta_Weights& w);

/// An element's own right-hand side beyond the explicit half, over its corners;
/// called once per element and step, from any thread.
using Element_Source = std::function<Vector4(int e, const Corner_Equations& eq)>;

/// rhs += (C − (1 − θ)Δt·K) x_old + source(e) of every element the field holds,
/// from the matrices the last Assemble_Diffusion_Matrix left.
void Add_Diffusion_Loads(std::span<double> rhs, std::span<const double> x_old, const Diffusion_Field& field,
                         const Theta_Weights& w, const Element_Source& source);

/// Equations that no element or border reached get a unit diagonal; true in
/// `active` for the others.
template <class Flags> void Mark_Active_Equations(const Profile_Matrix& K, int equations, Flags& active) {
    for (int e = 1; e <= equations; ++e) {
        double& d = K.Diagonal(e);
        active[e] = d > 0;
        if (!(d > 0)) d = 1.0;
    }
}
