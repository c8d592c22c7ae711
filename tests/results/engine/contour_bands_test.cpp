#include "results/contour_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

double Area(const std::vector<Band_Point>& p) {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Band_Point &a = p[i], &b = p[(i + 1) % p.size()];
        sum += a.X * b.Y - b.X * a.Y;
    }
    return sum / 2;
}

/// The area of each band over an element.
std::map<int, double> Band_Areas(const std::vector<Band_Polygon>& bands) {
    std::map<int, double> areas;
    for (const Band_Polygon& b : bands) areas[b.Band] += Area(b.Points);
    return areas;
}

const std::array<Band_Point, 4> Square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};

}  // namespace

TEST(Contour_Bands, ALinearFieldOverASquareGivesTenBandsOfEqualArea) {
    // The field rises along x, along y, and against x; each time every band holds a tenth.
    for (std::array<double, 4> values : {std::array<double, 4>{0, 10, 10, 0}, std::array<double, 4>{5, 5, 25, 25},
                                         std::array<double, 4>{-3, -6, -6, -3}}) {
        double lo = *std::min_element(values.begin(), values.end());
        double hi = *std::max_element(values.begin(), values.end());
        std::map<int, double> areas = Band_Areas(Element_Bands(Square, values, lo, hi));
        ASSERT_EQ(areas.size(), 10u);
        for (auto [band, area] : areas) EXPECT_NEAR(area, 10.0, 1e-9) << "band " << band;
    }
}

TEST(Contour_Bands, ValuesBeyondTheScaleTakeTheEndBandsAndAFlatScaleOneColour) {
    std::map<int, double> areas = Band_Areas(Element_Bands(Square, {0, 10, 10, 0}, 4, 6));
    EXPECT_NEAR(areas[1], 40.0 + 2.0, 1e-9);  // below 4, and the first tenth of 4 to 6
    EXPECT_NEAR(areas[10], 40.0 + 2.0, 1e-9);
    for (int b = 2; b <= 9; ++b) EXPECT_NEAR(areas[b], 2.0, 1e-9) << b;
    // A scale whose span is past the largest double still spreads its bands.
    EXPECT_TRUE(Scale_Spreads(-1e308, 1e308));
    EXPECT_EQ(Band_Of(0, -1e308, 1e308), 6);
    EXPECT_EQ(Band_Of(-0.9e308, -1e308, 1e308), 1);
    EXPECT_EQ(Band_Of(0.9e308, -1e308, 1e308), 10);
    EXPECT_EQ(Limit_Texts(-1e308, 1e308)[5], "0.0e+00");

    // A field that stays put, its extremes a few units apart in the last place of a single, is flat too.
    for (auto [lo, hi] : {std::pair{5.0, 5.0}, std::pair{6.0, 4.0}, std::pair{0.0, double(NAN)},
                          std::pair{double(19.999998f), double(20.000002f)}}) {
        std::vector<Band_Polygon> flat = Element_Bands(Square, {0, 10, 10, 0}, lo, hi);
        std::map<int, double> one = Band_Areas(flat);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_NEAR(one[1], 100.0, 1e-9);
    }
}

TEST(Contour_Bands, ABilinearFieldIsTiledWholeAndNeighboursCutTheirSideAlike) {
    // Two elements side by side along x = 10, with one field at their shared corners.
    std::array<Band_Point, 4> right{{{10, 0}, {25, 0}, {25, 10}, {10, 10}}};
    std::vector<Band_Polygon> a = Element_Bands(Square, {0.3, 7.1, 2.2, 9.4}, 0, 10);
    std::vector<Band_Polygon> b = Element_Bands(right, {7.1, 1.5, 8.8, 2.2}, 0, 10);
    double total = 0;
    for (auto [band, area] : Band_Areas(a)) total += area;
    EXPECT_NEAR(total, 100.0, 1e-9);

    auto on_side = [](const std::vector<Band_Polygon>& bands) {
        std::set<std::pair<double, double>> points;
        for (const Band_Polygon& p : bands)
            for (const Band_Point& q : p.Points)
                if (q.X == 10) points.insert({q.X, q.Y});
        return points;
    };
    std::set<std::pair<double, double>> from_left = on_side(a), from_right = on_side(b);
    EXPECT_EQ(from_left, from_right);  // bit for bit: no seam between the fills
    EXPECT_GT(from_left.size(), 4u);
}

