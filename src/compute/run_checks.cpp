#include "compute/run_checks.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/host.h"
#include "base/number_text.h"
#include "compute/prescribed_data.h"
#include "compute/run_initialisation.h"
#include "mechanics/mech_model.h"
#include "model/database.h"
#include "model/material.h"
#include "model/material_check.h"
#include "model/project_state.h"
#include "model/value_limits.h"
#include "model/run_state.h"
#include "model/thermal_laws.h"

namespace {

// Where the laws' Kelvin scale reaches 0 [°C]: at or below it the maturity law divides by 0 or overflows.
constexpr double Absolute_Zero = -Kelvin(0);

/// Thrown with the text that says why the run cannot start.
struct Refusal {
    std::string Text;
};

/// Up to ten items of a list, then how many more.
std::string Listing(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < 10; ++i) text += (i ? ", " : "") + items[i];
    if (items.size() > 10) text += " and " + std::to_string(items.size() - 10) + " more";
    return text;
}

bool Any_Element_Replaced(const Project_State& project) {
    if (!project.Variants_Enabled || run.Replaced_Elements.Count() != project.Num_Elements) return false;
    for (int e = 1; e <= project.Num_Elements; ++e)
        if (run.Replaced_Elements[e]) return true;
    return false;
}

/// Each mesh border with a condition must be a side of an element, or the solver has no place for its terms.
void Check_Mesh_Borders(const Project_State& project) {
    auto key = [](long long a, long long b) { return std::min(a, b) * (Max_Nodes + 1LL) + std::max(a, b); };
    std::unordered_set<long long> sides;
    sides.reserve(static_cast<std::size_t>(4 * project.Num_Elements));
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k)
            sides.insert(key(project.Elements[e].Corner[k], project.Elements[e].Corner[Next_Corner(k)]));
    for (int b = 1; b <= project.Num_Mesh_Borders; ++b) {
        const Border_Record& border = project.Mesh_Borders[b];
        if ((border.Thermal_Active || border.Hygral_Active) && !sides.contains(key(border.Node_1, border.Node_2)))
            throw Refusal{"Mesh border " + std::to_string(b) + " (nodes " + std::to_string(border.Node_1) + " and " +
                          std::to_string(border.Node_2) + ") is no side of an element. Make the mesh again."};
    }
}

}  // namespace

std::vector<int> Unsound_Elements(const Project_State& project) {
    std::vector<int> unsound;
    int count = std::min(project.Num_Elements, project.Elements.Count());
    for (int e = 1; e <= count; ++e) {
        const auto& corner = project.Elements[e].Corner;
        bool corners_ok = true;
        for (int k = 1; k <= 4; ++k) {
            int n = corner[k];
            if (n < 1 || n > project.Num_Nodes || n > project.Nodes.Count()) corners_ok = false;
            for (int j = 1; j < k; ++j) corners_ok = corners_ok && corner[j] != n;
        }
        // det J must be positive at every Gauss point: corners counter-clockwise, not too distorted.
        if (!corners_ok || !Jacobian_Positive(Element_Quad(project, project.Elements[e]))) unsound.push_back(e);
    }
    return unsound;
}

