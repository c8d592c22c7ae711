#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "base/parallel.h"
#include "base/scripted_host.h"
#include "numerics/matrix_pattern.h"
#include "numerics/skyline_profile.h"
#include "numerics/system_solver.h"

namespace {

// Three equations; 1 and 3 share nothing, so the sparse pattern leaves (1, 3) out.
Node_Groups Chain() {
    Node_Groups g;
    g.Add({1, 2});
    g.Add({2, 3});
    return g;
}

struct Both {
    List<int> profile_d, profile_rows, sparse_d, sparse_rows;
    Both() {
        Set_System_Pattern(3, Chain(), 1 << 30, profile_d, profile_rows);
        Set_System_Pattern(3, Chain(), 1, sparse_d, sparse_rows);
    }
    Pattern_View Profile() const { return {profile_d.All()}; }
    Pattern_View Sparse() const { return {sparse_d.All(), sparse_rows.All()}; }
};

/// The matrix [[a, b, 0], [b, c, e], [0, e, f]] over the pattern.
std::vector<double> Matrix(const Pattern_View& p, std::vector<double> v) {
    std::vector<double> A(static_cast<std::size_t>(p.Length()) + 1, 0.0);
    A[Entry_Address(p, 1, 1)] = v[0];
    A[Entry_Address(p, 1, 2)] = v[1];
    A[Entry_Address(p, 2, 2)] = v[2];
    A[Entry_Address(p, 2, 3)] = v[3];
    A[Entry_Address(p, 3, 3)] = v[4];
    return A;
}

}  // namespace

TEST(Matrix_Pattern, TheCheckedAddressRefusesWhatThePatternDoesNotHold) {
    Both both;
    EXPECT_EQ(std::vector<int>(both.sparse_d.All().begin(), both.sparse_d.All().end()), (std::vector<int>{0, 1, 3, 5}));
    EXPECT_EQ(std::vector<int>(both.sparse_rows.All().begin() + 1, both.sparse_rows.All().end()),
              (std::vector<int>{1, 1, 2, 2, 3}));
    EXPECT_TRUE(both.profile_rows.Empty());
    for (const Pattern_View& p : {both.Profile(), both.Sparse()}) {
        EXPECT_EQ(Entry_Address(p, 2, 1), Entry_Address(p, 1, 2));
        EXPECT_EQ(Entry_Address(p, 3, 3), p.Diagonals[3]);
        for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 4}, std::pair{-1, -1}})
            EXPECT_THROW((void)Entry_Address(p, a, b), std::out_of_range) << a << ", " << b;
    }
    // (1, 3): outside the profile's column 3 (height 2) and outside the sparse pattern.
    EXPECT_THROW((void)Entry_Address(both.Profile(), 1, 3), std::out_of_range);
    EXPECT_THROW((void)Entry_Address(both.Sparse(), 3, 1), std::out_of_range);
    std::vector<double> A(6, 0.0);
    EXPECT_THROW(Scatter_Symmetric(A, both.Sparse(), std::vector<int>{1, 3}, std::vector<double>{1, 1, 1}),
                 std::out_of_range);
}

TEST(System_Solver, BothSolversGiveTheSameVerdictAndMessage) {
    struct Case {
        const char* name;
        std::vector<double> values;  // a, b, c, e, f
        double fraction;
        int verdict;
        bool message;
    };
    double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Case> cases = {
        {"positive definite", {4, 1, 3, 1, 2}, 1e-10, 0, false},
        {"negative definite passes", {-4, 1, -3, 1, -2}, 1e-10, 0, false},
        {"singular: the last pivot is zero", {1, 1, 2, 1, 1}, 0, 3, false},
        {"dependent but for rounding", {1, 1, 2, 1, 1 + 1e-14}, 1e-10, 3, false},
        {"weak but above the fraction", {1, 1, 2, 1, 1 + 1e-6}, 1e-10, 0, false},
        {"not a number", {4, 1, nan, 1, 2}, 1e-10, -1, true},
    };
    Both both;
    for (const Case& c : cases) {
        std::vector<std::vector<double>> solutions;
        for (const Pattern_View& p : {both.Profile(), both.Sparse()}) {
            Scripted_Host host;
            Host_Scope scope(host);
            std::vector<double> A = Matrix(p, c.values);
            System_Solver solver;
            EXPECT_EQ(solver.Factorize(A, p, c.fraction), c.verdict) << c.name << (p.Sparse() ? ", sparse" : "");
            EXPECT_EQ(host.Messages.size(), c.message ? 1u : 0u) << c.name;
            if (c.message) {
                EXPECT_EQ(host.Messages[0].Text, "Error division by zero in solver");
            }
            if (c.verdict != 0) continue;
            std::vector<double> v = {0, 1, 2, 3};
            solver.Solve(A, v);
            solutions.push_back(v);
        }
        if (solutions.size() != 2) continue;
        // [[a, b, 0], [b, c, e], [0, e, f]] · x = (1, 2, 3), within the rounding of a condition up to 1e6
        const std::vector<double>& m = c.values;
        for (const std::vector<double>& x : solutions) {
            EXPECT_NEAR(m[0] * x[1] + m[1] * x[2], 1, 1e-9) << c.name;
            EXPECT_NEAR(m[1] * x[1] + m[2] * x[2] + m[3] * x[3], 2, 1e-9) << c.name;
            EXPECT_NEAR(m[3] * x[2] + m[4] * x[3], 3, 1e-9) << c.name;
        }
    }
}

