#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/interface_law.h"

namespace {

constexpr double Ft = 2, S1 = 0.25, W1 = 0.05, W2 = 0.3, Kn = 100, Ks = 40;
constexpr double Degree = 0.017453;
const double Friction = (std::sin(30 * Degree) + 1) * 0.5 / std::cos(30 * Degree);

Interface_Law Type_A(double max_slip = 0) {
    std::array<double, 101> props{};
    props[1] = Ft;
    props[2] = S1;
    props[3] = W1;
    props[4] = W2;
    props[5] = 30;
    props[6] = max_slip;
    props[7] = Kn;
    props[8] = Ks;
    return Interface_Law_From_Props(1, props, Friction);
}

// Tension rises with kn to Ft at 0.02 mm. On the table's first piece the
// inelastic opening w gives σ = Ft(1 + (s1 − 1)w/w1) and the opening is
// w + σ/kn, so w = (δ − 0.02)/0.7; on the second σ = 0.6 − 2w and w = (δ − 0.006)/0.98.
// Unloading runs on the secant to the origin, compression has kn.
TEST(Interface_Law, Opens_And_Closes_Along_Its_Table) {
    auto first = [](double d) { double w = (d - 0.02) / 0.7; return Ft * (1 + (S1 - 1) * w / W1); };
    auto second = [](double d) { double w = (d - 0.006) / 0.98; return 0.6 - 2 * w; };
    const double reached = second(0.1);  // widest before unloading, at an opening of 0.1
    struct Step {
        double opening, stress;
        Normal_Branch branch;
        double tangent;
    } steps[] = {
        {0.01, 1, Normal_Branch::Closed, Kn},
        {0.02, 2, Normal_Branch::Closed, Kn},
        {0.05, first(0.05), Normal_Branch::Softening, 1e-6 * Kn},
        {0.1, reached, Normal_Branch::Softening, 1e-6 * Kn},
        {0.04, reached / 0.1 * 0.04, Normal_Branch::Unloading, reached / 0.1},
        {-0.01, -1, Normal_Branch::Closed, Kn},
        {0.08, reached / 0.1 * 0.08, Normal_Branch::Unloading, reached / 0.1},
        {0.12, second(0.12), Normal_Branch::Softening, 1e-6 * Kn},
        {0.5, 0, Normal_Branch::Open, 1e-6 * Kn},
        {0.2, 0, Normal_Branch::Open, 1e-6 * Kn},
        {-0.003, -0.3, Normal_Branch::Closed, Kn},
    };
    Interface_Law law = Type_A();
    Interface_Point_State state;
    for (const Step& s : steps) {
        Interface_Point_Update r = Interface_Update(law, state, s.opening, 0);
        EXPECT_NEAR(r.Normal_Stress, s.stress, 1e-12) << s.opening;
        EXPECT_EQ(r.Normal, s.branch) << s.opening;
        EXPECT_NEAR(r.Normal_Tangent, s.tangent, 1e-12) << s.opening;
        state = r.State;
    }
    // Fully open, the inelastic opening is the whole opening.
    EXPECT_NEAR(state.Max_Opening, 0.5, 1e-12);
}

// Slip against cohesion + p·tan φ, cohesion = Friction × the tensile strength left.
TEST(Interface_Law, Slides_At_Its_Mohr_Coulomb_Limit) {
    const double tan_phi = std::tan(30 * Degree);
    const double pressed = Friction * Ft + 2 * tan_phi;  // at an opening of −0.02: p = 2
    std::array<double, 101> props{};
    props[21] = Kn;
    props[22] = Ks;
    props[23] = 0.6;
    const Interface_Law type_b = Interface_Law_From_Props(2, props, 0);
    const double opening_strength = Ft * (1 - 0.75 * (0.03 / 0.7) / W1);  // at an opening of 0.05
    struct Step {
        const char* name;
        Interface_Law law;
        Interface_Point_State old;
        double opening, slip, stress, plastic_slip;
        Shear_Branch branch;
    } steps[] = {
        {"sticks", Type_A(), {}, -0.02, 0.05, Ks * 0.05, 0, Shear_Branch::Sticking},
        {"slides", Type_A(), {}, -0.02, 0.1, pressed, 0.1 - pressed / Ks, Shear_Branch::Sliding},
        {"reversal sticks first", Type_A(), {0, 0.1 - pressed / Ks, 0.1}, -0.02, 0.08,
         Ks * (0.08 - 0.1 + pressed / Ks), 0.1 - pressed / Ks, Shear_Branch::Sticking},
        {"slides back", Type_A(), {0, 0.1 - pressed / Ks, 0.1}, -0.02, -0.1, -pressed, -0.1 + pressed / Ks,
         Shear_Branch::Sliding},
        {"cohesion fades with slip", Type_A(1), {}, -0.02, 0.5, Friction * Ft * 0.5 + 2 * tan_phi,
         0.5 - (Friction * Ft * 0.5 + 2 * tan_phi) / Ks, Shear_Branch::Sliding},
        {"cohesion of what strength is left", Type_A(), {0.1, 0, 0}, 0.05, 0.1,
         Friction * (0.6 - 2 * 0.1), 0.1 - Friction * (0.6 - 2 * 0.1) / Ks, Shear_Branch::Sliding},
        {"cohesion while it opens", Type_A(), {}, 0.05, 0.1, Friction * opening_strength,
         0.1 - Friction * opening_strength / Ks, Shear_Branch::Sliding},
        {"coulomb friction", type_b, {}, -0.02, 0.1, 0.6 * 2, 0.1 - 1.2 / Ks, Shear_Branch::Sliding},
        {"coulomb friction open", type_b, {}, 0.01, 0.1, 0, 0.1, Shear_Branch::Sliding},
    };
    for (const Step& s : steps) {
        Interface_Point_Update r = Interface_Update(s.law, s.old, s.opening, s.slip);
        EXPECT_NEAR(r.Shear_Stress, s.stress, 1e-12) << s.name;
        EXPECT_NEAR(r.State.Plastic_Slip, s.plastic_slip, 1e-12) << s.name;
        EXPECT_EQ(r.Shear, s.branch) << s.name;
        EXPECT_NEAR(r.Shear_Tangent, s.branch == Shear_Branch::Sticking ? Ks : 1e-6 * Ks, 1e-12) << s.name;
        EXPECT_NEAR(r.State.Max_Shear_Displacement, std::max(s.old.Max_Shear_Displacement, std::abs(s.slip)), 0)
            << s.name;
    }
}

TEST(Interface_Law, Type_C_Takes_Its_Own_Table_And_No_Tension_Without_One) {
    std::array<double, 101> props{};
    props[33] = Kn;
    props[34] = Ks;
    props[40] = 2;
    props[41] = 0, props[42] = 1.5;  // width, stress
    props[43] = 0.1, props[44] = 0;
    Interface_Law law = Interface_Law_From_Props(3, props, Friction);
    // On σ = 1.5(1 − w/0.1) with opening w + σ/kn: w = (δ − 0.015)/0.85.
    double w = (0.05 - 0.015) / 0.85;
    EXPECT_NEAR(Interface_Update(law, {}, 0.05, 0).Normal_Stress, 1.5 * (1 - w / 0.1), 1e-12);

    props[40] = 0;
    Interface_Law bare = Interface_Law_From_Props(3, props, Friction);
    Interface_Point_Update open = Interface_Update(bare, {}, 0.01, 0);
    EXPECT_EQ(open.Normal_Stress, 0);
    EXPECT_EQ(open.Normal, Normal_Branch::Open);
    EXPECT_NEAR(Interface_Update(bare, {}, -0.01, 0).Normal_Stress, -1, 1e-12);
}

}  // namespace
