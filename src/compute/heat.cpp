#include "compute/heat.h"

#include <algorithm>
#include <cmath>

#include "model/database.h"
#include "model/project.h"
#include "model/run_state.h"
#include "model/thermal_laws.h"
#include "model/time_function.h"
#include "numerics/skyline_profile.h"

namespace {

// Long-wave radiation: the constant and the absolute zero the laws use.
constexpr double Radiation_Constant = 5.77e-8;
constexpr double Pipe_Factor = 0.2618;  // a ring of eight segments of length π d / 8, over 3

bool Present(const Element_Record& e) {
    float mid = static_cast<float>(run.Mid_Time);
    return e.Present_From <= mid && mid < e.Present_Until;
}

Corner_Equations Equations_Of(const Element_Record& e) {
    Corner_Equations eq{};
    for (int k = 1; k <= 4; ++k) eq[k] = run.Node_Equation[e.Corner[k]];
    return eq;
}

double& Entry(int a, int b) {
    int lo = std::min(a, b), hi = std::max(a, b);
    return run.System_Matrix[Skyline_Address(run.Diagonal_Address.All(), lo, hi)];
}

double& Diagonal(int e) { return run.System_Matrix[run.Diagonal_Address[e]]; }

/// The first thermal period of the border in force at mid-step.
const Thermal_Period* Period_In_Force(const Border_Record& b) {
    for (int p = 1; p <= b.Num_Thermal_Periods; ++p) {
        const Thermal_Period& period = b.Thermal_Periods[p];
        if (period.From <= run.Mid_Time && run.Mid_Time <= period.Until) return &period;
    }
    return nullptr;
}

bool Circuit_Active(const Circuit_Record& c) { return c.Active_From < run.Mid_Time && run.Mid_Time < c.Active_Until; }

/// The weight of one ring segment of a pipe wall; in axisymmetric analysis a
/// ring pipe round the axis, so per radian it carries the radius.
double Ring_Weight(const Circuit_Record& c, double w, int node_a, int node_b) {
    double wp = w * c.Diameter / 2000 * c.Transfer * Pipe_Factor;
    if (project.Out_Of_Plane.Axisymmetric)
        wp *= (project.Out_Of_Plane.Offset_Radius + (project.Nodes[node_a].X + project.Nodes[node_b].X) / 2) / 1000;
    return wp;
}

template <class Segment_Action>
void For_Each_Ring_Segment(const Circuit_Record& c, Segment_Action action) {
    for (int j = 1; j <= c.Num_Pipes; ++j)
        for (int k = 1; k <= 8; ++k) {
            int a = c.Section_Nodes[j][static_cast<std::size_t>(k)];
            int b = c.Section_Nodes[j][static_cast<std::size_t>(k == 8 ? 1 : k + 1)];
            action(j, a, b);
        }
}

}  // namespace

void Set_Gauss_Points() {
    for (int k = 1; k <= 4; ++k) {
        run.Gauss_Xi[static_cast<std::size_t>(k)] = Gauss_Xi[static_cast<std::size_t>(k)];
        run.Gauss_Eta[static_cast<std::size_t>(k)] = Gauss_Eta[static_cast<std::size_t>(k)];
    }
}

void Element_Heat_Matrices(int element, const Vector4& c, const Vector4& lambda, Packed_Matrix& capacity_terms,
                           Packed_Matrix& conductivity_terms, Packed_Matrix& shape_terms) {
    const Element_Record& e = project.Elements[element];
    Quad quad;
    for (int k = 1; k <= 4; ++k) {
        quad.X[k] = project.Nodes[e.Corner[k]].X * 0.001;
        quad.Y[k] = project.Nodes[e.Corner[k]].Y * 0.001;
    }
    capacity_terms.fill(0);
    conductivity_terms.fill(0);
    shape_terms.fill(0);
    for (int k = 1; k <= 4; ++k) {
        Quad_Point p = Evaluate_At_Gauss_Point(quad, k);
        double r = project.Out_Of_Plane.Axisymmetric ? p.X + project.Out_Of_Plane.Offset_Radius / 1000 : 1.0;
        double dv = p.Det_J * r;
        Add_Outer_Product(shape_terms, p.N, dv);
        Add_Outer_Product(capacity_terms, p.N, dv * c[k]);
        Add_Gradient_Product(conductivity_terms, p.dN_dX, p.dN_dY, dv * lambda[k]);
    }
}

void Edge_Boundary_Matrix(int segment, double coefficient, Edge_Matrix& m) {
    const Border_Record& b = project.Mesh_Borders[segment];
    const Node_Record& n1 = project.Nodes[b.Node_1];
    const Node_Record& n2 = project.Nodes[b.Node_2];
    double x1 = n1.X * 0.001, y1 = n1.Y * 0.001, x2 = n2.X * 0.001, y2 = n2.Y * 0.001;
    double length = std::hypot(x2 - x1, y2 - y1);
    if (!project.Out_Of_Plane.Axisymmetric) {
        m = Edge_Terms(length, coefficient);
    } else {
        double r0 = project.Out_Of_Plane.Offset_Radius / 1000;
        m = Edge_Terms(length, coefficient, x1 + r0, x2 + r0);
    }
}

