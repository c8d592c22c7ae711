// The saturated-flow step: water under pressure fills the concrete behind the
// water-pressure borders, element by element, before the diffusion passes.

#include <algorithm>

#include "compute/diffusion.h"
#include "compute/factor_cache.h"
#include "compute/mesh_terms.h"
#include "compute/moisture.h"
#include "model/database.h"
#include "model/hygral_laws.h"
#include "model/project_state.h"
#include "model/run_state.h"
#include "model/time_function.h"
#include "numerics/skyline_solver.h"

namespace {

constexpr double Head_Penalty = 10000;
constexpr double Saturation_Margin = 0.001;  // a potential this close to the limit counts as saturated
constexpr double Water_Content_Tolerance = 0.1;  // [kg/m3] of the halving
constexpr int Max_Halvings = 60;
constexpr double No_Inflow_Time = 1e35;  // [h]

/// Water-pressure periods of a border that apply in this step: every one strictly around mid-step.
template <class Action>
void For_Each_Pressure_Period(const Project_State& project, Action action) {
    double mid = run.Mid_Time;
    for (int s = 1; s <= project.Num_Mesh_Borders; ++s) {
        const Border_Record& border = project.Mesh_Borders[s];
        if (!border.Hygral_Active) continue;
        int n = std::min(border.Num_Hygral_Periods, border.Hygral_Periods.Count());
        for (int p = 1; p <= n; ++p) {
            const Hygral_Period& period = border.Hygral_Periods[p];
            if (period.From < mid && mid < period.Until && period.Water_Pressure) action(border, period);
        }
    }
}

/// The head below a water surface falls with height; none above it.
double Head_At(const Project_State& project, const Hygral_Period& period, int node) {
    if (period.Pressure_Mode == 2) return std::max(0.0, period.Water_Level - project.Nodes[node].Y / 1000);
    return Time_Function_Value(project.Water_Pressure_Functions[period.Water_Pressure_Function], run.Mid_Time);
}

/// The corners of element e at or below its saturation threshold.
int Dry_Corners(const Project_State& project, int e) {
    double threshold = Run_Material(e).Hygral.H_Limit - Saturation_Margin;
    Corner_Equations eq = Element_Equations(project.Elements[e]);
    int dry = 0;
    for (int i = 1; i <= 4; ++i)
        if (run.Moisture[eq[i]] <= threshold) ++dry;
    return dry;
}

/// Water flows under pressure through the elements of saturated-flow materials
/// that hold some saturated corner; the flow is steady, without capacity.
bool Flowing(const Project_State& project, int e) {
    return Hygral_Element(project, e, run.Mid_Time) && Run_Material(e).Hygral.Saturated_Flow && Dry_Corners(project,
            e) < 4;
}

Diffusion_Coefficients Permeability_Of(const Project_State& project, int e) {
    double k = Run_Material(e).Hygral.Saturated_Permeability;
    return {{}, {0, k, k, k, k}};
}

const Diffusion_Field saturated_field{Flowing, Permeability_Of, false};

/// The potential at which the element holds w_target, by halving between h and the limit.
double Target_Potential(const Hygral_Record& hy, double doh, double temperature, double h, double w_target) {
    double lo = h, hi = hy.H_Limit, mid = h;
    for (int i = 0; i < Max_Halvings; ++i) {
        mid = (lo + hi) / 2;
        double w = Sorption_Isotherm(hy.Water_Cement_Ratio, hy.Cement_Content, doh, temperature, hy.Air_Content * 10,
                                     hy.H_Limit, mid);
        if (std::abs(w_target - w) <= Water_Content_Tolerance) break;
        if (w < w_target) lo = mid;
        else hi = mid;
    }
    return mid;
}

/// Raises a corner's potential, old and new alike; filling never lowers one.
void Raise(int e, double h) {
    if (h > run.Moisture[e]) run.Moisture[e] = h;
    run.Moisture_Old[e] = run.Moisture[e];
}

/// One step's sweeps, over the run's saturated-flow work.
class Saturated_Step {
public:
    Saturated_Step(const Project_State& project, Saturated_Flow_Work& work) : project(project), work(work) {}