namespace {

/// Every pipe has its ring of eight mesh nodes; a file may hold a circuit marked integrated without them.
bool Circuit_Rings_On_Mesh(const Project_State& project) {
    for (int c = 1; c <= project.Num_Circuits; ++c) {
        const Circuit_Record& circuit = project.Circuits[c];
        if (circuit.Section_Nodes.Count() < circuit.Num_Pipes) return false;
        for (int j = 1; j <= circuit.Num_Pipes; ++j)
            for (std::size_t k = 1; k <= 8; ++k)
                if (circuit.Section_Nodes[j][k] < 1 || circuit.Section_Nodes[j][k] > project.Num_Nodes) return false;
    }
    return true;
}

void Check_Mesh(const Project_State& project) {
    if (project.Num_Elements < 1 || project.Num_Nodes < 1) throw Refusal{"There is no mesh to compute."};
    std::vector<std::string> bad;
    for (int e : Unsound_Elements(project)) bad.push_back(std::to_string(e));
    auto near = Near_Origin;
    for (int n = 1; n <= project.Num_Nodes; ++n)
        if (!near(project.Nodes[n].X, project.Nodes[n].Y))
            throw Refusal{"Node " + std::to_string(n) + " lies beyond 1000 km of the origin."};
    for (int n = 1; n <= project.Num_Design_Nodes; ++n)
        if (!near(project.Design_Node_X[n], project.Design_Node_Y[n]))
            throw Refusal{"Design node " + std::to_string(n) + " lies beyond 1000 km of the origin."};
    if (!bad.empty())
        throw Refusal{"These elements have their corners in the wrong order or are too distorted to compute: " +
                      Listing(bad) + "."};
    Check_Mesh_Borders(project);
    if (!Usable_Value(project.Out_Of_Plane.Offset_Radius))
        throw Refusal{"The offset radius of the section is not a number within 1E20."};
    if (project.Out_Of_Plane.Axisymmetric)
        for (int n = 1; n <= project.Num_Nodes; ++n)
            if (project.Nodes[n].X < -project.Out_Of_Plane.Offset_Radius)
                throw Refusal{"Node " + std::to_string(n) + " lies at a negative radius (" +
                              Number_Text(project.Out_Of_Plane.Offset_Radius + project.Nodes[n].X) +
                              " mm). An axisymmetric section must lie on one side of its axis."};
}

/// The materials a run gives its elements: each element's by name, and the variants' replacements.
std::set<int> Used_Material_Numbers(const Project_State& project) {
    std::set<int> used;
    for (int e = 1; e <= project.Num_Elements; ++e)
        if (int m = First_Material_Named(database, project.Elements[e].Material)) used.insert(m);
    if (Any_Element_Replaced(project)) {
        for (int v = 1; v <= project.Num_Variants; ++v) used.insert(project.Variant_Materials[v]);
        if (project.Num_Variants == 0) used.insert(run.Replaced_Material);
    }
    return used;
}

void Check_Materials(const Project_State& project) {
    std::set<std::string> missing;
    for (int e = 1; e <= project.Num_Elements; ++e)
        if (!First_Material_Named(database, project.Elements[e].Material))
            missing.insert("\"" + project.Elements[e].Material + "\"");
    if (!missing.empty())
        throw Refusal{"These materials of the mesh are not in the material database: " +
                      Listing({missing.begin(), missing.end()}) + "."};
    if (project.Num_Variants >= 2 && !Any_Element_Replaced(project))
        throw Refusal{"The material replacement of the computation variants must be chosen again under \"Runset\"."};
    if (Any_Element_Replaced(project))
        for (int v = 1; v <= std::max(1, project.Num_Variants); ++v) {
            // Without a list of variants the one variant takes the replaced material.
            int m = project.Num_Variants == 0             ? run.Replaced_Material
                    : project.Variant_Materials.Valid(v) ? project.Variant_Materials[v]
                                                         : 0;
            if (m < 1 || m > database.Num_Materials)
                throw Refusal{"Computation variant " + std::to_string(v) + " has no material of the database."};
        }
    for (int m : Used_Material_Numbers(project)) {
        const Material_Record& material = database.Materials[m];
        // A joint's or a bar's material has no laws for an element: it would be computed as inert.
        if (material.Is_Interface || material.Is_Rebar)
            throw Refusal{"The elements cannot take the material \"" + material.Name + "\": it is the material of " +
                          (material.Is_Interface ? "a joint." : "a reinforcing bar.")};
        // The laws divide by some values as they stand: inf or NaN must not reach the solver.
        std::string why = Unusable_Material_Value(material, project.Mech_Included);
        if (!why.empty())
            throw Refusal{"Material \"" + material.Name + "\" cannot be computed: " + why + "."};
    }
}

/// A window of presence [h] that ends before it starts.
void Check_Window(const std::string& item, double from, double until) {
    if (!Usable_Value(from) || !Usable_Value(until)) throw Refusal{item + ": the times \"From\" and \"Until\" must be numbers."};
    if (until < from)
        throw Refusal{item + ": \"Until\" (" + Number_Text(until) + " h) lies before \"From\" (" +
                      Number_Text(from) + " h)."};
}

void Check_Value(bool ok, const std::string& item, const std::string& what) {
    if (!ok) throw Refusal{item + ": " + what + "."};
}

void Check_Thermal_Period(const std::string& item, const Thermal_Period& t) {
    Check_Window(item, t.From, t.Until);
    Check_Value(t.Convection >= 0 && Usable_Value(t.Convection), item, "the convection coefficient must be 0 or more");
    auto fraction = [](double x) { return x >= 0 && x <= 1; };
    Check_Value(fraction(t.Es) && fraction(t.Ea), item, "an emissivity must lie between 0 and 1");
    Check_Value(fraction(t.Er), item, "the absorption must lie between 0 and 1");
}

void Check_Hygral_Period(const std::string& item, const Hygral_Period& h) {
    Check_Window(item, h.From, h.Until);
    Check_Value(h.Transfer >= 0 && Usable_Value(h.Transfer), item, "the moisture transfer coefficient must be 0 or more");
    Check_Value(Usable_Value(h.Water_Level), item, "the water level must be a number");
}

/// A border's periods follow each other as its period grid shows them: a gap would leave the border
/// without its condition, and an overlap give the first period's where the grid shows the second's.
template <class Period>
void Check_Sequence(const std::string& item, const char* word, const List<Period>& periods, int count) {
    for (int p = 2; p <= std::min(count, periods.Count()); ++p)
        if (periods[p].From != periods[p - 1].Until)
            throw Refusal{item + ", " + word + std::to_string(p) + " must start where " + word +
                          std::to_string(p - 1) + " ends."};
}

void Check_Border(const std::string& item, const Border_Record& border) {
    if (border.Thermal_Active) {
        for (int p = 1; p <= std::min(border.Num_Thermal_Periods, border.Thermal_Periods.Count()); ++p)
            Check_Thermal_Period(item + ", period " + std::to_string(p), border.Thermal_Periods[p]);
        Check_Sequence(item, "period ", border.Thermal_Periods, border.Num_Thermal_Periods);
    }
    // Moisture periods are kept while moisture is off, and come into force when it is turned on.
    for (int p = 1; p <= std::min(border.Num_Hygral_Periods, border.Hygral_Periods.Count()); ++p)
        Check_Hygral_Period(item + ", moisture period " + std::to_string(p), border.Hygral_Periods[p]);
    Check_Sequence(item, "moisture period ", border.Hygral_Periods, border.Num_Hygral_Periods);
}

/// The values a macro gives its elements; a record of either, named by its macro.
template <class Record>
void Check_Macro_Values(const std::string& item, const Record& r) {
    Check_Value(r.Thickness >= 0 && Usable_Value(r.Thickness), item, "the thickness must be 0 or more");
    Check_Value(Usable_Value(r.Init_Temperature), item, "the initial temperature must be a number within 1E20");
    Check_Value(r.Init_Temperature > Absolute_Zero, item, "the initial temperature must lie above absolute zero, -273 oC");
    Check_Value(r.Init_Maturity >= 0 && Usable_Value(r.Init_Maturity), item, "the initial maturity must be 0 or more");
    Check_Value(r.Init_Moisture_Potential >= 0 && Usable_Value(r.Init_Moisture_Potential), item,
                "the initial moisture potential must be 0 or more");
    Check_Value(r.Init_Moisture_Content >= 0 && Usable_Value(r.Init_Moisture_Content), item,
                "the initial moisture content must be 0 or more");
    Check_Window(item, r.Present_From, r.Present_Until);
    Check_Value(Usable_Value(r.Dead_Weight_Time), item, "the time of the dead weight must be a number");
}

void Check_Element_Values(const Project_State& project) {
    for (int m = 1; m <= std::min(project.Num_Macros, project.Macros.Count()); ++m)
        Check_Macro_Values("Macro " + std::to_string(m), project.Macros[m]);
    // A plane section's stiffness and weight scale with the thickness: at 0 the element carries nothing.
    bool needs_thickness = project.Mech_Included && !project.Out_Of_Plane.Axisymmetric;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        const Element_Record& el = project.Elements[e];
        std::string item = el.Macro_No >= 1 ? "Macro " + std::to_string(el.Macro_No) : "Element " + std::to_string(e);
        Check_Macro_Values(item, el);
        if (!needs_thickness || el.Thickness > 0) continue;
        int m = First_Material_Named(database, el.Material);
        Check_Value(!m || !database.Materials[m].Has_Mechanical, item,
                    "the thickness must be above 0 for the mechanical analysis of a plane section");
    }
}

