#include "compute/run_initialisation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <utility>
#include <vector>

#include "base/rounding.h"
#include "mechanics/mech_model.h"
#include "mechanics/mechanics.h"
#include "mechanics/point_record.h"
#include "model/database.h"
#include "model/material.h"
#include "model/project_state.h"
#include "model/property_function.h"
#include "model/run_state.h"
#include "model/thermal_laws.h"
#include "model/time_function.h"

namespace {

Material_Record& Material_Of(int material_no) { return database.Materials[material_no]; }

void Resolve_Element_Materials(const Project_State& project, int variant) {
    if (run.Element_States.Count() != project.Num_Elements) run.Element_States.Resize(project.Num_Elements);
    for (int e = 1; e <= project.Num_Elements; ++e)
        if (int m = First_Material_Named(database, project.Elements[e].Material))
            run.Element_States[e].Material_No = m;
    if (!project.Variants_Enabled) return;
    if (run.Replaced_Elements.Count() != project.Num_Elements) run.Replaced_Elements.Reset(project.Num_Elements);
    for (int e = 1; e <= project.Num_Elements; ++e)
        if (run.Replaced_Elements[e]) run.Element_States[e].Material_No = project.Variant_Materials[variant];
}

void Set_Initial_Nodal_Values(const Project_State& project) {
    // Macro by macro, so a node shared by several macros takes the values of
    // the highest-numbered one.
    std::vector<std::vector<int>> by_macro(static_cast<std::size_t>(project.Num_Macros) + 1);
    for (int e = 1; e <= project.Num_Elements; ++e) {
        int m = project.Elements[e].Macro_No;
        if (m >= 1 && m <= project.Num_Macros) by_macro[static_cast<std::size_t>(m)].push_back(e);
    }
    for (const auto& elements : by_macro)
        for (int e : elements) {
            const Element_Record& element = project.Elements[e];
            for (int k = 1; k <= 4; ++k) {
                int q = run.Node_Equation[element.Corner[k]];
                run.Temperatures_Old[q] = run.Temperatures[q] = element.Init_Temperature;
                run.Moisture_Old[q] = run.Moisture[q] = element.Init_Moisture_Potential;
            }
        }
}

/// The degree of hydration a point starts at: 1 without hydration; for a law
/// that follows the maturity, what it gives at the initial maturity, so that
/// concrete placed at an age binds only the water of the hydration still to
/// come; 0 otherwise.
double Initial_Hydration_Degree(const Material_Record& m, double maturity) {
    switch (m.Hydration.Hydration_Model.Of()) {
        case Hydration_Kind::None: return 1.0;
        case Hydration_Kind::Core:
        case Hydration_Kind::Dani:
        case Hydration_Kind::Piwi:
            return Heat_Of_Hydration(m, 0, maturity, maturity).Degree * m.Hydration.Max_Degree;
        case Hydration_Kind::Constant: break;
    }
    return 0.0;
}

void Initialise_Gauss_Point(Thermal_Point_State& p, const Element_Record& element, Element_State& state,
                            const Material_Record& m, double temperature) {
    p.Maturity_Old = p.Maturity = element.Init_Maturity;
    p.C_Maturity_Old = p.C_Maturity = element.Init_Maturity;
    p.Moisture_Content_Old = p.Moisture_Content = element.Init_Moisture_Content;
    p.Hydration_Degree_Old = p.Hydration_Degree = Initial_Hydration_Degree(m, element.Init_Maturity);
    if (m.Has_Hygral) {
        run.Moist_Included = true;
        run.Saturation_Potential = m.Hygral.H_Limit;
    }
    if (!m.Has_Mechanical) {
        p.Tensile_Strength = p.Compressive_Strength = 0;
        return;
    }
    p.Tensile_Strength = Function_Value(m.Tensile_Strength, temperature, p.C_Maturity_Old);
    p.Compressive_Strength = Function_Value(m.Compressive_Strength, temperature, p.C_Maturity_Old);
    // The mechanical record itself starts with its layout (Make_Point_Records).
    const Crack_Model* crack = Crack_Model_Of(m);
    Mechanical_Kind model = m.Mechanical_Model.Of();
    bool creep = model == Mechanical_Kind::Maxwell_Chain || model == Mechanical_Kind::Burger_Model;
    if (crack && (crack->Softening || (creep && crack->EPFL)) && crack->Has_Variation) {
        state.Strength_Factor = crack->Variation_Ft;
        state.Crack_Param_2 = crack->Variation_Lvol;
    }
}

void Initialise_Gauss_States(const Project_State& project) {
    run.Moist_Included = false;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        const Element_Record& element = project.Elements[e];
        Element_State& state = run.Element_States[e];
        const Material_Record& m = Material_Of(state.Material_No);
        state.Strength_Factor = state.Crack_Param_2 = -1.0;
        for (int k = 1; k <= 4; ++k) {
            double t = run.Temperatures_Old[run.Node_Equation[element.Corner[k]]];
            Initialise_Gauss_Point(run.Thermal_States[e].Point[k], element, state, m, t);
        }
    }
}

