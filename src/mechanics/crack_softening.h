#pragma once
// A smeared crack in the principal directions of the stress, turning with them
// from step to step: the two in-plane ones and, but under plane stress, zz. The crack's width is its
// strain times the band width; its stress follows a softening curve, and below
// the widest opening reached a straight line to zero at Alfa times it.

#include <limits>
#include <span>

#include "mechanics/law_types.h"
#include "mechanics/piecewise_linear.h"

// Mapping from the records: Softening from the creep model's Crack_Model (Crack,
// Maxwell.Crack or Burger.Crack) where it has Softening: "ISOT" by
// Isot_Softening(S1_Factor, W1, W2), "ISOM" by Isom_Softening(Crack_Widths,
// Stress_Factors) over points 1 to Num_Points; Alfa its Alfa. Band_Width is the
// crack model's Lch when positive, else √(element area).
// Tensile_Strength is the point's Tensile_Strength_Saved. Out_Of_Plane as for
// the creep law. The state is the committed half of the point's crack record
// (mechanics/point_record.h); the result goes to its trial half.
struct Crack_Softening {
    std::span<const Table_Point> Softening;  // strength factor s over crack width [mm], held by the caller
    double Alfa = 0;              // where unloading reaches zero stress, over the widest opening
    double Band_Width = 0;        // [mm]
    double Tensile_Strength = 0;  // ft [MPa]
    Section Out_Of_Plane = Section::Plane_Strain;
};

/// Through (0, 1), (w1, s1), (w2, 0).
Table Isot_Softening(double s1_factor, double w1, double w2);
/// Through (width j, factor j).
Table Isom_Softening(std::span<const double> widths, std::span<const double> factors);

/// Directions 1 and 2 in plane, 3 zz; entry 0 spare.
struct Crack_State {
    std::array<double, 4> Strain{};     // crack strain, width over band
    std::array<double, 4> Max_Width{};  // widest opening reached [mm]
    double Cos = 1;                     // direction 1
    double Sin = 0;

    bool operator==(const Crack_State&) const = default;
};

/// Whether any direction of the crack has opened before.
inline bool Has_History(const Crack_State& state) {
    return state.Max_Width[1] > 0 || state.Max_Width[2] > 0 || state.Max_Width[3] > 0;
}

struct Crack_Result {
    Crack_State State;
    Components Strain{};                        // the crack strain in xx, yy, xy, zz
    std::array<double, 4> Softening_Factor{0, 1, 1, 1};  // s(wmax) over the peak of s, 1 up to it
    double Opening = 0;                         // the widest present width [mm]
};

/// The axes a crack without history opens in during a step: those of the
/// step's first update, so that every iteration of the step meets the same
/// law. 0, 0: the principal axes of the stress it is given.
struct Crack_Axes {
    double Cos = 0;
    double Sin = 0;

    bool Given() const { return Cos != 0 || Sin != 0; }
};

/// committed_stress: the total stress at the start of the step; closed_stress:
/// the creep law's stress with all crack strain closed; tangent: the creep
/// law's, isotropic. Takes the first width on each direction's curve where the
/// stress it leaves matches, sweeping the directions until they settle.
Crack_Result Crack_Update(const Crack_Softening& crack, const Crack_State& old, const Components& committed_stress,
                          const Components& closed_stress, const Packed_Matrix& tangent, Crack_Axes opening = {});

/// When a crack keeps its closed width in a step whatever the strain, as long
/// as the stress stays below Opening_Stress in every direction: a crack
/// without history in the principal directions of the stress, one with a
/// history in its axes for the step, which do not turn within it. The
/// stress is the one the creep law gives for the strain less the crack
/// strain's change to the closed widths. Without a crack, the infinite
/// opening stress holds any.
struct Shut_Crack {
    double Opening_Stress = std::numeric_limits<double>::infinity();  // [MPa]; NaN: may open under any stress
    double Cos = 0, Sin = 0;  // the axes of a crack with a history; 0, 0: the principal ones
};

/// For the step of Crack_Update's arguments: axes, the axes that update took;
/// closed_strain, the change of the crack strain from old to the closed
/// widths, in xx, yy, xy, zz.
Shut_Crack Shut_Crack_Of(const Crack_Softening& crack, const Crack_State& old, const Crack_State& axes,
                         const Packed_Matrix& tangent, Components& closed_strain);

/// Crack_Update for a crack with a history, in the axes for the step that shut keeps.
Crack_Result Crack_Update_In(const Shut_Crack& shut, const Crack_Softening& crack, const Crack_State& old,
                             const Components& closed_stress, const Packed_Matrix& tangent);

/// Whether the crack stays at its closed width under the stress, with room for
/// the rounding of the axes, so that Crack_Update would find the same widths.
bool Stays_Shut(const Shut_Crack& shut, Section out_of_plane, const Components& stress);

/// How the matrix of the iteration takes a crack's own stiffness, the slope of
/// its present branch over the crack strain: as it is, a falling one no steeper
/// than Steepest_Fall of the law's own stiffness across the crack, so that a
/// Newton step stays near the branch it starts on; or kept positive, at least
/// Least_Crack_Stiffness of it, for a structure whose matrix with the falling
/// slopes is not positive definite.
enum class Crack_Stiffness { Slope, Positive };
inline constexpr double Steepest_Fall = 0.1;
inline constexpr double Least_Crack_Stiffness = 1e-3;

/// A matrix for the iteration of a point whose crack opens in the step: the
/// creep law's tangent with each opening direction in series with its crack's
/// own stiffness. old: the committed state; now: the present one. The tangent
/// itself where no direction opens beyond its closed width.
Packed_Matrix Crack_Tangent(const Crack_Softening& crack, const Crack_State& old, const Crack_State& now,
                            const Packed_Matrix& tangent, Crack_Stiffness stiffness);

/// The crack strain of a state turned to xx, yy, xy (engineering), zz.
Components Crack_Strain_Components(const Crack_State& state);