void Check_Supports(const Project_State& project, const std::string& kind, const List<Support_Record>& supports,
                    int count) {
    for (int i = 1; i <= std::min(count, supports.Count()); ++i) {
        const Support_Record& s = supports[i];
        std::string item = kind + " " + std::to_string(i);
        Check_Window(item, s.Present_From, s.Present_Until);
        Check_Value(Usable_Value(s.Angle), item, "the angle must be a number");
        Check_Value(Near_Origin(s.X, s.Y), item, "it lies beyond 1000 km of the origin");
        Check_Value(Usable_Value(s.Xi) && Usable_Value(s.Eta), item, "its place in its element must be a number");
        // A constant spring function is a stiffness; below 0 the spring would push the structure on.
        if (!s.Is_Spring || s.Spring_Function < 1 || s.Spring_Function > project.Spring_Functions.Count()) continue;
        const Time_Function& spring = project.Spring_Functions[s.Spring_Function];
        Check_Value(!spring.Is_Constant || spring.Constant >= 0, item,
                    "its spring stiffness (spring function " + std::to_string(s.Spring_Function) + ") is below 0");
    }
}

void Check_Loads(const std::string& kind, const List<Load_Record>& loads, int count) {
    for (int i = 1; i <= std::min(count, loads.Count()); ++i) {
        const Load_Record& l = loads[i];
        std::string item = kind + " " + std::to_string(i);
        Check_Window(item, l.Present_From, l.Present_Until);
        Check_Value(Usable_Value(l.Value) && Usable_Value(l.Factor) && Usable_Value(l.Level) && Usable_Value(l.Angle), item,
                    "the load, its factor, level and angle must lie within 1E20");
        Check_Value(Near_Origin(l.X, l.Y), item, "it lies beyond 1000 km of the origin");
        Check_Value(Usable_Value(l.Xi) && Usable_Value(l.Eta), item, "its place in its element must be a number");
    }
}

