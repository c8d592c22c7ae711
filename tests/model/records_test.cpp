#include <gtest/gtest.h>

#include "model/editor_state.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"

TEST(Records, FreshStateHoldsTheDefaultItemsAndTemplates) {
    Project_State p;
    EXPECT_EQ(p.Elements.Count(), Max_Elements);
    EXPECT_EQ(p.Interfaces.Count(), Max_Interfaces);
    Editor_State e;
    ASSERT_EQ(e.Border_Edit.Thermal_Periods.Count(), 1);
    EXPECT_EQ(e.Border_Edit.Thermal_Periods[1].Convection, 21);
    EXPECT_EQ(e.Border_Edit.Hygral_Periods[1].Until, 8760);
    EXPECT_EQ(e.Circuit_Edit.Distances, Numbered({5.0, 10.0, 5.0}));
    EXPECT_EQ(e.Circuit_Edit.Section_Nodes.Count(), 2);
    EXPECT_EQ(e.Circuit_Edit.Pipe_Nodes.Count(), 2);
    EXPECT_EQ(e.New_Macro_Properties.Dead_Weight_Time, 1001.0f);
    Settings_State s;
    EXPECT_EQ(s.Color_Pending, 256 * 128);
    EXPECT_EQ(s.Band_Colors.Count(), Num_Bands);
    EXPECT_EQ(Quantity_Slot(30), 23);
    EXPECT_EQ(Quantity_Slot(40), 40);
}

TEST(Records, SamePointIsStrictInEachCoordinate) {
    EXPECT_TRUE(Same_Point(0, 0, 0.009, -0.009));
    EXPECT_FALSE(Same_Point(0, 0, 0.01, 0));
    EXPECT_FALSE(Same_Point(0, 0, 0, -0.01));
}
