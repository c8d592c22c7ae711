#pragma once
// One integration point of an interface between two elements: the opening
// against its tension table, and slip against a Mohr–Coulomb limit. Stresses
// in MPa, jumps in mm, stiffnesses in N/mm³.

#include <array>

#include "mechanics/piecewise_linear.h"

// Mapping from the records: Interface_Law_From_Props with the material's
// Interface_Type and Interface_Props and the interface's Friction (set when a
// run starts); Normal_Stiffness and Shear_Stiffness may be taken from the
// point's fields of those names, which hold the same values. The state:
// Max_Opening_Old, Plastic_Slip_Old, Max_Shear_Displacement_Old of the point;
// opening and slip: its Normal_Jump and Shear_Jump. The result goes to
// Max_Opening, Plastic_Slip, Max_Shear_Displacement, Normal_Stress,
// Shear_Stress and the branches; a point's force is its stress × Weight.
struct Interface_Law {
    double Normal_Stiffness = 0;     // kn
    double Shear_Stiffness = 0;      // ks
    Table Tension;                   // stress [MPa] over inelastic opening [mm]; empty: no tension
    double Friction_Coefficient = 0; // on the pressure: tan φ, or the Coulomb friction
    double Cohesion_Factor = 0;      // cohesion over the tensile strength that is left
    double Max_Slip = 0;             // [mm] the cohesion is gone here, when positive
};

/// Type 1: Ft, its factor s1, w1, w2, φ, maximum slip, kn, ks in entries 1 to 8;
/// type 2: kn, ks, friction in 21 to 23; type 3: φ, maximum slip, kn, ks in 31 to 34,
/// then the table's point count in 40 and its points from 41. friction: the
/// cohesion factor of types 1 and 3, (1 + sin φ) / (2 cos φ).
Interface_Law Interface_Law_From_Props(int type, const std::array<double, 101>& props, double friction);

struct Interface_Point_State {
    double Max_Opening = 0;             // widest inelastic opening [mm]
    double Plastic_Slip = 0;            // [mm]
    double Max_Shear_Displacement = 0;  // largest |slip| [mm]

    bool operator==(const Interface_Point_State&) const = default;
};

// Numbered as the records hold them; a new point is closed and sticking.
// Closed has kn: in compression, or in tension before the first opening.
enum class Normal_Branch { Closed = 0, Softening = 1, Unloading = 2, Open = 3 };
enum class Shear_Branch { Sticking = 0, Sliding = 1 };

struct Interface_Point_Update {
    Interface_Point_State State;
    double Normal_Stress = 0;   // [MPa]
    double Shear_Stress = 0;
    Normal_Branch Normal = Normal_Branch::Closed;
    Shear_Branch Shear = Shear_Branch::Sticking;
    double Normal_Tangent = 0;  // of the branch, at least 1e-6 of the elastic one
    double Shear_Tangent = 0;
};

/// opening: the normal jump, positive apart; slip: the shear jump.
Interface_Point_Update Interface_Update(const Interface_Law& law, const Interface_Point_State& old,
                                        double opening, double slip);