void Check_Functions(const Project_State& project) {
    static const char* const names[Num_Function_Kinds] = {"Temperature", "Radiation", "Flow",     "Displacement",
                                                          "Spring",      "Moisture",  "Water pressure", "Load"};
    for (int k = 0; k < Num_Function_Kinds; ++k) {
        Function_Kind kind = static_cast<Function_Kind>(k);
        const List<Time_Function>& functions = project.Functions(kind);
        for (int f = 1; f <= std::min(project.Num_Functions(kind), functions.Count()); ++f) {
            const Time_Function& fn = functions[f];
            bool ok = Usable_Value(fn.Constant) && Usable_Value(fn.Average) && Usable_Value(fn.Cut_Off);
            for (int j = 1; j <= std::min(fn.Num_Sines, fn.Amplitude.Count()); ++j)
                ok = ok && Usable_Value(fn.Amplitude[j]) && Usable_Value(fn.Frequency[j]) && Usable_Value(fn.Phase[j]);
            for (int j = 1; j <= std::min(fn.Num_Points, fn.Values.Count()); ++j)
                ok = ok && Usable_Value(fn.Values[j]) && Usable_Value(fn.Times[j]);
            std::string item = std::string(names[k]) + " function " + std::to_string(f);
            Check_Value(ok, item, "its values must lie within 1E20");
            // The run reads a table as rising in time (a spring's in displacement), as the points grid sorts
            // it; a table read from a file keeps the file's order, and falling, it would give other values
            // than its plot shows.
            if (!fn.Is_Table || fn.Is_Constant || fn.Is_Periodic) continue;
            for (int j = 2; j <= std::min(fn.Num_Points, fn.Times.Count()); ++j)
                if (fn.Times[j] < fn.Times[j - 1])
                    throw Refusal{item + ": point " + std::to_string(j) + " (at " + Number_Text(fn.Times[j]) +
                                  ") lies before point " + std::to_string(j - 1) + " (at " +
                                  Number_Text(fn.Times[j - 1]) + "); the points of a table must follow in order."};
        }
    }
}