    void Prepare_Work() {
        int n = run.Num_Equations;
        work.Node_Limit.assign(static_cast<std::size_t>(n) + 1, -1.0);
        work.Filled.assign(static_cast<std::size_t>(project.Num_Elements) + 1, 0);
        work.Front.reserve(static_cast<std::size_t>(project.Num_Elements));
        for (int e = 1; e <= project.Num_Elements; ++e) {
            const Element_Record& element = project.Elements[e];
            if (!Hygral_Element(project, e, run.Mid_Time)) continue;
            double limit = Run_Material(e).Hygral.H_Limit;
            Corner_Equations eq = Element_Equations(element);
            for (int i = 1; i <= 4; ++i) {
                double& node = work.Node_Limit[static_cast<std::size_t>(eq[i])];
                node = std::max(node, limit);
            }
        }
    }

    /// The potential a node under water pressure takes: the limit of its wettest
    /// material, so that no material of another limit stalls the front.
    double Saturated_Value(int e) {
        double limit = work.Node_Limit[static_cast<std::size_t>(e)];
        return limit >= 0 ? limit : run.Saturation_Potential;
    }

    void Saturate(int e) { run.Moisture_Old[e] = run.Moisture[e] = Saturated_Value(e); }

    /// Holds equation e at the head phi by a penalty on its diagonal.
    void Fix_Head(const Profile_Matrix& K, int e, double phi) {
        work.Fixed[static_cast<std::size_t>(e)] = 1;
        double& d = K.Diagonal(e);
        double p = d == 0 ? Head_Penalty : Head_Penalty * d;
        run.Pressure_Head[e] = phi * p;
        d += p;
    }

    void Assemble_Saturated_System(const Profile_Matrix& K) {
        Assemble_Diffusion_Matrix(project, work.Diffusion, K, saturated_field, Steady());
        for (int e = 1; e <= project.Num_Elements; ++e)
            if (Flowing(project, e) && Dry_Corners(project, e) > 0) work.Front.push_back(e);
    }

    void Fix_Border_Heads(const Profile_Matrix& K) {
        For_Each_Pressure_Period(project, [&](const Border_Record& border, const Hygral_Period& period) {
            for (int node : {border.Node_1, border.Node_2}) {
                int e = run.Node_Equation[node];
                if (work.Fixed[static_cast<std::size_t>(e)]) continue;
                double phi = Head_At(project, period, node);
                Saturate(e);
                Fix_Head(K, e, phi);
            }
        });
    }

    /// The unsaturated corners of the front hold the head 0.
    void Fix_Front_Heads(const Profile_Matrix& K) {
        for (int element : work.Front) {
            const Element_Record& e = project.Elements[element];
            double threshold = Run_Material(element).Hygral.H_Limit - Saturation_Margin;
            Corner_Equations eq = Element_Equations(e);
            for (int i = 1; i <= 4; ++i)
                if (!work.Fixed[static_cast<std::size_t>(eq[i])] && run.Moisture[eq[i]] < threshold)
                    Fix_Head(K, eq[i], 0);
        }
    }

