#include "compute/diffusion.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "base/parallel.h"
#include "base/same_bits.h"
#include "model/material.h"
#include "model/project_state.h"
#include "model/run_state.h"
#include "numerics/skyline_profile.h"

namespace {

Element_Integral_Inputs Integral_Inputs(const Project_State& project, int e, const Diffusion_Coefficients& c,
                                        bool shape) {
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

void Size_Work(const Project_State& project, Diffusion_Work& work) {
    auto n = static_cast<std::size_t>(project.Num_Elements) + 1;
    if (work.Terms.size() == n) return;
    work = Diffusion_Work{};
    auto size = [n](auto&... lists) { (lists.resize(n), ...); };
    size(work.Terms, work.Held, work.Assembled, work.Changed, work.Addresses, work.Addresses_Pattern,
         work.System_Terms, work.Explicit_Terms, work.Shape_Terms, work.Equations, work.Element_Loads,
         work.Explicit_Loads);
}

/// The times at which any element comes or goes.
std::vector<float> Presence_Times(const Project_State& project) {
    std::vector<float> times;
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (float t : {project.Elements[e].Present_From, project.Elements[e].Present_Until})
            if (t == t) times.push_back(t);  // NaN compares false at any time
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

/// No element comes or goes between the two times: none of its times lies
/// above the earlier and at or below the later, as Element_Present compares.
bool Same_Presence(const std::vector<float>& times, double a, double b) {
    if (!(a == a) || !(b == b)) return false;
    float lo = Single_Of(std::min(a, b)), hi = Single_Of(std::max(a, b));
    auto next = std::upper_bound(times.begin(), times.end(), lo);
    return next == times.end() || !(*next <= hi);
}

/// The corners' equations of every element, once per numbering.
void Find_Equations(const Project_State& project, Diffusion_Work& work) {
    unsigned pattern = run.Heat_Pattern_Number;
    if (pattern != 0 && work.Equations_Pattern == pattern) return;
    Parallel_For(1, project.Num_Elements, [&](int e) {
        work.Equations[static_cast<std::size_t>(e)] = Element_Equations(project.Elements[e]);
    });
    work.Equations_Pattern = pattern;
}

}  // namespace

void Diffusion_Work::New_Variant() {
    std::fill(Assembled.begin(), Assembled.end(), 0);
    Assembled_Time = std::numeric_limits<double>::quiet_NaN();
    Presence_Known = false;
    Explicit_Refresh = 0;
}

bool Refresh_Diffusion_Terms(const Project_State& project, Diffusion_Work& work, const Diffusion_Field& field,
                             const Theta_Weights& w) {
    Size_Work(project, work);
    bool weight_changed = !Same_Bits(work.Implicit, w.Implicit) || !Same_Bits(work.Explicit_Terms_Weight, w.Explicit);
    work.Implicit = w.Implicit;
    work.Explicit_Terms_Weight = w.Explicit;
    ++work.Refreshes;
    // Where no element came or went since the last refresh, and every element
    // held keeps its coefficients, each would be found as it is.
    if (field.Held_By_Time) {
        if (!work.Presence_Known) {
            work.Presence_Times = Presence_Times(project);
            work.Presence_Known = true;
        } else if (!weight_changed && work.Held_Constant &&
                   Same_Presence(work.Presence_Times, work.Assembled_Time, run.Mid_Time)) {
            work.Assembled_Time = run.Mid_Time;
            return false;
        }
    }
    std::vector<char>& changed = work.Changed;
    std::vector<char> varying(static_cast<std::size_t>(project.Num_Elements) + 1, 0);
    Parallel_For(1, project.Num_Elements, [&](int e) {
        auto i = static_cast<std::size_t>(e);
        bool holds = field.Holds(project, e);
        bool was = work.Assembled[i];
        work.Assembled[i] = holds;
        changed[i] = holds != was;
        if (!holds) return;
        bool constant = field.Constant && field.Constant(project, e);
        varying[i] = !constant;
        if (was && !weight_changed && constant) return;
        Diffusion_Coefficients c = field.Coefficients(project, e);
        Element_Matrix_Record& m = work.Terms[i];
        Element_Integral_Inputs in = Integral_Inputs(project, e, c, field.Shape_Terms);
        bool integrate = !Terms_Hold(m.Inputs, in);
        if (integrate) {
            m.Inputs.Integrated = false;
            Integrate_Element(project, e, c.Capacity, c.Conductivity, m.Capacity_Terms, m.Conductivity_Terms,
                              field.Shape_Terms ? &m.Shape_Terms : nullptr);
            m.Inputs = in;
            work.Shape_Terms[i] = m.Shape_Terms;
        }
        if (!integrate && !weight_changed && was) return;
        Packed_Matrix sum, explicit_terms;
        for (int k = 1; k <= 10; ++k) {
            sum[k] = m.Capacity_Terms[k] + w.Implicit * m.Conductivity_Terms[k];
            explicit_terms[k] = m.Capacity_Terms[k] - w.Explicit * m.Conductivity_Terms[k];
        }
        if (!Same_Bits(sum, work.System_Terms[i])) changed[i] = true;
        work.System_Terms[i] = sum;
        work.Explicit_Terms[i] = explicit_terms;
    });
    work.Assembled_Time = run.Mid_Time;
    work.Held_Constant = std::find(varying.begin(), varying.end(), 1) == varying.end();
    bool any = false;
    for (std::size_t e = 1; e < changed.size(); ++e) any = any || changed[e];
    return any;
}

void Add_Diffusion_Terms(const Project_State& project, Diffusion_Work& work, const Profile_Matrix& K) {
    auto n = work.Terms.size();
    // Where the terms go holds as long as the pattern, which holds the corners' equations.
    unsigned pattern = run.Heat_Pattern_Number;
    Parallel_For(1, project.Num_Elements, [&](int e) {
        auto i = static_cast<std::size_t>(e);
        if (!work.Assembled[i] || (pattern != 0 && work.Addresses_Pattern[i] == pattern)) return;
        work.Addresses[i] = Packed_Entry_Addresses(K.A.size(), K.D, Element_Equations(project.Elements[e]));
        work.Addresses_Pattern[i] = pattern;
    });
    for (std::size_t e = 1; e < n; ++e)
        if (work.Assembled[e]) Add_Packed(K.A, work.Addresses[e], work.System_Terms[e]);
}

void Assemble_Diffusion_Matrix(const Project_State& project, Diffusion_Work& work, const Profile_Matrix& K,
                               const Diffusion_Field& field,
                               const Theta_Weights& w) {
    Refresh_Diffusion_Terms(project, work, field, w);
    Add_Diffusion_Terms(project, work, K);
}

void Add_Diffusion_Loads(const Project_State& project, Diffusion_Work& work, std::span<double> rhs,
                         std::span<const double> x_old,
                         const Diffusion_Field& field, const Theta_Weights& w, const Element_Source& source) {
    Size_Work(project, work);
    std::vector<char>& held = work.Held;
    // The iterations of a step share the explicit half: the terms, x_old and
    // the weight are those of the step.
    bool made = work.Explicit_Refresh != 0 && work.Explicit_Refresh == work.Refreshes &&
                work.Explicit_Of == x_old.data() && Same_Bits(work.Explicit_Weight, w.Explicit);
    // The refresh summed the explicit terms where its weight is this one.
    bool summed = Same_Bits(work.Explicit_Terms_Weight, w.Explicit);
    // What the field holds, as the refresh of this time found it.
    bool assembled = field.Held_By_Time && Same_Bits(work.Assembled_Time, run.Mid_Time);
    Find_Equations(project, work);
    Parallel_For(1, project.Num_Elements, [&](int e) {
        auto i = static_cast<std::size_t>(e);
        // Within a step the field holds what it held at the step's first iteration.
        if (!made) held[i] = assembled ? work.Assembled[i] : field.Holds(project, e);
        if (!held[i]) return;
        Corner_Equations& eq = work.Equations[i];
        Vector4& f = work.Explicit_Loads[i];
        if (!made) {
            Packed_Matrix a;
            if (summed && work.Assembled[i]) {
                a = work.Explicit_Terms[i];
            } else {
                const Element_Matrix_Record& m = work.Terms[i];
                for (int k = 1; k <= 10; ++k) a[k] = m.Capacity_Terms[k] - w.Explicit * m.Conductivity_Terms[k];
            }
            Vector4 old{};
            for (int j = 1; j <= 4; ++j) old[j] = x_old[static_cast<std::size_t>(eq[j])];
            Matrix_Times_Vector4(f, a, old);
        }
        Vector4 s = source(e, eq);
        Vector4& load = work.Element_Loads[i];
        for (int j = 1; j <= 4; ++j) load[j] = f[j] + s[j];
    });
    work.Explicit_Refresh = work.Refreshes;
    work.Explicit_Of = x_old.data();
    work.Explicit_Weight = w.Explicit;
    for (std::size_t e = 1; e < held.size(); ++e) {
        if (!held[e]) continue;
        const Corner_Equations& eq = work.Equations[e];
        const Vector4& load = work.Element_Loads[e];
        for (int i = 1; i <= 4; ++i) rhs[static_cast<std::size_t>(eq[i])] += load[i];
    }
}
