#pragma once
// The state of a computation run: equation structure, solution vectors,
// Gauss-point states and time steps. One instance, `run`. Arrays indexed by
// equation run from 1; entry 0 is spare.

#include <array>
#include <random>
#include <vector>

#include "base/list.h"
#include "model/numbered.h"
#include "model/records.h"
#include "numerics/matrix_pattern.h"

/// A symmetric 4 x 4 matrix as its upper triangle by rows, entries 1 to 10.
using Packed_Matrix = std::array<double, 11>;

/// What heat, moisture and the strengths keep at a Gauss point, apart from
/// the mechanical state: every step reads it at every point, so it lies in
/// one array of its own that a pass reads as one stream. A point is two cache
/// lines: the first holds all that a step without mechanics or moisture
/// reads and writes, so that such a step leaves the second alone.
struct alignas(64) Thermal_Point_State {
    double Maturity_Old = 0;            // equivalent age [h]
    double Maturity = 0;
    double C_Maturity_Old = 0;          // [°C h]
    double C_Maturity = 0;
    double Hydration_Degree = 0;
    double Moisture_Content = 0;        // [kg/m3]
    double Tensile_Strength = 0;        // [MPa]
    double Compressive_Strength = 0;
    double Hydration_Degree_Old = 0;    // read by moisture alone
    double Moisture_Content_Old = 0;
    double Tensile_Strength_Saved = 0;
    double Temperature_Start = 0;       // of the step, at the point
    double Temperature_End = 0;
    double Moisture_Start = 0;
    double Moisture_End = 0;
    double Free_Strain_Increment = 0;   // imposed strain of the step

    bool operator==(const Thermal_Point_State&) const = default;
};
static_assert(sizeof(Thermal_Point_State) == 128);

/// Four points of one element, 1 to 4; point k lies nearest corner k.
template <class Point_State> struct Element_Points {
    std::array<Point_State, 4> At{};

    Point_State& operator[](std::size_t k) { return At[k - 1]; }
    const Point_State& operator[](std::size_t k) const { return At[k - 1]; }
    auto begin() { return At.begin(); }
    auto end() { return At.end(); }
    auto begin() const { return At.begin(); }
    auto end() const { return At.end(); }
    bool operator==(const Element_Points&) const = default;
};

/// The thermal state of one element's Gauss points.
struct Thermal_State {
    Element_Points<Thermal_Point_State> Point;

    bool operator==(const Thermal_State&) const = default;
};

/// Where the parts of a Gauss point's mechanical record lie [bytes]; a part the
/// material's law does not use has none (-1). An element's block holds its
/// four points' step laws first, which an iteration reads alone, then the
/// rest of each point. The parts themselves are the mechanics' (mechanics/point_record.h).
struct Point_Layout {
    int Units = 0;        // the creep units of the law: 0 elastic, 1 Burger, m a chain
    int Kept_Units = 0;   // of them, those whose stresses the record keeps besides the total
    int Law_Size = 0;     // of a point's step law and tangent; 0 for a model without a stiffness
    // From the start of the point's rest:
    int Core_At = 0;      // strains and the largest principal stress
    int Stress_At = 0;    // units 0 to Kept_Units, 0 the total
    int Inelastic_At = -1;  // crack and transient creep strain, for a model with either
    int Kelvin_At = -1;   // the Burger model's Kelvin variable
    int Crack_At = -1;    // an active crack model
    int Size = 0;         // of a point's rest, a multiple of 8

    int Element_Size() const { return 4 * (Law_Size + Size); }
    bool operator==(const Point_Layout&) const = default;
};

/// The mechanical records of every Gauss point in one block, element by
/// element, an element's four points one after the other, each laid out by
/// its material: a pass over the points reads one stream. Empty without mechanics.
struct Point_Store {
    std::vector<double> Data;            // the records, 8-byte aligned
    std::vector<Point_Layout> Layouts;   // per material, 0 for an element without one
    struct Place {
        std::size_t At = 0;              // of the element's first point in Data [bytes]
        int Layout = 0;
    };
    std::vector<Place> Elements;         // 0 to Num_Elements

    bool Empty() const { return Elements.empty(); }
};

