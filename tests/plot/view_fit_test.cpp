#include <gtest/gtest.h>

#include <QWidget>

#include "model/settings.h"
#include "model/view_transform.h"
#include "plot/view_fit.h"
#include "ui/picture.h"

namespace {

struct View_Fit : ::testing::Test {
    QWidget form;
    Picture* picture = new Picture(&form, "Picture1");
    void SetUp() override { view = View_State{}; }
    void TearDown() override { view = View_State{}; }
};

}  // namespace

TEST_F(View_Fit, DesignPictureStandsBesideTheModeColumnAndTheViewFitsIt) {
    form.resize(800, 600);  // 12000 by 9000 twips
    Fit_Design_View(form, *picture);
    EXPECT_EQ(picture->geometry(), QRect(120, 5, 673, 560));
    EXPECT_EQ(picture->Units(), Scale_Units::Pixels);
    EXPECT_DOUBLE_EQ(view.View_Scale_X, (673.0 - 16) / 2000);  // 8 pixels kept clear each side
    EXPECT_EQ(view.View_Height_Pixels, 560);
    EXPECT_EQ(To_Pixel_X(1000), 336);  // the grid centred: 336.5, halves to even
    EXPECT_EQ(To_Pixel_Y(750), 280);
    // A tie on the grid's edge has room for its mark inside the picture.
    EXPECT_EQ(To_Pixel_X(0), 8);
    EXPECT_EQ(To_Pixel_X(2000), 665);
    EXPECT_GE(To_Pixel_Y(0), 8);
    EXPECT_LE(To_Pixel_Y(0), 560 - 8);

    form.resize(100, 30);  // too small: 50 twips each way
    Fit_Design_View(form, *picture);
    EXPECT_EQ(picture->size(), QSize(3, 3));
}

TEST_F(View_Fit, MeshAndResultPicturesFitTheZoomWhileActive) {
    form.resize(800, 600);
    view.Zoom_Active = true;
    view.Zoom_X1 = 100, view.Zoom_X2 = 200, view.Zoom_Y1 = 0, view.Zoom_Y2 = 50;
    Set_View_Scale(form, *picture);
    EXPECT_EQ(picture->geometry(), QRect(24, 5, 760, 560));
    EXPECT_DOUBLE_EQ(view.View_Scale_X, 7.6);
    EXPECT_EQ(To_Pixel_X(150), 380);
    EXPECT_EQ(To_Pixel_Y(25), 280);
}