/// The least value a function can give: a periodic one when its sines meet at their troughs.
double Lowest_Value(const Time_Function& f) {
    double lowest = 0;
    if (f.Is_Constant) {
        lowest = f.Constant;
    } else if (f.Is_Periodic) {
        lowest = f.Average;
        for (int j = 1; j <= std::min(f.Num_Sines, f.Amplitude.Count()); ++j) lowest -= std::abs(f.Amplitude[j]);
    } else if (f.Is_Table && f.Num_Points >= 1) {
        lowest = f.Values[1];
        for (int j = 2; j <= std::min(f.Num_Points, f.Values.Count()); ++j) lowest = std::min(lowest, f.Values[j]);
    }
    return f.Has_Cut_Off ? std::max(lowest, f.Cut_Off) : lowest;
}

/// The functions of one kind that items use must not fall below what any weather or pipe can have.
void Check_Lowest(const std::string& kind, const List<Time_Function>& functions, int count, const std::set<int>& used,
                  double bound, const std::string& unit, const std::string& why) {
    for (int f : used) {
        if (f < 1 || f > std::min(count, functions.Count())) continue;
        double lowest = Lowest_Value(functions[f]);
        if (lowest < bound)
            throw Refusal{kind + " function " + std::to_string(f) + " falls to " + Number_Text(lowest) +
                          (unit.empty() ? "" : " " + unit) + ", " + why + "."};
    }
}

void Check_Function_Ranges(const Project_State& project) {
    std::set<int> temperatures, flows, suns;
    for (int b = 1; b <= project.Num_Mesh_Borders; ++b) {
        const Border_Record& border = project.Mesh_Borders[b];
        if (!border.Thermal_Active) continue;
        for (int p = 1; p <= std::min(border.Num_Thermal_Periods, border.Thermal_Periods.Count()); ++p) {
            const Thermal_Period& period = border.Thermal_Periods[p];
            temperatures.insert(period.Temperature_Function);
            if (period.Has_Radiation && period.Radiation_Function > 0) suns.insert(period.Radiation_Function);
        }
    }
    for (int i = 1; i <= project.Num_Point_T; ++i) temperatures.insert(project.Point_T_Items[i].Temperature_Function);
    for (int i = 1; i <= project.Num_Line_T; ++i) temperatures.insert(project.Line_T_Items[i].Temperature_Function);
    for (int i = 1; i <= project.Num_Area_T; ++i) temperatures.insert(project.Area_T_Items[i].Temperature_Function);
    for (int c = 1; c <= project.Num_Circuits; ++c) {
        temperatures.insert(project.Circuits[c].Inlet_Function);
        flows.insert(project.Circuits[c].Flow_Function);
    }
    Check_Lowest("Temperature", project.Temperature_Functions, project.Num_Temperature_Functions, temperatures, Absolute_Zero,
                 "oC", "below absolute zero");
    Check_Lowest("Flow", project.Flow_Functions, project.Num_Flow_Functions, flows, 0, "m3/h",
                 "but water flows through a pipe one way only");
    // A daily sine of the sun needs its cut-off at 0: a night below it would draw heat out of the surface.
    Check_Lowest("Radiation", project.Radiation_Functions, project.Num_Radiation_Functions, suns, 0, "W/m2",
                 "but sunshine never falls below 0");

    // The air's moisture potential, where the moisture is computed: 0 is dry.
    bool moist = false;
    for (int m : Used_Material_Numbers(project)) moist = moist || database.Materials[m].Has_Hygral;
    if (!moist) return;
    std::set<int> airs;
    for (int b = 1; b <= project.Num_Mesh_Borders; ++b) {
        const Border_Record& border = project.Mesh_Borders[b];
        if (!border.Hygral_Active) continue;
        for (int p = 1; p <= std::min(border.Num_Hygral_Periods, border.Hygral_Periods.Count()); ++p)
            if (!border.Hygral_Periods[p].Water_Pressure) airs.insert(border.Hygral_Periods[p].Moisture_Function);
    }
    Check_Lowest("Moisture", project.Moisture_Functions, project.Num_Moisture_Functions, airs, 0, "",
                 "below 0, which is dry");
}

