#include <gtest/gtest.h>

#include "model/settings.h"
#include "model/units.h"

TEST(UnitConv, KnownValuesOfTheCategories) {
    struct Case { bool to_imperial; int category; double value, expected, tolerance; } cases[] = {
        {true, 1, 25.4, 0.999998, 1e-12},   // 0.03937, not 1/25.4
        {false, 1, 1, 25.4, 1e-12},
        {true, 2, 1, 2.204623, 1e-12},
        {true, 3, 20, 68, 1e-12},
        {false, 3, 68, 20, 1e-12},
        {true, 22, 293.15, 68, 1e-9},
        {false, 22, 68, 293.15, 1e-9},
        {true, 4, 1, 0.145038, 5e-7},
        {true, 12, 1, 0.145038, 5e-7},
        {true, 7, 0.9144, 1, 1e-12},
        {false, 9, 1, 4.4482216152605, 1e-12},
        {true, 14, 1, 0.176110, 5e-7},
        {true, 16, 1, 0.402588, 5e-7},
        {false, 20, 1, 1.8, 1e-12},
        {true, 0, 5, 0, 0},
        {false, 24, 5, 0, 0},
    };
    for (auto c : cases)
        EXPECT_NEAR(UnitConv(c.to_imperial, c.category, c.value), c.expected, c.tolerance)
            << c.category << (c.to_imperial ? " to imperial" : " to S.I.");
}

TEST(UnitConv, EveryCategoryGoesBackAndForth) {
    for (int category = 1; category <= Num_Unit_Categories; ++category) {
        double back = UnitConv(false, category, UnitConv(true, category, 300));
        // Length and mass use rounded factors, so they return only nearly.
        EXPECT_NEAR(back, 300, category <= 2 ? 1e-3 : 1e-9) << category;
        EXPECT_NE(std::string(Unit_Category_Of(category).SI_Unit), Unit_Category_Of(category).Imperial_Unit);
    }
}

TEST(Display_Units, FollowTheSystemInForce) {
    Settings_State saved = settings;
    settings.SI_Units = false;
    EXPECT_DOUBLE_EQ(To_Display(3, 20), 68);
    EXPECT_DOUBLE_EQ(From_Display(3, 68), 20);
    EXPECT_DOUBLE_EQ(To_Display(0, 20), 20);
    EXPECT_STREQ(Unit_Text(1), "in");
    settings.SI_Units = true;
    EXPECT_DOUBLE_EQ(To_Display(3, 20), 20);
    EXPECT_STREQ(Unit_Text(1), "mm");
    settings = saved;
}

namespace {
Time_Function Sample() {
    Time_Function f;
    f.Constant = 20;
    f.Average = 15;
    f.Cut_Off = 0;
    f.Num_Sines = 1;
    f.Frequency.Add(1);
    f.Amplitude.Add(3);
    f.Phase.Add(2.54);
    f.Num_Points = 1;
    f.Times.Add(25.4);
    f.Values.Add(10);
    return f;
}
}  // namespace

TEST(Function_To_Imperial, TemperatureAmplitudeIsADifference) {
    Time_Function f = Function_To_Imperial(Sample(), "Temperature", false, false);
    EXPECT_DOUBLE_EQ(f.Average, 59);
    EXPECT_DOUBLE_EQ(f.Amplitude[1], 5.4);
    EXPECT_DOUBLE_EQ(f.Constant, 68);
    EXPECT_DOUBLE_EQ(f.Values[1], 50);
    EXPECT_DOUBLE_EQ(f.Cut_Off, 32);
    EXPECT_DOUBLE_EQ(f.Times[1], 25.4);  // hours stay hours
}

TEST(Function_To_Imperial, KindsAndSupportModes) {
    Time_Function radiation = Function_To_Imperial(Sample(), "Radiation", false, false);
    EXPECT_DOUBLE_EQ(radiation.Cut_Off, 0);
    EXPECT_NEAR(radiation.Average, 15 * 0.316998, 1e-5);

    for (const char* kind : {"Moisture Potential", "Load"}) {
        Time_Function f = Function_To_Imperial(Sample(), kind, true, true);
        EXPECT_EQ(f.Average, 15) << kind;
        EXPECT_EQ(f.Times[1], 25.4) << kind;
    }
    Time_Function outside_support_modes = Function_To_Imperial(Sample(), "Spring", false, false);
    EXPECT_EQ(outside_support_modes.Constant, 20);
    EXPECT_EQ(outside_support_modes.Values[1], 10);

    Time_Function point = Function_To_Imperial(Sample(), "Spring", true, true);
    EXPECT_DOUBLE_EQ(point.Constant, UnitConv(true, 12, 20));
    EXPECT_DOUBLE_EQ(point.Values[1], UnitConv(true, 11, 10));
    EXPECT_DOUBLE_EQ(point.Frequency[1], 25.4);
    EXPECT_NEAR(point.Times[1], 1, 1e-5);
    EXPECT_NEAR(point.Phase[1], 0.1, 1e-6);

    Time_Function line = Function_To_Imperial(Sample(), "Spring", false, true);
    EXPECT_DOUBLE_EQ(line.Constant, UnitConv(true, 19, 20));
    EXPECT_DOUBLE_EQ(line.Average, UnitConv(true, 12, 15));
}
