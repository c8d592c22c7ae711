#include "compute/equation_structure.h"

#include <algorithm>
#include <array>

#include "model/project_state.h"
#include "model/run_state.h"
#include "numerics/node_numbering.h"
#include "numerics/system_solver.h"

void Set_Matrix_Structure(const Project_State& project) {
    // Every element counts, present or not: the profile serves the whole run.
    Node_Groups groups;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        const auto& corner = project.Elements[e].Corner;
        groups.Add({corner[1], corner[2], corner[3], corner[4]});
    }
    int n = run.Num_Equations;
    run.Node_Equation = Reverse_Cuthill_McKee(Build_Adjacency(n, groups));

    // The same groups over equations, with the pipe walls' ring segments.
    Node_Groups equations;
    for (int g = 1; g <= groups.Count(); ++g) {
        std::array<int, 4> q;
        for (int k = 0; k < 4; ++k) q[k] = run.Node_Equation[groups[g][k]];
        equations.Add(q);
    }
    for (int c = 1; c <= project.Num_Circuits; ++c) {
        const Circuit_Record& circuit = project.Circuits[c];
        for (int j = 1; j <= circuit.Num_Pipes; ++j) {
            const auto& ring = circuit.Section_Nodes[j];
            for (int k = 1; k <= 8; ++k) {
                int a = ring[static_cast<std::size_t>(k)], b = ring[static_cast<std::size_t>(k == 8 ? 1 : k + 1)];
                if (a >= 1 && a <= n && b >= 1 && b <= n) equations.Add({run.Node_Equation[a], run.Node_Equation[b]});
            }
        }
    }
    Set_System_Pattern(n, equations, Sparse_From.Heat_Equations, run.Diagonal_Address, run.Heat_Rows);
    run.Heat_Skyline_Length = run.Diagonal_Address[n];
    run.Heat_Pattern_Number += 1;
}

void Dimension_Run_Arrays(const Project_State& project) {
    bool mech = project.Mech_Included;
    int n = run.Num_Equations;
    int m = mech ? run.Num_Mech_Equations : 1;
    // Heat and moisture use the front of the matrix and of Heat_Rhs also when
    // the mechanical system sizes them.
    int matrix = mech ? std::max(run.Heat_Skyline_Length, run.Mech_Skyline_Length) : run.Heat_Skyline_Length;
    run.System_Matrix.Reset(matrix);
    run.Heat_Rhs.Reset(mech ? std::max(n, m) : n);
    for (auto* v : {&run.Displacements_Old, &run.Displacements, &run.Displacement_Increments, &run.Mech_Rhs,
                    &run.Internal_Forces, &run.External_Forces})
        v->Reset(m);
    for (auto* v : {&run.Temperatures_Old, &run.Temperatures, &run.Moisture_Old, &run.Moisture, &run.Pressure_Head,
                    &run.Prescribed_Heat_Load})
        v->Reset(n);
    run.Equation_Active.Reset(n);
    run.Hygral_Equation_Active.Reset(n);
}
