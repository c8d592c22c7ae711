// The stresses that a storage writes: each Gauss point's own, or averaged at
// the mechanical node of its corner over the elements that carry stress there.
// The two sides of an interface have nodes of their own, so a joint's jump
// stays; elements that are absent or carry no stress do not count.

#include <array>
#include <vector>

#include "base/parallel.h"
#include "mechanics/mech_model.h"
#include "mechanics/mechanics.h"
#include "model/project_state.h"

std::vector<Element_Points<Point_Vector>> Reset_Results(const Project_State& project) {
    std::vector<Element_Points<Point_Vector>> out(static_cast<std::size_t>(project.Num_Elements) + 1);
    Parallel_For(1, project.Num_Elements, [&](int el) {
        for (int k = 1; k <= 4; ++k) out[static_cast<std::size_t>(el)][static_cast<std::size_t>(k)] = Committed_Point(el, k).Stress(0).Old;
    });
    if (!run.Smoothen_Stresses) return out;

    int nodes = project.Num_Nodes + project.Num_Extra_Nodes;
    std::vector<std::array<double, 5>> sums(static_cast<std::size_t>(nodes) + 1, std::array<double, 5>{});
    std::vector<int> counts(static_cast<std::size_t>(nodes) + 1, 0);
    for (int el = 1; el <= project.Num_Elements; ++el) {
        if (!Takes_Part(project, el)) continue;
        const Element_Record& e = project.Elements[el];
        for (int k = 1; k <= 4; ++k) {
            int n = Corner_Mech_Node(e, k);
            auto i = static_cast<std::size_t>(n);
            const Point_Vector& stress = Committed_Point(el, k).Stress(0).Old;
            for (std::size_t c = 1; c <= 4; ++c) sums[i][c] += stress[c];
            ++counts[i];
        }
    }
    for (int el = 1; el <= project.Num_Elements; ++el) {
        if (!Takes_Part(project, el)) continue;
        const Element_Record& e = project.Elements[el];
        for (int k = 1; k <= 4; ++k) {
            int n = Corner_Mech_Node(e, k);
            Point_Vector& stored = out[static_cast<std::size_t>(el)][static_cast<std::size_t>(k)];
            auto i = static_cast<std::size_t>(n);
            for (std::size_t c = 1; c <= 4; ++c) stored[c] = sums[i][c] / counts[i];
        }
    }
    return out;
}
