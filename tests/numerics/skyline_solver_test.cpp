#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/list.h"
#include "base/scripted_host.h"
#include "numerics/skyline_solver.h"

namespace {

// A profile matrix together with the dense matrix it stands for.
struct Profile_System {
    int N = 0;
    std::vector<int> Diagonals{0};
    std::vector<double> A{0};
    std::vector<std::vector<double>> Dense;  // 1-based

    explicit Profile_System(const std::vector<int>& heights) : N(static_cast<int>(heights.size())) {
        Dense.assign(N + 1, std::vector<double>(N + 1, 0.0));
        for (int h : heights) Diagonals.push_back(Diagonals.back() + h);
        A.assign(Diagonals.back() + 1, 0.0);
    }
    int First_Row(int j) const { return j - (Diagonals[j] - Diagonals[j - 1]) + 1; }
    void Set(int r, int j, double v) {
        A[Diagonals[j] - j + r] = v;
        Dense[r][j] = Dense[j][r] = v;
    }
    std::vector<double> Times(const std::vector<double>& x) const {
        std::vector<double> b(N + 1, 0.0);
        for (int i = 1; i <= N; ++i)
            for (int j = 1; j <= N; ++j) b[i] += Dense[i][j] * x[j];
        return b;
    }
};

// Gaussian elimination with partial pivoting, as an independent answer.
std::vector<double> Dense_Solve(std::vector<std::vector<double>> m, std::vector<double> b) {
    int n = static_cast<int>(b.size()) - 1;
    for (int k = 1; k <= n; ++k) {
        int p = k;
        for (int i = k + 1; i <= n; ++i)
            if (std::abs(m[i][k]) > std::abs(m[p][k])) p = i;
        std::swap(m[k], m[p]);
        std::swap(b[k], b[p]);
        for (int i = k + 1; i <= n; ++i) {
            double f = m[i][k] / m[k][k];
            for (int j = k; j <= n; ++j) m[i][j] -= f * m[k][j];
            b[i] -= f * b[k];
        }
    }
    for (int k = n; k >= 1; --k) {
        for (int j = k + 1; j <= n; ++j) b[k] -= m[k][j] * b[j];
        b[k] /= m[k][k];
    }
    return b;
}

}  // namespace

TEST(Skyline_Solver, FactorisesAndSolvesTheTridiagonalExample) {
    Scripted_Host host;
    Host_Scope scope(host);
    // [[4,2,0],[2,5,1],[0,1,3]]: column 3 starts at row 2.
    std::vector<double> A = {-7, 4, 2, 5, 1, 3};
    std::vector<int> d = {99, 1, 3, 5};
    ASSERT_TRUE(Skyline_Factorize(A, 3, d));
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(A, (std::vector<double>{-7, 4, 0.5, 4, 0.25, 2.75}));
    EXPECT_EQ(host.Events, 3);  // once per column

    std::vector<double> v = {-9, 6, 8, 4};
    Skyline_Solve(A, v, 3, d);
    EXPECT_EQ(v, (std::vector<double>{-9, 1, 1, 1}));
    EXPECT_TRUE(host.Messages.empty());
}

TEST(Skyline_Solver, AgreesWithADenseSolve) {
    Scripted_Host host;
    Host_Scope scope(host);
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> value(-1, 1);

    struct Case {
        const char* name;
        std::vector<int> heights;
        double sign;  // -1: negative definite, every pivot negative
    };
    std::vector<int> banded(150);
    for (int j = 1; j <= 150; ++j)  // ragged skyline: heights 1, 2, short, tall, full
        banded[j - 1] = j == 1 ? 1 : j % 17 == 0 ? j : 1 + static_cast<int>(random() % std::min(j, 40));
    std::vector<Case> cases = {
        {"one equation", {1}, 1},
        {"diagonal", {1, 1, 1, 1}, 1},
        {"full", {1, 2, 3, 4, 5}, 1},
        {"heights of two", {1, 2, 2, 2, 2}, 1},
        {"banded", banded, 1},
        {"negative definite", banded, -1},
    };
    for (const Case& c : cases) {
        Profile_System s(c.heights);
        // Diagonally dominant over the stored entries: symmetric positive definite.
        for (int j = 1; j <= s.N; ++j)
            for (int r = s.First_Row(j); r < j; ++r) s.Set(r, j, value(random));
        for (int j = 1; j <= s.N; ++j) {
            double row_sum = 0;
            for (int k = 1; k <= s.N; ++k) row_sum += std::abs(s.Dense[j][k]);
            s.Set(j, j, 1 + row_sum + std::abs(value(random)));
        }
        for (double& a : s.A) a *= c.sign;
        for (auto& row : s.Dense)
            for (double& a : row) a *= c.sign;

        std::vector<double> x(s.N + 1);
        for (int i = 1; i <= s.N; ++i) x[i] = value(random);
        std::vector<double> b = s.Times(x);
        std::vector<double> expected = Dense_Solve(s.Dense, b);

        ASSERT_TRUE(Skyline_Factorize(s.A, s.N, s.Diagonals)) << c.name;
        Skyline_Solve(s.A, b, s.N, s.Diagonals);
        for (int i = 1; i <= s.N; ++i) EXPECT_NEAR(b[i], expected[i], 1e-12) << c.name << " equation " << i;
    }
    EXPECT_TRUE(host.Messages.empty());
}