void Point_Temperature_Penalty(int item, double tp) {
    const Point_T_Record& point = project.Point_T_Items[item];
    Corner_Equations eq = Equations_Of(project.Elements[point.Element]);
    double dmax = 0;
    for (int k = 1; k <= 4; ++k) dmax = std::max(dmax, Diagonal(eq[k]));
    if (dmax <= 0) return;
    Vector4 b = Corner_Weights(point.Xi, point.Eta);
    double p = project.Penalty_Factor * dmax;
    for (int i = 1; i <= 4; ++i) {
        run.Prescribed_Heat_Load[eq[i]] += p * b[i] * tp;
        for (int j = i; j <= 4; ++j) Entry(eq[i], eq[j]) += p * b[i] * b[j];
    }
}

void Assemble_Heat_System(double dt, double t) {
    std::fill_n(run.System_Matrix.All().begin() + 1, run.Heat_Skyline_Length, 0.0);
    std::fill_n(run.Prescribed_Heat_Load.All().begin() + 1, run.Num_Equations, 0.0);
    double w = dt * 3.6 / 2;

    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Element_Record& e = project.Elements[el];
        if (!Present(e)) continue;
        const Material_Record& m = database.Materials[e.Material_No];
        Corner_Equations eq = Equations_Of(e);
        Vector4 c{}, lambda{};
        for (int k = 1; k <= 4; ++k) {
            const Gauss_Point_State& g = run.Gauss_States[el].Point[static_cast<std::size_t>(k)];
            c[k] = Thermal_Capacity(m, g.Moisture_Content_Old, g.Moisture_Content, run.Temperatures_Old[eq[k]],
                                    run.Temperatures[eq[k]]);
            lambda[k] = Thermal_Conductivity(m, g.Moisture_Content_Old, g.Moisture_Content);
        }
        Element_Matrix_Record& em = run.Element_Matrices[el];
        Element_Heat_Matrices(el, c, lambda, em.Capacity_Terms, em.Conductivity_Terms, em.Shape_Terms);
        Scatter_Packed(run.System_Matrix.All(), run.Diagonal_Address.All(), eq, em.Capacity_Terms, w,
                       em.Conductivity_Terms);
    }

    for (int s = 1; s <= project.Num_Mesh_Borders; ++s) {
        const Border_Record& b = project.Mesh_Borders[s];
        const Thermal_Period* period = b.Thermal_Active ? Period_In_Force(b) : nullptr;
        if (!period) continue;
        int e1 = run.Node_Equation[b.Node_1], e2 = run.Node_Equation[b.Node_2];
        if (!(Diagonal(e1) > 0 && Diagonal(e2) > 0) || !period->Has_Convection) continue;
        Edge_Matrix m;
        Edge_Boundary_Matrix(s, period->Convection, m);
        Entry(e1, e1) += w * m[1];
        Entry(e1, e2) += w * m[2];
        Entry(e2, e2) += w * m[3];
    }

    for (int i = 1; i <= project.Num_Node_T; ++i) {
        const Node_T_Record& item = project.Node_T_Items[i];
        if (!(item.Present_From <= run.Mid_Time && run.Mid_Time <= item.Present_Until)) continue;
        double tp = Time_Function_Value(project.Temperature_Functions[item.Temperature_Function], t);
        int e = run.Node_Equation[item.Node];
        double d = Diagonal(e);
        if (d <= 0) continue;
        run.Prescribed_Heat_Load[e] = project.Penalty_Factor * d * tp;
        Diagonal(e) = d + project.Penalty_Factor * d;
    }

    for (int i = 1; i <= project.Num_Point_T; ++i) {
        const Point_T_Record& item = project.Point_T_Items[i];
        if (item.Element < 1 || !(item.Present_From <= run.Mid_Time && run.Mid_Time <= item.Present_Until)) continue;
        Point_Temperature_Penalty(i, Time_Function_Value(project.Temperature_Functions[item.Temperature_Function], t));
    }

    for (int ci = 1; ci <= project.Num_Circuits; ++ci) {
        const Circuit_Record& c = project.Circuits[ci];
        if (!Circuit_Active(c)) continue;
        For_Each_Ring_Segment(c, [&](int, int a, int b) {
            int ea = run.Node_Equation[a], eb = run.Node_Equation[b];
            if (!(Diagonal(ea) > 0 && Diagonal(eb) > 0)) return;
            double wp = Ring_Weight(c, w, a, b);
            Diagonal(ea) += wp;
            Diagonal(eb) += wp;
            Entry(ea, eb) += wp / 2;
        });
    }

    for (int e = 1; e <= run.Num_Equations; ++e) {
        run.Equation_Active[e] = Diagonal(e) > 0;
        if (!run.Equation_Active[e]) Diagonal(e) = 1.0;
    }
}