/// A bar or a joint whose material the database lacks would drop out of the analysis unseen.
void Check_Bar_And_Joint_Materials(const Project_State& project) {
    for (int b = 1; b <= project.Num_Design_Rebars; ++b) {
        const std::string& name = project.Design_Rebars[b].Material;
        std::string item = "Bar " + std::to_string(b) + ": the material \"" + name + "\"";
        int m = Last_Material_Named(database, name);
        if (!m) throw Refusal{item + " is not in the material database."};
        if (!database.Materials[m].Is_Rebar) throw Refusal{item + " is no reinforcement material."};
    }
    for (int j = 1; j <= project.Num_Interfaces; ++j) {
        const Interface_Record& f = project.Interfaces[j];
        std::string item = "Interface " + std::to_string(f.Design_Interface >= 1 ? f.Design_Interface : j);
        int m = Last_Material_Named(database, f.Layer_Type);
        if (!m) throw Refusal{item + ": the material \"" + f.Layer_Type + "\" is not in the material database."};
        const Material_Record& material = database.Materials[m];
        if (!material.Is_Interface || material.Interface_Type < 1 || material.Interface_Type > 3)
            throw Refusal{item + ": the material \"" + f.Layer_Type + "\" is no interface material."};
        // Without normal stiffness the layers pass through each other; a negative one pushes them on.
        static constexpr int normal_entry[] = {0, 7, 21, 33};
        double kn = material.Interface_Props[normal_entry[material.Interface_Type]];
        double ks = material.Interface_Props[normal_entry[material.Interface_Type] + 1];
        if (!(kn > 0 && ks >= 0 && Usable_Value(kn) && Usable_Value(ks)))
            throw Refusal{"The joint material \"" + f.Layer_Type + "\" needs a normal stiffness above 0 and a shear "
                          "stiffness of 0 or more; it has " + Number_Text(kn) + " and " + Number_Text(ks) + "."};
    }
}

