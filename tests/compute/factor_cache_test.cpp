#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "compute/factor_cache.h"
#include "numerics/matrix_pattern.h"
#include "numerics/system_solver.h"

namespace {

// Three equations in a chain: (1, 3) is in neither pattern.
struct Chain_Patterns {
    List<int> profile_d, profile_rows, sparse_d, sparse_rows;
    Chain_Patterns() {
        Node_Groups g;
        g.Add({1, 2});
        g.Add({2, 3});
        Set_System_Pattern(3, g, 1 << 30, profile_d, profile_rows);
        Set_System_Pattern(3, g, 1, sparse_d, sparse_rows);
    }
    Pattern_View Profile() const { return {profile_d.All()}; }
    Pattern_View Sparse() const { return {sparse_d.All(), sparse_rows.All()}; }
};

/// [[4, 1, 0], [1, 9, 2], [0, 2, 16]] over the pattern, with (2, 3) moved by `change`.
std::vector<double> Matrix(const Pattern_View& p, double change = 0) {
    std::vector<double> A(static_cast<std::size_t>(p.Length()) + 1, 0.0);
    A[Entry_Address(p, 1, 1)] = 4;
    A[Entry_Address(p, 1, 2)] = 1;
    A[Entry_Address(p, 2, 2)] = 9;
    A[Entry_Address(p, 2, 3)] = 2 + change;
    A[Entry_Address(p, 3, 3)] = 16;
    return A;
}

}  // namespace

// The limit on entry (2, 3) is the part times √(9 · 16) = 12 of it.
TEST(Factor_Cache, EachRuleKeepsTheFactorsOnlyForTheMatricesItAllows) {
    Chain_Patterns patterns;
    struct Case {
        const char* name;
        bool sparse;
        double part;    // the rule
        double change;  // of entry (2, 3) in the second matrix
        bool kept;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : std::vector<Case>{
             {"equal, same matrix", true, 0, 0, true},
             {"equal, one entry off by a little", true, 0, 1e-12, false},
             {"near, within the part", true, 0.02, 0.2, true},
             {"near, beyond the part", true, 0.02, 0.3, false},
             {"near, not a number", true, 0.02, nan, false},
             {"near on a profile: equal only", false, 0.02, 0.2, false},
             {"near on a profile, same matrix", false, 0.02, 0, true},
         }) {
        Pattern_View p = c.sparse ? patterns.Sparse() : patterns.Profile();
        Factor_Cache cache(c.part);
        std::vector<double> first = Matrix(p), second = Matrix(p, c.change);
        cache.Factorize(first, p);
        EXPECT_EQ(cache.Fits(second, p), c.kept) << c.name;
        if (c.change != c.change) continue;  // a NaN matrix cannot be factorised
        cache.Factorize(second, p);
        EXPECT_EQ(cache.Made(), c.kept ? 1 : 2) << c.name;
        EXPECT_EQ(cache.Saved(), c.kept ? 1 : 0) << c.name;
        // Kept factors solve with the first matrix: exactly its solution.
        std::vector<double> v = {0, 5, 12, 18};  // the first matrix times (1, 1, 1)
        cache.Solve(v);
        if (c.kept) {
            for (int i = 1; i <= 3; ++i) EXPECT_NEAR(v[static_cast<std::size_t>(i)], 1, 1e-12) << c.name;
        }
    }
}

TEST(Factor_Cache, ForgottenFactorsAreMadeAgainAndAFailedFactorisationKeepsNone) {
    Chain_Patterns patterns;
    Pattern_View p = patterns.Sparse();
    Factor_Cache cache(0.02);
    std::vector<double> A = Matrix(p);
    ASSERT_EQ(cache.Try_Factorize(A, p, 0), 0);
    cache.Forget();
    EXPECT_FALSE(cache.Fits(A, p));
    ASSERT_EQ(cache.Try_Factorize(A, p, 0), 0);
    EXPECT_EQ(cache.Made(), 2);
    // The last pivot is rounding left of a zero (16/35 − 2²/8.75): its equation, and nothing kept.
    std::vector<double> singular = Matrix(p);
    singular[static_cast<std::size_t>(Entry_Address(p, 3, 3))] = 16.0 / 35;
    EXPECT_EQ(cache.Try_Factorize(singular, p, 1e-10), 3);
    EXPECT_FALSE(cache.Holds_Factors());
    EXPECT_FALSE(cache.Fits(singular, p));
}
