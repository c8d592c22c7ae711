#pragma once
// The θ-method of a diffusion field over a step, shared by heat and moisture:
//
//     (C + θΔt·K) x_new = (C − (1 − θ)Δt·K) x_old + sources,
//
// C the capacity and K the conductivity matrices of the elements. Each field
// says which elements it holds and gives their coefficients at the Gauss
// points; the element matrices, the system and the explicit half are built
// here once. Elements are computed in parallel and added in element order.

#include <algorithm>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "compute/mesh_terms.h"
#include "model/project_state.h"
#include "model/run_state.h"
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

/// What a field supplies: whether it holds element e of the run's project at
/// this step, and e's coefficients. Both are called from any thread and only read.
struct Diffusion_Field {
    std::function<bool(const Project_State& project, int e)> Holds;
    std::function<Diffusion_Coefficients(const Project_State& project, int e)> Coefficients;
    bool Shape_Terms = false;  // also ∫ Ni Nj dV, for sources at the Gauss points
    /// Whether e's coefficients stay as they are while the field holds it and
    /// its material is the same, so that they need not be made again; none: never.
    std::function<bool(const Project_State& project, int e)> Constant = {};
    /// Holds depends on the element and run.Mid_Time alone.
    bool Held_By_Time = false;
};

/// What one field keeps per element from step to step: its terms, where they
/// go in the system, and what the last assembly found. Sized once per mesh,
/// so that the steps allocate nothing.
struct Diffusion_Work {
    std::vector<Element_Matrix_Record> Terms;   // per element, from 1
    std::vector<char> Held;                     // by the field at the last assembly or load
    std::vector<char> Assembled;                // by the field at the last assembly
    std::vector<char> Changed;                  // its sum, by the last assembly
    std::vector<Packed_Addresses> Addresses;    // of its terms in the system
    std::vector<unsigned> Addresses_Pattern;    // the run.Heat_Pattern_Number they were found in
    std::vector<Packed_Matrix> System_Terms;    // C + θΔt·K
    // Beside the terms, each in a stream of its own for the loads' passes to read alone:
    std::vector<Packed_Matrix> Explicit_Terms;  // C − (1 − θ)Δt·K, of the weight Explicit_Terms_Weight
    std::vector<Packed_Matrix> Shape_Terms;     // ∫ Ni Nj dV, where the field has them
    std::vector<Corner_Equations> Equations;    // of every element's corners
    std::vector<Vector4> Element_Loads;         // its right-hand side over its corners
    std::vector<Vector4> Explicit_Loads;        // (C − (1 − θ)Δt·K) x_old, the part that a step's iterations share
    double Implicit = -1;                       // the weight System_Terms were summed with; none yet
    double Explicit_Terms_Weight = -1;          // that of Explicit_Terms; none yet
    double Assembled_Time = std::numeric_limits<double>::quiet_NaN();  // the run.Mid_Time of Assembled; none yet
    // For a field held by time: the times at which an element comes or goes,
    // ascending, and whether every element Assembled keeps its coefficients,
    // so that a refresh between the same times finds nothing to do.
    std::vector<float> Presence_Times;
    bool Presence_Known = false;
    bool Held_Constant = false;
    unsigned Equations_Pattern = 0;             // the run.Heat_Pattern_Number Equations were found in; 0 none
    unsigned Refreshes = 0;                     // of the terms, so far
    unsigned Explicit_Refresh = 0;              // the refresh Explicit_Loads belong to; 0 none
    const double* Explicit_Of = nullptr;        // the x_old they were made from
    double Explicit_Weight = 0;

    /// A variant may give elements other materials: every element's
    /// coefficients are made again at the next refresh.
    void New_Variant();

    /// The terms of element e, as the last assembly left them.
    const Element_Matrix_Record& Of(int e) const { return Terms[static_cast<std::size_t>(e)]; }
    /// Its shape terms, the same as Of(e).Shape_Terms.
    const Packed_Matrix& Shape_Of(int e) const { return Shape_Terms[static_cast<std::size_t>(e)]; }
};

/// Brings every element's terms up to the step: integrates again only those
/// whose inputs differ from those they were integrated from, and sums
/// C + θΔt·K. True when the field holds other elements than at the last
/// assembly or any element's sum differs from what it was.
bool Refresh_Diffusion_Terms(const Project_State& project, Diffusion_Work& work, const Diffusion_Field& field,
                             const Theta_Weights& w);

/// Adds the sums that the last Refresh_Diffusion_Terms left into K, in element order.
void Add_Diffusion_Terms(const Project_State& project, Diffusion_Work& work, const Profile_Matrix& K);

/// Refresh_Diffusion_Terms, then Add_Diffusion_Terms.
void Assemble_Diffusion_Matrix(const Project_State& project, Diffusion_Work& work, const Profile_Matrix& K,
                               const Diffusion_Field& field,
                               const Theta_Weights& w);

/// An element's own right-hand side beyond the explicit half, over its corners;
/// called once per element and step, from any thread.
using Element_Source = std::function<Vector4(int e, const Corner_Equations& eq)>;

/// rhs += (C − (1 − θ)Δt·K) x_old + source(e) of every element the field holds,
/// from the matrices the last Assemble_Diffusion_Matrix left.
void Add_Diffusion_Loads(const Project_State& project, Diffusion_Work& work, std::span<double> rhs,
                         std::span<const double> x_old, const Diffusion_Field& field,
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

/// The first of a border's first count periods, thermal or hygral, with
/// From <= mid <= Until; null when none is.
template <class Period> const Period* Period_In_Force(const List<Period>& periods, int count, double mid) {
    int n = std::min(count, periods.Count());
    for (int p = 1; p <= n; ++p)
        if (periods[p].From <= mid && mid <= periods[p].Until) return &periods[p];
    return nullptr;
}
