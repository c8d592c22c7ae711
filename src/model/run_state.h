#pragma once
// The state of a computation run: equation structure, solution vectors,
// Gauss-point states and time steps. One instance, `run`. Arrays indexed by
// equation run from 1; entry 0 is spare.

#include <array>

#include "base/list.h"
#include "model/numbered.h"

/// Components 1 Sxx, 2 Syy, 3 Sxy (engineering shear), 4 Szz.
using Stress_Vector = std::array<double, 6>;

/// A symmetric 4 x 4 matrix as its upper triangle by rows, entries 1 to 10.
using Packed_Matrix = std::array<double, 11>;

struct Gauss_Point_State {
    double Maturity_Old = 0;            // equivalent age [h]
    double Maturity = 0;
    double C_Maturity_Old = 0;          // [°C h]
    double C_Maturity = 0;
    double Moisture_Content_Old = 0;    // [kg/m3]
    double Moisture_Content = 0;
    double Hydration_Degree_Old = 0;
    double Hydration_Degree = 0;
    double Tensile_Strength = 0;        // [MPa]
    double Compressive_Strength = 0;
    List<Stress_Vector> Stress_Old;     // per creep unit 0 to units; unit 0 the total
    List<Stress_Vector> Stress;
    List<Stress_Vector> Strain_Old;
    List<Stress_Vector> Strain;
    Stress_Vector Output_Stress{};      // what the result files store
    Stress_Vector Reserved_Vector{};
    Stress_Vector Inelastic_Strain_Old{};
    Stress_Vector Inelastic_Strain{};
    double Free_Strain_Increment = 0;   // imposed strain of the step
    List<double> Crack_Strain_Old;
    List<double> Crack_Strain;
    List<double> Softening_Factor_Old;  // 1 while uncracked
    List<double> Softening_Factor;
    List<double> Crack_Aux_Old;
    List<double> Crack_Aux;
    bool Crack_Model_Active = false;
    double Crack_Cos = 0;               // the present crack direction
    double Crack_Sin = 0;
    double Crack_Cos_Old = 0;           // the committed one
    double Crack_Sin_Old = 0;
    double Crack_Band_Width = 0;        // [mm]
    double Tensile_Strength_Saved = 0;
    double Max_Principal_Stress_Old = 0;
    double Max_Principal_Stress = 0;
    double Volume_Length = 0;           // [mm]
    double Crack_Aux2_Old = 0;
    double Crack_Aux2 = 0;
    double Crack_Opening = 0;           // [mm]
    double Temperature_Start = 0;       // of the step, at the point
    double Temperature_End = 0;
    double Moisture_Start = 0;
    double Moisture_End = 0;

    bool operator==(const Gauss_Point_State&) const = default;
};

/// The four Gauss points of one element; point k lies nearest corner k.
struct Gauss_State {
    std::array<Gauss_Point_State, 5> Point{};

    bool operator==(const Gauss_State&) const = default;
};

struct Element_Matrix_Record {
    Packed_Matrix Capacity_Terms{};
    Packed_Matrix Conductivity_Terms{};
    Packed_Matrix Shape_Terms{};

    bool operator==(const Element_Matrix_Record&) const = default;
};

struct Run_State {
    // talk between the run window, the iteration dialog and the driver
    bool Stop_Run = false;
    int Iteration_Answer = 0;           // 1000 while waiting, 1 go on, else stop
    bool Converged = false;
    double Mid_Time = 0;                // middle of the step [h]

    // heat and moisture equations
    int Num_Equations = 0;
    List<int> Node_Equation;
    List<int> Diagonal_Address;
    int Heat_Skyline_Length = 0;

    // mechanical equations
    int Num_Mech_Equations = 0;
    List<int> Mech_Dof_Map;
    List<int> Mech_Diagonals;
    int Mech_Skyline_Length = 0;
    bool Stiffness_Changed = false;

    // solution and solver arrays
    List<double> System_Matrix;
    List<double> Heat_Rhs;
    List<double> Displacements_Old;
    List<double> Displacements;
    List<double> Displacement_Increments;
    List<double> Mech_Rhs;
    List<double> Internal_Forces;
    List<double> External_Forces;
    List<double> Temperatures_Old;
    List<double> Temperatures;
    List<Flag> Equation_Active;
    List<Flag> Hygral_Equation_Active;
    List<double> Moisture_Old;          // moisture potential
    List<double> Moisture;
    List<double> Pressure_Head;
    List<double> Prescribed_Heat_Load;
    List<Element_Matrix_Record> Element_Matrices;

    // element states
    List<Gauss_State> Gauss_States;
    std::array<double, 5> Gauss_Xi{};
    std::array<double, 5> Gauss_Eta{};
    bool Moist_Included = false;
    double Saturation_Potential = 0;
    List<std::array<double, 2>> Support_Values;  // per mesh support: reaction [kN], second value

    // time steps
    int Num_Time_Steps = 0;
    List<double> Step_Times;            // end of each step [h]; entry 0 is 0
    List<Flag> Storage_Step;

    bool Smoothen_Stresses = false;     // "Smoothen stresses" of the run settings; not stored
    bool Mech_Last_Run = false;
    int Diag_Circuit = 0;               // the circuit the run window plots
};

extern Run_State run;
