#include "compute/diffusion.h"

#include <vector>

#include "base/parallel.h"
#include "model/project.h"
#include "model/run_state.h"
#include "numerics/skyline_profile.h"

namespace {

/// Per element: held by the field at this step. Kept between calls so that steps allocate nothing.
std::vector<char> held;
/// Per element: its right-hand side over its corners.
std::vector<Vector4> element_loads;

/// True when the field holds e, noted for the scatter that follows.
bool Note_Held(const Diffusion_Field& field, int e) {
    bool holds = field.Holds(e);
    held[static_cast<std::size_t>(e)] = holds;
    return holds;
}

}  // namespace

void Assemble_Diffusion_Matrix(const Profile_Matrix& K, const Diffusion_Field& field, const Theta_Weights& w) {
    held.resize(static_cast<std::size_t>(project.Num_Elements) + 1);
    Parallel_For(1, project.Num_Elements, [&](int e) {
        if (!Note_Held(field, e)) return;
        Diffusion_Coefficients c = field.Coefficients(e);
        Element_Matrix_Record& m = run.Element_Matrices[e];
        Integrate_Element(e, c.Capacity, c.Conductivity, m.Capacity_Terms, m.Conductivity_Terms,
                          field.Shape_Terms ? &m.Shape_Terms : nullptr);
    });
    for (int e = 1; e <= project.Num_Elements; ++e) {
        if (!held[static_cast<std::size_t>(e)]) continue;
        const Element_Matrix_Record& m = run.Element_Matrices[e];
        Scatter_Packed(K.A, K.D, Element_Equations(project.Elements[e]), m.Capacity_Terms, w.Implicit,
                       m.Conductivity_Terms);
    }
}

void Add_Diffusion_Loads(std::span<double> rhs, std::span<const double> x_old, const Diffusion_Field& field,
                         const Theta_Weights& w, const Element_Source& source) {
    int n = project.Num_Elements;
    held.resize(static_cast<std::size_t>(n) + 1);
    element_loads.resize(static_cast<std::size_t>(n) + 1);
    Parallel_For(1, n, [&](int e) {
        if (!Note_Held(field, e)) return;
        const Element_Matrix_Record& m = run.Element_Matrices[e];
        Corner_Equations eq = Element_Equations(project.Elements[e]);
        Packed_Matrix a;
        for (int k = 1; k <= 10; ++k) a[k] = m.Capacity_Terms[k] - w.Explicit * m.Conductivity_Terms[k];
        Vector4 old{}, f;
        for (int i = 1; i <= 4; ++i) old[i] = x_old[static_cast<std::size_t>(eq[i])];
        Matrix_Times_Vector4(f, a, old);
        Vector4 s = source(e, eq);
        Vector4& load = element_loads[static_cast<std::size_t>(e)];
        for (int i = 1; i <= 4; ++i) load[i] = f[i] + s[i];
    });
    for (int e = 1; e <= n; ++e) {
        if (!held[static_cast<std::size_t>(e)]) continue;
        Corner_Equations eq = Element_Equations(project.Elements[e]);
        const Vector4& load = element_loads[static_cast<std::size_t>(e)];
        for (int i = 1; i <= 4; ++i) rhs[static_cast<std::size_t>(eq[i])] += load[i];
    }
}
