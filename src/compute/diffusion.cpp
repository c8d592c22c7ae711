#include "compute/diffusion.h"

#include <cstring>
#include <vector>

#include "base/parallel.h"
#include "model/project.h"
#include "model/run_state.h"
#include "numerics/skyline_profile.h"

namespace {

// Per element, found in parallel for the additions in element order that
// follow. Kept between calls so that steps allocate nothing.
std::vector<char> held;                       // by the field at this step
std::vector<Packed_Addresses> addresses;      // of its terms in the system
std::vector<unsigned> addresses_pattern;      // the run.Heat_Pattern_Number they were found in
std::vector<Packed_Matrix> system_terms;      // C + θΔt·K
std::vector<Corner_Equations> equations;      // of its corners
std::vector<Vector4> element_loads;           // its right-hand side over its corners

/// True when the field holds e, noted for the scatter that follows.
bool Note_Held(const Diffusion_Field& field, int e) {
    bool holds = field.Holds(e);
    held[static_cast<std::size_t>(e)] = holds;
    return holds;
}

/// Equal in every bit: -0 differs from 0, and a NaN is equal to itself.
template <class T> bool Same_Bits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

Element_Integral_Inputs Integral_Inputs(int e, const Diffusion_Coefficients& c, bool shape) {
    Element_Integral_Inputs in;
    in.Integrated = true;
    in.Shape = shape;
    in.Capacity = c.Capacity;
    in.Conductivity = c.Conductivity;
    const auto& corner = project.Elements[e].Corner;
    for (int k = 1; k <= 4; ++k) {
        const Node_Record& node = project.Nodes[corner[static_cast<std::size_t>(k)]];
        in.X[static_cast<std::size_t>(k)] = node.X;
        in.Y[static_cast<std::size_t>(k)] = node.Y;
    }
    in.Axisymmetric = project.Out_Of_Plane.Axisymmetric;
    in.Offset_Radius = project.Out_Of_Plane.Offset_Radius;
    return in;
}

/// The kept terms are the integral of these inputs; the shape terms, once
/// integrated, stand as long as the geometry does.
bool Terms_Hold(const Element_Integral_Inputs& kept, const Element_Integral_Inputs& in) {
    return kept.Integrated && (kept.Shape || !in.Shape) && Same_Bits(kept.Capacity, in.Capacity) &&
           Same_Bits(kept.Conductivity, in.Conductivity) && Same_Bits(kept.X, in.X) && Same_Bits(kept.Y, in.Y) &&
           kept.Axisymmetric == in.Axisymmetric && Same_Bits(kept.Offset_Radius, in.Offset_Radius);
}

}  // namespace

void Assemble_Diffusion_Matrix(const Profile_Matrix& K, const Diffusion_Field& field, const Theta_Weights& w) {
    auto n = static_cast<std::size_t>(project.Num_Elements) + 1;
    held.resize(n);
    addresses.resize(n);
    addresses_pattern.resize(n);
    system_terms.resize(n);
    Parallel_For(1, project.Num_Elements, [&](int e) {
        if (!Note_Held(field, e)) return;
        Diffusion_Coefficients c = field.Coefficients(e);
        Element_Matrix_Record& m = run.Element_Matrices[e];
        Element_Integral_Inputs in = Integral_Inputs(e, c, field.Shape_Terms);
        if (!Terms_Hold(m.Inputs, in)) {
            m.Inputs.Integrated = false;
            Integrate_Element(e, c.Capacity, c.Conductivity, m.Capacity_Terms, m.Conductivity_Terms,
                              field.Shape_Terms ? &m.Shape_Terms : nullptr);
            m.Inputs = in;
        }
        auto i = static_cast<std::size_t>(e);
        // Where the terms go holds as long as the pattern, which holds the corners' equations.
        unsigned pattern = run.Heat_Pattern_Number;
        if (pattern == 0 || addresses_pattern[i] != pattern) {
            addresses[i] = Packed_Entry_Addresses(K.A.size(), K.D, Element_Equations(project.Elements[e]));
            addresses_pattern[i] = pattern;
        }
        Packed_Matrix& sum = system_terms[i];
        for (int k = 1; k <= 10; ++k) sum[k] = m.Capacity_Terms[k] + w.Implicit * m.Conductivity_Terms[k];
    });
    for (std::size_t e = 1; e < n; ++e)
        if (held[e]) Add_Packed(K.A, addresses[e], system_terms[e]);
}

void Add_Diffusion_Loads(std::span<double> rhs, std::span<const double> x_old, const Diffusion_Field& field,
                         const Theta_Weights& w, const Element_Source& source) {
    auto n = static_cast<std::size_t>(project.Num_Elements) + 1;
    held.resize(n);
    equations.resize(n);
    element_loads.resize(n);
    Parallel_For(1, project.Num_Elements, [&](int e) {
        if (!Note_Held(field, e)) return;
        const Element_Matrix_Record& m = run.Element_Matrices[e];
        Corner_Equations& eq = equations[static_cast<std::size_t>(e)];
        eq = Element_Equations(project.Elements[e]);
        Packed_Matrix a;
        for (int k = 1; k <= 10; ++k) a[k] = m.Capacity_Terms[k] - w.Explicit * m.Conductivity_Terms[k];
        Vector4 old{}, f;
        for (int i = 1; i <= 4; ++i) old[i] = x_old[static_cast<std::size_t>(eq[i])];
        Matrix_Times_Vector4(f, a, old);
        Vector4 s = source(e, eq);
        Vector4& load = element_loads[static_cast<std::size_t>(e)];
        for (int i = 1; i <= 4; ++i) load[i] = f[i] + s[i];
    });
    for (std::size_t e = 1; e < n; ++e) {
        if (!held[e]) continue;
        const Corner_Equations& eq = equations[e];
        const Vector4& load = element_loads[e];
        for (int i = 1; i <= 4; ++i) rhs[static_cast<std::size_t>(eq[i])] += load[i];
    }
}
