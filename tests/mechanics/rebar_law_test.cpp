#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mechanics/rebar_laws.h"

namespace {

// Bond table: slip [mm] → bond stress [MPa]; unloading stiffness τ(2)/s(2) = 50.
const std::vector<double> Slips{0, 0.1, 1, 3, 10};
const std::vector<double> Bond{0, 5, 10, 10, 2};
constexpr double Kb = 50;
constexpr double Diameter = 12, Length = 80;

// The force on a bar end is the table's bond stress at the slip, on the end's
// half of the bar's surface, π·d·L/2, the same both ways; unloading has kb.
TEST(Bond_Slip, Force_At_A_Bar_End_Follows_The_Table) {
    const double surface = M_PI * Diameter * Length / 2;
    Envelope_Law bond = Bond_Envelope(Slips, Bond, Kb);
    struct Case {
        const char* name;
        std::vector<double> path;
        double stress;  // at the end of the path
        double stiffness;  // the slope of the table where it loads
    } cases[] = {
        {"first piece", {0.05}, 2.5, Kb},
        {"second piece", {0.3, 0.55}, 5 + 5 * 0.45 / 0.9, 5 / 0.9},
        {"level", {2}, 10, 0},
        {"falling", {1, 5}, 10 - 8 * 2.0 / 7, -8 / 7.0},
        {"backwards", {-0.55}, -(5 + 5 * 0.45 / 0.9), 5 / 0.9},
        {"unloading", {2, 1.9}, 10 - Kb * 0.1, Kb},
    };
    for (const Case& c : cases) {
        Bond_State state;
        Bond_Update r;
        for (double slip : c.path) {
            r = Bond_Slip_Update(bond, state, slip, M_PI * Diameter, Length);
            state = r.State;
        }
        EXPECT_NEAR(r.Bond_Stress, c.stress, 1e-12) << c.name;
        EXPECT_NEAR(r.Force, c.stress * surface, 1e-9) << c.name;
        EXPECT_NEAR(r.Stiffness / surface, c.stiffness, 1e-9) << c.name;
        EXPECT_NEAR(state.Max_Slip, std::abs(c.path.front()) > std::abs(c.path.back()) ? std::abs(c.path.front())
                                                                                       : std::abs(c.path.back()), 0)
            << c.name;
    }
    EXPECT_NEAR(Dowel_Stiffness(0.5, Diameter, Length), 0.5 * Diameter * Length / 2, 1e-12);
}

// Steel: the table is the curve of a monotonic pull, mirrored when it has no
// compression side; unloading runs with E, and the curve is level past its end.
TEST(Steel_Envelope, Loads_On_The_Table_And_Unloads_With_E) {
    constexpr double E = 200000;
    Envelope_Law one_sided = Steel_Envelope(std::vector<double>{0, 0.0025, 0.05, 0.1},
                                            std::vector<double>{0, 500, 600, 600}, E);
    Envelope_Law two_sided = Steel_Envelope(std::vector<double>{-0.002, 0, 0.0025, 0.05},
                                            std::vector<double>{-400, 0, 500, 600}, E);
    const double at_1_percent = 500 + 100 * 0.0075 / 0.0475;
    struct Case {
        const char* name;
        const Envelope_Law& law;
        std::vector<double> path;
        double stress, plastic;
    } cases[] = {
        {"elastic", one_sided, {0.001}, 200, 0},
        {"at yield", one_sided, {0.0025}, 500, 0},
        {"hardening", one_sided, {0.01}, at_1_percent, 0.01 - at_1_percent / E},
        {"unloading", one_sided, {0.01, 0.009}, at_1_percent - E * 0.001, 0.01 - at_1_percent / E},
        {"past the end", one_sided, {0.2}, 600, 0.2 - 600 / E},
        {"mirrored", one_sided, {-0.01}, -at_1_percent, -0.01 + at_1_percent / E},
        {"own compression side", two_sided, {-0.004}, -400, -0.004 + 400 / E},
        // Back from 1 %, compression yields at the first yield stress while the
        // plastic strain returns towards zero.
        {"reversed to yield", one_sided, {0.01, 0.003}, -500, 0.003 + 500 / E},
        {"reversed past zero plastic strain", one_sided, {0.01, -0.01}, -at_1_percent, -0.01 + at_1_percent / E},
    };
    for (const Case& c : cases) {
        double plastic = 0;
        Envelope_Update r;
        for (double strain : c.path) {
            r = Envelope_Stress(c.law, plastic, strain);
            plastic = r.Plastic;
        }
        EXPECT_NEAR(r.Stress, c.stress, 1e-9) << c.name;
        EXPECT_NEAR(r.Plastic, c.plastic, 1e-15) << c.name;
    }
}

}  // namespace
