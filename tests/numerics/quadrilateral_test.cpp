#include <gtest/gtest.h>

#include <cmath>

#include "numerics/packed_matrix.h"
#include "numerics/quadrilateral.h"

namespace {

Quad Make_Quad(std::array<double, 4> x, std::array<double, 4> y) {
    return {{0, x[0], x[1], x[2], x[3]}, {0, y[0], y[1], y[2], y[3]}};
}

// A general convex quadrilateral, counter-clockwise.
const Quad Distorted = Make_Quad({0, 1000, 1300, -200}, {0, 200, 900, 700});

}  // namespace

TEST(Packed_Matrix, MultipliesTheUpperTriangleAsTheFullMatrix) {
    double full[5][5] = {{}, {0, 1, 2, 3, 4}, {0, 2, 5, 6, 7}, {0, 3, 6, 8, 9}, {0, 4, 7, 9, 10}};
    Packed_Matrix m{};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) m[Packed_Index(i, j)] = full[i][j];
    EXPECT_EQ(m, (Packed_Matrix{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    Vector4 v = {0, 1, -2, 0.5, 3}, out{};
    Matrix_Times_Vector4(out, m, v);
    for (int i = 1; i <= 4; ++i) {
        double expected = 0;
        for (int j = 1; j <= 4; ++j) expected += full[i][j] * v[j];
        EXPECT_DOUBLE_EQ(out[i], expected);
    }
}

TEST(Quadrilateral, ShapeFunctionsAndTheGaussRule) {
    const double corner_xi[5] = {0, -1, 1, 1, -1}, corner_eta[5] = {0, -1, -1, 1, 1};
    for (int c = 1; c <= 4; ++c) {
        Vector4 n = Shape_Functions(corner_xi[c], corner_eta[c]);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(n[i], i == c ? 1 : 0);
    }
    for (double xi : {-0.7, 0.0, 0.3})
        for (double eta : {-0.2, 0.9}) {
            Vector4 n = Shape_Functions(xi, eta);
            Local_Derivatives d = Shape_Derivatives(xi, eta);
            EXPECT_DOUBLE_EQ(n[1] + n[2] + n[3] + n[4], 1);
            EXPECT_NEAR(d.dN_dXi[1] + d.dN_dXi[2] + d.dN_dXi[3] + d.dN_dXi[4], 0, 1e-15);
            EXPECT_NEAR(d.dN_dEta[1] + d.dN_dEta[2] + d.dN_dEta[3] + d.dN_dEta[4], 0, 1e-15);
        }
    EXPECT_EQ(Gauss_G, 1 / std::sqrt(3.0));
    for (int k = 1; k <= 4; ++k) {  // Gauss point k lies in the quarter of corner k
        EXPECT_EQ(std::abs(Gauss_Xi[k]), Gauss_G);
        EXPECT_GT(Gauss_Xi[k] * corner_xi[k], 0);
        EXPECT_GT(Gauss_Eta[k] * corner_eta[k], 0);
    }
}

TEST(Quadrilateral, JacobianOfAParallelogramIsConstant) {
    Quad p = Make_Quad({0, 4, 5, 1}, {0, 0, 2, 2});  // area 8
    for (int k = 1; k <= 4; ++k) {
        Jacobian j = Quad_Jacobian(p, Gauss_Xi[k], Gauss_Eta[k]);
        EXPECT_DOUBLE_EQ(j.dX_dXi, 2);
        EXPECT_DOUBLE_EQ(j.dY_dXi, 0);
        EXPECT_DOUBLE_EQ(j.dX_dEta, 0.5);
        EXPECT_DOUBLE_EQ(j.dY_dEta, 1);
        EXPECT_DOUBLE_EQ(j.Det, 2);
    }
    EXPECT_TRUE(Jacobian_Positive(p));
    EXPECT_TRUE(Jacobian_Positive(Distorted));
    EXPECT_FALSE(Jacobian_Positive(Make_Quad({0, 1, 5, 4}, {0, 2, 2, 0})));          // clockwise
    EXPECT_FALSE(Jacobian_Positive(Make_Quad({0, 1, 1, 0}, {0, 0, 0, 0})));          // flat
    EXPECT_FALSE(Jacobian_Positive(Make_Quad({0, 10, 1, 0}, {0, 0, 1, 10})));        // re-entrant corner 3
}

TEST(Quadrilateral, GlobalDerivativesReproduceALinearField) {
    Vector4 f{};
    for (int i = 1; i <= 4; ++i) f[i] = 2 * Distorted.X[i] - 3 * Distorted.Y[i] + 7;
    for (double xi : {-0.9, 0.1, 0.6})
        for (double eta : {-0.4, 0.8}) {
            Quad_Point p = Evaluate_Quad(Distorted, xi, eta);
            double fx = 0, fy = 0, value = 0;
            for (int i = 1; i <= 4; ++i) {
                fx += p.dN_dX[i] * f[i];
                fy += p.dN_dY[i] * f[i];
                value += p.N[i] * f[i];
            }
            EXPECT_NEAR(fx, 2, 1e-12);
            EXPECT_NEAR(fy, -3, 1e-12);
            EXPECT_NEAR(value, 2 * p.X - 3 * p.Y + 7, 1e-9);
        }
    // The Gauss points integrate the area exactly.
    double area = 0;
    for (int k = 1; k <= 4; ++k) area += Evaluate_At_Gauss_Point(Distorted, k).Det_J;
    double shoelace = 0;
    for (int i = 1; i <= 4; ++i) {
        int j = i % 4 + 1;
        shoelace += Distorted.X[i] * Distorted.Y[j] - Distorted.X[j] * Distorted.Y[i];
    }
    EXPECT_NEAR(area, shoelace / 2, 1e-9);
}

TEST(Quadrilateral, UnitSquareMatricesFromTheKernels) {
    Quad square = Make_Quad({0, 1, 1, 0}, {0, 0, 1, 1});
    Packed_Matrix mass{}, gradient{};
    for (int k = 1; k <= 4; ++k) {
        Quad_Point p = Evaluate_At_Gauss_Point(square, k);
        Add_Outer_Product(mass, p.N, p.Det_J);
        Add_Gradient_Product(gradient, p.dN_dX, p.dN_dY, p.Det_J);
    }
    // corner pairs: same, adjacent, opposite
    struct Case { int i, j; double mass, gradient; } cases[] = {
        {1, 1, 1. / 9, 2. / 3}, {3, 3, 1. / 9, 2. / 3}, {1, 2, 1. / 18, -1. / 6},
        {1, 4, 1. / 18, -1. / 6}, {2, 3, 1. / 18, -1. / 6}, {1, 3, 1. / 36, -1. / 3}, {2, 4, 1. / 36, -1. / 3}};
    for (auto c : cases) {
        EXPECT_NEAR(mass[Packed_Index(c.i, c.j)], c.mass, 1e-15) << c.i << c.j;
        EXPECT_NEAR(gradient[Packed_Index(c.i, c.j)], c.gradient, 1e-15) << c.i << c.j;
    }
}

TEST(Quadrilateral, EdgeTerms) {
    EXPECT_EQ(Edge_Terms(2, 3), (Edge_Matrix{0, 2, 1, 2}));
    EXPECT_EQ(Edge_Terms(0, 3), (Edge_Matrix{0, 0, 0, 0}));
    Edge_Matrix plane = Edge_Terms(0.4, 25), ring = Edge_Terms(0.4, 25, 1.5, 1.5);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(ring[k], 1.5 * plane[k], 1e-14);
    EXPECT_EQ(Edge_Terms(0.4, 25, 0, 0), (Edge_Matrix{0, 0, 0, 0}));  // on the axis
    // ∫ N1 N1 r along r from 1 to 3: the end with the larger radius weighs more.
    Edge_Matrix cone = Edge_Terms(2, 1, 1, 3);
    EXPECT_NEAR(cone[1], 2 * (1. / 4 + 3. / 12), 1e-15);
    EXPECT_NEAR(cone[2], 2 * 4. / 12, 1e-15);
    EXPECT_NEAR(cone[3], 2 * (1. / 12 + 3. / 4), 1e-15);
}

TEST(Quadrilateral, LocalCoordinatesRoundTrip) {
    Quad shapes[] = {
        Distorted,
        Make_Quad({0, 1000, 1000, 0}, {0, 0, 1000, 1000}),    // rectangle: the equation in η is linear
        Make_Quad({0, 400, 500, 100}, {0, 0, 300, 300}),       // parallelogram
        Make_Quad({0, 0, -800, -800}, {0, 800, 800, 0}),       // turned a quarter: ξ runs along y
        Make_Quad({0, 1000, 600, 400}, {0, 0, 500, 500}),      // trapezium
    };
    double coords[] = {0, 1e-3, 0.25, 0.5, 0.9, 1};
    for (const Quad& q : shapes)
        for (double xi : coords)
            for (double eta : coords) {
                double x = Bilinear(q.X, xi, eta), y = Bilinear(q.Y, xi, eta);
                auto p = Locate_In_Quad(q, x, y);
                ASSERT_TRUE(p) << xi << " " << eta << " in quad with x2 " << q.X[2];
                EXPECT_NEAR(p->Xi, xi, 1e-12);
                EXPECT_NEAR(p->Eta, eta, 1e-12);
                EXPECT_GE(p->Xi, 0);
                EXPECT_LE(p->Eta, 1);
            }
    // Corners and centre.
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(Bilinear(Distorted.X, c == 2 || c == 3, c >= 3), Distorted.X[c]);
    EXPECT_DOUBLE_EQ(Bilinear(Distorted.Y, 0.5, 0.5), (0 + 200 + 900 + 700) / 4.0);
    Vector4 w = Corner_Weights(0.25, 0.5);
    EXPECT_DOUBLE_EQ(w[1] * Distorted.X[1] + w[2] * Distorted.X[2] + w[3] * Distorted.X[3] + w[4] * Distorted.X[4],
                     Bilinear(Distorted.X, 0.25, 0.5));
}

TEST(Quadrilateral, PointsOutsideAndNearlyParallelElements) {
    // Inside the bounding box but outside the element, beyond each side; and outside the box.
    Quad trapezium = Make_Quad({0, 1000, 600, 400}, {0, 0, 500, 500});
    for (auto [x, y] : {std::pair{100.0, 400.0}, {900.0, 400.0}, {500.0, -0.01}, {500.0, 500.01}, {1200.0, 100.0}})
        EXPECT_FALSE(Locate_In_Quad(trapezium, x, y)) << x << " " << y;
    EXPECT_FALSE(Locate_In_Quad(Make_Quad({0, 1, 1, 0}, {0, 0, 0, 0}), 0.5, 0));  // no area

    // Rounding leaves a tiny quadratic term: the small root must not cancel.
    auto p = Locate_In_Quad(Make_Quad({0, 1000, 1000 + 1e-13, 0}, {0, 0, 1000, 1000}), 500, 300);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->Xi, 0.5, 1e-12);
    EXPECT_NEAR(p->Eta, 0.3, 1e-12);
}

TEST(Quadrilateral, LocatesAPointInTheFirstElementThatHoldsIt) {
    Quad elements[] = {Make_Quad({0, 1, 1, 0}, {0, 0, 1, 1}), Make_Quad({1, 2, 2, 1}, {0, 0, 1, 1})};
    auto element = [&](int e) { return elements[e - 1]; };
    Located_Point shared = Locate_Point(2, element, 1, 0.25);
    EXPECT_EQ(shared.Element, 1);
    EXPECT_EQ(shared.Xi, 1);
    EXPECT_EQ(shared.Eta, 0.25);
    Located_Point second = Locate_Point(2, element, 1.5, 0.5);
    EXPECT_EQ(second.Element, 2);
    EXPECT_DOUBLE_EQ(second.Xi, 0.5);
    EXPECT_EQ(Locate_Point(2, element, 2.5, 0.5).Element, 0);
}
