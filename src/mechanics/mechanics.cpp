#include "mechanics/mechanics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "mechanics/law_types.h"
#include "model/database.h"
#include "model/project.h"
#include "model/property_function.h"
#include "model/run_state.h"
#include "numerics/quadrilateral.h"
#include "numerics/skyline_profile.h"

// Linear elastic elements on fixed supports, loaded by the imposed strains of
// temperature and moisture.

namespace {

// Gauss point k from corner k, its neighbours and the opposite corner.
constexpr double Own_Weight = 0.6222, Side_Weight = 0.16667, Opposite_Weight = 0.04446;

using Element_Dofs = std::array<int, 8>;    // equations of ux1, uy1, ... ux4, uy4
using Strain_Rows = std::array<std::array<double, 8>, 5>;  // B: rows xx, yy, xy, zz (1 to 4)

Section Section_Of_Model() {
    const Out_Of_Plane_Record& o = project.Out_Of_Plane;
    if (o.Axisymmetric) return Section::Axisymmetric;
    return o.Plane_Stress ? Section::Plane_Stress : Section::Plane_Strain;
}

bool Present(const Element_Record& e) {
    float mid = static_cast<float>(run.Mid_Time);
    return e.Present_From <= mid && mid < e.Present_Until;
}

const Material_Record& Material_Of(const Element_Record& e) { return database.Materials[e.Material_No]; }

bool Stiff(const Element_Record& e) { return Present(e) && Material_Of(e).Has_Mechanical; }

Element_Dofs Dofs_Of(const Element_Record& e) {
    Element_Dofs d{};
    for (int i = 0; i < 8; ++i) d[static_cast<std::size_t>(i)] = run.Mech_Dof_Map[e.Dof_Nodes[static_cast<std::size_t>(i) + 1]];
    return d;
}

double Point_Maturity(const Material_Record& m, const Gauss_Point_State& g) {
    return m.Has_Maturity && m.Has_C_Method ? g.C_Maturity : g.Maturity;
}

/// B and the volume weight at Gauss point k.
Strain_Rows Strain_Matrix(const Element_Record& e, int k, double& dv) {
    Quad quad;
    for (int c = 1; c <= 4; ++c) {
        quad.X[c] = project.Nodes[e.Corner[c]].X;
        quad.Y[c] = project.Nodes[e.Corner[c]].Y;
    }
    Quad_Point p = Evaluate_At_Gauss_Point(quad, k);
    Strain_Rows b{};
    bool axisymmetric = project.Out_Of_Plane.Axisymmetric;
    double r = project.Out_Of_Plane.Offset_Radius + p.X;
    for (int c = 1; c <= 4; ++c) {
        std::size_t x = static_cast<std::size_t>(2 * c - 2), y = x + 1;
        b[1][x] = p.dN_dX[c];
        b[2][y] = p.dN_dY[c];
        b[3][x] = p.dN_dY[c];
        b[3][y] = p.dN_dX[c];
        if (axisymmetric && r > 0) b[4][x] = p.N[c] / r;
    }
    dv = p.Det_J * (axisymmetric ? r : e.Thickness);
    return b;
}

Packed_Matrix Elasticity(const Element_Record& e, const Gauss_Point_State& g) {
    const Material_Record& m = Material_Of(e);
    double maturity = Point_Maturity(m, g);
    double modulus = std::max(Modulus_Floor, Function_Value(m.E_Modulus, g.Temperature_End, maturity));
    double nu = Function_Value(m.Poisson_Ratio, g.Temperature_End, maturity);
    return Elastic_D(Section_Of_Model(), modulus, nu);
}

Components Free_Strain(double increment) {
    Components f{};
    f[1] = f[2] = f[4] = increment;
    return f;
}

/// Bᵀ v dV into a force vector.
void Add_Force(List<double>& forces, const Element_Dofs& dofs, const Strain_Rows& b, const Components& v, double dv) {
    for (std::size_t i = 0; i < 8; ++i) {
        double f = 0;
        for (int c = 1; c <= 4; ++c) f += b[static_cast<std::size_t>(c)][i] * v[static_cast<std::size_t>(c)];
        if (dofs[i] > 0) forces[dofs[i]] += f * dv;
    }
}

void Assemble_Elements() {
    std::fill_n(run.System_Matrix.All().begin() + 1, run.Mech_Skyline_Length, 0.0);
    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Element_Record& e = project.Elements[el];
        if (!Stiff(e)) continue;
        Element_Dofs dofs = Dofs_Of(e);
        std::array<double, 36> k{};
        for (int p = 1; p <= 4; ++p) {
            const Gauss_Point_State& g = run.Gauss_States[el].Point[static_cast<std::size_t>(p)];
            double dv;
            Strain_Rows b = Strain_Matrix(e, p, dv);
            Packed_Matrix d = Elasticity(e, g);
            std::size_t n = 0;
            for (std::size_t i = 0; i < 8; ++i)
                for (std::size_t j = i; j < 8; ++j, ++n) {
                    double sum = 0;
                    for (int r = 1; r <= 4; ++r)
                        for (int c = 1; c <= 4; ++c) sum += b[static_cast<std::size_t>(r)][i] * d[Packed_Index(r, c)] * b[static_cast<std::size_t>(c)][j];
                    k[n] += sum * dv;
                }
        }
        Scatter_Symmetric(run.System_Matrix.All(), run.Mech_Diagonals.All(), dofs, k);
    }
    // An equation that nothing stiffens stays where it is.
    for (int q = 1; q <= run.Num_Mech_Equations; ++q) {
        double& diagonal = run.System_Matrix[run.Mech_Diagonals[q]];
        if (diagonal <= 0) diagonal = 1.0;
    }
}