/// A factor 2v (r - 0.5) + 1, uniform in [1 - v, 1 + v), for a variation v;
/// 1, without a draw, for none.
double Random_Factor(double v) { return v <= 0 ? 1.0 : 2 * v * (Next_Random() - 0.5) + 1.0; }

/// Every element's strength and volume factors, drawn where it has a variation.
/// Strength draws come before volume draws.
void Draw_Random_Variation(const Project_State& project) {
    for (int e = 1; e <= project.Num_Elements; ++e) {
        Element_State& element = run.Element_States[e];
        element.Strength_Factor = Random_Factor(element.Strength_Factor);
        for (int k = 1; k <= 4; ++k) {
            Thermal_Point_State& p = run.Thermal_States[e].Point[k];
            p.Tensile_Strength *= element.Strength_Factor;
            p.Compressive_Strength *= element.Strength_Factor;
        }
    }
    // The volume length it scales has no law here, but the draws stay as they are.
    for (int e = 1; e <= project.Num_Elements; ++e)
        run.Element_States[e].Crack_Param_2 = Random_Factor(run.Element_States[e].Crack_Param_2);
}

void Initialise_Circuits(const Project_State& project) {
    run.Circuit_States.Reset(project.Num_Circuits);
    for (int c = 1; c <= project.Num_Circuits; ++c) {
        const Circuit_Record& circuit = project.Circuits[c];
        Circuit_State& state = run.Circuit_States[c];
        int sections = circuit.Num_Pipes + 2;
        float inlet = static_cast<float>(
            Time_Function_Value(project.Temperature_Functions[circuit.Inlet_Function], 0));
        state.Outputs.Resize(1);
        Circuit_Output& first = state.Outputs[1];
        first.Section_Temperature.Resize(sections);
        state.Water_Temp.Reset(sections);
        state.Water_Temp_Old.Reset(sections);
        for (int i = 1; i <= sections; ++i)
            state.Water_Temp[i] = state.Water_Temp_Old[i] = first.Section_Temperature[i] = inlet;
        state.Num_Outputs = 1;
        first.Flow = static_cast<float>(
            Time_Function_Value(project.Flow_Functions[circuit.Flow_Function], circuit.Active_From));
        first.Cooling_Capacity = 0;
        first.Time = circuit.Active_From;
    }
}

void Clear_Displacements() {
    // The internal forces too: a variant must not start from the last one's.
    for (auto* v : {&run.Displacements_Old, &run.Displacements, &run.Displacement_Increments, &run.Mech_Rhs,
                    &run.Internal_Forces})
        for (int i = 1; i <= std::min(run.Num_Mech_Equations, v->Count()); ++i) (*v)[i] = 0;
}

void Clear_Supports(const Project_State& project) {
    if (run.Support_States.Count() != project.Num_Mesh_Supports) run.Support_States.Resize(project.Num_Mesh_Supports);
    for (Support_State& s : run.Support_States) {
        s.Offset_Value = 0;
        s.Offset_Captured = false;
    }
    run.Support_Values.Reset(project.Num_Mesh_Supports);
}