/// What a run finds for a mesh interface beyond what the file stores: its
/// elements, its points' weights and stiffnesses, and their history. The
/// point arrays are indexed by integration point 1 and 2.
struct Interface_State {
    int Element_1 = 0;                  // its side runs Node_1 to Node_2
    int Side_1 = 0;
    int Element_2 = 0;
    int Side_2 = 0;
    double Length = 0;
    double Friction = 0;
    using Points = std::array<double, 3>;
    Points Weight{};
    Points Normal_Stiffness{};
    Points Shear_Stiffness{};
    Points Max_Opening_Old{};
    Points Max_Opening{};
    Points Plastic_Slip_Old{};
    Points Plastic_Slip{};
    Points Max_Shear_Displacement_Old{};
    Points Max_Shear_Displacement{};
    Points Normal_Jump_Old{};
    Points Normal_Jump{};
    Points Shear_Jump_Old{};
    Points Shear_Jump{};
    Points Normal_Stress{};             // [MPa]
    Points Shear_Stress{};              // [MPa]
    std::array<int, 3> Normal_Branch{}; // branch the matrix holds: closed, softening, unloading, open
    std::array<int, 3> Shear_Branch{};  // sticking or sliding

    bool operator==(const Interface_State&) const = default;
};

/// The bond state of one end of a bar element.
struct Rebar_Segment {
    double Slip = 0;                    // [mm]
    double Bond_Stress = 0;             // [MPa]
    double Plastic_Slip_Old = 0;
    double Plastic_Slip = 0;
    double Bond_Aux_Old = 0;
    double Bond_Aux = 0;
    double Max_Slip_Old = 0;
    double Max_Slip = 0;
    std::array<double, 3> Bond_Stiffness{};

    bool operator==(const Rebar_Segment&) const = default;
};

/// What a run finds for a bar element beyond what the file stores.
struct Rebar_State {
    int Host_Element = 0;
    double Area = 0;                    // [mm2]
    double Perimeter = 0;               // [mm]
    double Elastic_Modulus = 0;
    double Tangent_Modulus = 0;
    double Strain_Bound_1 = 0;
    double Strain_Bound_2 = 0;
    double Axial_Strain = 0;
    double Axial_Stress = 0;            // [MPa]
    double Plastic_Strain_Old = 0;
    double Plastic_Strain = 0;
    double Axial_Aux_Old = 0;
    double Axial_Aux = 0;
    double Hardening_Old = 0;
    double Hardening = 0;
    double Axial_Aux2_Old = 0;
    double Axial_Aux2 = 0;
    std::array<Rebar_Segment, 3> Segment{};  // bar ends 1 and 2

    bool operator==(const Rebar_State&) const = default;
};

/// The out-of-plane size a support or load acts over, and a segment's length.
struct Item_Size {
    double Thickness_Or_Radius = 0;     // [mm]
    double Length = 0;                  // [mm]; 0 for a point

    bool operator==(const Item_Size&) const = default;
};

/// What a run keeps for a mesh support.
struct Support_State {
    Item_Size Size;
    double Max_Diagonal = 0;            // of the support's equations, before any support is added
    bool Offset_Captured = false;
    double Offset_Value = 0;            // the displacement reached when the support began to act

    bool operator==(const Support_State&) const = default;
};

/// Where a point item lies in the mesh, found before a run.
struct Mesh_Place {
    int Element = 0;                    // 0 or less: none
    double Xi = 0;
    double Eta = 0;

    bool operator==(const Mesh_Place&) const = default;
};

/// One computed state of a cooling circuit.
struct Circuit_Output {
    double Time = 0;
    float Flow = 0;                     // [m3/h]
    List<float> Section_Temperature;    // 1 inlet, k + 1 pipe k, Num_Pipes + 2 outlet
    float Cooling_Capacity = 0;         // [kW]

    bool operator==(const Circuit_Output&) const = default;
};

/// A cooling circuit as the run computes it.
struct Circuit_State {
    List<float> Water_Temp_Old;
    List<float> Water_Temp;
    int Num_Outputs = 0;
    List<Circuit_Output> Outputs;

    bool operator==(const Circuit_State&) const = default;
};

/// What a run gives each element: its material and its random factors.
struct Element_State {
    int Material_No = 0;
    double Strength_Factor = 0;         // random factor on the strengths
    double Crack_Param_2 = 0;           // random factor on the volume length

    bool operator==(const Element_State&) const = default;
};

/// Everything an element's terms are integrated from. The same inputs, bit for
/// bit, give the same terms, so unchanged coefficients need no new integral.
struct Element_Integral_Inputs {
    bool Integrated = false;            // the terms hold the integral of these inputs
    bool Shape = false;                 // Shape_Terms among them
    std::array<double, 5> Capacity{};   // at the Gauss points 1 to 4
    std::array<double, 5> Conductivity{};
    std::array<double, 5> X{}, Y{};     // of the corners [mm]
    bool Axisymmetric = false;
    double Offset_Radius = 0;           // [mm]

    bool operator==(const Element_Integral_Inputs&) const = default;
};

struct Element_Matrix_Record {
    Packed_Matrix Capacity_Terms{};
    Packed_Matrix Conductivity_Terms{};
    Packed_Matrix Shape_Terms{};
    Element_Integral_Inputs Inputs;

