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

TEST_F(Design_Test, LengthsBeyond1000KmAndAnglesPastATurnAreRefusedInTheBoxThatHoldsThem) {
    // A snap step or grid that wide would snap every point to 0; 1e8 inches is 2540 km.
    struct Case {
        bool si;
        int tab, box;
        const char* typed;
        const char* message;
    } cases[] = {
        {true, 3, 0, "1e308", "Snap size lies beyond 1000 km."},
        {false, 3, 0, "1e8", "Snap size lies beyond 1000 km."},
        {true, 1, 2, "2e9", "X_increment lies beyond 1000 km."},
        {true, 1, 3, "-1e300", "Y_min lies beyond 1000 km."},
        {true, 2, 0, "1e10", "X center lies beyond 1000 km."},
        {false, 2, 6, "1e307", "Inner radius lies beyond 1000 km."},
        {true, 2, 3, "-1e308", "Start angle lies beyond a whole turn (360 degrees)."},  // angles past a turn too
        {true, 2, 4, "450.5", "End angle lies more than a whole turn (360 degrees) past the start angle."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        settings.SI_Units = c.si;
        host.Clear();
        std::vector<int> back;
        View_State before = view;
        bool applied = false;
        if (c.tab == 3) {
            std::array<std::string, 2> t = Snap_Texts();
            t[c.box] = c.typed;
            applied = Apply_Snap(t, false, back);
        } else if (c.tab == 1) {
            std::array<std::string, 6> t = Rect_Grid_Texts();
            t[c.box] = c.typed;
            if (c.box == 3) t[4] = "1e9";
            applied = Apply_Rect_Grid(t, back);
        } else {
            std::array<std::string, 7> t = Polar_Grid_Texts();
            t[c.box] = c.typed;
            applied = Apply_Polar_Grid(t, back);
        }
        EXPECT_FALSE(applied);
        EXPECT_EQ(host.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(back, std::vector<int>{c.box});
        EXPECT_EQ(view.Snap_Size, before.Snap_Size);
        EXPECT_EQ(view.Grid_X_Step, before.Grid_X_Step);
        EXPECT_EQ(view.Polar_X_Center, before.Polar_X_Center);
    }
    settings.SI_Units = true;
    std::vector<int> back;
    EXPECT_TRUE(Apply_Snap({"1e9", "5"}, false, back));  // 1000 km itself is taken
    EXPECT_EQ(view.Snap_Size, 1e9);
}

TEST_F(Design_Test, AnApplyInInchesLeavesTheLengthsItDidNotTouch) {
    // 10 mm shows as 0.3937 in, which is 9.99998 mm: only a typed length is read again.
    settings.SI_Units = false;
    View_State before = view;
    std::vector<int> back;
    ASSERT_TRUE(Apply_Snap(Snap_Texts(), false, back));
    ASSERT_TRUE(Apply_Rect_Grid(Rect_Grid_Texts(), back));
    ASSERT_TRUE(Apply_Polar_Grid(Polar_Grid_Texts(), back));
    EXPECT_EQ(view.Snap_Size, before.Snap_Size);
    EXPECT_EQ(view.Grid_X_Min, before.Grid_X_Min);
    EXPECT_EQ(view.Grid_Y_Step, before.Grid_Y_Step);
    EXPECT_EQ(view.Polar_Outer_Radius, before.Polar_Outer_Radius);
    EXPECT_EQ(view.Polar_Inner_Radius, before.Polar_Inner_Radius);
    std::array<std::string, 2> snap = Snap_Texts();
    snap[0] = "0.5";
    ASSERT_TRUE(Apply_Snap(snap, false, back));
    EXPECT_DOUBLE_EQ(view.Snap_Size, 12.7);
    settings.SI_Units = true;
}

TEST_F(Design_Test, AnActionRadiusPastTheLargestSingleIsRefused) {
    // It would be kept as an infinity, and the project could no longer be saved.
    std::vector<int> back;
    EXPECT_FALSE(Apply_Snap({"10", "1e308"}, false, back));
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"The action radius of the mouse is too large to be kept."});
    EXPECT_EQ(back, std::vector<int>{1});
    EXPECT_EQ(view.Pick_Tolerance, 3);
    EXPECT_TRUE(Apply_Snap({"10", "1e38"}, false, back));
    EXPECT_EQ(view.Pick_Tolerance, 1e38f);
}
