#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "law_fixture.h"
#include "mechanics/concrete_point.h"

namespace {

constexpr double E = 30000;
constexpr double Ft = 3;
constexpr double Band = 100;
constexpr double Alfa = 0.2;

struct Isot {
    double s1, w1, w2;
};

// The band's stress and width for a strain ε along the crack, from the line
// segments of the "ISOT" curve and ε = σ / M + w / band, M the modulus that
// carries the strain across the crack.
struct Band_Answer {
    double stress, width;
};

double Envelope(const Isot& c, double w) {
    if (w <= c.w1) return Ft * (1 + (c.s1 - 1) * w / c.w1);
    if (w <= c.w2) return Ft * c.s1 * (c.w2 - w) / (c.w2 - c.w1);
    return 0;
}

Band_Answer On_Envelope(const Isot& c, double m, double strain) {
    // First segment, then the second; the first width that lies on its segment.
    double w = (strain - Ft / m) / ((c.s1 - 1) * Ft / (c.w1 * m) + 1 / Band);
    if (w >= 0 && w <= c.w1) return {Ft + (c.s1 - 1) * Ft * w / c.w1, w};
    double slope = c.s1 * Ft / (c.w2 - c.w1);
    w = (strain - slope * c.w2 / m) / (1 / Band - slope / m);
    if (w >= c.w1 && w <= c.w2) return {slope * (c.w2 - w), w};
    return {0, strain * Band};
}

Band_Answer Expected(const Isot& c, double m, double strain, double widest) {
    if (widest == 0) return m * strain <= Ft ? Band_Answer{m * strain, 0} : On_Envelope(c, m, strain);
    double closed = Alfa * widest;
    if (strain - closed / Band <= 0) return {m * (strain - closed / Band), closed};
    double reached = Envelope(c, widest);
    double k = reached / ((widest - closed) * m);  // the unloading line, over M
    double w = (strain + k * closed) / (k + 1 / Band);
    if (w <= widest) return {m * (strain - w / Band), w};
    return On_Envelope(c, m, strain);
}

struct Case {
    const char* name;
    Section section;
    double nu;
    double angle;        // of the pull, from x [degrees]
    bool biaxial;        // equal pull in both in-plane directions
    Isot curve;
};

double Carrying_Modulus(const Case& c) {
    if (c.biaxial) return E / (1 - c.nu);
    if (c.section == Section::Plane_Stress) return E / (1 - c.nu * c.nu);
    return E * (1 - c.nu) / ((1 - 2 * c.nu) * (1 + c.nu));
}

// Pulled past its strength, a point follows the softening line; it unloads on
// the line to Alfa·wmax, holds compression there, reloads onto the curve, and
// fully open carries nothing. The crack opening is crack strain times band.
TEST(Crack_Softening, Follows_The_Isot_Line_Unloads_To_Alfa_And_Opens_Fully) {
    const Isot regular{0.3, 0.03, 0.2};
    const Isot snapping{0.2, 0.001, 0.2};  // steeper than the band unloads: the answer jumps ahead
    const Case cases[] = {
        {"plane stress along x", Section::Plane_Stress, 0, 0, false, regular},
        {"plane stress at 30 degrees", Section::Plane_Stress, 0, 30, false, regular},
        {"plane strain at 115 degrees", Section::Plane_Strain, 0.2f, 115, false, regular},
        {"plane stress pulled both ways", Section::Plane_Stress, 0.2f, 0, true, regular},
        {"snap-back", Section::Plane_Stress, 0, 0, false, snapping},
    };
    const double path[] = {0.5e-4, 2e-4, 4e-4, 1e-4, -1e-4, 4.5e-4, 1.1e-4, 3e-3, 1e-3, 0};
    for (const Case& c : cases) {
        double m = Carrying_Modulus(c);
        // Uniaxial strain along the pull: its lateral strains are zero.
        double cs = std::cos(c.angle * M_PI / 180), sn = std::sin(c.angle * M_PI / 180);
        const Material_Record elastic = Concrete("Linear Elastic", E, c.nu);
        Creep_Law law;
        law.Material = &elastic;
        law.Out_Of_Plane = c.section;
        const Table curve = Isot_Softening(c.curve.s1, c.curve.w1, c.curve.w2);
        Crack_Softening crack{curve, Alfa, Band, Ft, c.section};
        Point_State state{Fresh_Creep_State(0), {}, {}, {}, 0};
        double strain = 0;
        double widest = 0;
        double peak = 0;
        for (double next : path) {
            double d = next - strain;
            Point_Step step;
            if (c.biaxial)
                step.Strain_Increment = Vector(d, d, 0, 0);
            else
                step.Strain_Increment = Vector(d * cs * cs, d * sn * sn, 2 * d * cs * sn, 0);
            Point_Update r;
            Concrete_Point_Update(law, &crack, state, step, r);
            state = r.State;
            strain = next;

            Band_Answer want = Expected(c.curve, m, strain, widest);
            widest = std::max(widest, want.width);
            peak = std::max(peak, want.stress);
            const Components& s = state.Creep.Stress[0];
            double along = cs * cs * s[1] + sn * sn * s[2] + 2 * cs * sn * s[3];
            std::string at = std::string(c.name) + " at strain " + std::to_string(strain);
            EXPECT_NEAR(along, want.stress, 1e-9) << at;
            EXPECT_NEAR(r.Crack_Opening, want.width, 1e-10) << at;
            double crack_width = *std::max_element(state.Crack.Strain.begin() + 1, state.Crack.Strain.end()) * Band;
            EXPECT_NEAR(crack_width, want.width, 1e-10) << at;
            double softest = *std::min_element(r.Softening_Factor.begin() + 1, r.Softening_Factor.end());
            EXPECT_NEAR(softest, Envelope(c.curve, widest) / Ft, 1e-9) << at;
            if (c.biaxial) {
                EXPECT_NEAR(s[2], s[1], 1e-9) << at;
                EXPECT_NEAR(state.Crack.Strain[2], state.Crack.Strain[1], 1e-13) << at;
            } else {
                // The crack strain stands across the pull, so the stress stays uniaxial in plane.
                double across = sn * sn * s[1] + cs * cs * s[2] - 2 * cs * sn * s[3];
                EXPECT_NEAR(across, want.stress * c.nu / (1 - c.nu) * (c.section == Section::Plane_Stress ? 0 : 1),
                            1e-9) << at;
                EXPECT_NEAR(state.Inelastic_Strain[1], want.width / Band * cs * cs, 1e-13) << at;
                EXPECT_NEAR(state.Inelastic_Strain[3], 2 * want.width / Band * cs * sn, 1e-13) << at;
            }
        }
        EXPECT_NEAR(state.Max_Principal_Stress, peak, 1e-6 * peak) << c.name;
    }
}

TEST(Crack_Softening, Isom_Table_Beyond_Its_Ends_And_Peak) {
    // A table that first rises: the softening factor stays 1 up to its peak.
    Table curve = Isom_Softening(std::vector<double>{0.01, 0.05, 0.5}, std::vector<double>{0.8, 1.0, 0.1});
    Crack_Softening crack{curve, 0, Band, Ft, Section::Plane_Stress};
    Crack_State old;
    struct Case {
        double width, factor;
    } cases[] = {{0.03, 1}, {0.2, (1 - 0.9 * 0.15 / 0.45) / 1.0}, {0.9, 0.1}};
    for (const Case& c : cases) {
        old.Max_Width[1] = c.width;
        // Held at the widest opening: the stress there is ft·s(w), constant beyond the last point.
        double stress = Ft * Table_Value(curve, c.width);
        Components closed{0, stress + E * c.width / Band, 0, 0, 0, 0};
        Packed_Matrix k = Elastic_D(Section::Plane_Stress, E, 0);
        Crack_Result r = Crack_Update(crack, old, Components{}, closed, k);
        EXPECT_NEAR(r.State.Strain[1] * Band, c.width, 1e-10) << c.width;
        EXPECT_NEAR(r.Softening_Factor[1], c.factor, 1e-12) << c.width;
    }
    // An uncracked point starts at the first factor, constant before the first width.
    Crack_Result fresh = Crack_Update(crack, Crack_State{}, Components{}, Components{0, 0.8 * Ft, 0, 0, 0, 0},
                                      Elastic_D(Section::Plane_Stress, E, 0));
    EXPECT_EQ(fresh.Opening, 0);
}

// An open crack turns from step to step, not within one: every iterate of a
// step meets the axes of the committed stress with the committed crack strain
// closed, whatever its own stress; a fresh crack follows its iterate; a shut
// crack keeps its axes.
TEST(Crack_Softening, An_Open_Crack_Keeps_Its_Axes_Within_A_Step) {
    const Table curve = Isot_Softening(0.3, 0.03, 0.2);
    Crack_Softening crack{curve, Alfa, Band, Ft, Section::Plane_Stress};
    Packed_Matrix k = Elastic_D(Section::Plane_Stress, E, 0);
    auto pull = [](double size, double degrees) {
        double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
        return Components{0, size * c * c, size * s * s, size * c * s, 0, 0};
    };
    Crack_State open;
    open.Strain[1] = 0.02 / Band;
    open.Max_Width[1] = 0.02;
    // Committed at 0°, carrying a shear that turns the relieved stress to 10°.
    Components committed = pull(1.0, 0);
    committed[3] = 0.5 * std::tan(20 * M_PI / 180) * (E * 0.02 / Band + 1.0);
    for (double degrees : {0.0, 25.0, 40.0}) {
        Crack_Result r = Crack_Update(crack, open, committed, pull(4 * Ft, degrees), k);
        EXPECT_NEAR(std::atan2(r.State.Sin, r.State.Cos) * 180 / M_PI, 10, 1e-9) << degrees;
    }
    Crack_Result fresh = Crack_Update(crack, Crack_State{}, committed, pull(4 * Ft, 40), k);
    EXPECT_NEAR(std::atan2(fresh.State.Sin, fresh.State.Cos) * 180 / M_PI, 40, 1e-9);
    Crack_State shut = open;
    shut.Strain[1] = Alfa * 0.02 / Band;
    Crack_Result kept = Crack_Update(crack, shut, committed, pull(-Ft, 40), k);
    EXPECT_EQ(kept.State.Cos, 1);
    EXPECT_EQ(kept.State.Sin, 0);
}

// Within a step the iterations take a crack's closed widths without solving
// for them wherever the shut test passes: Crack_Update must find those widths
// there, and in the step's axes Crack_Update_In must agree with it everywhere.
TEST(Crack_Softening, The_Shut_Test_Passes_Only_Where_The_Update_Finds_The_Closed_Widths) {
    const Table curve = Isot_Softening(0.3, 0.03, 0.2);
    struct State_Case {
        const char* name;
        std::array<double, 4> widest, strain;  // [mm], width over band
        double cos, sin;
    };
    const State_Case states[] = {
        {"fresh", {0, 0, 0, 0}, {0, 0, 0, 0}, 1, 0},
        {"shut", {0, 0.02, 0, 0}, {0, Alfa * 0.02 / Band, 0, 0}, 0.8, 0.6},
        {"open", {0, 0.02, 0.01, 0.005}, {0, 0.015 / Band, Alfa * 0.01 / Band, 0.005 / Band}, 0.6, -0.8},
    };
    int shut_seen = 0, open_seen = 0;
    for (Section section : {Section::Plane_Stress, Section::Plane_Strain})
        for (const State_Case& c : states) {
            Crack_Softening crack{curve, Alfa, Band, Ft, section};
            Packed_Matrix k = Elastic_D(section, E, 0.2);
            Crack_State old;
            old.Max_Width = c.widest;
            old.Strain = c.strain;
            old.Cos = c.cos;
            old.Sin = c.sin;
            Components committed{0, 1.0, -0.5, 0.3, 0.2, 0};
            Crack_State axes = Crack_Update(crack, old, committed, committed, k).State;
            Components shut_strain{};
            Shut_Crack shut = Shut_Crack_Of(crack, old, axes, k, shut_strain);
            Components committed_strain = Crack_Strain_Components(old);
            for (int n = 0; n < 400; ++n) {
                // Stresses from deep compression to well past the strength, in every direction.
                double a = -3 * Ft + 4.5 * Ft * ((n * 37) % 100) / 100.0;
                double b = -3 * Ft + 4.5 * Ft * ((n * 61) % 100) / 100.0;
                double t = 1.5 * Ft * (((n * 13) % 100) / 50.0 - 1);
                double z = -3 * Ft + 4.5 * Ft * ((n * 89) % 100) / 100.0;
                Components trial{0, a, b, t, z, 0};
                Components taken = shut_strain;
                for (int i = 1; i <= 4; ++i) taken[i] += committed_strain[i];
                Components relief = Packed_Times(k, taken);
                Components stress = trial;
                for (int i = 1; i <= 4; ++i) stress[i] -= relief[i];
                Crack_Result full = Crack_Update(crack, old, committed, trial, k);
                if (shut.Cos != 0 || shut.Sin != 0) {
                    Crack_Result in_axes = Crack_Update_In(shut, crack, old, trial, k);
                    EXPECT_EQ(in_axes.State, full.State) << c.name << " " << n;
                }
                if (!Stays_Shut(shut, section, stress)) {
                    ++open_seen;
                    continue;
                }
                ++shut_seen;
                int directions = section == Section::Plane_Stress ? 2 : 3;
                for (int i = 1; i <= directions; ++i)
                    EXPECT_DOUBLE_EQ(full.State.Strain[i] * Band, Alfa * c.widest[i]) << c.name << " " << n << " " << i;
            }
        }
    EXPECT_GT(shut_seen, 100);
    EXPECT_GT(open_seen, 100);
}

}  // namespace

