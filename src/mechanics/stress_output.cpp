// The stresses that a storage writes: each Gauss point's own, or averaged at
// the mechanical node of its corner over the elements that carry stress there.
// The two sides of an interface have nodes of their own, so a joint's jump
// stays; elements that are absent or carry no stress do not count.

#include <array>
#include <vector>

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

    // Made at a storage only, so kept by no one between them.
    int nodes = project.Num_Nodes + project.Num_Extra_Nodes;
    std::vector<std::array<double, 5>> sums(static_cast<std::size_t>(nodes) + 1, std::array<double, 5>{});
    std::vector<int> counts(static_cast<std::size_t>(nodes) + 1, 0);
    for (int el = 1; el <= project.Num_Elements; ++el) {
        if (!Takes_Part(el)) continue;
        const Element_Record& e = project.Elements[el];
        for (int k = 1; k <= 4; ++k) {
            int n = Corner_Mech_Node(e, k);
            auto i = static_cast<std::size_t>(n);
            for (int c = 1; c <= 4; ++c) sums[i][c] += run.Gauss_States[el].Point[k].Stress_Old[0][c];
            ++counts[i];
        }
    }
    for (int el = 1; el <= project.Num_Elements; ++el) {
        if (!Takes_Part(el)) continue;
        const Element_Record& e = project.Elements[el];
        for (int k = 1; k <= 4; ++k) {
            int n = Corner_Mech_Node(e, k);
            Gauss_Point_State& g = run.Gauss_States[el].Point[k];
            auto i = static_cast<std::size_t>(n);
            for (int c = 1; c <= 4; ++c) g.Output_Stress[c] = sums[i][c] / counts[i];
        }
    }
}
