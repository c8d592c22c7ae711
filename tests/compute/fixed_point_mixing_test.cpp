// The mixing of the mechanical iteration on a small linear system whose
// plain update diverges in one mode and crawls in another.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/fixed_point_mixing.h"

namespace {

// f(x) = (b - A x) / k0 for a diagonal A: the plain update's factor per mode is 1 - a/k0.
struct Diagonal_Problem {
    std::vector<double> a{0, 2.5, 0.05, 1.0};  // factors -1.5 (diverges), 0.95 (crawls), 0
    std::vector<double> b{0, 1, 2, 3};
    std::vector<double> Correction(const std::vector<double>& x) const {
        std::vector<double> f(x.size());
        for (std::size_t i = 1; i < x.size(); ++i) f[i] = b[i] - a[i] * x[i];
        return f;
    }
    double Error(const std::vector<double>& x) const {
        double e = 0;
        for (std::size_t i = 1; i < x.size(); ++i) e = std::max(e, std::abs(x[i] - b[i] / a[i]));
        return e;
    }
};

TEST(Fixed_Point_Mixing, SettlesModesThatThePlainUpdateDrivesAwayOrCrawlsThrough) {
    Diagonal_Problem p;
    Fixed_Point_Mixing mixing(5);
    mixing.Start(3);
    std::vector<double> x(4, 0.0), update(4);
    int updates = 0;
    while (p.Error(x) > 1e-9 && updates < 20) {
        std::vector<double> f = p.Correction(x);
        mixing.Update(x, f, update, 1e4);
        for (int i = 1; i <= 3; ++i) x[i] += update[i];
        ++updates;
    }
    EXPECT_LE(updates, 5);  // the plain update never settles the first mode
    EXPECT_LT(p.Error(x), 1e-9);
}

TEST(Fixed_Point_Mixing, FallsBackToThePlainUpdateWhenAMixedOneMadeTheCorrectionGrow) {
    Fixed_Point_Mixing mixing(3);
    mixing.Start(2);
    std::vector<double> update(3);
    EXPECT_FALSE(mixing.Update(std::vector<double>{0, 0, 0}, std::vector<double>{0, 1, 1}, update, 1e4));
    EXPECT_EQ(update, (std::vector<double>{0, 1, 1}));
    EXPECT_TRUE(mixing.Update(std::vector<double>{0, 1, 1}, std::vector<double>{0, 0.5, 0.2}, update, 1e4));
    // The mixed update led to a larger correction: the next one is plain.
    EXPECT_FALSE(mixing.Update(std::vector<double>{0, 3, 2}, std::vector<double>{0, 2, -1}, update, 1e4));
    EXPECT_EQ(update, (std::vector<double>{0, 2, -1}));
    EXPECT_EQ(mixing.Fallbacks(), 1);
    // Then mixing goes on, but a mixed update beyond the bound is not taken.
    EXPECT_TRUE(mixing.Update(std::vector<double>{0, 5, 1}, std::vector<double>{0, 1.9, -0.9}, update, 1e4));
    EXPECT_FALSE(mixing.Update(std::vector<double>{0, 5, 1}, std::vector<double>{0, 1.9, -0.9}, update, 1e-3));
    EXPECT_EQ(update, (std::vector<double>{0, 1.9, -0.9}));
}

}  // namespace