/// Values that no physics allows, named by the item and field that hold them.
void Check_Items(const Project_State& project) {
    for (int b = 1; b <= project.Num_Borders; ++b) Check_Border("Border " + std::to_string(b), project.Borders[b]);
    for (int b = 1; b <= project.Num_Mesh_Borders; ++b)
        Check_Border("Mesh border " + std::to_string(b), project.Mesh_Borders[b]);
    Check_Element_Values(project);
    for (int c = 1; c <= project.Num_Circuits; ++c) {
        const Circuit_Record& circuit = project.Circuits[c];
        std::string item = "Cooling circuit " + std::to_string(c);
        Check_Value(circuit.Diameter > 0 && Usable_Value(circuit.Diameter), item, "the diameter must be above 0");
        Check_Value(circuit.Transfer >= 0 && Usable_Value(circuit.Transfer), item,
                    "the heat transfer coefficient must be 0 or more");
        Check_Value(circuit.Capacity > 0 && Usable_Value(circuit.Capacity), item, "the heat capacity must be above 0");
        for (int d = 1; d <= circuit.Distances.Count(); ++d)
            Check_Value(circuit.Distances[d] >= 0 && Usable_Value(circuit.Distances[d]), item,
                        "a distance must be 0 or more");
        Check_Window(item, circuit.Active_From, circuit.Active_Until);
    }
    for (int i = 1; i <= project.Num_Point_T; ++i)
        Check_Window("Heating wire " + std::to_string(i), project.Point_T_Items[i].Present_From,
                     project.Point_T_Items[i].Present_Until);
    for (int i = 1; i <= project.Num_Line_T; ++i)
        Check_Window("Heating mat " + std::to_string(i), project.Line_T_Items[i].Present_From,
                     project.Line_T_Items[i].Present_Until);
    for (int i = 1; i <= project.Num_Area_T; ++i)
        Check_Window("Prescribed area " + std::to_string(i), project.Area_T_Items[i].Present_From,
                     project.Area_T_Items[i].Present_Until);
    Check_Functions(project);
    Check_Function_Ranges(project);
    if (!project.Mech_Included) return;
    Check_Supports(project, "Point support", project.Point_Supports, project.Num_Point_Supports);
    Check_Supports(project, "Line support", project.Line_Supports, project.Num_Line_Supports);
    Check_Loads("Point load", project.Point_Loads, project.Num_Point_Loads);
    Check_Loads("Line load", project.Line_Loads, project.Num_Line_Loads);
    for (int b = 1; b <= project.Num_Design_Rebars; ++b) {
        const Rebar_Record& bar = project.Design_Rebars[b];
        std::string item = "Bar " + std::to_string(b);
        Check_Window(item, bar.Present_From, bar.Present_Until);
        Check_Value(bar.Diameter > 0 && Usable_Value(bar.Diameter), item, "the diameter must be above 0");
        // The mesh takes no piece of a bar without length.
        Check_Value(!Same_Point(bar.X[1], bar.Y[1], bar.X[2], bar.Y[2]), item, "its two ends lie at one point");
    }
    Check_Bar_And_Joint_Materials(project);
}

void Check_Periods(const Project_State& project) {
    if (project.Num_Periods < 1 || project.Periods.Count() < project.Num_Periods)
        throw Refusal{"The run settings hold no period to compute."};
    constexpr double most = std::numeric_limits<int>::max();
    for (int p = 1; p <= project.Num_Periods; ++p) {
        const Period_Record& r = project.Periods[p];
        std::string name = "Period " + std::to_string(p);
        if (!(r.Time_Increment > 0) || !(r.Storage_Interval > 0))
            throw Refusal{name + " needs a time increment and a storage interval above 0."};
        if (!Usable_Value(r.Time_Increment) || !Usable_Value(r.Storage_Interval))
            throw Refusal{name + " needs a time increment and a storage interval within 1E20."};
        // The run starts at 0 h: a first period from elsewhere would make its first step run backwards or skip time.
        if (p == 1 && r.From != 0) throw Refusal{name + " must start at 0 h, where the computations start."};
        if (!(r.Until > r.From)) throw Refusal{name + " must end after it starts."};
        if (p > 1 && r.From != project.Periods[p - 1].Until)
            throw Refusal{name + " must start where period " + std::to_string(p - 1) + " ends."};
        double length = r.Until - r.From;
        if (!(length / r.Time_Increment < most) || !(length / r.Storage_Interval < most))
            throw Refusal{name + " holds too many time steps or storages."};
    }
    if (!Usable_Value(project.End_Time)) throw Refusal{"The end time of the computations is not a number within 1E20."};
    if (!(project.End_Time > project.Periods[1].From))
        throw Refusal{"The computations end at " + Number_Text(project.End_Time) + " h, not after they start at " +
                      Number_Text(project.Periods[1].From) + " h."};
    // Past the last period no step is made: the run would end early and call itself complete.
    const Period_Record& last = project.Periods[project.Num_Periods];
    if (project.End_Time > last.Until)
        throw Refusal{"The computations end at " + Number_Text(project.End_Time) + " h, after period " +
                      std::to_string(project.Num_Periods) + " ends at " + Number_Text(last.Until) + " h."};
    long long steps = Table_Step_Count(project.Periods, project.Num_Periods, project.End_Time);
    if (steps > Max_Time_Steps)
        throw Refusal{"The run settings give " + std::to_string(steps) + " time steps; at most " +
                      std::to_string(Max_Time_Steps) + " can be computed."};
    Time_Step_Table table = Make_Time_Steps(project.Periods, project.Num_Periods, project.End_Time);
    int storages = 1;
    for (int s = 1; s <= table.Num_Time_Steps; ++s) storages += table.Storage_Step[s] ? 1 : 0;
    if (storages > Max_Storages)
        throw Refusal{"The run settings give " + std::to_string(storages) + " storages; at most " +
                      std::to_string(Max_Storages) + " can be kept."};
}

