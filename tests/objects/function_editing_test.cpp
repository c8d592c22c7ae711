#include "objects/function_editing.h"

#include <gtest/gtest.h>

#include "model/editor_state.h"
#include "model/numbered.h"
#include "model/settings.h"
#include "model/units.h"

namespace {

struct Imperial : ::testing::Test {
    Imperial() { settings.SI_Units = false; }
    ~Imperial() override {
        settings = Settings_State{};
        editor = Editor_State{};
    }
};

Time_Function Table(std::initializer_list<std::pair<double, double>> points) {
    Time_Function f;
    f.Is_Table = true;
    for (auto [t, v] : points) f.Times.Add(t), f.Values.Add(v);
    f.Num_Points = f.Times.Count();
    return f;
}

TEST_F(Imperial, TemperatureAmplitudeIsADifference) {
    EXPECT_NEAR(Function_Shown("Temperature", Function_Field::Amplitude, 10), 18.0, 1e-12);
    EXPECT_NEAR(Function_Stored("Temperature", Function_Field::Amplitude, 18), 10.0, 1e-12);
    // Levels keep the offset.
    EXPECT_NEAR(Function_Shown("Temperature", Function_Field::Value, 10), 50.0, 1e-12);
    EXPECT_NEAR(Function_Shown("Temperature", Function_Field::Constant, 20), 68.0, 1e-12);

    // The plots' copy agrees with the editor's boxes.
    Time_Function f;
    f.Is_Periodic = true, f.Average = 15, f.Num_Sines = 1;
    f.Amplitude = Numbered({3.0}), f.Frequency = Numbered({1.0}), f.Phase = Numbered({0.0});
    Time_Function shown = Function_As_Shown(f, "Temperature");
    EXPECT_NEAR(shown.Amplitude[1], 5.4, 1e-12);
    EXPECT_NEAR(shown.Average, 59.0, 1e-12);
}

TEST_F(Imperial, SpringUnitsFollowTheSupportMode) {
    // Outside the support modes a spring function stays S.I., in and out.
    editor.Object_Mode = Object_Mode_Kind::Macros;
    EXPECT_TRUE(Function_Shown_In_SI("Spring"));
    EXPECT_EQ(Function_Stored("Spring", Function_Field::Value, 7), 7);
    EXPECT_EQ(Function_As_Shown(Table({{0, 1}, {2, 3}}), "Spring").Times[2], 2);

    editor.Object_Mode = Object_Mode_Kind::Support_P;
    EXPECT_FALSE(Function_Shown_In_SI("Spring"));
    EXPECT_NEAR(Function_Shown("Spring", Function_Field::Value, 1), UnitConv(true, 11, 1), 1e-12);
    EXPECT_NEAR(Function_Shown("Spring", Function_Field::Constant, 1), UnitConv(true, 12, 1), 1e-12);
    EXPECT_NEAR(Function_Shown("Spring", Function_Field::Abscissa, 25.4), 1.0, 1e-3);
    EXPECT_NEAR(Function_Shown("Spring", Function_Field::Frequency, 1), 25.4, 1e-9);  // per mm to per inch
    EXPECT_NEAR(Function_Stored("Spring", Function_Field::Frequency, 25.4), 1, 1e-5);
    editor.Object_Mode = Object_Mode_Kind::Support_L;
    EXPECT_NEAR(Function_Shown("Spring", Function_Field::Constant, 1), UnitConv(true, 19, 1), 1e-12);
}

TEST(Function_Editing, KindsHaveTheirCaptions) {
    EXPECT_STREQ(Kind_Texts("Water Pressure")->Title, "Water pressure function");
    EXPECT_EQ(Kind_Texts("Radiation")->Decimals, 0);
    EXPECT_EQ(Kind_Texts("temperature"), nullptr);  // compared exactly
}

TEST(Function_Editing, SineTermsKeepAtLeastOne) {
    Time_Function f;
    f.Num_Sines = 1, f.Amplitude = Numbered({5.0}), f.Frequency = Numbered({2.0}), f.Phase = Numbered({1.0});
    EXPECT_FALSE(Delete_Sine_Term(f, 1));
    EXPECT_EQ(Add_Sine_Term(f), 2);
    EXPECT_EQ(f.Amplitude[2], 3);
    EXPECT_EQ(f.Frequency[2], 1);
    EXPECT_EQ(f.Phase[2], 0);
    EXPECT_TRUE(Delete_Sine_Term(f, 1));
    EXPECT_EQ(f.Num_Sines, 1);
    EXPECT_EQ(f.Amplitude.Count(), 1);
    EXPECT_EQ(f.Amplitude[1], 3);
}

TEST(Function_Editing, PointsStayInTimeOrder) {
    Time_Function f = Table({{0, 15}, {72, 15}});
    bool added = false;
    EXPECT_EQ(Add_Point(f, 36, &added), 2);
    EXPECT_TRUE(added);
    EXPECT_EQ(f.Times, Numbered({0.0, 36.0, 72.0}));
    EXPECT_EQ(f.Values, Numbered({15.0, 0.0, 15.0}));
    EXPECT_EQ(Add_Point(f, 72, &added), 3);  // a time already there adds nothing
    EXPECT_FALSE(added);
    EXPECT_EQ(f.Num_Points, 3);

    EXPECT_EQ(Set_Point_Time(f, 3, -5), 1);  // the last point becomes the first, with its value
    EXPECT_EQ(f.Times, Numbered({-5.0, 0.0, 36.0}));
    EXPECT_EQ(f.Values, Numbered({15.0, 15.0, 0.0}));

    // Equal times keep their order.
    Time_Function g = Table({{10, 1}, {5, 2}, {10, 3}, {5, 4}});
    Sort_Points(g);
    EXPECT_EQ(g.Times, Numbered({5.0, 5.0, 10.0, 10.0}));
    EXPECT_EQ(g.Values, Numbered({2.0, 4.0, 1.0, 3.0}));

    Keep_Two_Points(g);
    EXPECT_EQ(g.Num_Points, 2);
    EXPECT_EQ(g.Values, Numbered({2.0, 4.0}));
    EXPECT_FALSE(Delete_Point(g, 3));
}

}  // namespace