    bool operator==(const Element_Matrix_Record&) const = default;
};

/// What the mechanical iteration took: the last step's figures and the run's.
struct Mech_Iteration_Record {
    int Step_Solves = 0;                // solves of the last step
    int Step_Factorisations = 0;
    int Step_Zone_Passes = 0;           // its solves of the zone of opening cracks alone
    int Step_Parts = 1;                 // the parts it was taken in, after its whole failed
    double Step_Out_Of_Balance = 0;     // largest |out-of-balance force| at its acceptance [N]
    double Step_Reference_Force = 0;    // what its balance was measured against [N]
    int Steps = 0;                      // mechanical steps accepted in the run
    long long Solves = 0;               // and their solves
    long long Factorisations = 0;
    long long Zone_Passes = 0;
    int Diagonal_Steps = 0;             // whose kept factors their tangents showed to serve
    int Steps_In_Parts = 0;             // taken again in parts
    double Largest_Ratio = 0;           // of out-of-balance to reference force, over those steps
    // The variant's accepted steps and the sum of their largest loads,
    // reactions or nodal forces [N], whose mean the balance keeps as a floor:
    // at the nodes, and on the out-of-plane equations.
    int Variant_Steps = 0;
    std::array<double, 2> Variant_Scale_Sum{};

    bool operator==(const Mech_Iteration_Record&) const = default;
};

/// How the heat systems of a run were factorised.
struct Factor_Counts {
    long Made = 0;   // factorisations computed
    long Saved = 0;  // steps whose system equalled the last one factorised
    long Solves = 0;

    bool operator==(const Factor_Counts&) const = default;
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
    List<int> Heat_Rows;                // of a sparse pattern; empty for a profile
    unsigned Heat_Pattern_Number = 0;   // which pattern this is, of those made since run state began; 0 none
    int Heat_Skyline_Length = 0;        // Diagonal_Address[N], either kind

    // mechanical equations
    int Num_Mech_Equations = 0;
    List<int> Mech_Dof_Map;
    List<int> Mech_Diagonals;
    List<int> Mech_Rows;                // of a sparse pattern; empty for a profile
    int Mech_Skyline_Length = 0;
    bool Stiffness_Changed = false;
    Mech_Iteration_Record Mech_Iteration;
    Factor_Counts Heat_Factorisations;  // of the run so far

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

    // element states
    List<Thermal_State> Thermal_States;
    Point_Store Mech_Points;            // only with mechanics
    bool Moist_Included = false;
    double Saturation_Potential = 0;
    List<std::array<double, 2>> Support_Values;  // per mesh support: reaction [kN], second value

    // what the run finds for the mesh's items beyond what the file stores
    List<Element_State> Element_States;      // per element
    List<Interface_State> Interface_States;  // per mesh interface
    List<Rebar_State> Rebar_States;          // per bar element
    List<Support_State> Support_States;      // per mesh support
    List<Item_Size> Point_Load_Sizes;        // per point load
    int Num_Mesh_Line_Loads = 0;             // the line loads cut at the FE nodes
    List<Load_Record> Mesh_Line_Loads;
    List<Item_Size> Mesh_Line_Load_Sizes;
    List<Mesh_Place> Point_T_Places;         // per prescribed point
    int Num_Node_T = 0;                      // the prescribed temperatures of FE nodes
    List<Node_T_Record> Node_T_Items;
    List<Circuit_State> Circuit_States;      // per cooling circuit

    // the variants' replacement, chosen under "Runset"
    int Replaced_Material = 0;
    List<Flag> Replaced_Elements;            // 0 to Num_Elements
    int Num_Used_Materials = 0;
    List<int> Used_Materials;

    // time steps
    int Num_Time_Steps = 0;
    List<double> Step_Times;            // end of each step [h]; entry 0 is 0
    List<Flag> Storage_Step;

    std::mt19937 Random_Variation;      // the strength variation's draws, restarted by every run

    bool Smoothen_Stresses = false;     // "Smoothen stresses" of the run settings; not stored
    bool Mech_Last_Run = false;
    int Diag_Circuit = 0;               // the circuit the run window plots

    /// Where the heat and moisture system, and the mechanical one, keep their entries.
    Pattern_View Heat_Pattern() const { return Pattern_Of(Diagonal_Address, Heat_Rows); }
    Pattern_View Mech_Pattern() const { return Pattern_Of(Mech_Diagonals, Mech_Rows); }

private:
    static Pattern_View Pattern_Of(const List<int>& diagonals, const List<int>& rows) {
        if (rows.Empty()) return {diagonals.All()};
        return {diagonals.All(), rows.All()};
    }
};

extern Run_State run;