/// A softening curve runs over crack widths that never fall, as the reader requires of a table of points,
/// and no crack pushes its faces apart.
void Check_Softening(const std::string& name, const Crack_Model& crack) {
    if (!crack.Softening || crack.EPFL) return;
    std::string item = "The softening curve of material \"" + name + "\"";
    if (crack.Num_Points < 2) {
        // Equal widths make a drop, a brittle crack at w1 = w2 = 0.
        if (!(crack.W1 >= 0 && crack.W2 >= crack.W1))
            throw Refusal{item + " needs 0 <= w1 <= w2; it has w1 " + Number_Text(crack.W1) + " mm and w2 " +
                          Number_Text(crack.W2) + " mm."};
        if (!(crack.S1_Factor >= 0)) throw Refusal{item + " has a stress factor below 0."};
        return;
    }
    for (int j = 1; j <= std::min(crack.Num_Points, crack.Stress_Factors.Count()); ++j)
        if (!(crack.Stress_Factors[j] >= 0)) throw Refusal{item + " has a stress factor below 0."};
}

void Check_Mechanical_Data(const Project_State& project) {
    for (int m : Used_Material_Numbers(project)) {
        const Material_Record& material = database.Materials[m];
        const Crack_Model* crack = Crack_Model_Of(material);
        if (!material.Has_Mechanical || !crack) continue;
        Check_Softening(material.Name, *crack);
        if (!crack->Has_Variation) continue;
        for (double v : {crack->Variation_Ft, crack->Variation_Lvol})
            if (!(v < 1))
                throw Refusal{"The crack model of material \"" + material.Name + "\" has a variation of " +
                              Number_Text(v) + "; a variation must lie below 1."};
    }
    for (int b = 1; b <= project.Num_Design_Rebars; ++b) {
        const std::string& name = project.Design_Rebars[b].Material;
        for (int m = database.Num_Materials; m >= 1; --m) {
            const Material_Record& material = database.Materials[m];
            if (material.Name != name) continue;
            if (material.Is_Rebar && Steel_Unloading_Modulus(material.Rebar) == 0)
                throw Refusal{"The steel table of material \"" + name +
                              "\" has no point of zero strain with a rising segment beside it."};
            break;
        }
    }
}

}  // namespace

bool Check_Run_Can_Start(const Project_State& project) {
    try {
        Check_Mesh(project);
        if (project.Num_Circuits > 0 && !(project.Circuits_Integrated && Circuit_Rings_On_Mesh(project)))
            throw Refusal{"The cooling circuits are not integrated into the mesh: integrate them after meshing."};
        Check_Materials(project);
        Check_Periods(project);
        Check_Items(project);
        if (project.Mech_Included) Check_Mechanical_Data(project);
        return true;
    } catch (const Refusal& r) {
        Msg_Box(r.Text, Msg_Buttons::OK, Msg_Icon::Critical);
        return false;
    }
}
