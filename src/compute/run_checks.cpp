#include "compute/run_checks.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "base/host.h"
#include "compute/prescribed_data.h"
#include "compute/run_initialisation.h"
#include "model/database.h"
#include "model/material.h"
#include "model/material_check.h"
#include "model/project.h"
#include "model/run_state.h"

namespace {

/// Thrown with the text that says why the run cannot start.
struct Refusal {
    std::string Text;
};

std::string Number_Text_Of(double v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

/// Up to ten items of a list, then how many more.
std::string Listing(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < 10; ++i) text += (i ? ", " : "") + items[i];
    if (items.size() > 10) text += " and " + std::to_string(items.size() - 10) + " more";
    return text;
}

bool Material_Known(const std::string& name) {
    for (int m = 1; m <= database.Num_Materials; ++m)
        if (database.Materials[m].Name == name) return true;
    return false;
}

bool Any_Element_Replaced() {
    if (!project.Variants_Enabled || run.Replaced_Elements.Count() != project.Num_Elements) return false;
    for (int e = 1; e <= project.Num_Elements; ++e)
        if (run.Replaced_Elements[e]) return true;
    return false;
}

void Check_Mesh() {
    if (project.Num_Elements < 1 || project.Num_Nodes < 1) throw Refusal{"There is no mesh to compute."};
    std::vector<std::string> bad;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        bool corners_ok = true;
        for (int k = 1; k <= 4; ++k) {
            int n = project.Elements[e].Corner[k];
            if (n < 1 || n > project.Num_Nodes) corners_ok = false;
        }
        // det J must be positive at every Gauss point: corners counter-clockwise, not too distorted.
        if (!corners_ok || !Jacobian_Positive(Element_Quad(e))) bad.push_back(std::to_string(e));
    }
    if (!bad.empty())
        throw Refusal{"These elements have their corners in the wrong order or are too distorted to compute: " +
                      Listing(bad) + "."};
    if (project.Out_Of_Plane.Axisymmetric)
        for (int n = 1; n <= project.Num_Nodes; ++n)
            if (project.Nodes[n].X < -project.Out_Of_Plane.Offset_Radius)
                throw Refusal{"Node " + std::to_string(n) + " lies at a negative radius (" +
                              Number_Text_Of(project.Out_Of_Plane.Offset_Radius + project.Nodes[n].X) +
                              " mm). An axisymmetric section must lie on one side of its axis."};
}

/// The materials a run gives its elements: each element's by name, and the variants' replacements.
std::set<int> Used_Material_Numbers() {
    std::set<int> used;
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int m = 1; m <= database.Num_Materials; ++m)
            if (database.Materials[m].Name == project.Elements[e].Material) {
                used.insert(m);
                break;
            }
    if (Any_Element_Replaced()) {
        for (int v = 1; v <= project.Num_Variants; ++v) used.insert(project.Variant_Materials[v]);
        if (project.Num_Variants == 0) used.insert(run.Replaced_Material);
    }
    return used;
}

void Check_Materials() {
    std::set<std::string> missing;
    for (int e = 1; e <= project.Num_Elements; ++e)
        if (!Material_Known(project.Elements[e].Material)) missing.insert("\"" + project.Elements[e].Material + "\"");
    if (!missing.empty())
        throw Refusal{"These materials of the mesh are not in the material database: " +
                      Listing({missing.begin(), missing.end()}) + "."};
    if (project.Num_Variants >= 2 && !Any_Element_Replaced())
        throw Refusal{"The material replacement of the computation variants must be chosen again under \"Runset\"."};
    if (Any_Element_Replaced())
        for (int v = 1; v <= std::max(1, project.Num_Variants); ++v) {
            // Without a list of variants the one variant takes the replaced material.
            int m = project.Num_Variants == 0             ? run.Replaced_Material
                    : project.Variant_Materials.Valid(v) ? project.Variant_Materials[v]
                                                         : 0;
            if (m < 1 || m > database.Num_Materials)
                throw Refusal{"Computation variant " + std::to_string(v) + " has no material of the database."};
        }
    // The laws divide by some values as they stand: inf or NaN must not reach the solver.
    for (int m : Used_Material_Numbers()) {
        const Material_Record& material = database.Materials[m];
        std::string why = Unusable_Material_Value(material, project.Mech_Included);
        if (!why.empty())
            throw Refusal{"Material \"" + material.Name + "\" cannot be computed: " + why + "."};
    }
}

void Check_Periods() {
    if (project.Num_Periods < 1 || project.Periods.Count() < project.Num_Periods)
        throw Refusal{"The run settings hold no period to compute."};
    constexpr double most = std::numeric_limits<int>::max();
    for (int p = 1; p <= project.Num_Periods; ++p) {
        const Period_Record& r = project.Periods[p];
        std::string name = "Period " + std::to_string(p);
        if (!(r.Time_Increment > 0) || !(r.Storage_Interval > 0))
            throw Refusal{name + " needs a time increment and a storage interval above 0."};
        if (!(r.Until > r.From)) throw Refusal{name + " must end after it starts."};
        if (p > 1 && r.From != project.Periods[p - 1].Until)
            throw Refusal{name + " must start where period " + std::to_string(p - 1) + " ends."};
        double length = r.Until - r.From;
        if (!(length / r.Time_Increment < most) || !(length / r.Storage_Interval < most))
            throw Refusal{name + " holds too many time steps or storages."};
    }
    if (!std::isfinite(project.End_Time)) throw Refusal{"The end time of the computations is not a number."};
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

void Check_Mechanical_Data() {
    for (int m : Used_Material_Numbers()) {
        const Material_Record& material = database.Materials[m];
        const Crack_Model* crack = Crack_Model_Of(material);
        if (!material.Has_Mechanical || !crack || !crack->Has_Variation) continue;
        for (double v : {crack->Variation_Ft, crack->Variation_Lvol})
            if (!(v < 1))
                throw Refusal{"The crack model of material \"" + material.Name + "\" has a variation of " +
                              Number_Text_Of(v) + "; a variation must lie below 1."};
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

bool Check_Run_Can_Start() {
    try {
        Check_Mesh();
        if (project.Num_Circuits > 0 && !project.Circuits_Integrated)
            throw Refusal{"The cooling circuits are not integrated into the mesh: integrate them after meshing."};
        Check_Materials();
        Check_Periods();
        if (project.Mech_Included) Check_Mechanical_Data();
        return true;
    } catch (const Refusal& r) {
        Msg_Box(r.Text, Msg_Buttons::OK, Msg_Icon::Critical);
        return false;
    }
}