// The matrix an iteration takes for a point whose crack opens is the law and
// the crack in series, on the branch the crack is on: a small change of the
// strain changes the stress as the crack update does, on the falling piece of
// the envelope and on the line back to the closed width. Kept positive, it
// holds a falling crack with a small positive stiffness instead.
TEST(Crack_Tangent, ChangesTheStressAsTheCrackUpdateDoes) {
    // Its first piece falls less steeply than a tenth of the law's stiffness, so that the slope is taken as it is.
    Table curve = Isot_Softening(0.3, 0.1, 0.3);
    struct Case {
        const char* name;
        double widest;  // committed widest opening of direction 1 [mm]
        double strain;  // along direction 1, the law's and the crack's
    };
    // Falling: first piece of the envelope. Back: on the line to the closed
    // width, below the widest opening.
    const Case cases[] = {{"falling", 0, 1.3e-4}, {"back", 0.02, 1.0e-4}};
    for (Section section : {Section::Plane_Stress, Section::Plane_Strain})
        for (const Case& c : cases) {
            Packed_Matrix d = Elastic_D(section, E, 0.2);
            Crack_Softening crack{curve, Alfa, Band, Ft, section};
            Crack_State old;
            old.Max_Width[1] = c.widest;
            Crack_Axes axes{std::cos(0.4), std::sin(0.4)};
            // A strain that opens direction 1 alone: stretched along it.
            Components strain{};
            double co = axes.Cos, si = axes.Sin;
            strain[1] = c.strain * co * co;
            strain[2] = c.strain * si * si;
            strain[3] = 2 * c.strain * co * si;
            auto stress_of = [&](const Components& e, Crack_State* state) {
                Components closed = Packed_Times(d, e);
                Crack_Result r = Crack_Update(crack, old, Components{}, closed, d, axes);
                if (state) *state = r.State;
                Components relief = Packed_Times(d, r.Strain);
                for (int k = 1; k <= 4; ++k) closed[k] -= relief[k];
                return closed;
            };
            Crack_State now;
            Components stress = stress_of(strain, &now);
            double width = now.Strain[1] * Band;
            ASSERT_GT(width, Alfa * c.widest) << c.name;
            ASSERT_LT(width, 0.1) << c.name;
            if (c.widest > 0) {
                ASSERT_LT(width, c.widest) << c.name;
            }
            Packed_Matrix slope = Crack_Tangent(crack, old, now, d, Crack_Stiffness::Slope);
            int last = section == Section::Plane_Stress ? 3 : 4;
            for (int k = 1; k <= last; ++k) {
                Components step{};
                step[k] = 1e-9;
                Components change = stress_of(Components{0, strain[1] + step[1], strain[2] + step[2],
                                                         strain[3] + step[3], strain[4] + step[4], 0},
                                              nullptr);
                Components predicted = Packed_Times(slope, step);
                for (int r = 1; r <= last; ++r)
                    EXPECT_NEAR(change[r] - stress[r], predicted[r], 1e-4 * E * 1e-9)
                        << c.name << " " << k << " " << r;
            }
            // Kept positive, a falling crack carries a little more, never less, across itself.
            Packed_Matrix positive = Crack_Tangent(crack, old, now, d, Crack_Stiffness::Positive);
            Components a{0, co * co, si * si, 2 * co * si, 0, 0};
            auto across = [&](const Packed_Matrix& m) {
                Components da = Packed_Times(m, a);
                double sum = 0;
                for (int k = 1; k <= 4; ++k) sum += a[k] * da[k];
                return sum;
            };
            if (c.widest == 0) {
                EXPECT_LT(across(slope), 0) << c.name;
                EXPECT_GT(across(positive), 0) << c.name;
                EXPECT_LT(across(positive), 1e-2 * E) << c.name;
            } else {
                EXPECT_EQ(positive, slope) << c.name;
            }
            // A crack at its closed width leaves the law's tangent.
            Crack_State shut = now;
            shut.Strain = {};
            shut.Strain[1] = Alfa * c.widest / Band;
            EXPECT_EQ(Crack_Tangent(crack, old, shut, d, Crack_Stiffness::Slope), d) << c.name;
        }
}

