#include "results/result_picking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/results_state.h"
#include "model/settings.h"
#include "results/engine/mesh_fixture.h"
#include "results/region_outline.h"

namespace {

/// A parallelogram (1), a trapezium to its right (2) and a square above (3).
void Three_Elements() {
    Make_Mesh({{0, 0}, {100, 0}, {150, 100}, {50, 100}, {250, 0}, {200, 100}, {150, 200}, {50, 200}},
              {{1, 2, 3, 4}, {2, 5, 6, 3}, {4, 3, 7, 8}});
}

}  // namespace

TEST(Result_Picking, TheMouseSnapsToTheStepHalvesToEven) {
    struct Case {
        double X, Step, Snapped;
    };
    for (Case c : {Case{1234.4, 10, 1230},
                   {1235, 10, 1240},
                   {1225, 10, 1220},
                   {-1235, 10, -1240},
                   {12.34, 0, 12.3},
                   {1e9, 10, 1e9}})
        EXPECT_DOUBLE_EQ(Snap_Coordinate(c.X, c.Step), c.Snapped) << c.X << " by " << c.Step;
}

TEST(Result_Picking, AnElementIsFoundWithTheLocalPointOfTheMouse) {
    Three_Elements();
    Element_Point centre = Locate_Element(75, 50, 75, 50, 0);  // the parallelogram: the linear case
    EXPECT_EQ(centre.Element, 1);
    EXPECT_NEAR(centre.Xi, 0.5, 1e-12);
    EXPECT_NEAR(centre.Eta, 0.5, 1e-12);

    Element_Point right = Locate_Element(190, 40, 190, 40, 0);
    EXPECT_EQ(right.Element, 2);
    EXPECT_GT(right.Xi, 0);
    EXPECT_LT(right.Xi, 1);

    // A shared side belongs to the lower number; outside every element nothing is found.
    EXPECT_EQ(Locate_Element(125, 50, 125, 50, 0).Element, 1);
    EXPECT_EQ(Locate_Element(10, 90, 10, 90, 0).Element, 0);

    project.Elements[1].Present_From = 24;  // not yet cast at 10 hours
    EXPECT_EQ(Locate_Element(75, 50, 75, 50, 10).Element, 0);
    EXPECT_EQ(Locate_Element(75, 50, 75, 50, 24).Element, 1);

    EXPECT_EQ(Element_Around(100, 150), 3);
    EXPECT_EQ(Element_Around(125, 99.999), 1);  // inside the parallelogram only
    EXPECT_EQ(Element_Around(-50, -50), 0);
}

TEST(Result_Picking, PointsOnTheEdgesOfANearParallelogramAreFound) {
    // Rounding leaves the quadratic term tiny against the linear one.
    Make_Mesh({{0, 0}, {1000, 0}, {1000 + 1e-13, 1000}, {0, 1000}}, {{1, 2, 3, 4}});
    struct Case {
        double X, Y, Xi, Eta;
    };
    for (Case c : {Case{500, 300, 0.5, 0.3}, {1000, 500, 1, 0.5}, {500, 1000, 0.5, 1}, {0, 0, 0, 0}}) {
        Element_Point found = Locate_Element(c.X, c.Y, c.X, c.Y, 0);
        EXPECT_EQ(found.Element, 1) << c.X << ", " << c.Y;
        EXPECT_NEAR(found.Xi, c.Xi, 1e-9) << c.X << ", " << c.Y;
        EXPECT_NEAR(found.Eta, c.Eta, 1e-9) << c.X << ", " << c.Y;
    }
}

TEST(Result_Picking, TheNearestSupportGivesTheReadOutOfItsReaction) {
    Make_Mesh({}, {});
    EXPECT_EQ(Nearest_Support(0, 0), 0);
    project.Num_Mesh_Supports = 3;
    project.Mesh_Supports.Reset(3);
    project.Mesh_Supports[1].X = 100, project.Mesh_Supports[2].X = -100, project.Mesh_Supports[3].X = 300;
    EXPECT_EQ(Nearest_Support(0, 10), 1);  // equally near: the lower number
    EXPECT_EQ(Nearest_Support(250, 0), 3);

    results.Nodal_Values = List<float>(3);
    results.Nodal_Values[3] = -12.5f;
    settings.SI_Units = true;
    EXPECT_EQ(Reaction_Text(3), "    -12.500 [kN]");
    settings.SI_Units = false;
    EXPECT_EQ(Reaction_Text(3), "    -12.500 [kip]");
    settings.SI_Units = true;
}

TEST(Result_Picking, TheOutlineFollowsTheMaterialRegionsOfThePresentElements) {
    // Two squares of one material below, a wall of two finer squares on the right one,
    // which meet the slab's top side at a node of their own.
    auto mesh = [](const std::string& wall) {
        Make_Mesh({{0, 0},
                   {100, 0},
                   {200, 0},
                   {200, 100},
                   {100, 100},
                   {0, 100},
                   {150, 100},
                   {200, 150},
                   {150, 150},
                   {100, 150}},
                  {{1, 2, 5, 6}, {2, 3, 4, 5}, {5, 7, 9, 10, wall}, {7, 4, 8, 9, wall}});
    };
    auto length = [](const std::vector<Outline_Segment>& outline) {
        double sum = 0;
        for (const Outline_Segment& s : outline) sum += std::hypot(s.To.X - s.From.X, s.To.Y - s.From.Y);
        return sum;
    };
    mesh("Concrete");
    EXPECT_DOUBLE_EQ(length(Material_Outline(0)), 200 + 100 + 100 + 50 + 100 + 50 + 100);  // one region
    mesh("Wall");
    // Each region its own outline: the slab's top side 4-5 and the wall's two sides on it.
    EXPECT_DOUBLE_EQ(length(Material_Outline(0)), 600 + 300);
    project.Elements[3].Present_From = project.Elements[4].Present_From = 50;
    EXPECT_DOUBLE_EQ(length(Material_Outline(10)), 600);
}
