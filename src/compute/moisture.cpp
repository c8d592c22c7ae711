#include "compute/moisture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/host.h"
#include "compute/diffusion.h"
#include "compute/factor_cache.h"
#include "compute/mesh_terms.h"
#include "mechanics/point_record.h"
#include "model/database.h"
#include "model/hygral_laws.h"
#include "model/project_state.h"
#include "model/run_state.h"
#include "model/time_function.h"
#include "numerics/skyline_solver.h"

namespace {

constexpr double Moisture_Tolerance = 0.005;
constexpr double Lowest_Doh = 0.15;     // the sorption laws are not used below it
constexpr double Capacity_Step = 0.0005;  // half the difference step of dw/dh

const Hygral_Period* Hygral_Period_In_Force(const Border_Record& border, double mid) {
    return Period_In_Force(border.Hygral_Periods, border.Num_Hygral_Periods, mid);
}

/// The factor on D of a damaged point, from the table over its loss of
/// stiffness; 1 for a point without a crack model.
double Damage_Factor(const Const_Point_Record& point, const Factor_Table_Record& table) {
    const Crack_Record* crack = point.Crack();
    if (!crack) return 1;
    int n = std::min({table.Num_Points, table.X_Values.Count(), table.Factors.Count()});
    if (n < 1) return 1;
    double x = 1 - crack->Softening_Old[1];
    const auto& X = table.X_Values;
    const auto& F = table.Factors;
    double f = F[n];  // beyond the table's last point its last factor holds
    for (int j = 2; j <= n; ++j)
        if (x <= X[j]) {
            f = F[j - 1] + (F[j] - F[j - 1]) * (x - X[j - 1]) / (X[j] - X[j - 1]);
            break;
        }
    return f > 1.0 ? f : 1;
}

bool Diffusing(const Project_State& project, int e) { return Hygral_Element(project, e, run.Mid_Time); }

/// Unit capacity, as the equation is written in h, and D at the mid-step potential of each point.
Diffusion_Coefficients Diffusion_Of(const Project_State& project, int e) {
    auto h_new = run.Moisture.All();
    auto h_old = run.Moisture_Old.All();
    const Material_Record& material = Run_Material(e);
    Corner_Equations eq = Element_Equations(project.Elements[e]);
    bool damage = project.Mech_Included && material.Hygral.Damage_Table_Option == 1;
    Diffusion_Coefficients c;
    c.Capacity = {0, 1, 1, 1, 1};
    for (int k = 1; k <= 4; ++k) {
        double h = (Gauss_Value(h_new, eq, k) + Gauss_Value(h_old, eq, k)) * 0.5;
        c.Conductivity[k] = Moisture_Diffusion_Coefficient(material, h);
        if (damage)
            c.Conductivity[k] *= Damage_Factor(Committed_Point(e, k), material.Hygral.Damage_Table);
    }
    return c;
}

const Diffusion_Field moisture_field{Diffusing, Diffusion_Of, false, {}, true};

void Add_Evaporation_Borders(const Project_State& project, const Profile_Matrix& K, double w) {
    for (int s = 1; s <= project.Num_Mesh_Borders; ++s) {
        const Border_Record& border = project.Mesh_Borders[s];
        if (!border.Hygral_Active) continue;
        const Hygral_Period* period = Hygral_Period_In_Force(border, run.Mid_Time);
        if (!period) continue;
        int e1 = run.Node_Equation[border.Node_1], e2 = run.Node_Equation[border.Node_2];
        if (!(K.Diagonal(e1) > 0 && K.Diagonal(e2) > 0)) continue;
        if (period->Water_Pressure) continue;
        Edge_Matrix m;
        Edge_Boundary_Matrix(project, s, period->Transfer, m);
        K.Add_Edge(e1, e2, m, w);
    }
}

struct Point_Moisture {
    double Content = 0;  // evaporable water at the end of the step [kg/m3]
    double Source = 0;   // the move of the potential over the step
};

/// The water content of Gauss point k and its source: the move of its
/// potential by hydration and by a change of temperature at constant water.
Point_Moisture Point_Terms(const Material_Record& material, const Thermal_Point_State& point,
                           const Corner_Equations& eq, int k) {
    const Hygral_Record& hy = material.Hygral;
    auto h_old = run.Moisture_Old.All();
    auto h_new = run.Moisture.All();
    auto t_old = run.Temperatures_Old.All();
    auto t_new = run.Temperatures.All();
    double tg_old = Gauss_Value(t_old, eq, k), tg = Gauss_Value(t_new, eq, k);
    double t_mid = hy.Use_Computed_Temperature ? (tg + tg_old) * 0.5 : hy.Fixed_Temperature;

    double a_old = point.Hydration_Degree_Old, a_new, a_mid;
    if (hy.Use_Computed_Doh) {
        a_new = point.Hydration_Degree;
        a_mid = (a_new + a_old) * 0.5;
    } else {
        a_new = a_mid = hy.Default_Doh;
    }
    double hg_old = std::min(Gauss_Value(h_old, eq, k), hy.H_Limit);
    double hg = std::min(Gauss_Value(h_new, eq, k), hy.H_Limit);
    double h_mid = (hg + hg_old) * 0.5;
    a_mid = std::max(a_mid, Lowest_Doh);
    a_old = std::max(a_old, Lowest_Doh);
    a_new = std::max(a_new, Lowest_Doh);

    Point_Moisture terms;
    // From the corner's own temperature and potential, not the point's.
    auto corner = static_cast<std::size_t>(eq[k]);
    terms.Content = Water_Content(material, a_new, t_new[corner], h_new[corner]);

    double dw_dh = (Water_Content(material, a_mid, t_mid, h_mid + Capacity_Step) -
                    Water_Content(material, a_mid, t_mid, h_mid - Capacity_Step)) /
                   0.001;
    double by_temperature = 0, by_hydration = 0;
    if (hy.Use_Computed_Temperature)
        by_temperature = Water_Content(material, a_mid, tg, h_mid) - Water_Content(material, a_mid, tg_old, h_mid);
    if (hy.Use_Computed_Doh)
        // The bound water takes the true increment, not the one raised to the lowest degree.
        by_hydration = Water_Content(material, a_new, t_mid, h_mid) - Water_Content(material, a_old, t_mid, h_mid) +
                       hy.Cement_Content * hy.Consumption_Factor *
                           (point.Hydration_Degree - point.Hydration_Degree_Old);
    if (dw_dh != 0) terms.Source = (by_hydration + by_temperature) / dw_dh;
    return terms;
}

/// The Gauss points' sources, as corner values, with the right-hand side's sign;
/// writes the points' moisture contents.
Vector4 Hygral_Source(const Moisture_Work& work, int e, const Corner_Equations& eq) {
    const Material_Record& material = Run_Material(e);
    Thermal_State& state = run.Thermal_States[e];
    Vector4 source{}, s;
    for (int k = 1; k <= 4; ++k) {
        Thermal_Point_State& point = state.Point[static_cast<std::size_t>(k)];
        Point_Moisture terms = Point_Terms(material, point, eq, k);
        point.Moisture_Content = terms.Content;
        source[k] = terms.Source;
    }
    Matrix_Times_Vector4(s, work.Diffusion.Of(e).Capacity_Terms, source);
    for (int i = 1; i <= 4; ++i) s[i] = -s[i];
    return s;
}

void Add_Evaporation_Loads(const Project_State& project, std::span<double> rhs, double w) {
    double mid = run.Mid_Time;
    auto h_old = run.Moisture_Old.All();
    for (int s = 1; s <= project.Num_Mesh_Borders; ++s) {
        const Border_Record& border = project.Mesh_Borders[s];
        if (!border.Hygral_Active) continue;
        const Hygral_Period* period = Hygral_Period_In_Force(border, mid);
        if (!period) continue;
        int e1 = run.Node_Equation[border.Node_1], e2 = run.Node_Equation[border.Node_2];
        if (!run.Hygral_Equation_Active[e1] || !run.Hygral_Equation_Active[e2]) continue;
        if (period->Water_Pressure) continue;
        auto i1 = static_cast<std::size_t>(e1), i2 = static_cast<std::size_t>(e2);
        Edge_Matrix m;
        Edge_Boundary_Matrix(project, s, 1.0, m);
        double ha = Time_Function_Value(project.Moisture_Functions[period->Moisture_Function], mid);
        double d1 = 2 * ha - h_old[i1], d2 = 2 * ha - h_old[i2];
        rhs[i1] += w * period->Transfer * (m[1] * d1 + m[2] * d2);
        rhs[i2] += w * period->Transfer * (m[2] * d1 + m[3] * d2);
    }
}

[[noreturn]] void End_Variant(const std::string& text) {
    Msg_Box(text, Msg_Buttons::OK, Msg_Icon::Critical);
    throw Solver_Failure();
}

void Check_Finite_Potentials(int step) {
    auto solution = run.Heat_Rhs.All();
    for (int i = 1; i <= run.Num_Equations; ++i)
        if (!std::isfinite(solution[static_cast<std::size_t>(i)]))
            End_Variant("The moisture potentials of step " + std::to_string(step) +
                        " are no finite numbers. The computations of this variant have been stopped.");
}

bool Potentials_Settled() {
    auto solution = run.Heat_Rhs.All();
    auto h = run.Moisture.All();
    for (int i = 1; i <= run.Num_Equations; ++i) {
        auto q = static_cast<std::size_t>(i);
        if (std::abs(h[q] - solution[q]) > Moisture_Tolerance) return false;
    }
    return true;
}

}  // namespace

