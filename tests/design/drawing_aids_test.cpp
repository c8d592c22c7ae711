#include "design/drawing_aids.h"
#include "design_fixture.h"

TEST_F(Design_Test, AFailedApplyStoresNothingOfItsTab) {
    std::vector<int> back;
    std::array<std::string, 6> rect = Rect_Grid_Texts();
    rect[1] = "20000";
    EXPECT_FALSE(Apply_Rect_Grid(rect, back));
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"X_increment is te klein"});
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Information);
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(view.Grid_X_Max, 2000);

    rect = Rect_Grid_Texts();
    rect[5] = "0";
    EXPECT_FALSE(Apply_Rect_Grid(rect, back));
    EXPECT_EQ(back, std::vector<int>{5});

    std::array<std::string, 2> snap{"abc", "0"};
    host.Clear();
    EXPECT_FALSE(Apply_Snap(snap, true, back));
    EXPECT_EQ(host.Texts(), (std::vector<std::string>{"Fout gekonstateerd in opgegeven getal", "Snap grootte =< 0"}));
    EXPECT_EQ(back, std::vector<int>{0});
    EXPECT_EQ(view.Snap_Size, 10);
}

TEST_F(Design_Test, TheCircularGridRefusesMoreThan360Steps) {
    std::vector<int> back;
    std::array<std::string, 7> polar = Polar_Grid_Texts();
    polar[5] = "0.2";
    EXPECT_FALSE(Apply_Polar_Grid(polar, back));
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Increment is te klein"});
    EXPECT_EQ(view.Polar_Angle_Step, 5);
    polar[5] = "0.25";  // exactly 360
    EXPECT_TRUE(Apply_Polar_Grid(polar, back));
    EXPECT_TRUE(view.Polar_Grid_On);
    EXPECT_FALSE(view.Rect_Grid_Shown);
}

TEST_F(Design_Test, AfterTheRectangularGridTheMouseSnapsToItNotToTheHiddenCircle) {
    std::vector<int> back;
    ASSERT_TRUE(Apply_Polar_Grid(Polar_Grid_Texts(), back));
    ASSERT_TRUE(Apply_Rect_Grid(Rect_Grid_Texts(), back));
    EXPECT_TRUE(view.Rect_Grid_On);
    EXPECT_FALSE(view.Polar_Grid_On);
    EXPECT_FALSE(view.Polar_Grid_Shown);

    // No grid shown: snapping on the grid goes.
    Visible_Checks checks = Visible_Settings();
    checks[5] = false;
    EXPECT_FALSE(Apply_Visible(checks));
    EXPECT_EQ(view.Snap_On_Grid, 0);
    EXPECT_FALSE(view.Rect_Grid_On);
}

TEST_F(Design_Test, ImperialLengthsAreShownAndTakenInInches) {
    settings.SI_Units = false;
    std::array<std::string, 6> rect = Rect_Grid_Texts();
    EXPECT_EQ(rect[1].substr(0, 5), "78.74");
    rect[1] = "40";
    std::vector<int> back;
    EXPECT_TRUE(Apply_Rect_Grid(rect, back));
    EXPECT_DOUBLE_EQ(view.Grid_X_Max, 1016);
    settings.SI_Units = true;
}
