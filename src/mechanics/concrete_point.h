#pragma once
// One Gauss point of concrete over a time step: transient creep, the crack and
// the creep law together.

#include "mechanics/crack_softening.h"
#include "mechanics/creep_step.h"

// Mapping from the records: Creep from Stress_Old (and Strain_Old(1) for the
// Burger body), Strain = Strain_Old(0), Inelastic_Strain = Inelastic_Strain_Old,
// Crack from the crack fields (crack_softening.h), Max_Principal_Stress =
// Max_Principal_Stress_Old. The step: Strain_Increment from the displacement
// increments, Free_Strain_Increment as kept by the interpolation, and
// Transient_A, Transient_B (or Transient_B_For_Humidity) of the creep data with
// the point's start and end temperature and moisture potential.
// No crack law for a crack model without Softening ("EPFL"): the point then keeps
// Softening_Factor 1 and no crack strain.
struct Point_State {
    Creep_State Creep;
    Components Strain{};            // total strain less the imposed dilatation
    Components Inelastic_Strain{};  // crack strain plus transient creep strain
    Crack_State Crack;
    double Max_Principal_Stress = 0;
};

struct Point_Step {
    Components Strain_Increment{};
    double Free_Strain_Increment = 0;  // on xx, yy, zz
    double Transient_A = 0;            // [1/MPaK]
    double Transient_B = 0;            // [1/MPa]
    double Temperature_Change = 0;     // [K]
    double Moisture_Change = 0;
    Crack_Axes Opening_Axes;  // of a crack without history; none at the step's first update
};

struct Point_Update {
    Point_State State;
    Packed_Matrix Tangent{};  // the creep law's: a crack leaves the matrix alone
    std::array<double, 4> Softening_Factor{0, 1, 1, 1};
    double Crack_Opening = 0;  // [mm]
};

/// crack: null without a softening crack model. next must not be old. With
/// no_strain, also the law's stress at no strain (Creep_Law_Update's).
void Concrete_Point_Update(const Creep_Law& law, const Crack_Softening* crack, const Point_State& old,
                           const Point_Step& step, Point_Update& next, Components* no_strain = nullptr);