bool Hygral_Element(const Project_State& project, int e, double mid) {
    return Run_Material(e).Has_Hygral && Element_Present(project.Elements[e], mid);
}

double Water_Content(const Material_Record& material, double doh, double temperature, double h) {
    const Hygral_Record& hy = material.Hygral;
    if (hy.Has_Sorption_Table) return Table_Interpolate(doh, temperature, h, hy.Sorption_Table);
    return Sorption_Isotherm(hy.Water_Cement_Ratio, hy.Cement_Content, doh, temperature, hy.Air_Content * 10,
                             hy.H_Limit, h);
}

void Hygral_Element_Matrix(const Project_State& project, int element, const Vector4& D, Packed_Matrix& capacity_terms,
                           Packed_Matrix& conductivity_terms) {
    // The equation is written in h: unit capacity.
    const Vector4 unit = {0, 1, 1, 1, 1};
    Integrate_Element(project, element, unit, D, capacity_terms, conductivity_terms);
}

void Assemble_Hygral_Matrix(const Project_State& project, Moisture_Work& work, double dt, double t) {
    Profile_Matrix K = Heat_Profile();
    K.Clear(run.Heat_Skyline_Length);
    auto rhs = run.Heat_Rhs.All();
    std::fill(rhs.begin(), rhs.begin() + run.Num_Equations + 1, 0.0);
    double w = Half_Step(dt).Implicit;

    Assemble_Diffusion_Matrix(project, work.Diffusion, K, moisture_field, Half_Step(dt));
    Add_Evaporation_Borders(project, K, w);
    Mark_Active_Equations(K, run.Num_Equations, run.Hygral_Equation_Active);
}

