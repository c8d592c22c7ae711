#include <gtest/gtest.h>

#include <suitesparse/cholmod.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "base/parallel.h"
#include "numerics/matrix_pattern.h"
#include "numerics/quadrilateral.h"
#include "numerics/sparse_cholesky.h"

namespace {

// Square grids of bilinear cells a tenth of a metre wide: a heat step's
// capacity and conductivity (one equation a node), or a plane-stress stiffness
// (two) whose bottom edge is held by stiff springs.
struct Grid {
    int cells = 0;
    int dofs = 1;
    int N = 0;
    List<int> diagonals, rows;
    std::vector<double> A;

    Pattern_View Pattern() const { return {diagonals.All(), rows.All()}; }
    int Equation(int i, int j, int d) const { return dofs * (j * (cells + 1) + i) + d; }
};

std::vector<double> Element(int dofs) {
    const double side = 0.1;
    Quad square{{0, 0, side, side, 0}, {0, 0, 0, side, side}};
    const int size = 4 * dofs;
    std::vector<double> k(static_cast<std::size_t>(size * size), 0.0);
    const double E = 30000, nu = 0.2, c = E / (1 - nu * nu);
    const double D[3][3] = {{c, c * nu, 0}, {c * nu, c, 0}, {0, 0, c * (1 - nu) / 2}};
    for (int g = 1; g <= 4; ++g) {
        Quad_Point p = Evaluate_At_Gauss_Point(square, g);
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                if (dofs == 1) {
                    double capacity = p.N[a + 1] * p.N[b + 1] * 2400;
                    double conduction = (p.dN_dX[a + 1] * p.dN_dX[b + 1] + p.dN_dY[a + 1] * p.dN_dY[b + 1]) * 2.4;
                    k[static_cast<std::size_t>(a * size + b)] += (capacity + 0.45 * conduction) * p.Det_J;
                    continue;
                }
                double Ba[3][2] = {{p.dN_dX[a + 1], 0}, {0, p.dN_dY[a + 1]}, {p.dN_dY[a + 1], p.dN_dX[a + 1]}};
                double Bb[3][2] = {{p.dN_dX[b + 1], 0}, {0, p.dN_dY[b + 1]}, {p.dN_dY[b + 1], p.dN_dX[b + 1]}};
                for (int u = 0; u < 2; ++u)
                    for (int v = 0; v < 2; ++v) {
                        double sum = 0;
                        for (int r = 0; r < 3; ++r)
                            for (int s = 0; s < 3; ++s) sum += Ba[r][u] * D[r][s] * Bb[s][v];
                        k[static_cast<std::size_t>((2 * a + u) * size + 2 * b + v)] += sum * p.Det_J;
                    }
            }
    }
    return k;
}

Grid Make_Grid(int cells, int dofs) {
    Grid g{cells, dofs, dofs * (cells + 1) * (cells + 1), {}, {}, {}};
    Node_Groups groups;
    std::vector<std::vector<int>> cell_equations;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            std::vector<int> e;
            for (auto [di, dj] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
                for (int d = 1; d <= dofs; ++d) e.push_back(g.Equation(i + di, j + dj, d));
            groups.Add(e);
            cell_equations.push_back(e);
        }
    Sparse_Pattern pattern = Pattern_Of_Groups(g.N, groups);
    g.diagonals = std::move(pattern.Diagonals);
    g.rows = std::move(pattern.Rows);
    Pattern_View p = g.Pattern();
    g.A.assign(static_cast<std::size_t>(p.Length()) + 1, 0.0);
    std::vector<double> k = Element(dofs);
    const std::size_t size = static_cast<std::size_t>(4 * dofs);
    for (const std::vector<int>& e : cell_equations)
        for (std::size_t a = 0; a < size; ++a)
            for (std::size_t b = 0; b < size; ++b)
                if (e[a] <= e[b]) g.A[static_cast<std::size_t>(Entry_Address(p, e[a], e[b]))] += k[a * size + b];
    if (dofs == 2)
        for (int i = 0; i <= cells; ++i)
            for (int d = 1; d <= 2; ++d) g.A[static_cast<std::size_t>(p.Diagonals[g.Equation(i, 0, d)])] *= 1e3;
    return g;
}

std::vector<double> Right_Hand_Side(int N) {
    std::vector<double> b(static_cast<std::size_t>(N) + 1, 0.0);
    for (int q = 1; q <= N; ++q) b[static_cast<std::size_t>(q)] = std::sin(0.37 * q);
    return b;
}

/// The library's own factorisation of A, with the ordering ours takes: its
/// solution of A·x = b, or the equation of its first pivot that is not positive.
struct Library_Answer {
    std::vector<double> x;
    int refused = 0;
    std::vector<int> order;  // the equation (from 1) at each place of the factor
};

