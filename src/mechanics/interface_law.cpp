#include "mechanics/interface_law.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"

namespace {

// Degrees to radians, as the run's start converts the friction angle.
constexpr double Radians_Per_Degree = 0.017453;
constexpr double Stiffness_Floor = 1e-6;

double Tan_Degrees(double angle) { return std::tan(angle * Radians_Per_Degree); }

/// The normal stress, branch and tangent for an opening, and the widest opening after it.
struct Normal_Answer {
    double Stress = 0;
    double Max_Opening = 0;
    Normal_Branch Branch = Normal_Branch::Closed;
    double Tangent = 0;
};

Normal_Answer Normal_Update(const Interface_Law& law, double max_opening, double opening) {
    double kn = law.Normal_Stiffness;
    double floor = Stiffness_Floor * kn;
    if (opening <= 0) return {kn * opening, max_opening, Normal_Branch::Closed, kn};
    if (law.Tension.empty()) return {0, max_opening, Normal_Branch::Open, floor};

    // Unloading and reloading run on the secant to the origin through the
    // envelope at the widest opening.
    double strength = Table_Value(law.Tension, max_opening);
    double reach = max_opening + strength / kn;
    if (opening <= reach) {
        if (strength <= 0) return {0, max_opening, Normal_Branch::Open, floor};
        double secant = strength / reach;
        Normal_Branch branch = max_opening > 0 ? Normal_Branch::Unloading : Normal_Branch::Closed;
        return {secant * opening, max_opening, branch, std::max(secant, floor)};
    }

    // On the envelope the opening is the inelastic one plus the stress over kn.
    Table_Point start{max_opening, strength};
    Crossing at = First_Crossing({&start, 1}, Points_Beyond(law.Tension, max_opening), kn * opening, kn);
    double slope = at.Slope;
    double tangent = std::isinf(slope) ? -kn : slope / (1 + slope / kn);
    Normal_Branch branch = at.Y > 0 ? Normal_Branch::Softening : Normal_Branch::Open;
    return {at.Y, at.X, branch, std::max(tangent, floor)};
}

}  // namespace

Interface_Law Interface_Law_From_Props(int type, const std::array<double, 101>& props, double friction) {
    Interface_Law law;
    switch (type) {
    case 1: {
        double ft = props[1];
        law.Tension = {{0, ft}, {props[3], props[2] * ft}, {props[4], 0}};
        law.Friction_Coefficient = Tan_Degrees(props[5]);
        law.Cohesion_Factor = friction;
        law.Max_Slip = props[6];
        law.Normal_Stiffness = props[7];
        law.Shear_Stiffness = props[8];
        break;
    }
    case 2:
        law.Normal_Stiffness = props[21];
        law.Shear_Stiffness = props[22];
        law.Friction_Coefficient = props[23];
        break;
    case 3: {
        law.Friction_Coefficient = Tan_Degrees(props[31]);
        law.Cohesion_Factor = friction;
        law.Max_Slip = props[32];
        law.Normal_Stiffness = props[33];
        law.Shear_Stiffness = props[34];
        // The table holds at most 30 points; the count is kept as read.
        int points = std::clamp(Round_To_Int(props[40]), 0, 30);
        for (int j = 1; j <= points; ++j) law.Tension.push_back({props[39 + 2 * j], props[40 + 2 * j]});
        break;
    }
    default:
        break;
    }
    return law;
}

Interface_Point_Update Interface_Update(const Interface_Law& law, const Interface_Point_State& old,
                                        double opening, double slip) {
    Interface_Point_Update next;
    Normal_Answer normal = Normal_Update(law, old.Max_Opening, opening);
    next.Normal_Stress = normal.Stress;
    next.Normal = normal.Branch;
    next.Normal_Tangent = normal.Tangent;
    next.State.Max_Opening = normal.Max_Opening;

    double widest_slip = std::max(old.Max_Shear_Displacement, std::abs(slip));
    next.State.Max_Shear_Displacement = widest_slip;
    double cohesion = law.Cohesion_Factor * Table_Value(law.Tension, normal.Max_Opening);
    if (law.Max_Slip > 0) cohesion *= std::max(0.0, 1 - widest_slip / law.Max_Slip);
    double pressure = std::max(0.0, -normal.Stress);
    double limit = std::max(0.0, cohesion + pressure * law.Friction_Coefficient);

    double ks = law.Shear_Stiffness;
    double trial = ks * (slip - old.Plastic_Slip);
    next.State.Plastic_Slip = old.Plastic_Slip;
    next.Shear_Stress = trial;
    next.Shear_Tangent = ks;
    if (std::abs(trial) > limit) {
        next.Shear_Stress = std::copysign(limit, trial);
        next.State.Plastic_Slip = slip - next.Shear_Stress / ks;
        next.Shear = Shear_Branch::Sliding;
        next.Shear_Tangent = Stiffness_Floor * ks;
    }
    return next;
}