bool Support_Active(const Support_Record& s) {
    return s.Is_Fixed && s.Present_From <= run.Mid_Time && run.Mid_Time < s.Present_Until;
}

struct Support_Point {
    std::array<int, 8> Equations{};  // x and y of up to four nodes
    std::array<double, 4> Weights{};
    int Count = 0;
};

Support_Point Nodes_Of(const Support_Record& s) {
    Support_Point p;
    auto add = [&](int node, double weight) {
        std::size_t i = static_cast<std::size_t>(p.Count++);
        p.Equations[2 * i] = run.Mech_Dof_Map[2 * node - 1];
        p.Equations[2 * i + 1] = run.Mech_Dof_Map[2 * node];
        p.Weights[i] = weight;
    };
    if (s.Node_1 > 0) {
        add(s.Node_1, 0.5);
        add(s.Node_2, 0.5);
    } else if (s.Element > 0) {
        Vector4 w = Corner_Weights(s.Xi, s.Eta);
        for (int c = 1; c <= 4; ++c) add(project.Elements[s.Element].Corner[c], w[c]);
    }
    return p;
}

/// The stiffness of a fixed support along its direction [N/mm].
double Support_Stiffness() {
    double largest = 0;
    for (int q = 1; q <= run.Num_Mech_Equations; ++q) largest = std::max(largest, run.System_Matrix[run.Mech_Diagonals[q]]);
    return project.Support_Penalty * (largest > 0 ? largest : 1000);
}

double support_stiffness = 0;

template <class Action>
void For_Each_Active_Support(Action action) {
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) {
        const Support_Record& s = project.Mesh_Supports[i];
        if (!Support_Active(s)) continue;
        double angle = s.Angle * 0.017453292519943295;
        action(i, Nodes_Of(s), std::cos(angle), std::sin(angle));
    }
}

void Add_Supports() {
    support_stiffness = Support_Stiffness();
    For_Each_Active_Support([](int, const Support_Point& p, double c, double s) {
        for (int i = 0; i < p.Count; ++i)
            for (int j = 0; j < p.Count; ++j) {
                double w = support_stiffness * p.Weights[static_cast<std::size_t>(i)] * p.Weights[static_cast<std::size_t>(j)];
                const double n[2] = {c, s};
                for (int a = 0; a < 2; ++a)
                    for (int b = 0; b < 2; ++b) {
                        int ea = p.Equations[static_cast<std::size_t>(2 * i + a)];
                        int eb = p.Equations[static_cast<std::size_t>(2 * j + b)];
                        if (ea < 1 || eb < 1 || ea > eb) continue;
                        run.System_Matrix[Skyline_Address(run.Mech_Diagonals.All(), ea, eb)] += w * n[a] * n[b];
                    }
            }
    });
}

}  // namespace