/// An acting interface's material and direction; one without a length or a
/// material acts no more. Returns its length.
double Complete_Interface(const Project_State& project, Interface_Record& f) {
    if (!f.Active) return 0;
    const auto& nodes = project.Nodes;
    double dx = nodes[f.Node_2].X - nodes[f.Node_1].X, dy = nodes[f.Node_2].Y - nodes[f.Node_1].Y;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) {
        f.Active = false;
        return 0;
    }
    f.Material_No = Last_Material_Named(database, f.Layer_Type);
    if (f.Material_No == 0) {
        f.Active = false;
        return length;
    }
    f.Cos = dx / length;
    f.Sin = dy / length;
    return length;
}

/// A bar element's material; it acts only with a steel of the database.
bool Complete_Bar(Rebar_Record& bar) {
    bar.Material_No = Last_Material_Named(database, bar.Material);
    bar.Active = bar.Material_No != 0 && Material_Of(bar.Material_No).Is_Rebar;
    return bar.Active;
}

void Initialise_Interfaces(Project_State& project) {
    const auto& nodes = project.Nodes;
    for (int j = 1; j <= project.Num_Interfaces; ++j) {
        Interface_Record& f = project.Interfaces[j];
        Interface_State& state = run.Interface_States[j];
        if (!f.Active) continue;
        state.Length = Complete_Interface(project, f);
        if (!f.Active) continue;
        const Material_Record& m = Material_Of(f.Material_No);
        static constexpr int normal_entry[] = {0, 7, 21, 33}, shear_entry[] = {0, 8, 22, 34};
        int type = std::clamp(m.Interface_Type, 0, 3);
        for (int p = 1; p <= 2; ++p) {
            state.Normal_Stiffness[p] = type ? m.Interface_Props[normal_entry[type]] : 0;
            state.Shear_Stiffness[p] = type ? m.Interface_Props[shear_entry[type]] : 0;
        }
        if (project.Out_Of_Plane.Axisymmetric) {
            state.Weight[1] = (project.Out_Of_Plane.Offset_Radius + nodes[f.Node_1].X) * state.Length * 0.5;
            state.Weight[2] = (project.Out_Of_Plane.Offset_Radius + nodes[f.Node_2].X) * state.Length * 0.5;
        } else {
            double t1 = project.Elements[state.Element_1].Thickness, t2 = project.Elements[state.Element_2].Thickness;
            state.Weight[1] = state.Weight[2] = (t1 < t2 ? t1 : t2) * state.Length * 0.5;
        }
        for (auto* h : {&state.Max_Opening_Old, &state.Max_Opening, &state.Plastic_Slip_Old, &state.Plastic_Slip,
                        &state.Max_Shear_Displacement_Old, &state.Max_Shear_Displacement, &state.Normal_Jump_Old,
                        &state.Normal_Jump, &state.Shear_Jump_Old, &state.Shear_Jump})
            h->fill(0);
        state.Friction = 0;
        if (type == 1 || type == 3) {
            double phi = m.Interface_Props[type == 1 ? 5 : 31] * 0.017453;
            if (std::cos(phi) > 0) state.Friction = (std::sin(phi) + 1) * 0.5 / std::cos(phi);
        } else if (type == 2) {
            state.Friction = m.Interface_Props[23];
        }
    }
}

void Initialise_Rebars(Project_State& project) {
    for (int b = 1; b <= project.Num_Rebars; ++b) {
        Rebar_Record& bar = project.Rebars[b];
        Rebar_State& state = run.Rebar_States[b];
        for (auto* v : {&state.Axial_Strain, &state.Plastic_Strain_Old, &state.Plastic_Strain, &state.Hardening_Old,
                        &state.Hardening, &state.Axial_Stress, &state.Tangent_Modulus, &state.Axial_Aux_Old, &state.Axial_Aux,
                        &state.Axial_Aux2_Old, &state.Axial_Aux2})
            *v = 0;
        state.Segment[1] = Rebar_Segment{};
        state.Area = bar.Diameter * 0.785398163 * bar.Diameter;
        state.Perimeter = bar.Diameter * 3.141592654;
        if (!Complete_Bar(bar)) continue;
        const Rebar_Data& r = Material_Of(bar.Material_No).Rebar;
        state.Strain_Bound_1 = state.Strain_Bound_2 = r.Num_Steel_Points >= 2 ? r.Steel_Strain[2] : 0;
        state.Elastic_Modulus = state.Tangent_Modulus = Steel_Unloading_Modulus(r);
        double kb = r.Num_Bond_Points >= 2 && r.Bond_Slip[2] > 0 ? r.Bond_Stress[2] / r.Bond_Slip[2] : 0;
        state.Segment[1].Bond_Stiffness.fill(kb);
        state.Segment[2] = state.Segment[1];
    }
}

}  // namespace

