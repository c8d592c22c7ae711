#include "mechanics/concrete_point.h"

#include <algorithm>
#include <cstring>

#include "mechanics/principal_stress.h"

namespace {

Components Plus(Components a, const Components& b, double factor = 1) {
    for (int k = 1; k <= 4; ++k) a[k] += factor * b[k];
    return a;
}

}  // namespace

void Concrete_Point_Update(const Creep_Law& law, const Crack_Softening* crack, const Point_State& old,
                           const Point_Step& step, Point_Update& next, Components* no_strain) {
    Section section = law.Out_Of_Plane;
    Components mechanical = Mechanical_Strain_Increment(step.Strain_Increment, step.Free_Strain_Increment);
    Components transient{};
    if (step.Transient_A != 0 || step.Transient_B != 0)
        transient =
            Transient_Creep_Increment(step.Transient_A, step.Transient_B, step.Temperature_Change, step.Moisture_Change,
                                      Compliance_Shape(section, Law_Poisson_Ratio(law)), old.Creep.Stress[0]);
    Components e = Plus(mechanical, transient, -1);

    next.Softening_Factor = {0, 1, 1, 1};
    next.Crack_Opening = 0;
    Components crack_strain_old{};
    Components crack_strain{};
    bool trial_stands = false;  // the closed trial took the strain the law takes
    if (crack) {
        crack_strain_old = Crack_Strain_Components(old.Crack);
        Components closed = Plus(e, crack_strain_old);
        // The trial with all crack strain closed goes where the answer will be.
        next.Tangent = Creep_Law_Update(law, old.Creep, closed, next.State.Creep, no_strain);
        no_strain = nullptr;
        Crack_Result cracked =
            Crack_Update(*crack, old.Crack, old.Creep.Stress[0], next.State.Creep.Stress[0], next.Tangent,
                         step.Opening_Axes);
        crack_strain = cracked.Strain;
        e = Plus(closed, crack_strain, -1);
        next.State.Crack = cracked.State;
        next.Softening_Factor = cracked.Softening_Factor;
        next.Crack_Opening = cracked.Opening;
        // Most points have no crack strain: the law would give the trial's numbers again.
        trial_stands = std::memcmp(&e, &closed, sizeof e) == 0;
    } else {
        next.State.Crack = old.Crack;
    }
    if (!trial_stands) next.Tangent = Creep_Law_Update(law, old.Creep, e, next.State.Creep, no_strain);
    next.State.Strain = Plus(old.Strain, mechanical);
    // The transient creep strain so far, without the crack's share, then this step's.
    Components inelastic = Plus(old.Inelastic_Strain, crack_strain_old, -1);
    next.State.Inelastic_Strain = Plus(Plus(inelastic, transient), crack_strain);

    const Components& s = next.State.Creep.Stress[0];
    float major = Principal_Stress_Max(float(s[1]), float(s[2]), float(s[3]));
    next.State.Max_Principal_Stress = std::max(old.Max_Principal_Stress, double(major));
}
