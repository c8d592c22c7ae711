#include <gtest/gtest.h>

#include <cmath>

#include "model/angle.h"
#include "model/settings.h"
#include "model/view_transform.h"

namespace {

struct View_Transform : ::testing::Test {
    void SetUp() override { view = View_State{}; }
    void TearDown() override { view = View_State{}; }
};

}  // namespace

TEST_F(View_Transform, FitsTheGridCentredAtTheSmallerScale) {
    Fit_View(Fit_Region(), 400, 300);  // the default grid 0-2000 by 0-1500 fills it exactly
    EXPECT_DOUBLE_EQ(view.View_Scale_X, 0.2);
    EXPECT_DOUBLE_EQ(view.View_Scale_Y, 0.2);
    EXPECT_DOUBLE_EQ(view.View_X0, 0);
    EXPECT_DOUBLE_EQ(view.View_Y0, 0);
    EXPECT_EQ(view.View_Height_Pixels, 300);
    EXPECT_EQ(To_Pixel_X(1000), 200);
    EXPECT_EQ(To_Pixel_Y(0), 300);
    EXPECT_EQ(To_Pixel_Y(1500), 0);

    Fit_View(Fit_Region(), 600, 300);  // wider: the y scale decides, x is centred
    EXPECT_DOUBLE_EQ(view.View_Scale_X, 0.2);
    EXPECT_DOUBLE_EQ(view.View_X0, -500);
    EXPECT_EQ(To_Pixel_X(0), 100);
    EXPECT_EQ(To_Pixel_X(2000), 500);

    Fit_View(Fit_Region(), 400, 600);  // taller: the x scale decides, y is centred
    EXPECT_DOUBLE_EQ(view.View_Y0, 750 - 1500);
    EXPECT_EQ(To_Pixel_Y(750), 300);
}

TEST_F(View_Transform, RegionIsTheZoomWhileActiveElseTheGrid) {
    view.Grid_X_Min = -1700, view.Grid_X_Max = 1700, view.Grid_Y_Min = -200, view.Grid_Y_Max = 3200;
    EXPECT_EQ(Fit_Region(), (World_Rectangle{-1700, -200, 1700, 3200}));
    view.Zoom_X1 = 10, view.Zoom_Y1 = 20, view.Zoom_X2 = 30, view.Zoom_Y2 = 60;
    EXPECT_EQ(Fit_Region(), (World_Rectangle{-1700, -200, 1700, 3200}));  // pending is not active
    view.Zoom_Active = true;
    EXPECT_EQ(Fit_Region(), (World_Rectangle{10, 20, 30, 60}));
    Fit_View(Fit_Region(), 100, 100);
    EXPECT_DOUBLE_EQ(view.View_Scale_X, 2.5);
    EXPECT_EQ(To_Pixel_X(20), 50);
    EXPECT_EQ(To_Pixel_Y(40), 50);
}

TEST_F(View_Transform, ExtentsFromAFileThatAreNotPositiveFitTheDefaultGrid) {
    const World_Rectangle grid{0, 0, 2000, 1500};
    struct Case {
        double x_min, x_max, y_min, y_max;
    } cases[] = {{0, 0, 0, 1500}, {100, -100, 0, 1500}, {0, 2000, 5, 5}, {0, 2000, 0, std::nan("")}};
    for (const Case& c : cases) {
        view.Grid_X_Min = c.x_min, view.Grid_X_Max = c.x_max, view.Grid_Y_Min = c.y_min, view.Grid_Y_Max = c.y_max;
        EXPECT_EQ(Fit_Region(), grid);
        Fit_View(Fit_Region(), 400, 300);
        EXPECT_DOUBLE_EQ(view.View_Scale_X, 0.2);
    }
    view = View_State{};
    view.Zoom_Active = true;  // a zoom without extent shows the grid
    view.Zoom_X1 = view.Zoom_X2 = 5;
    EXPECT_EQ(Fit_Region(), grid);
}

TEST_F(View_Transform, RoundsHalvesToEvenAndHoldsFarPoints) {
    view.View_Scale_X = view.View_Scale_Y = 1;
    view.View_Height_Pixels = 11;
    EXPECT_EQ(To_Pixel_X(2.5), 2);
    EXPECT_EQ(To_Pixel_X(3.5), 4);
    EXPECT_EQ(To_Pixel_X(-2.5), -2);
    EXPECT_EQ(To_Pixel_Y(0.5), 11);  // 11 − round(0.5)
    EXPECT_EQ(To_Pixel_Y(1.5), 9);

    view.View_Scale_X = view.View_Scale_Y = 1e6;  // a deep zoom
    EXPECT_EQ(To_Pixel_X(1e7), 100000000);
    EXPECT_EQ(To_Pixel_X(-1e7), -100000000);
    EXPECT_EQ(To_Pixel_Y(-1e7), 11 + 100000000);
    EXPECT_DOUBLE_EQ(Picture_X(1e7), 1e13);  // drawing takes the exact value
}

TEST_F(View_Transform, WorldPointIsTheInverse) {
    view.Grid_X_Min = -1700, view.Grid_X_Max = 1700, view.Grid_Y_Min = -200, view.Grid_Y_Max = 3200;
    Fit_View(Fit_Region(), 700, 500);
    for (double x : {-1700.0, 0.0, 123.25, 1700.0}) EXPECT_NEAR(World_X(Picture_X(x)), x, 1e-9);
    for (double y : {-200.0, 0.0, 3200.0}) EXPECT_NEAR(World_Y(Picture_Y(y)), y, 1e-9);
}

TEST_F(View_Transform, ZoomRectangleInEitherOrderAndNoneWithoutExtent) {
    Fit_View(Fit_Region(), 400, 300);
    view.Zoom_Pending = true;
    EXPECT_FALSE(Zoom_To_Rectangle(100, 50, 100, 80));
    EXPECT_FALSE(view.Zoom_Pending);
    EXPECT_FALSE(view.Zoom_Active);
    EXPECT_EQ(Fit_Region(), (World_Rectangle{0, 0, 2000, 1500}));

    ASSERT_TRUE(Zoom_To_Rectangle(300, 250, 100, 50));  // from lower right to upper left
    EXPECT_TRUE(view.Zoom_Active);
    World_Rectangle zoomed = Fit_Region();
    EXPECT_EQ(zoomed, (World_Rectangle{500, 250, 1500, 1250}));
    Fit_View(Fit_Region(), 400, 300);
    EXPECT_EQ(To_Pixel_X(1000), 200);
    EXPECT_EQ(To_Pixel_Y(750), 150);
}

TEST(Angle, Atan2OfTheDesignPanel) {
    struct Case {
        float dy, dx, angle;
    } cases[] = {{0, 0, 0},          {0, -1, 3.1415927f},   {1, 0, 1.5707964f},  {-1, 0, -1.570796327f},
                 {1, -1, 2.3561945f}, {-1, -1, -2.3561945f}, {1, 1, 0.78539819f}, {-1, 1, -0.78539819f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Atan2(c.dy, c.dx), c.angle) << c.dy << ", " << c.dx;
}
