// The stresses that a storage writes: each Gauss point's own, or averaged at
// the mechanical node of its corner over the elements that carry stress there.
// The two sides of an interface have nodes of their own, so a joint's jump
// stays; elements that are absent or carry no stress do not count.

#include "base/parallel.h"
#include "mechanics/mech_model.h"
#include "mechanics/mechanics.h"
#include "model/project.h"

void Reset_Results() {
    Parallel_For(1, project.Num_Elements, [](int el) {
        for (int k = 1; k <= 4; ++k) {
            Gauss_Point_State& g = run.Gauss_States[el].Point[k];
            for (int c = 1; c <= 4; ++c) g.Output_Stress[c] = g.Stress_Old[0][c];
        }
    });
    if (!run.Smoothen_Stresses) return;

    for (auto& sum : mech.Node_Stress_Sum) sum.fill(0);
    for (int& count : mech.Node_Stress_Count) count = 0;
    for (int el = 1; el <= project.Num_Elements; ++el) {
        if (!Takes_Part(el)) continue;
        const Element_Record& e = project.Elements[el];
        for (int k = 1; k <= 4; ++k) {
            int n = Corner_Mech_Node(e, k);
            for (int c = 1; c <= 4; ++c) mech.Node_Stress_Sum[n][c] += run.Gauss_States[el].Point[k].Stress_Old[0][c];
            ++mech.Node_Stress_Count[n];
        }
    }
    for (int el = 1; el <= project.Num_Elements; ++el) {
        if (!Takes_Part(el)) continue;
        const Element_Record& e = project.Elements[el];
        for (int k = 1; k <= 4; ++k) {
            int n = Corner_Mech_Node(e, k);
            Gauss_Point_State& g = run.Gauss_States[el].Point[k];
            for (int c = 1; c <= 4; ++c) g.Output_Stress[c] = mech.Node_Stress_Sum[n][c] / mech.Node_Stress_Count[n];
        }
    }
}