TEST(System_Solver, ASparseMatrixIsLeftAsAssembledAndRefactorisedOverTheSameAnalysis) {
    Both both;
    Pattern_View p = both.Sparse();
    System_Solver solver;
    for (double scale : {1.0, 2.0}) {
        std::vector<double> A = Matrix(p, {4 * scale, 1, 3 * scale, 1, 2 * scale});
        std::vector<double> kept = A;
        ASSERT_EQ(solver.Factorize(A, p), 0);
        EXPECT_EQ(A, kept);
        std::vector<double> v = {0, 4 * scale + 1, 1 + 3 * scale + 1, 1 + 2 * scale};  // x = (1, 1, 1)
        solver.Solve(A, v);
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(v[i], 1, 1e-14) << scale;
    }
}

TEST(System_Solver, ALargeSparseSystemSolvesAlikeOnAnyNumberOfThreads) {
    // A 70 × 70 grid of bilinear cells, one equation per node: big enough for
    // the factor's subtrees to be solved in parallel.
    const int cells = 70, side = cells + 1, n = side * side;
    Node_Groups groups;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            int a = j * side + i + 1;
            groups.Add({a, a + 1, a + side + 1, a + side});
        }
    List<int> diagonals, rows;
    Set_System_Pattern(n, groups, 1, diagonals, rows);
    Pattern_View p{diagonals.All(), rows.All()};
    ASSERT_TRUE(p.Sparse());
    // Conductance between neighbours of a cell plus a capacity on the diagonal.
    std::vector<double> A(static_cast<std::size_t>(p.Length()) + 1, 0.0);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            int a = j * side + i + 1;
            int corner[4] = {a, a + 1, a + side + 1, a + side};
            for (int r = 0; r < 4; ++r)
                for (int c = r; c < 4; ++c) {
                    double value = r == c ? 2.0 + 0.01 * ((a + r) % 7) : -0.5;
                    A[Entry_Address(p, corner[r], corner[c])] += value;
                }
        }
    std::vector<double> b(static_cast<std::size_t>(n) + 1);
    for (int q = 1; q <= n; ++q) b[static_cast<std::size_t>(q)] = std::sin(0.37 * q);

    std::vector<std::vector<double>> solutions;
    for (int threads : {1, 8}) {
        Set_Parallel_Threads(threads);
        System_Solver solver;
        ASSERT_EQ(solver.Factorize(A, p), 0);
        std::vector<double> x = b;
        solver.Solve(A, x);
        solutions.push_back(x);
    }
    Set_Parallel_Threads(0);
    EXPECT_EQ(solutions[0], solutions[1]);

    // A·x = b, by the matrix's own entries.
    std::vector<double> ax(static_cast<std::size_t>(n) + 1, 0.0);
    const std::vector<double>& x = solutions[0];
    for (int c = 1; c <= n; ++c)
        for (int k = diagonals[c - 1] + 1; k <= diagonals[c]; ++k) {
            int r = rows[k];
            ax[static_cast<std::size_t>(r)] += A[static_cast<std::size_t>(k)] * x[static_cast<std::size_t>(c)];
            if (r != c)
                ax[static_cast<std::size_t>(c)] += A[static_cast<std::size_t>(k)] * x[static_cast<std::size_t>(r)];
        }
    for (std::size_t q = 1; q < ax.size(); ++q) ASSERT_NEAR(ax[q], b[q], 1e-10) << q;
}

// Asked for positive pivots only, both solvers refuse a matrix that is not
// positive definite, quietly, and take one that is; of either sign they take both.
TEST(System_Solver, PositivePivotsTakeOnlyAPositiveDefiniteMatrix) {
    Both both;
    const std::vector<double> indefinite = {1, 2, 1, 1, 3};  // the second pivot is 1 - 4
    const std::vector<double> definite = {4, 1, 3, 1, 2};
    for (const Pattern_View& p : {both.Profile(), both.Sparse()}) {
        const char* kind = p.Sparse() ? "sparse" : "profile";
        Scripted_Host host;
        Host_Scope scope(host);
        std::vector<double> A = Matrix(p, indefinite);
        System_Solver solver;
        EXPECT_EQ(solver.Factorize(A, p, 1e-10, Pivots::Any_Sign), 0) << kind;
        A = Matrix(p, indefinite);
        EXPECT_EQ(solver.Factorize(A, p, 1e-10, Pivots::Positive), p.Sparse() ? 1 : 2) << kind;
        A = Matrix(p, definite);
        EXPECT_EQ(solver.Factorize(A, p, 1e-10, Pivots::Positive), 0) << kind;
        EXPECT_TRUE(host.Messages.empty()) << kind;
    }
}