void Assemble_Hygral_Load(const Project_State& project, Moisture_Work& work, double dt, double t) {
    int n = run.Num_Equations;
    auto rhs = run.Heat_Rhs.All();
    std::fill(rhs.begin(), rhs.begin() + n + 1, 0.0);
    Theta_Weights theta = Half_Step(dt);
    double w = theta.Explicit;

    Add_Diffusion_Loads(project, work.Diffusion, rhs, run.Moisture_Old.All(), moisture_field, theta,
                        [&work](int e, const Corner_Equations& eq) { return Hygral_Source(work, e, eq); });
    Add_Evaporation_Loads(project, rhs, w);

    auto h_old = run.Moisture_Old.All();
    for (int e = 1; e <= n; ++e)
        if (!run.Hygral_Equation_Active[e]) rhs[static_cast<std::size_t>(e)] = h_old[static_cast<std::size_t>(e)];
}

void Solve_Moisture(const Project_State& project, Moisture_Work& work, int step, double dt, double t) {
    Solve_Hygral_Step(project, work.Saturated, dt, t);
    int n = run.Num_Equations;
    auto solution = run.Heat_Rhs.All();
    auto h = run.Moisture.All();
    for (int solves = 1;; ++solves) {
        Assemble_Hygral_Matrix(project, work, dt, t);
        auto& factors = work.Factors.Factorize(run.System_Matrix.All(), run.Heat_Pattern());
        Assemble_Hygral_Load(project, work, dt, t);
        factors.Solve(solution);
        Check_Finite_Potentials(step);
        if (solves >= Max_Moisture_Solves) break;
        run.Converged = Potentials_Settled();
        if (run.Converged) break;
        // Half-way towards the new solution: the fixed point is the solution
        // whose coefficients are taken at mid-step.
        for (int i = 1; i <= n; ++i) {
            auto q = static_cast<std::size_t>(i);
            h[q] = (solution[q] + h[q]) * 0.5;
        }
    }
    for (int i = 1; i <= n; ++i) {
        auto q = static_cast<std::size_t>(i);
        h[q] = solution[q] < 0 ? 0 : solution[q];
    }
}
