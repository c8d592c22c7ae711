#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/picture.h"

namespace {
constexpr int Red = Rgb(255, 0, 0), Blue = Rgb(0, 0, 255), White = Rgb(255, 255, 255);

struct Picture_Test : ::testing::Test {
    QWidget window;
    Picture* picture = new Picture(&window, "Picture1");
    Picture_Test() {
        window.resize(200, 100);
        picture->setGeometry(0, 0, 200, 100);
        window.show();
        picture->Cls();
    }
    int At(const QImage& image, int x, int y) { return From_QColor(image.pixelColor(x, y)); }
    int At(int x, int y) { return At(picture->Image(), x, y); }
};
}  // namespace

TEST_F(Picture_Test, TwipsAndPixelsAddressTheSamePixels) {
    EXPECT_DOUBLE_EQ(picture->Scale_Width(), 3000);
    picture->Line(0, 150, 3000, 150, Red);  // twips: pixel row 10
    EXPECT_EQ(At(100, 10), Red);
    EXPECT_EQ(At(100, 11), White);
    EXPECT_EQ(picture->Current_X, 3000);

    picture->Set_Scale_Units(Scale_Units::Pixels);
    picture->Line(50, 0, 50, 99, Blue);
    EXPECT_EQ(At(50, 60), Blue);
    picture->Box(150, 60, 160, 70, Red, true);
    EXPECT_EQ(At(155, 65), Red);
    picture->Cls();
    EXPECT_EQ(At(50, 60), White);
    EXPECT_EQ(picture->Current_Y, 0);
}

TEST_F(Picture_Test, FarOffCoordinatesAreClippedAndKeepTheirDirection) {
    picture->Set_Scale_Units(Scale_Units::Pixels);
    picture->Line(-1e12, 20, 1e12, 20, Red);
    EXPECT_EQ(At(0, 20), Red);
    EXPECT_EQ(At(199, 20), Red);
    picture->Line(-1e9, -1e9, 1e9, 1e9, Blue);
    EXPECT_NE(At(50, 50), White);
    EXPECT_EQ(At(50, 70), White);
    picture->Line(std::nan(""), 0, 10, 10, Blue);  // nothing, and no failure

    picture->Cls();
    picture->Polygon({{-1e10, -1e10}, {1e10, -1e10}, {100, 1e10}}, Red);
    EXPECT_EQ(At(100, 50), Red);

    // A circle a thousand kilometres wide whose edge passes through the picture.
    picture->Cls();
    picture->Fill_Solid = true;
    picture->Fill_Color = Blue;
    picture->Circle(100, 50 + 1e9, 1e9, Red);
    EXPECT_NE(At(100, 50), White);
    EXPECT_EQ(At(100, 80), Blue);
    EXPECT_EQ(At(100, 20), White);
}

TEST_F(Picture_Test, PrintMovesThePenAndTheImageIsKept) {
    picture->Fore_Color = Blue;
    picture->Print("Temperature");
    EXPECT_EQ(picture->Current_X, 0);
    EXPECT_DOUBLE_EQ(picture->Current_Y, picture->Text_Height());
    QImage image = picture->Image();
    int inked = 0;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < Pixels(picture->Text_Height()); ++y) inked += At(image, x, y) != White;
    EXPECT_GT(inked, 20);

    QSignalSpy resized(picture, &Picture::Resized);
    picture->Line(0, 1200, 1500, 1200, Red);
    picture->resize(300, 150);
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(At(50, 80), Red);
    EXPECT_EQ(At(250, 120), White);
}

TEST_F(Picture_Test, RubberBandsLieOverTheImage) {
    picture->Set_Scale_Units(Scale_Units::Pixels);
    picture->Set_Rubber_Rect(10, 10, 60, 40, Red);
    EXPECT_EQ(At(30, 10), White);
    EXPECT_EQ(At(picture->Shown_Image(), 30, 10), Red);
    picture->Clear_Rubber_Bands();
    EXPECT_EQ(At(picture->Shown_Image(), 30, 10), White);
}

TEST_F(Picture_Test, MouseReachesThePictureThroughItsLabelsInScaleUnits) {
    QLabel* label = picture->Add_Label("lblres_0");
    label->setText("Maximum");
    label->setGeometry(0, 0, 120, 60);
    QSignalSpy downs(picture, &Picture::Mouse_Down);
    QSignalSpy ups(picture, &Picture::Mouse_Up);
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::ShiftModifier, QPoint(30, 40));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][0].toInt(), 2);
    EXPECT_EQ(downs[0][1].toInt(), 1);
    EXPECT_DOUBLE_EQ(downs[0][2].toDouble(), 450);
    EXPECT_DOUBLE_EQ(downs[0][3].toDouble(), 600);
    EXPECT_EQ(ups.count(), 1);

    QSignalSpy doubles(picture, &Picture::Double_Click);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_EQ(downs.count(), 3);  // a double click is two presses
    EXPECT_EQ(doubles.count(), 1);
}

TEST_F(Picture_Test, APopupIsNoLossOfFocus) {
    QSignalSpy lost(picture, &Picture::Lost_Focus);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QFocusEvent window_switch(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(picture, &popup);
    QApplication::sendEvent(picture, &window_switch);
    EXPECT_EQ(lost.count(), 0);
    QApplication::sendEvent(picture, &tab);
    EXPECT_EQ(lost.count(), 1);
}

TEST(Clip_Segment, KeepsThePartInsideOrNothing) {
    QRectF box(0, 0, 10, 10);
    QPointF a(-10, 5), b(20, 5);
    ASSERT_TRUE(Clip_Segment(a, b, box));
    EXPECT_EQ(a, QPointF(0, 5));
    EXPECT_EQ(b, QPointF(10, 5));
    QPointF c(-10, -10), d(-1, 20);
    EXPECT_FALSE(Clip_Segment(c, d, box));
    QPointF e(-5, 15), f(15, -5);  // crosses the corner region
    ASSERT_TRUE(Clip_Segment(e, f, box));
    EXPECT_NEAR(e.x(), 0, 1e-12);
    EXPECT_NEAR(f.y(), 0, 1e-12);
}