// A crack without history opens in the axes it is given for the step, those
// of the step's first update, whatever the stress of the iterate; without
// them, in the stress's principal axes.
TEST(Crack_Update, ACrackWithoutHistoryOpensInTheAxesOfItsStep) {
    Table curve = Isot_Softening(0.3, 0.1, 0.3);
    Packed_Matrix d = Elastic_D(Section::Plane_Stress, E, 0.2);
    Crack_Softening crack{curve, Alfa, Band, Ft, Section::Plane_Stress};
    Components along_x{0, 1.2 * Ft, 0, 0, 0, 0};  // principal axes x and y
    Crack_Result principal = Crack_Update(crack, Crack_State{}, Components{}, along_x, d);
    EXPECT_DOUBLE_EQ(std::abs(principal.State.Cos), 1);
    EXPECT_GT(principal.State.Strain[1], 0);
    Crack_Axes axes{std::cos(0.3), std::sin(0.3)};
    Crack_Result given = Crack_Update(crack, Crack_State{}, Components{}, along_x, d, axes);
    EXPECT_DOUBLE_EQ(given.State.Cos, axes.Cos);
    EXPECT_DOUBLE_EQ(given.State.Sin, axes.Sin);
    EXPECT_GT(given.State.Strain[1], 0);
    // A crack with a history keeps its own axes.
    Crack_State old;
    old.Max_Width[1] = 0.01;
    Crack_Result kept = Crack_Update(crack, old, Components{}, along_x, d, axes);
    EXPECT_DOUBLE_EQ(std::abs(kept.State.Cos), 1);
}
