#include "conditions/convection.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Convection, FreeSurfaceFollowsTheWindLawsOnEitherSideOfFiveMetresASecond) {
    struct Case {
        double Wind, Expected;
    };
    for (Case c : {Case{0.2, 6.4}, {0, 5.6}, {4.9, 25.2}, {5, 7.2 * std::pow(5.0, 0.78)}, {50, 152.2401}}) {
        SCOPED_TRACE(c.Wind);
        EXPECT_NEAR(Free_Surface_Convection(c.Wind), c.Expected, 5e-5);
    }
    EXPECT_NEAR(Free_Surface_Convection(5), 25.266, 5e-4);  // not the 25.6 of the lower law
}

TEST(Convection, LayersAddTheirResistanceInSeriesWithTheFilm) {
    EXPECT_NEAR(Covered_Convection(0.2, {{1, 18}}), 1 / (1 / 6.4 + 0.018 / 0.17), 1e-12);
    EXPECT_NEAR(Covered_Convection(0.2, {{1, 18}, {3, 50}, {4, 2}}),
                1 / (1 / 6.4 + 0.018 / 0.17 + 0.05 / 0.035 + 0.002 / 52), 1e-12);
    EXPECT_EQ(Covered_Convection(3.3, {}), Free_Surface_Convection(3.3));
}