    /// Lets the inflow of the step into a front element. True when it fills within
    /// the step, so that the sweep starts again with the grown saturated zone.
    bool Fill_Front_Element(int element, double dt) {
        const Element_Record& e = project.Elements[element];
        const Hygral_Record& hy = Run_Material(element).Hygral;
        Corner_Equations eq = Element_Equations(e);
        Packed_Matrix k;
        double volume;
        Hygral_Step_Element_Matrix(project, element, hy.Saturated_Permeability, k, volume);
        Vector4 phi{}, q;
        for (int i = 1; i <= 4; ++i) phi[i] = run.Pressure_Head[eq[i]];
        Matrix_Times_Vector4(q, k, phi);
        double inflow = 0;  // [m3/h per metre or per radian]
        for (int i = 1; i <= 4; ++i)
            if (q[i] > 0) inflow += q[i];

        double temperature = 0, doh = 0, h_sum = 0;
        const Thermal_State& state = run.Thermal_States[element];
        for (int i = 1; i <= 4; ++i) {
            temperature += run.Temperatures[eq[i]] / 4;
            doh += state.Point[static_cast<std::size_t>(i)].Hydration_Degree / 4;
            h_sum += run.Moisture[eq[i]];
        }
        if (!hy.Use_Computed_Temperature) temperature = hy.Fixed_Temperature;
        if (!hy.Use_Computed_Doh) doh = hy.Default_Doh;
        double h = h_sum / 4;
        double hl = hy.H_Limit;
        auto water = [&](double potential) {
            return Sorption_Isotherm(hy.Water_Cement_Ratio, hy.Cement_Content, doh, temperature, hy.Air_Content * 10, hl,
                                     potential);
        };
        double w_now = water(h), w_sat = water(hl);
        double t_fill = inflow == 0 ? No_Inflow_Time : (w_sat - w_now) * volume / (inflow * 1000);

        if (dt > t_fill) {
            for (int i = 1; i <= 4; ++i) Raise(eq[i], hl);
            work.Filled[static_cast<std::size_t>(element)] = 1;
            return true;
        }
        // Partly filled: every corner moves towards the limit by the same fraction,
        // so that their mean reaches the target potential.
        double w_target = w_now + (w_sat - w_now) * dt / t_fill;
        double target = Target_Potential(hy, doh, temperature, h, w_target);
        double room = 4 * hl - h_sum;
        if (!(room > 0)) return false;
        double r = (4 * target - h_sum) / room;
        for (int i = 1; i <= 4; ++i) {
            double hc = run.Moisture[eq[i]];
            Raise(eq[i], hc + (hl - hc) * r);
        }
        return false;
    }

    /// One sweep; true when an element filled and the sweep must start again.
    bool Sweep(double dt) {
        int n = run.Num_Equations;
        Profile_Matrix K = Heat_Profile();
        auto head = run.Pressure_Head.All();
        std::fill(head.begin(), head.begin() + n + 1, 0.0);
        K.Clear(run.Heat_Skyline_Length);
        work.Fixed.assign(static_cast<std::size_t>(n) + 1, 0);
        work.Front.clear();

        For_Each_Pressure_Period(project, [this](const Border_Record& border, const Hygral_Period&) {
            Saturate(run.Node_Equation[border.Node_1]);
            Saturate(run.Node_Equation[border.Node_2]);
        });
        Assemble_Saturated_System(K);
        Fix_Border_Heads(K);
        Fix_Front_Heads(K);
        for (int e = 1; e <= n; ++e)
            if (K.Diagonal(e) == 0) {
                K.Diagonal(e) = 1.0;
                head[static_cast<std::size_t>(e)] = 0;
            }
        // Without a front nothing can fill: the heads would be read by no one.
        if (work.Front.empty()) return false;

        work.Factors.Factorize(run.System_Matrix.All(), run.Heat_Pattern()).Solve(head);
        for (int element : work.Front) {
            if (work.Filled[static_cast<std::size_t>(element)]) continue;  // once per step
            if (Fill_Front_Element(element, dt)) return true;
        }
        return false;
    }

private:
    const Project_State& project;
    Saturated_Flow_Work& work;
};

}  // namespace

void Hygral_Step_Element_Matrix(const Project_State& project, int element, double k, Packed_Matrix& K, double& V) {
    const Vector4 none{}, permeability = {0, k, k, k, k};
    Packed_Matrix unused;
    V = Integrate_Element(project, element, none, permeability, unused, K);
}

void Solve_Hygral_Step(const Project_State& project, Saturated_Flow_Work& work, double dt, double t) {
    Saturated_Step step(project, work);
    step.Prepare_Work();
    while (step.Sweep(dt)) {
    }
}
