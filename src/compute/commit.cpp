#include "compute/commit.h"

#include "base/parallel.h"
#include "compute/heat.h"
#include "compute/result_format.h"
#include "mechanics/mechanics.h"
#include "mechanics/point_record.h"
#include "model/database.h"
#include "model/material.h"
#include "model/project_state.h"
#include "model/property_function.h"
#include "model/run_state.h"
#include "model/time_function.h"

namespace {

void Commit_Nodal_Fields() {
    for (int e = 1; e <= run.Num_Equations; ++e) {
        run.Temperatures_Old[e] = run.Temperatures[e];
        run.Moisture_Old[e] = run.Moisture[e];
    }
}

void Commit(Vector_Pair& v) { v.Old = v.Now; }
void Commit(Value_Pair& v) { v.Old = v.Now; }

void Commit_Creep_State(const Point_Record& g, const Material_Record& m) {
    // A chain's units, and the Burger model's Kelvin body, besides the total.
    for (int u = 0; u <= g.Kept_Units(); ++u) Commit(g.Stress(u));
    Commit(g.Core().Strain);
    if (Vector_Pair* kelvin = g.Kelvin()) Commit(*kelvin);
    if (m.Mechanical_Model.Of() == Mechanical_Kind::Burger_Model && m.Burger.Crack.EPFL && g.Crack())
        g.Crack()->Softening_Old[1] = g.Crack()->Softening[1];
}

void Commit_Crack_State(Crack_Record& c) {
    for (std::size_t i = 1; i <= 3; ++i) {
        c.Softening_Old[i] = c.Softening[i];
        c.Strain_Old[i] = c.Strain[i];
        c.Max_Width_Old[i] = c.Max_Width[i];
    }
    Commit(c.Cos);
    Commit(c.Sin);
}

/// The mechanical history of one point.
void Commit_Mechanical_Point(const Point_Record& g, const Material_Record& m) {
    if (m.Mechanical_Model.Of() != Mechanical_Kind::Other) Commit_Creep_State(g, m);
    if (Crack_Record* crack = g.Crack()) Commit_Crack_State(*crack);
    if (Vector_Pair* inelastic = g.Inelastic_Strain()) Commit(*inelastic);
    Commit(g.Core().Max_Principal_Stress);
}

constexpr int Committed_Part = 256;  // elements

// The creep models take the tensile strength kept at the interpolation (set
// with the other strengths), so theirs is not evaluated here. Without mechanics the stresses, strains and
// cracks never leave their start, and only the strengths are committed.
Committed_Points Commit_Gauss_Points(const Project_State& project, bool interpolate, Heat_Work* heat,
                                     const Pending_Acceptance* acceptance) {
    bool mech = project.Mech_Included;
    // Without mechanics the kept tensile strength goes straight to the point,
    // and without moisture nothing reads the degree a step starts from or
    // changes the moisture content: a point's second cache line stays as it is.
    bool kept_here = interpolate && !mech;
    bool moisture = run.Moist_Included;
    auto commit = [&project, mech, interpolate, kept_here, moisture, heat, acceptance](Committed_Points& found, int e) {
        if (acceptance) Accept_Element(project, *acceptance, e);
        if (heat) Write_Pending_Points(*heat, e);
        if (interpolate && !kept_here) Interpolate_Element_To_Gauss_Points(project, e);
        double factor = run.Element_States[e].Strength_Factor;
        double f = factor < -0.99 ? 1.0 : factor;
        const Material_Record& m = Run_Material(e);
        Mechanical_Kind kind = m.Mechanical_Model.Of();
        bool kept_strength = kind == Mechanical_Kind::Burger_Model || kind == Mechanical_Kind::Maxwell_Chain;
        bool c_maturity = m.Has_Maturity && m.Has_C_Method;
        // The corner's temperature, only for a strength that reads it.
        bool reads_t = Reads_Temperature(m.Tensile_Strength) || Reads_Temperature(m.Compressive_Strength);
        for (int k = 1; k <= 4; ++k) {
            Thermal_Point_State& p = run.Thermal_States[e].Point[k];
            double t = reads_t ? run.Temperatures_Old[run.Node_Equation[project.Elements[e].Corner[k]]] : 0.0;
            p.Maturity_Old = p.Maturity;
            p.C_Maturity_Old = p.C_Maturity;
            if (moisture) {
                p.Moisture_Content_Old = p.Moisture_Content;
                p.Hydration_Degree_Old = p.Hydration_Degree;
            }
            if (!m.Has_Mechanical) {
                p.Tensile_Strength = p.Compressive_Strength = 0;
                continue;
            }
            // A point with its node's values takes the node's strengths, where both follow the maturity here.
            const Node_Strength* node =
                heat && (kept_here || !kept_strength) ? Pending_Point_Strength(*heat, e, k) : nullptr;
            double maturity = c_maturity ? p.C_Maturity_Old : p.Maturity_Old;
            if (node)
                p.Tensile_Strength = node->Tensile * f;
            else if (!kept_strength)
                p.Tensile_Strength = Function_Value(m.Tensile_Strength, t, maturity) * f;
            else if (kept_here)
                p.Tensile_Strength = Kept_Tensile_Strength(project.Elements[e], k, p, m, f);
            else
                p.Tensile_Strength = p.Tensile_Strength_Saved;
            p.Compressive_Strength =
                node ? node->Compressive * f : Function_Value(m.Compressive_Strength, t, maturity) * f;
            if (mech) Commit_Mechanical_Point(Mech_Point(e, k), m);
        }
        // While the element's points are at hand.
        found.Unstorable_Bits |= Unstorable_Bits(e, mech);
        found.Ranges.Take(e, mech);
    };
    if (heat) Share_Node_Strengths(*heat);
    // A part's ranges fill many cache lines: parts of many elements, so that few are merged.
    return Parallel_Reduce<Committed_Points>(
        1, project.Num_Elements, commit,
        [](Committed_Points& earlier, const Committed_Points& later) {
            earlier.Unstorable_Bits |= later.Unstorable_Bits;
            earlier.Ranges.Take(later.Ranges);
        },
        Committed_Part);
}

void Commit_Circuits(const Project_State& project, double t) {
    double mid = run.Mid_Time;
    for (int c = 1; c <= project.Num_Circuits; ++c) {
        const Circuit_Record& circuit = project.Circuits[c];
        Circuit_State& state = run.Circuit_States[c];
        int sections = circuit.Num_Pipes + 2;
        if (circuit.Active_From < mid && mid < circuit.Active_Until) {
            Circuit_Output out;
            out.Section_Temperature.Reset(sections);
            out.Time = t;
            out.Flow = static_cast<float>(Time_Function_Value(project.Flow_Functions[circuit.Flow_Function], t));
            out.Cooling_Capacity = static_cast<float>((state.Water_Temp[sections] - state.Water_Temp[1]) *
                                                      out.Flow * circuit.Capacity / 3600);
            for (int i = 1; i <= sections; ++i) out.Section_Temperature[i] = state.Water_Temp[i];
            state.Num_Outputs += 1;
            state.Outputs.Resize(state.Num_Outputs);
            state.Outputs[state.Num_Outputs] = std::move(out);
        }
        for (int i = 1; i <= sections; ++i) state.Water_Temp_Old[i] = state.Water_Temp[i];
    }
}

void Commit_Mechanics(const Project_State& project) {
    for (int e = 1; e <= run.Num_Mech_Equations; ++e) run.Displacements_Old[e] = run.Displacements[e];
    for (int j = 1; j <= project.Num_Interfaces; ++j) {
        if (!project.Interfaces[j].Active) continue;
        Interface_State& f = run.Interface_States[j];
        for (int p = 1; p <= 2; ++p) {
            f.Max_Opening_Old[p] = f.Max_Opening[p];
            f.Plastic_Slip_Old[p] = f.Plastic_Slip[p];
            f.Max_Shear_Displacement_Old[p] = f.Max_Shear_Displacement[p];
            f.Normal_Jump_Old[p] = f.Normal_Jump[p];
            f.Shear_Jump_Old[p] = f.Shear_Jump[p];
        }
    }
    for (int b = 1; b <= project.Num_Rebars; ++b) {
        if (!project.Rebars[b].Active) continue;
        Rebar_State& bar = run.Rebar_States[b];
        bar.Plastic_Strain_Old = bar.Plastic_Strain;
        bar.Axial_Aux_Old = bar.Axial_Aux;
        bar.Hardening_Old = bar.Hardening;
        bar.Axial_Aux2_Old = bar.Axial_Aux2;
        for (int end = 1; end <= 2; ++end) {
            Rebar_Segment& s = bar.Segment[end];
            s.Plastic_Slip_Old = s.Plastic_Slip;
            s.Bond_Aux_Old = s.Bond_Aux;
            s.Max_Slip_Old = s.Max_Slip;
        }
    }
}

}  // namespace

void Commit_Mechanical_Part(const Project_State& project, const Pending_Acceptance* acceptance) {
    Parallel_For(1, project.Num_Elements, [&](int e) {
        if (acceptance) Accept_Element(project, *acceptance, e);
        const Material_Record& m = Run_Material(e);
        if (!m.Has_Mechanical) return;
        for (int k = 1; k <= 4; ++k) Commit_Mechanical_Point(Mech_Point(e, k), m);
    });
    Commit_Mechanics(project);
}

Committed_Points Commit_Time_Step(const Project_State& project, double t, bool interpolate, Heat_Work* heat,
                                  const Pending_Acceptance* acceptance) {
    Commit_Nodal_Fields();
    Committed_Points points = Commit_Gauss_Points(project, interpolate, heat, acceptance);
    if (heat) Pending_Points_Written(*heat);
    Commit_Circuits(project, t);
    if (project.Mech_Included) Commit_Mechanics(project);
    return points;
}