TEST(Skyline_Solver, ASingularOrMalformedSystemFailsWithTheMessage) {
    struct Case {
        const char* name;
        std::vector<double> A;
        std::vector<int> d;
        int n;
    };
    double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Case> cases = {
        {"last pivot exactly 0", {0, 4, 2, 5, 1, 0.25}, {0, 1, 3, 5}, 3},
        {"zero first diagonal", {0, 0, 7, 5}, {0, 1, 3}, 2},
        {"zero diagonal that no later column uses", {0, 3, 0, 2}, {0, 1, 2, 3}, 3},
        {"not a number", {0, nan, 1, 2}, {0, 1, 3}, 2},
        {"overflow", {0, 1e-300, 1e300, 1}, {0, 1, 3}, 2},
        {"column higher than its number", {0, 1, 2, 3, 4}, {0, 1, 4}, 2},
        {"profile longer than the matrix", {0, 1, 2}, {0, 1, 3}, 2},
        {"too few addresses", {0, 1, 2, 3}, {0, 1}, 2},
    };
    for (Case& c : cases) {
        Scripted_Host host;
        Host_Scope scope(host);
        EXPECT_FALSE(Skyline_Factorize(c.A, c.n, c.d)) << c.name;
        ASSERT_EQ(host.Messages.size(), 1u) << c.name;
        EXPECT_EQ(host.Messages[0].Text, "Error division by zero in solver");
        EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Critical);
        EXPECT_EQ(host.Messages[0].Buttons, Msg_Buttons::OK);
    }
}

TEST(Skyline_Solver, AWeakPivotNamesItsColumnWithoutAMessage) {
    struct Case {
        const char* name;
        std::vector<double> A;
        double fraction;
        int column;
        std::size_t messages;
    };
    // Two equations, both columns full: [[a1, a2], [a2, a3]].
    std::vector<Case> cases = {
        {"dependent but for rounding", {0, 1, 1, 1 + 1e-14}, 1e-10, 2, 0},
        {"weak but above the fraction", {0, 1, 1, 1 + 1e-6}, 1e-10, 0, 0},
        {"exact zero", {0, 1, 1, 1}, 1e-10, 2, 0},
        {"zero fraction keeps only the exact test", {0, 1, 1, 1 + 1e-14}, 0, 0, 0},
        {"not finite still fails with the message", {0, 1, 1e300, 1}, 1e-10, -1, 1},
    };
    for (Case& c : cases) {
        Scripted_Host host;
        Host_Scope scope(host);
        std::vector<int> d = {0, 1, 3};
        EXPECT_EQ(Skyline_Factorize_Weak(c.A, 2, d, c.fraction), c.column) << c.name;
        EXPECT_EQ(host.Messages.size(), c.messages) << c.name;
    }
}

TEST(Skyline_Solver, FactorizeOrThrowStopsTheCaller) {
    Scripted_Host host;
    Host_Scope scope(host);
    List<double> A(3);
    List<int> d(2);
    A[1] = 0;
    A[2] = 1;
    A[3] = 1;
    d[1] = 1;
    d[2] = 3;
    EXPECT_THROW(Factorize_Or_Throw(A.All(), 2, d.All()), Solver_Failure);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Error division by zero in solver"});
}
