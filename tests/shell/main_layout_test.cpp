#include <gtest/gtest.h>

#include "shell/main_layout.h"

TEST(Main_Layout, PanelsFollowTheMainWindowWithTheirLowerBounds) {
    struct Case {
        int Width, Height, Elem_Width;
        int Panel_Height, GenMesh_Width, ResA_Width;
    };
    const Case cases[] = {
        {20000, 12000, 3000, 10600, 16900, 15700},
        {20000, 1499, 3000, 100, 16900, 15700},   // H - 1400 = 99
        {20000, 1500, 3000, 100, 16900, 15700},   // H - 1400 = 100
        {3499, 5000, 3000, 3600, 400, 400},       // W - elem - 100 = 399
        {3500, 5000, 3000, 3600, 400, 400},       // = 400
        {4550, 5000, 3000, 3600, 1450, 400},      // W - 4300 = 250
    };
    for (const Case& c : cases) {
        Main_Layout l = Child_Window_Layout(c.Width, c.Height, c.Elem_Width);
        EXPECT_EQ(l.Panel_Height, c.Panel_Height) << c.Width << " x " << c.Height;
        EXPECT_EQ(l.GenMesh_Width, c.GenMesh_Width) << c.Width << " x " << c.Height;
        EXPECT_EQ(l.ResA_Width, c.ResA_Width) << c.Width << " x " << c.Height;
    }
    Main_Layout l = Child_Window_Layout(20000, 12000, 3000);
    EXPECT_EQ(l.Design_Width, 19800);
    EXPECT_EQ(l.Graf_Left, 15900);
    EXPECT_EQ(l.Elem_Left, 16600);
    EXPECT_EQ(l.ResB_Left, 15700);
}

TEST(Main_Layout, TheSplashHoldsForThreeSecondsOfTheClock) {
    EXPECT_FALSE(Splash_Hold_Over(10, 12));
    EXPECT_TRUE(Splash_Hold_Over(10, 13));
    EXPECT_FALSE(Splash_Hold_Over(58, 0));
    EXPECT_TRUE(Splash_Hold_Over(58, 1));  // 1 + 60 - 58
}
