#include <gtest/gtest.h>

#include <QWidget>
#include <random>

#include "ui/picture.h"

namespace {

/// A convex quadrilateral about a centre, its corners counter-clockwise on the screen.
std::vector<QPointF> Quadrilateral(std::mt19937& random, double size) {
    std::uniform_real_distribution<double> centre(10, 190), spread(0.3, 1.0), turn(0, 1.5);
    double x = centre(random), y = centre(random), start = turn(random);
    std::vector<QPointF> corners;
    for (int k = 0; k < 4; ++k) {
        double a = start + k * 1.5707963 + 0.35 * (turn(random) - 0.75);
        double r = size * spread(random);
        corners.emplace_back(x + r * std::cos(a), y - r * std::sin(a));
    }
    return corners;
}

}  // namespace

// A contour element wholly in one band is filled as one quadrilateral rather
// than as its four triangles about the corners' mean: the same pixels, for
// skewed elements at any fraction of a pixel, small and large.
TEST(Contour_Fill, AQuadrilateralFillsThePixelsOfItsFourTrianglesAboutItsMean) {
    QWidget form;
    Picture triangles(&form, "Triangles"), whole(&form, "Whole");
    for (Picture* p : {&triangles, &whole}) {
        p->Set_Scale_Units(Scale_Units::Pixels);
        p->resize(200, 200);
        p->Smooth = false;
    }
    std::mt19937 random(7);
    for (double size : {1.5, 4.0, 12.0, 40.0}) {
        triangles.Cls();
        whole.Cls();
        for (int i = 0; i < 300; ++i) {
            std::vector<QPointF> q = Quadrilateral(random, size);
            QPointF mean = (q[0] + q[1] + q[2] + q[3]) / 4;
            Color colour = Rgb(40 * (i % 6), 255 - 30 * (i % 8), 90);
            for (int k = 0; k < 4; ++k) triangles.Polygon({q[k], q[(k + 1) % 4], mean}, colour);
            whole.Polygon(q, colour);
        }
        EXPECT_EQ(triangles.Image(), whole.Image()) << "elements of " << size << " pixels";
    }
}