void Number_Mechanical_Dofs() {
    project.Num_Extra_Nodes = 0;
    Node_Groups groups;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        const auto& c = project.Elements[e].Corner;
        groups.Add({c[1], c[2], c[3], c[4]});
    }
    Equation_Structure nodes = Number_Equations(project.Num_Nodes, groups);
    int n = project.Num_Nodes;
    run.Num_Mech_Equations = 2 * n;
    run.Mech_Dof_Map.Reset(2 * n);
    List<int> heights(2 * n);
    for (int i = 1; i <= n; ++i) {
        int q = nodes.Node_Equation[i];
        run.Mech_Dof_Map[2 * i - 1] = 2 * q - 1;
        run.Mech_Dof_Map[2 * i] = 2 * q;
        int h = nodes.Diagonal_Address[q] - nodes.Diagonal_Address[q - 1];
        heights[2 * q - 1] = 2 * h - 1;
        heights[2 * q] = 2 * h;
    }
    run.Mech_Diagonals = Diagonal_Addresses(heights);
    run.Mech_Skyline_Length = run.Mech_Diagonals[2 * n];
    for (int e = 1; e <= project.Num_Elements; ++e) {
        Element_Record& element = project.Elements[e];
        for (int k = 1; k <= 4; ++k) {
            element.Dof_Nodes[static_cast<std::size_t>(2 * k - 1)] = 2 * element.Corner[k] - 1;
            element.Dof_Nodes[static_cast<std::size_t>(2 * k)] = 2 * element.Corner[k];
        }
    }
}

std::string Uncomputed_Options_Warning() { return {}; }

void Link_Supports_To_Rebars() {}

void Interpolate_To_Gauss_Points() {
    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Element_Record& e = project.Elements[el];
        const Material_Record& m = Material_Of(e);
        if (!m.Has_Mechanical) continue;
        double f = e.Strength_Factor < -0.99 ? 1.0 : e.Strength_Factor;
        for (int k = 1; k <= 4; ++k) {
            auto at_point = [&](const List<double>& field) {
                auto corner = [&](int offset) { return field[run.Node_Equation[e.Corner[(k - 1 + offset) % 4 + 1]]]; };
                return Own_Weight * corner(0) + Side_Weight * corner(1) + Opposite_Weight * corner(2) +
                       Side_Weight * corner(3);
            };
            Gauss_Point_State& g = run.Gauss_States[el].Point[static_cast<std::size_t>(k)];
            g.Temperature_Start = at_point(run.Temperatures_Old);
            g.Temperature_End = at_point(run.Temperatures);
            g.Moisture_Start = at_point(run.Moisture_Old);
            g.Moisture_End = at_point(run.Moisture);
            double t_mid = (g.Temperature_Start + g.Temperature_End) / 2;
            double maturity_old = m.Has_Maturity && m.Has_C_Method ? g.C_Maturity_Old : g.Maturity_Old;
            double maturity = Point_Maturity(m, g);
            double m_mid = (maturity_old + maturity) / 2;
            g.Free_Strain_Increment =
                Function_Value(m.Thermal_Dilatation, t_mid, m_mid) * (g.Temperature_End - g.Temperature_Start) +
                Function_Value(m.Hygral_Dilatation, t_mid, m_mid) * (g.Moisture_End - g.Moisture_Start) +
                Function_Value(m.Autogenous_Dilatation, g.Temperature_End, maturity) -
                Function_Value(m.Autogenous_Dilatation, g.Temperature_Start, maturity_old);
            g.Tensile_Strength_Saved = Function_Value(m.Tensile_Strength, g.Temperature_End, maturity) * f;
        }
    }
}

void Assemble_Stiffness(double dt) {
    // The step starts from a zero increment, so its first out-of-balance force
    // holds only what is new in this step.
    for (int i = 1; i <= run.Num_Mech_Equations; ++i) {
        run.Displacements[i] = run.Displacements_Old[i];
        run.Displacement_Increments[i] = 0;
    }
    Update_Stresses(dt);
    Assemble_Elements();
    std::fill_n(run.External_Forces.All().begin() + 1, run.Num_Mech_Equations, 0.0);
    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Element_Record& e = project.Elements[el];
        if (!Stiff(e)) continue;
        Element_Dofs dofs = Dofs_Of(e);
        for (int p = 1; p <= 4; ++p) {
            const Gauss_Point_State& g = run.Gauss_States[el].Point[static_cast<std::size_t>(p)];
            double dv;
            Strain_Rows b = Strain_Matrix(e, p, dv);
            Add_Force(run.External_Forces, dofs, b, Packed_Times(Elasticity(e, g), Free_Strain(g.Free_Strain_Increment)), dv);
        }
    }
}