TEST(Contour_Bands, BandsOfValuesOnAndBetweenTheLimits) {
    struct Case {
        double Value;
        int Band;
    };
    for (Case c : {Case{-1, 1}, {0, 1}, {0.99, 1}, {1, 2}, {5.5, 6}, {9, 10}, {10, 10}, {99, 10}})
        EXPECT_EQ(Band_Of(c.Value, 0, 10), c.Band) << c.Value;
    EXPECT_EQ(Band_Of(3, 2, 2), 1);
}

TEST(Contour_Bands, LimitTextsCarryDigitsEnoughToTellThemApart) {
    std::array<std::string, 11> tenths = Limit_Texts(0, 1);
    EXPECT_EQ(tenths.front(), "0.0");
    EXPECT_EQ(tenths[3], "0.3");
    EXPECT_EQ(tenths.back(), "1.0");
    // Three significant digits at least, for the lowest limit too.
    EXPECT_EQ(Limit_Texts(6.45886, 48.9003)[0], "6.46");
    EXPECT_EQ(Limit_Texts(6.45886, 48.9003)[1], "10.70");
    EXPECT_EQ(Limit_Texts(12.76, 500)[0], "12.8");
    EXPECT_EQ(Limit_Texts(0, 120000)[1], "12000");
    EXPECT_EQ(Limit_Texts(0, 1e-5)[1], "1.0e-06");
    EXPECT_EQ(Limit_Texts(-1, 1)[5], "0.0");

    for (auto [lo, hi] : {std::pair{-1.8209e-16, 1.92166e-16}, std::pair{-3.58909, 9.11746}, std::pair{20.0, 20.001},
                          std::pair{-2.0e9, 3.0e9}, std::pair{-1.78, 1e308}}) {
        std::array<std::string, 11> texts = Limit_Texts(lo, hi);
        EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), 11u) << lo << " " << hi;
        for (const std::string& text : texts) EXPECT_EQ(text.find("inf"), std::string::npos) << lo << " " << hi;
    }
    // A step's extremes keep three significant digits whatever the limits need.
    struct Case {
        double value, scale_min, scale_max;
        const char* text;
    };
    for (Case c : {Case{48.9003, 6.45886, 48.9003, "48.90"}, Case{12.76, 0, 200, "12.8"},
                   Case{6.46, -1.8e-16, 1.9e-16, "6.46"}, Case{-0.0123456, -1, 1, "-0.0123"},
                   Case{1234.56, 0, 2000, "1235"}, Case{2.5e-5, 0, 1e-4, "2.50e-05"}, Case{0, 0, 1e-5, "0"}})
        EXPECT_EQ(Legend_Number(c.value, c.scale_min, c.scale_max), c.text) << c.value;
}

TEST(Contour_Bands, ALegendWritesItsLimitsAndExtremesWithTheDecimalsOfItsScale) {
    // Round limits: a band of 20 read to three digits gives the column one decimal.
    Legend_Texts t = Legend_Numbers(0, 200, 12.76, 150.3);
    EXPECT_EQ(Limit_Texts(0, 200)[1], "20");
    EXPECT_EQ(t.Limits[1], "20.0");
    EXPECT_EQ(t.Limits[10], "200.0");
    EXPECT_EQ(t.Maximum, "150.3");
    EXPECT_EQ(t.Minimum, "12.8");
    // Every storage of one scale writes its limits alike, whatever digits its extremes would want.
    for (auto [lo, hi] : {std::pair{0.0, 0.0}, {-0.0130, 0.0004}, {-0.913, 2.055}, {1.5, 2.652}}) {
        Legend_Texts s = Legend_Numbers(-1.435, 2.652, lo, hi);
        EXPECT_EQ(s.Limits[1], "-1.026") << lo;
        EXPECT_EQ(s.Limits[10], "2.652") << lo;
    }
    t = Legend_Numbers(-1.435, 2.652, -0.0130, 2.055);
    EXPECT_EQ(t.Minimum, "-0.013");
    EXPECT_EQ(t.Maximum, "2.055");
    // Extremes that need no more keep the limits as they are, and take their decimals.
    t = Legend_Numbers(6.45886, 48.9003, 9.72, 44.2);
    EXPECT_EQ(t.Limits[0], "6.46");
    EXPECT_EQ(t.Maximum, "44.20");
    // Scientific extremes keep their own form.
    t = Legend_Numbers(0, 1e-4, 0, 2.5e-5);
    EXPECT_EQ(t.Limits, Limit_Texts(0, 1e-4));
    EXPECT_EQ(t.Maximum, "2.50e-05");
    // Such a flat field has one limit, not eleven alike.
    t = Legend_Numbers(19.999998f, 20.000002f, 19.999998f, 20.000002f);
    EXPECT_EQ(t.Limits[0], "20.00");
    EXPECT_EQ(t.Maximum, "20.00");
}