double Steel_Unloading_Modulus(const Rebar_Data& r) {
    for (int k = 1; k <= r.Num_Steel_Points; ++k) {
        if (r.Steel_Strain[k] != 0) continue;
        int a = k < r.Num_Steel_Points ? k : k - 1;
        if (a < 1) return 0;
        double slope = (r.Steel_Stress[a + 1] - r.Steel_Stress[a]) / (r.Steel_Strain[a + 1] - r.Steel_Strain[a]);
        return std::isfinite(slope) && slope > 0 ? slope : 0;
    }
    return 0;
}

double Next_Random() { return run.Random_Variation() * (1.0 / 4294967296.0); }

void Restart_Random_Variation() { run.Random_Variation = std::mt19937{}; }

void Initialise_Computation(Project_State& project, int variant) {
    run.Thermal_States.Reset(project.Num_Elements);
    run.Mech_Points = Point_Store{};
    Resolve_Element_Materials(project, variant);
    Set_Initial_Nodal_Values(project);
    Initialise_Gauss_States(project);
    if (project.Mech_Included) {
        Make_Point_Records(project);
        Draw_Random_Variation(project);
    } else {
        // Without the random pass the variations would act as factors.
        for (int e = 1; e <= project.Num_Elements; ++e)
            run.Element_States[e].Strength_Factor = run.Element_States[e].Crack_Param_2 = 1.0;
    }
    Initialise_Circuits(project);
    if (project.Mech_Included) Clear_Displacements();
    Clear_Supports(project);
    if (!project.Mech_Included) return;
    Initialise_Interfaces(project);
    Initialise_Rebars(project);
}

void Copy_Derived_Records(const Project_State& computed, Project_State& edited) {
    if (!computed.Mech_Included) return;  // a run without mechanics derives none
    int elements = std::min(computed.Num_Elements, edited.Num_Elements);
    for (int e = 1; e <= elements; ++e) edited.Elements[e].Dof_Nodes = computed.Elements[e].Dof_Nodes;
    int supports = std::min(computed.Num_Mesh_Supports, edited.Num_Mesh_Supports);
    for (int i = 1; i <= supports; ++i) edited.Mesh_Supports[i].Dofs = computed.Mesh_Supports[i].Dofs;
    int interfaces = std::min(computed.Num_Interfaces, edited.Num_Interfaces);
    for (int j = 1; j <= interfaces; ++j) {
        const Interface_Record& from = computed.Interfaces[j];
        Interface_Record& to = edited.Interfaces[j];
        to.Active = from.Active;
        to.Material_No = from.Material_No;
        to.Cos = from.Cos;
        to.Sin = from.Sin;
    }
    int loads = std::min(computed.Num_Point_Loads, edited.Num_Point_Loads);
    for (int i = 1; i <= loads; ++i) {
        edited.Point_Loads[i].Cos_Angle = computed.Point_Loads[i].Cos_Angle;
        edited.Point_Loads[i].Sin_Angle = computed.Point_Loads[i].Sin_Angle;
    }
    // The bar elements are the numbering's own.
    edited.Num_Rebars = computed.Num_Rebars;
    edited.Rebars = computed.Rebars;
    edited.Num_Extra_Nodes = computed.Num_Extra_Nodes;
}

