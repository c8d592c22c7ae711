// What the model holds but the mechanical analysis has no law for: it is read,
// kept and shown, and a run says so once and goes on without it.

#include <set>
#include <string>

#include "base/number_text.h"
#include "mechanics/creep_step.h"
#include "mechanics/mech_model.h"
#include "mechanics/mechanics.h"
#include "model/database.h"
#include "model/project_state.h"

namespace {

/// The materials a run can meet: the elements', the variants', the bars'.
std::set<int> Materials_In_Use(const Project_State& project) {
    std::set<int> used;
    auto add = [&](int m) {
        if (m >= 1 && m <= database.Num_Materials) used.insert(m);
    };
    for (int e = 1; e <= project.Num_Elements; ++e) add(First_Material_Named(database, project.Elements[e].Material));
    if (project.Variants_Enabled)
        for (int v = 1; v <= project.Num_Variants && v <= project.Variant_Materials.Count(); ++v)
            add(project.Variant_Materials[v]);
    for (int b = 1; b <= project.Num_Design_Rebars; ++b)
        add(First_Material_Named(database, project.Design_Rebars[b].Material));
    return used;
}

void Material_Lines(const Material_Record& m, std::string& text) {
    auto line = [&](const std::string& what) { text += "\nMaterial \"" + m.Name + "\": " + what; };
    if (m.Has_Mechanical) {
        const std::string& model = m.Mechanical_Model;
        // "Soil", "Nonlinear Elastic" or a name the reader did not know: no law here.
        if (m.Mechanical_Model.Of() == Mechanical_Kind::Other) line("the model \"" + model + "\" (no stiffness)");
        if (const Crack_Model* c = Crack_Model_Of(m)) {
            if (c->EPFL) line("\"EPFL\" damage");
            if (c->Lvol_Option == 1) line("the volume length (Lvol option 1)");
        }
        if (model == "Maxwell Chain" && m.Maxwell.Nonlinear_Creep) line("nonlinear creep");
    }
    if (m.Is_Rebar && m.Rebar.Unloading_Factor != 0 && m.Rebar.Unloading_Factor != 1)
        line("an unloading factor of " + Number_Text(m.Rebar.Unloading_Factor, 2));
}

}  // namespace

std::string Uncomputed_Options_Warning(const Project_State& project) {
    std::string text;
    for (int m : Materials_In_Use(project)) Material_Lines(database.Materials[m], text);
    for (int b = 1; b <= project.Num_Design_Rebars; ++b)
        if (project.Design_Rebars[b].Lateral_Coefficient != 0)
            text += "\nBar " + std::to_string(b) + ": its lateral coefficient";
    if (text.empty()) return text;
    return "The mechanical analysis does not compute these, and goes on without them:" + text;
}