void Assemble_Heat_Load(double dt, double t) {
    for (int e = 1; e <= run.Num_Equations; ++e) run.Heat_Rhs[e] = run.Prescribed_Heat_Load[e];
    double w = dt * 3.6 / 2;
    double mid = run.Mid_Time;

    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Element_Record& e = project.Elements[el];
        if (!Present(e)) continue;
        const Material_Record& m = database.Materials[e.Material_No];
        const Element_Matrix_Record& em = run.Element_Matrices[el];
        Corner_Equations eq = Equations_Of(e);
        Packed_Matrix a{};
        for (int k = 1; k <= 10; ++k) a[k] = em.Capacity_Terms[k] - w * em.Conductivity_Terms[k];
        Vector4 old_t{}, f{}, q{}, g{};
        for (int k = 1; k <= 4; ++k) old_t[k] = run.Temperatures_Old[eq[k]];
        Matrix_Times_Vector4(f, a, old_t);
        for (int k = 1; k <= 4; ++k) {
            Gauss_Point_State& p = run.Gauss_States[el].Point[static_cast<std::size_t>(k)];
            int ek = eq[k];
            Maturity_Advance advance = Maturity_Rate(m, dt, run.Temperatures_Old[ek], run.Temperatures[ek],
                                                     run.Moisture_Old[ek], run.Moisture[ek], p.Maturity_Old,
                                                     p.C_Maturity_Old);
            p.Maturity = advance.Maturity;
            p.C_Maturity = advance.C_Maturity;
            Hydration_Step h = Heat_Of_Hydration(m, dt, p.Maturity_Old, p.Maturity);
            q[k] = h.Heat;
            p.Hydration_Degree = h.Degree * m.Hydration.Max_Degree;
        }
        Matrix_Times_Vector4(g, em.Shape_Terms, q);
        for (int k = 1; k <= 4; ++k) run.Heat_Rhs[eq[k]] += f[k] + g[k];
    }

    for (int s = 1; s <= project.Num_Mesh_Borders; ++s) {
        const Border_Record& b = project.Mesh_Borders[s];
        const Thermal_Period* period = b.Thermal_Active ? Period_In_Force(b) : nullptr;
        if (!period) continue;
        int e1 = run.Node_Equation[b.Node_1], e2 = run.Node_Equation[b.Node_2];
        if (!run.Equation_Active[e1] || !run.Equation_Active[e2]) continue;
        Edge_Matrix m;
        Edge_Boundary_Matrix(s, 1.0, m);
        double ta = Time_Function_Value(project.Temperature_Functions[period->Temperature_Function], mid);
        if (period->Has_Convection) {
            double d1 = 2 * ta - run.Temperatures_Old[e1], d2 = 2 * ta - run.Temperatures_Old[e2];
            run.Heat_Rhs[e1] += w * period->Convection * (m[1] * d1 + m[2] * d2);
            run.Heat_Rhs[e2] += w * period->Convection * (m[2] * d1 + m[3] * d2);
        }
        if (period->Has_Radiation) {
            auto flux = [&](int e) {
                return Radiation_Constant *
                       (period->Ea * std::pow(ta + 273, 4) - period->Es * std::pow(run.Temperatures[e] + 273, 4));
            };
            double q1 = flux(e1), q2 = flux(e2);
            run.Heat_Rhs[e1] += 2 * w * (m[1] * q1 + m[2] * q2);
            run.Heat_Rhs[e2] += 2 * w * (m[2] * q1 + m[3] * q2);
            if (period->Radiation_Function > 0) {
                double r = Time_Function_Value(project.Radiation_Functions[period->Radiation_Function], mid);
                run.Heat_Rhs[e1] += 2 * w * period->Er * r * (m[1] + m[2]);
                run.Heat_Rhs[e2] += 2 * w * period->Er * r * (m[2] + m[3]);
            }
        }
    }

    for (int ci = 1; ci <= project.Num_Circuits; ++ci) {
        const Circuit_Record& c = project.Circuits[ci];
        if (!Circuit_Active(c)) continue;
        For_Each_Ring_Segment(c, [&](int j, int a, int b) {
            int ea = run.Node_Equation[a], eb = run.Node_Equation[b];
            // As in the matrix: a ring half outside the concrete exchanges nothing.
            if (!run.Equation_Active[ea] || !run.Equation_Active[eb]) return;
            double wp = Ring_Weight(c, w, a, b);
            double water = c.Water_Temp[j + 1] + c.Water_Temp_Old[j + 1];
            double da = water - run.Temperatures_Old[ea], db = water - run.Temperatures_Old[eb];
            run.Heat_Rhs[ea] += wp * da + wp * db / 2;
            run.Heat_Rhs[eb] += wp * da / 2 + wp * db;
        });
    }

    for (int e = 1; e <= run.Num_Equations; ++e)
        if (!run.Equation_Active[e]) run.Heat_Rhs[e] = run.Temperatures_Old[e];
}
