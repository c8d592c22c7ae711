#include <gtest/gtest.h>

#include "model/editor_state.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"

TEST(Records, FreshProjectHoldsTheDefaultItems) {
    Project_State p;
    ASSERT_EQ(p.Num_Periods, 1);
    EXPECT_EQ(p.Periods[1], (Period_Record{0, 72, 1, 0.25}));
    EXPECT_EQ(p.End_Time, 72);
    for (int k = 0; k < Num_Function_Kinds; ++k) {
        auto kind = static_cast<Function_Kind>(k);
        EXPECT_EQ(p.Num_Functions(kind), 1);
        EXPECT_EQ(p.Functions(kind).Count(), 1);
    }
    EXPECT_TRUE(p.Spring_Functions[1].Is_Table);
    EXPECT_EQ(p.Elements.Count(), Max_Elements);
    EXPECT_EQ(p.Design_Rebars[0].Diameter, 16);
    EXPECT_TRUE(p.Out_Of_Plane.Plane_Stress);
}

TEST(Records, TemplatesHaveTheirDefaults) {
    Editor_State e;
    ASSERT_EQ(e.Border_Edit.Thermal_Periods.Count(), 1);
    EXPECT_EQ(e.Border_Edit.Thermal_Periods[1].Convection, 21);
    EXPECT_EQ(e.Border_Edit.Hygral_Periods[1].Until, 8760);
    EXPECT_EQ(e.Circuit_Edit.Distances, Numbered({5.0, 10.0, 5.0}));
    EXPECT_EQ(e.Circuit_Edit.Section_Nodes.Count(), 2);
    EXPECT_EQ(e.Support_Template.Angle, -90);
    EXPECT_EQ(e.Load_Template.Value, 1000);
    EXPECT_EQ(e.New_Macro_Properties.Dead_Weight_Time, 1001.0f);
    EXPECT_EQ(e.Object_Mode, "Free");
}

TEST(Records, ViewAndSettingsDefaults) {
    Settings_State s;
    EXPECT_EQ(s.Band_Colors.Count(), Num_Bands);
    EXPECT_EQ(s.Band_Colors[7], Rgb(180, 255, 0));
    EXPECT_EQ(s.Color_Pending, 0 + 256 * 128);
    EXPECT_EQ(s.Convergence_Limits.Count(), 3);
    View_State v;
    EXPECT_EQ(v.Grid_X_Max, 2000);
    EXPECT_EQ(v.Polar_Inner_Radius, 750);
    Results_State r;
    EXPECT_TRUE(r.His_Scales[40].Automatic);
    EXPECT_EQ(Quantity_Slot(34), 27);
    EXPECT_EQ(Quantity_Slot(40), 40);
}
