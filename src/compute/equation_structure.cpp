#include "compute/equation_structure.h"

#include <algorithm>

#include "model/project.h"
#include "model/run_state.h"
#include "numerics/skyline_profile.h"

void Set_Matrix_Structure() {
    // Every element counts, present or not: the profile serves the whole run.
    Node_Groups groups;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        const auto& corner = project.Elements[e].Corner;
        groups.Add({corner[1], corner[2], corner[3], corner[4]});
    }
    Equation_Structure s = Number_Equations(run.Num_Equations, groups);
    run.Node_Equation = std::move(s.Node_Equation);
    run.Diagonal_Address = std::move(s.Diagonal_Address);
    run.Heat_Skyline_Length = s.Skyline_Length;
}

void Dimension_Run_Arrays() {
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
    run.Element_Matrices.Reset(project.Num_Elements);
}
