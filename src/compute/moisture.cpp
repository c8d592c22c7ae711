#include "compute/moisture.h"

#include <algorithm>

#include "compute/heat.h"
#include "model/database.h"
#include "model/hygral_laws.h"
#include "model/project.h"
#include "model/run_state.h"
#include "model/time_function.h"
#include "numerics/skyline_profile.h"

namespace {

// Gauss point k from corner k, its neighbours and the opposite corner.
constexpr double Own_Weight = 0.622, Side_Weight = 0.167, Opposite_Weight = 0.044;

bool Hygral_Element(const Element_Record& e) {
    float mid = static_cast<float>(run.Mid_Time);
    return database.Materials[e.Material_No].Has_Hygral && e.Present_From <= mid && mid < e.Present_Until;
}

Corner_Equations Equations_Of(const Element_Record& e) {
    Corner_Equations eq{};
    for (int k = 1; k <= 4; ++k) eq[k] = run.Node_Equation[e.Corner[k]];
    return eq;
}

double At_Gauss_Point(const List<double>& field, const Corner_Equations& eq, int k) {
    auto corner = [&](int offset) { return field[eq[(k - 1 + offset) % 4 + 1]]; };
    return Own_Weight * corner(0) + Side_Weight * corner(1) + Opposite_Weight * corner(2) + Side_Weight * corner(3);
}

const Hygral_Period* Period_In_Force(const Border_Record& b) {
    for (int p = 1; p <= b.Num_Hygral_Periods; ++p) {
        const Hygral_Period& period = b.Hygral_Periods[p];
        if (period.From <= run.Mid_Time && run.Mid_Time <= period.Until) return &period;
    }
    return nullptr;
}

double& Diagonal(int e) { return run.System_Matrix[run.Diagonal_Address[e]]; }

double& Entry(int a, int b) {
    return run.System_Matrix[Skyline_Address(run.Diagonal_Address.All(), std::min(a, b), std::max(a, b))];
}

}  // namespace

void Solve_Hygral_Step(double dt, double t) {
    double mid = run.Mid_Time;
    for (int s = 1; s <= project.Num_Mesh_Borders; ++s) {
        const Border_Record& b = project.Mesh_Borders[s];
        if (!b.Hygral_Active) continue;
        for (int p = 1; p <= b.Num_Hygral_Periods; ++p) {
            const Hygral_Period& period = b.Hygral_Periods[p];
            if (!(period.From < mid && mid < period.Until) || !period.Water_Pressure) continue;
            for (int node : {b.Node_1, b.Node_2}) {
                int e = run.Node_Equation[node];
                run.Moisture_Old[e] = run.Moisture[e] = run.Saturation_Potential;
            }
        }
    }
}

void Assemble_Hygral_Matrix(double dt, double t) {
    std::fill_n(run.System_Matrix.All().begin() + 1, run.Heat_Skyline_Length, 0.0);
    std::fill_n(run.Heat_Rhs.All().begin() + 1, run.Num_Equations, 0.0);
    double w = dt / 2;
    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Element_Record& e = project.Elements[el];
        if (!Hygral_Element(e)) continue;
        const Material_Record& m = database.Materials[e.Material_No];
        Corner_Equations eq = Equations_Of(e);
        Vector4 one{0, 1, 1, 1, 1}, d{};
        for (int k = 1; k <= 4; ++k) d[k] = Moisture_Diffusion_Coefficient(m, At_Gauss_Point(run.Moisture, eq, k));
        Element_Matrix_Record& em = run.Element_Matrices[el];
        Packed_Matrix shape;
        Element_Heat_Matrices(el, one, d, em.Capacity_Terms, em.Conductivity_Terms, shape);
        Scatter_Packed(run.System_Matrix.All(), run.Diagonal_Address.All(), eq, em.Capacity_Terms, w,
                       em.Conductivity_Terms);
    }
    for (int s = 1; s <= project.Num_Mesh_Borders; ++s) {
        const Border_Record& b = project.Mesh_Borders[s];
        const Hygral_Period* period = b.Hygral_Active ? Period_In_Force(b) : nullptr;
        if (!period || period->Water_Pressure) continue;
        int e1 = run.Node_Equation[b.Node_1], e2 = run.Node_Equation[b.Node_2];
        if (!(Diagonal(e1) > 0 && Diagonal(e2) > 0)) continue;
        Edge_Matrix m;
        Edge_Boundary_Matrix(s, period->Transfer, m);
        Entry(e1, e1) += w * m[1];
        Entry(e1, e2) += w * m[2];
        Entry(e2, e2) += w * m[3];
    }
    for (int e = 1; e <= run.Num_Equations; ++e) {
        run.Hygral_Equation_Active[e] = Diagonal(e) > 0;
        if (!run.Hygral_Equation_Active[e]) Diagonal(e) = 1.0;
    }
}

void Assemble_Hygral_Load(double dt, double t) {
    double w = dt / 2;
    for (int e = 1; e <= run.Num_Equations; ++e) run.Heat_Rhs[e] = 0;
    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Element_Record& e = project.Elements[el];
        if (!Hygral_Element(e)) continue;
        const Element_Matrix_Record& em = run.Element_Matrices[el];
        Corner_Equations eq = Equations_Of(e);
        Packed_Matrix a{};
        for (int k = 1; k <= 10; ++k) a[k] = em.Capacity_Terms[k] - w * em.Conductivity_Terms[k];
        Vector4 h{}, f{};
        for (int k = 1; k <= 4; ++k) h[k] = run.Moisture_Old[eq[k]];
        Matrix_Times_Vector4(f, a, h);
        for (int k = 1; k <= 4; ++k) run.Heat_Rhs[eq[k]] += f[k];
    }
    for (int s = 1; s <= project.Num_Mesh_Borders; ++s) {
        const Border_Record& b = project.Mesh_Borders[s];
        const Hygral_Period* period = b.Hygral_Active ? Period_In_Force(b) : nullptr;
        if (!period || period->Water_Pressure) continue;
        int e1 = run.Node_Equation[b.Node_1], e2 = run.Node_Equation[b.Node_2];
        if (!run.Hygral_Equation_Active[e1] || !run.Hygral_Equation_Active[e2]) continue;
        Edge_Matrix m;
        Edge_Boundary_Matrix(s, period->Transfer, m);
        double ha = Time_Function_Value(project.Moisture_Functions[period->Moisture_Function], run.Mid_Time);
        double d1 = 2 * ha - run.Moisture_Old[e1], d2 = 2 * ha - run.Moisture_Old[e2];
        run.Heat_Rhs[e1] += w * (m[1] * d1 + m[2] * d2);
        run.Heat_Rhs[e2] += w * (m[2] * d1 + m[3] * d2);
    }
    for (int e = 1; e <= run.Num_Equations; ++e)
        if (!run.Hygral_Equation_Active[e]) run.Heat_Rhs[e] = run.Moisture_Old[e];
}