void Assemble_Load_Vector(double t) {}

void Add_Support_Stiffness(double t) {
    Add_Supports();
    Compute_Support_Reactions(t);
}

void Out_Of_Balance_Forces() {
    for (int i = 1; i <= run.Num_Mech_Equations; ++i) run.Mech_Rhs[i] = run.External_Forces[i] - run.Internal_Forces[i];
}

void Update_Stresses(double dt) {
    run.Stiffness_Changed = false;
    std::fill_n(run.Internal_Forces.All().begin() + 1, run.Num_Mech_Equations, 0.0);
    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Element_Record& e = project.Elements[el];
        if (!Stiff(e)) continue;
        Element_Dofs dofs = Dofs_Of(e);
        for (int p = 1; p <= 4; ++p) {
            Gauss_Point_State& g = run.Gauss_States[el].Point[static_cast<std::size_t>(p)];
            double dv;
            Strain_Rows b = Strain_Matrix(e, p, dv);
            Components strain{};
            for (int c = 1; c <= 4; ++c)
                for (std::size_t i = 0; i < 8; ++i)
                    if (dofs[i] > 0) strain[static_cast<std::size_t>(c)] += b[static_cast<std::size_t>(c)][i] * run.Displacement_Increments[dofs[i]];
            Packed_Matrix d = Elasticity(e, g);
            Components stress = Packed_Times(d, Mechanical_Strain_Increment(strain, g.Free_Strain_Increment));
            for (int c = 1; c <= 4; ++c) {
                std::size_t i = static_cast<std::size_t>(c);
                g.Stress[0][i] = g.Stress_Old[0][i] + stress[i];
                g.Strain[0][i] = g.Strain_Old[0][i] + strain[i];
            }
            g.Max_Principal_Stress = std::max(
                g.Max_Principal_Stress_Old,
                static_cast<double>(Principal_Stress_Max(static_cast<float>(g.Stress[0][1]), static_cast<float>(g.Stress[0][2]),
                                                         static_cast<float>(g.Stress[0][3]))));
            Add_Force(run.Internal_Forces, dofs, b, g.Stress[0], dv);
            Add_Force(run.Internal_Forces, dofs, b, Packed_Times(d, Free_Strain(g.Free_Strain_Increment)), dv);
        }
    }
}

void Compute_Support_Reactions(double t) {
    for (int i = 1; i <= project.Num_Mesh_Supports; ++i) run.Support_Values[i] = {0, 0};
    For_Each_Active_Support([](int i, const Support_Point& p, double c, double s) {
        double along = 0;
        for (int n = 0; n < p.Count; ++n) {
            std::size_t x = static_cast<std::size_t>(2 * n);
            along += p.Weights[static_cast<std::size_t>(n)] *
                     (c * run.Displacements[p.Equations[x]] + s * run.Displacements[p.Equations[x + 1]]);
        }
        double force = support_stiffness * along;  // [N], pulling the point back
        for (int n = 0; n < p.Count; ++n) {
            std::size_t x = static_cast<std::size_t>(2 * n);
            double w = p.Weights[static_cast<std::size_t>(n)];
            if (p.Equations[x] > 0) run.Internal_Forces[p.Equations[x]] += w * force * c;
            if (p.Equations[x + 1] > 0) run.Internal_Forces[p.Equations[x + 1]] += w * force * s;
        }
        run.Support_Values[i][0] = -force / 1000;
    });
}

void Rebuild_Stiffness(double dt, double t) {
    Assemble_Elements();
    Add_Supports();
}

void Reset_Results() {
    for (int n = 1; n <= project.Num_Nodes; ++n) {
        project.Nodes[n].Stress_Count = 0;
        project.Nodes[n].Stress_Sum.fill(0);
    }
    for (int el = 1; el <= project.Num_Elements; ++el)
        for (int k = 1; k <= 4; ++k) {
            Gauss_Point_State& g = run.Gauss_States[el].Point[static_cast<std::size_t>(k)];
            for (int c = 1; c <= 4; ++c) g.Output_Stress[static_cast<std::size_t>(c)] = g.Stress_Old[0][static_cast<std::size_t>(c)];
        }
}
