#include "compute/point_values.h"

#include <gtest/gtest.h>

#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"

namespace {

/// One element with corners (0,0), (200,0), (200,100), (0,100) and a step's values at them.
struct Point_Values : ::testing::Test {
    Point_Values() {
        project = Project_State{};
        results = Results_State{};
        settings.SI_Units = true;
        project.Num_Nodes = 4;
        project.Nodes.Reset(4);
        double xy[4][2] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
        for (int n = 1; n <= 4; ++n) project.Nodes[n].X = xy[n - 1][0], project.Nodes[n].Y = xy[n - 1][1];
        project.Num_Elements = 1;
        project.Elements[1].Corner = {0, 1, 2, 3, 4};
        results.Nodal_Values = List<float>(8);
        results.Corner_Values = List<Corner_Block>(1);
        results.Corner_Ft = List<Corner_Block>(1);
    }
    ~Point_Values() override { results = Results_State{}; }

    std::string At(int quantity, double xi, double eta, float& value, float& ft) {
        results.Result_Quantity = quantity;
        return Value_At_Point(1, xi, eta, value, ft);
    }
};

}  // namespace

TEST_F(Point_Values, LocalPointsRunFromCornerOne) {
    struct Case {
        double Xi, Eta, X, Y;
    };
    for (Case c : {Case{0, 0, 0, 0}, {1, 0, 200, 0}, {1, 1, 200, 100}, {0, 1, 0, 100}, {0.5, 0.5, 100, 50}}) {
        EXPECT_DOUBLE_EQ(Element_Local_X(1, c.Xi, c.Eta), c.X);
        EXPECT_DOUBLE_EQ(Element_Local_Y(1, c.Xi, c.Eta), c.Y);
    }
    EXPECT_EQ(Element_Local_X(0, 0.5, 0.5), 0);
}

TEST_F(Point_Values, TheReadOutInterpolatesTheShownQuantityWithItsUnit) {
    for (int n = 1; n <= 4; ++n) results.Nodal_Values[n] = 10.0f * n;  // temperatures at the corners
    float value, ft;
    EXPECT_EQ(At(1, 0.5, 0.5, value, ft), "     25.00 oC");
    EXPECT_FLOAT_EQ(value, 25);
    EXPECT_EQ(ft, 0);
    EXPECT_EQ(At(1, 1, 1, value, ft), "     30.00 oC");

    // Displacements: x freedoms at 2n - 1, three decimals.
    for (int i = 1; i <= 8; ++i) results.Nodal_Values[i] = i % 2 ? 0.5f : -0.25f;
    EXPECT_EQ(At(11, 0.3, 0.7, value, ft), "     0.500 mm");
    settings.SI_Units = false;
    EXPECT_EQ(At(12, 0.3, 0.7, value, ft), "    -0.250 in");
    settings.SI_Units = true;

    EXPECT_EQ(Value_At_Point(0, 0.5, 0.5, value, ft), "");
    EXPECT_EQ(At(0, 0.5, 0.5, value, ft), "");
    EXPECT_EQ(value, 0);
}

TEST_F(Point_Values, StressesComeWithTheStrengthAndSzzOverFtOnlyInTension) {
    for (int k = 1; k <= 4; ++k) {
        results.Corner_Values[1](1, k) = 2;    // Sxx
        results.Corner_Values[1](4, k) = 1.5;  // Szz
        results.Corner_Ft[1](1, k) = 3;
    }
    float value, ft;
    EXPECT_EQ(At(16, 0.5, 0.5, value, ft), "      2.00  (ft=   3.00] Mpa");
    EXPECT_FLOAT_EQ(ft, 3);
    EXPECT_EQ(At(19, 0.5, 0.5, value, ft), "      0.50");
    for (int k = 1; k <= 4; ++k) results.Corner_Values[1](4, k) = -1;
    EXPECT_EQ(At(19, 0.5, 0.5, value, ft), "      0.00");
    for (int k = 1; k <= 4; ++k) results.Corner_Values[1](4, k) = 1, results.Corner_Ft[1](1, k) = 0;
    EXPECT_EQ(At(19, 0.5, 0.5, value, ft), "      0.00");

    results.Corner_Values = List<Corner_Block>(0);  // a step without this element
    EXPECT_EQ(At(16, 0.5, 0.5, value, ft), "");
}