Library_Answer Library_Solve(const Grid& g, const std::vector<double>& A, const std::vector<double>& b) {
    cholmod_common common;
    cholmod_start(&common);
    common.print = 0;
    common.supernodal = CHOLMOD_SUPERNODAL;
    common.nmethods = 1;
    common.method[0].ordering = CHOLMOD_NESDIS;
    common.postorder = true;
    common.quick_return_if_not_posdef = true;
    std::vector<int> columns(g.diagonals.All().begin(), g.diagonals.All().end()), rows;
    for (std::size_t a = 1; a < g.rows.All().size(); ++a) rows.push_back(g.rows.All()[a] - 1);
    cholmod_sparse m{};
    m.nrow = m.ncol = static_cast<std::size_t>(g.N);
    m.nzmax = rows.size();
    m.p = columns.data();
    m.i = rows.data();
    m.x = const_cast<double*>(A.data() + 1);
    m.stype = 1;
    m.itype = CHOLMOD_INT;
    m.xtype = CHOLMOD_REAL;
    m.dtype = CHOLMOD_DOUBLE;
    m.sorted = m.packed = true;
    cholmod_factor* L = cholmod_analyze(&m, &common);
    cholmod_factorize(&m, L, &common);
    Library_Answer answer;
    for (std::size_t k = 0; k < L->n; ++k) answer.order.push_back(static_cast<const int*>(L->Perm)[k] + 1);
    if (L->minor < L->n) {
        answer.refused = static_cast<const int*>(L->Perm)[L->minor] + 1;
    } else {
        cholmod_dense rhs{};
        rhs.nrow = rhs.d = rhs.nzmax = static_cast<std::size_t>(g.N);
        rhs.ncol = 1;
        rhs.x = const_cast<double*>(b.data() + 1);
        rhs.xtype = CHOLMOD_REAL;
        rhs.dtype = CHOLMOD_DOUBLE;
        cholmod_dense* x = cholmod_solve(CHOLMOD_A, L, &rhs, &common);
        answer.x.assign(b.size(), 0.0);
        std::memcpy(answer.x.data() + 1, x->x, static_cast<std::size_t>(g.N) * sizeof(double));
        cholmod_free_dense(&x, &common);
    }
    cholmod_free_factor(&L, &common);
    cholmod_finish(&common);
    return answer;
}

}  // namespace

// Heat and plane stress, from a few supernodes to enough for the subtrees to
// be factorised in parallel and the largest in panels: the solution is the
// library's within rounding, and the same to the bit on one thread and eight.
TEST(Sparse_Cholesky, SolvesAsTheLibraryAndAlikeOnAnyNumberOfThreads) {
    for (auto [cells, dofs] : {std::pair{12, 1}, {90, 1}, {10, 2}, {100, 2}}) {
        Grid g = Make_Grid(cells, dofs);
        std::vector<double> b = Right_Hand_Side(g.N);
        Library_Answer reference = Library_Solve(g, g.A, b);
        ASSERT_EQ(reference.refused, 0);
        double largest = 0;
        for (double v : reference.x) largest = std::max(largest, std::abs(v));

        std::vector<std::vector<double>> solutions;
        for (int threads : {1, 8}) {
            Set_Parallel_Threads(threads);
            Sparse_Cholesky cholesky;
            cholesky.Analyse(g.Pattern());
            std::vector<double> kept = g.A;
            ASSERT_TRUE(cholesky.Factorize(g.A, 1e-10)) << cells << " " << dofs;
            EXPECT_EQ(g.A, kept);
            std::vector<double> x = b;
            cholesky.Solve(x);
            solutions.push_back(x);
        }
        Set_Parallel_Threads(0);
        EXPECT_EQ(solutions[0], solutions[1]) << cells << " × " << cells << ", " << dofs;
        double difference = 0;
        for (int q = 1; q <= g.N; ++q)
            difference = std::max(difference, std::abs(solutions[0][static_cast<std::size_t>(q)] -
                                                       reference.x[static_cast<std::size_t>(q)]));
        EXPECT_LE(difference, 1e-12 * largest) << cells << " × " << cells << ", " << dofs;
    }
}

// A pivot that is not positive is refused at the equation where the library
// refuses, however many threads meet one: with two such equations in
// different subtrees, the first in the factor's order; in the last supernode,
// which is factorised in panels, in the panel where it lies.
TEST(Sparse_Cholesky, RefusesThePivotWhereTheLibraryDoes) {
    const Grid g = Make_Grid(70, 2);
    const Pattern_View p = g.Pattern();
    const std::vector<int> order = Library_Solve(g, g.A, Right_Hand_Side(g.N)).order;
    const int N = g.N;
    struct Case {
        const char* name;
        std::vector<int> negative;  // places in the factor's order whose diagonal turns negative
        int zero = -1;              // a place whose equation is coupled to nothing, with a zero diagonal
    };
    const std::vector<Case> cases = {
        {"two in different subtrees", {N / 4, 3 * N / 4}},
        {"the later of them alone", {3 * N / 4}},
        {"in the last supernode", {N - 100, N - 3}},
        {"a zero pivot in the last supernode", {}, N - 30},
    };
    for (const Case& c : cases) {
        std::vector<double> A = g.A;
        for (int k : c.negative) A[static_cast<std::size_t>(p.Diagonals[order[static_cast<std::size_t>(k)]])] = -1;
        if (c.zero >= 0) {
            int q = order[static_cast<std::size_t>(c.zero)];
            for (int j = 1; j <= N; ++j)
                for (int a = p.Diagonals[j - 1] + 1; a <= p.Diagonals[j]; ++a)
                    if (j == q || p.Rows[a] == q) A[static_cast<std::size_t>(a)] = 0;
        }
        Library_Answer reference = Library_Solve(g, A, Right_Hand_Side(N));
        ASSERT_GT(reference.refused, 0) << c.name;
        for (int threads : {1, 8}) {
            Set_Parallel_Threads(threads);
            Sparse_Cholesky cholesky;
            cholesky.Analyse(p);
            EXPECT_FALSE(cholesky.Factorize(A, 0)) << c.name;
            EXPECT_EQ(cholesky.Refused_Equation(), reference.refused) << c.name << ", " << threads << " threads";
            // The same analysis takes the sound matrix afterwards.
            EXPECT_TRUE(cholesky.Factorize(g.A, 0)) << c.name;
            EXPECT_EQ(cholesky.Refused_Equation(), 0) << c.name;
        }
        Set_Parallel_Threads(0);
    }
}