void Take_Records_Of_Numbering(Project_State& project, double bar_end_tolerance) {
    if (!project.Mech_Included) return;
    Project_State numbered = project;
    Mech_Work mech;
    try {
        Number_Mechanical_Dofs(numbered, mech);
    } catch (const std::exception&) {
        return;  // no run numbers this project (too many bar elements, as it has said)
    }
    Link_Supports_To_Rebars(numbered, mech, bar_end_tolerance);
    for (int j = 1; j <= numbered.Num_Interfaces; ++j) Complete_Interface(numbered, numbered.Interfaces[j]);
    for (int b = 1; b <= numbered.Num_Rebars; ++b) Complete_Bar(numbered.Rebars[b]);
    // Equal records are left as they are: a project saved after its run stays saved.
    Copy_Derived_Records(numbered, project);
}

namespace {
/// The steps or storages of a period of that length [h]: the nearest whole
/// number of intervals, and one where that is none.
int Parts_Of(double length, double interval) {
    int n = Round_To_Int(length / interval);
    return n == 0 ? 1 : n;
}
}  // namespace

Time_Step_Table Make_Time_Steps(const List<Period_Record>& periods, int num_periods, double end_time) {
    Time_Step_Table table;
    if (num_periods < 1) return table;
    std::vector<double> times{0};
    std::vector<char> stored{0};
    for (int p = 1; p <= num_periods; ++p) {
        const Period_Record& period = periods[p];
        if (period.From > end_time) continue;
        double length = period.Until - period.From;
        int n = Parts_Of(length, period.Time_Increment);
        for (int k = 1; k <= n; ++k) {
            times.push_back(k * length / n + period.From);
            stored.push_back(0);
            if (end_time <= times.back()) break;
        }
        int m = Parts_Of(length, period.Storage_Interval);
        for (int k = 1; k <= m; ++k) {
            double storage_time = k * length / m + period.From;
            // The nearest step; of two equally near the earlier. The steps rise,
            // so only the two around the storage time can be nearest.
            auto it = std::lower_bound(times.begin() + 1, times.end(), storage_time);
            std::size_t j = static_cast<std::size_t>(it - times.begin());
            std::size_t best = 0;
            double distance = 1e8;
            for (std::size_t c : {j - 1, j})
                if (c >= 1 && c < times.size() && std::abs(times[c] - storage_time) < distance) {
                    best = c;
                    distance = std::abs(times[c] - storage_time);
                }
            if (best) stored[best] = 1;
        }
    }
    table.Num_Time_Steps = static_cast<int>(times.size()) - 1;
    table.Step_Times.Reset(table.Num_Time_Steps);
    table.Storage_Step.Reset(table.Num_Time_Steps);
    for (int s = 1; s <= table.Num_Time_Steps; ++s) {
        table.Step_Times[s] = times[static_cast<std::size_t>(s)];
        table.Storage_Step[s] = stored[static_cast<std::size_t>(s)] != 0;
    }
    return table;
}

long long Table_Step_Count(const List<Period_Record>& periods, int num_periods, double end_time) {
    long long count = 0;
    for (int p = 1; p <= num_periods; ++p) {
        const Period_Record& period = periods[p];
        if (period.From > end_time) continue;
        double length = period.Until - period.From;
        long long n = Parts_Of(length, period.Time_Increment);
        // The steps up to the first that reaches the end time, as the table makes them.
        long long k = static_cast<long long>(std::ceil((end_time - period.From) * static_cast<double>(n) / length));
        k = std::clamp(k, 1LL, n);
        while (k > 1 && (k - 1) * length / static_cast<double>(n) + period.From >= end_time) --k;
        while (k < n && k * length / static_cast<double>(n) + period.From < end_time) ++k;
        count += k;
    }
    return count;
}

void Set_Time_Steps(const Project_State& project) {
    if (project.Num_Periods < 1) {
        run.Num_Time_Steps = 0;
        return;
    }
    Time_Step_Table table = Make_Time_Steps(project.Periods, project.Num_Periods, project.End_Time);
    run.Num_Time_Steps = table.Num_Time_Steps;
    run.Step_Times = std::move(table.Step_Times);
    run.Storage_Step = std::move(table.Storage_Step);
}
