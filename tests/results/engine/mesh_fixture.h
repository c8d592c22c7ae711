#pragma once
// A small mesh in the project: nodes by their coordinates, elements by four
// node numbers counter-clockwise, each with its material.

#include <string>
#include <utility>
#include <vector>

#include "model/project.h"

struct Fixture_Element {
    int N1, N2, N3, N4;
    std::string Material = "Concrete";
};

inline void Make_Mesh(const std::vector<std::pair<double, double>>& nodes,
                      const std::vector<Fixture_Element>& elements) {
    project = Project_State{};
    project.Num_Nodes = static_cast<int>(nodes.size());
    project.Nodes.Reset(project.Num_Nodes);
    for (int n = 1; n <= project.Num_Nodes; ++n) {
        project.Nodes[n].X = nodes[static_cast<std::size_t>(n - 1)].first;
        project.Nodes[n].Y = nodes[static_cast<std::size_t>(n - 1)].second;
    }
    project.Num_Elements = static_cast<int>(elements.size());
    for (int e = 1; e <= project.Num_Elements; ++e) {
        const Fixture_Element& f = elements[static_cast<std::size_t>(e - 1)];
        Element_Record& r = project.Elements[e];
        r.Corner = {0, f.N1, f.N2, f.N3, f.N4};
        r.Material = f.Material;
        r.Present_From = 0;
        r.Present_Until = 1000;
    }
}
