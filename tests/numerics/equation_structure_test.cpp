#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/scripted_host.h"
#include "numerics/node_numbering.h"
#include "numerics/quadrilateral.h"
#include "numerics/skyline_profile.h"
#include "numerics/skyline_solver.h"

namespace {

std::vector<int> Values(const List<int>& list) { return {list.begin(), list.end()}; }

// nx × ny elements of unit size; nodes numbered along x first, corners counter-clockwise.
struct Grid {
    int nx, ny;
    int Node(int i, int j) const { return j * (nx + 1) + i + 1; }
    int Num_Nodes() const { return (nx + 1) * (ny + 1); }
    Node_Groups Elements() const {
        Node_Groups g;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) g.Add({Node(i, j), Node(i + 1, j), Node(i + 1, j + 1), Node(i, j + 1)});
        return g;
    }
    Quad Corners(int e) const {
        int i = (e - 1) % nx, j = (e - 1) / nx;
        return {{0, double(i), double(i + 1), double(i + 1), double(i)}, {0, double(j), double(j), double(j + 1), double(j + 1)}};
    }
};

bool Is_Permutation(const List<int>& equation) {
    std::vector<int> v = Values(equation);
    std::sort(v.begin(), v.end());
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        if (v[i] != i + 1) return false;
    return true;
}

}  // namespace

TEST(Equation_Structure, TwoElementsNumberedWithTheTieBreaks) {
    // 4 5 6
    // 1 2 3
    Scripted_Host host;
    Host_Scope scope(host);
    Node_Groups elements;
    elements.Add({1, 2, 5, 4});
    elements.Add({2, 3, 6, 5});

    Node_Adjacency adjacency = Build_Adjacency(6, elements);
    EXPECT_EQ(host.Events, 6);  // once per node
    EXPECT_EQ(std::vector<int>(adjacency.Of(2).begin(), adjacency.Of(2).end()), (std::vector<int>{1, 5, 4, 3, 6}));
    EXPECT_EQ(adjacency.Degree(4), 3);

    Equation_Structure s = Number_Equations(6, elements);
    EXPECT_EQ(Values(s.Node_Equation), (std::vector<int>{6, 3, 2, 5, 4, 1}));
    EXPECT_EQ(std::vector<int>(s.Diagonal_Address.All().begin(), s.Diagonal_Address.All().end()),
              (std::vector<int>{0, 1, 3, 6, 10, 13, 17}));
    EXPECT_EQ(s.Skyline_Length, 17);
}

TEST(Equation_Structure, SmallCasesOfTheMesh) {
    Scripted_Host host;
    Host_Scope scope(host);

    Node_Groups one;
    one.Add({1, 2, 3, 4});
    Equation_Structure single = Number_Equations(4, one);
    EXPECT_TRUE(Is_Permutation(single.Node_Equation));
    EXPECT_EQ(single.Skyline_Length, 10);  // full

    // Nodes 1 to 4 and 6 to 9 are two separate elements; node 5 lies in none.
    Node_Groups apart;
    apart.Add({6, 7, 8, 9});
    apart.Add({1, 2, 3, 4});
    Node_Adjacency adjacency = Build_Adjacency(9, apart);
    List<int> equation = Reverse_Cuthill_McKee(adjacency);
    ASSERT_TRUE(Is_Permutation(equation));
    List<int> heights = Column_Heights(adjacency, equation);
    EXPECT_EQ(heights[equation[5]], 1);
    for (int part : {1, 6}) {  // a part takes consecutive equations, its columns reach no further
        std::vector<int> q;
        for (int n = part; n < part + 4; ++n) q.push_back(equation[n]);
        auto [lo, hi] = std::minmax_element(q.begin(), q.end());
        EXPECT_EQ(*hi - *lo, 3);
        for (int e : q) EXPECT_GE(e - heights[e] + 1, *lo) << "column " << e;
    }

    // A strip one element wide from a corner at its end goes pair by pair.
    Grid strip{20, 1};
    Equation_Structure s = Number_Equations(strip.Num_Nodes(), strip.Elements());
    List<int> strip_heights(strip.Num_Nodes());
    for (int q = 1; q <= strip.Num_Nodes(); ++q) strip_heights[q] = s.Diagonal_Address[q] - s.Diagonal_Address[q - 1];
    EXPECT_LE(*std::max_element(strip_heights.begin(), strip_heights.end()), 4);
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(std::abs(s.Node_Equation[strip.Node(i, 0)] - s.Node_Equation[strip.Node(i, 1)]), 1);

    EXPECT_THROW(Build_Adjacency(3, one), std::out_of_range);
}

TEST(Equation_Structure, ReverseCuthillMcKeeBeatsTheNaturalOrder) {
    Scripted_Host host;
    Host_Scope scope(host);
    Grid grid{12, 3};  // natural order runs along the long side
    Node_Adjacency adjacency = Build_Adjacency(grid.Num_Nodes(), grid.Elements());
    List<int> natural(grid.Num_Nodes());
    for (int i = 1; i <= grid.Num_Nodes(); ++i) natural[i] = i;
    List<int> rcm = Reverse_Cuthill_McKee(adjacency);
    ASSERT_TRUE(Is_Permutation(rcm));

    auto length = [&](const List<int>& eq) { return Diagonal_Addresses(Column_Heights(adjacency, eq))[grid.Num_Nodes()]; };
    EXPECT_LT(length(rcm), length(natural) * 2 / 3);

    // The same profile from the groups' equations, as a numbering with several unknowns per node builds it.
    List<int> heights(grid.Num_Nodes());
    Node_Groups elements = grid.Elements();
    for (int e = 1; e <= elements.Count(); ++e) {
        std::vector<int> q;
        for (int n : elements[e]) q.push_back(rcm[n]);
        Cover_Equations(heights, q);
    }
    for (int& h : heights) h = std::max(h, 1);
    EXPECT_EQ(Values(heights), Values(Column_Heights(adjacency, rcm)));
}

TEST(Equation_Structure, ScatteredElementsSolveAPoissonProblem) {
    // Conductivity plus a little capacity over a grid: assemble, factorise, and
    // recover a known field through the dense product of the same matrix.
    Scripted_Host host;
    Host_Scope scope(host);
    Grid grid{7, 5};
    Node_Groups elements = grid.Elements();
    Equation_Structure s = Number_Equations(grid.Num_Nodes(), elements);
    int n = grid.Num_Nodes();
    List<double> system(s.Skyline_Length);
    std::vector<std::vector<double>> dense(n + 1, std::vector<double>(n + 1, 0.0));
    for (int e = 1; e <= elements.Count(); ++e) {
        Packed_Matrix capacity{}, conductivity{};
        Quad quad = grid.Corners(e);
        for (int k = 1; k <= 4; ++k) {
            Quad_Point p = Evaluate_At_Gauss_Point(quad, k);
            Add_Outer_Product(capacity, p.N, p.Det_J);
            Add_Gradient_Product(conductivity, p.dN_dX, p.dN_dY, p.Det_J);
        }
        Corner_Equations eq{};
        for (int c = 1; c <= 4; ++c) eq[c] = s.Node_Equation[elements[e][c - 1]];
        Scatter_Packed(system.All(), s.Diagonal_Address.All(), eq, capacity, 0.5, conductivity);
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                dense[eq[i]][eq[j]] += capacity[Packed_Index(i, j)] + 0.5 * conductivity[Packed_Index(i, j)];
    }
    List<double> x(n), b(n);
    for (int i = 1; i <= n; ++i) x[i] = std::sin(i);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) b[i] += dense[i][j] * x[j];

    ASSERT_TRUE(Skyline_Factorize(system.All(), n, s.Diagonal_Address.All()));
    Skyline_Solve(system.All(), b.All(), n, s.Diagonal_Address.All());
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(b[i], x[i], 1e-12);

    // Two nodes of different elements share no stored entry.
    Corner_Equations far{0, s.Node_Equation[grid.Node(0, 0)], s.Node_Equation[grid.Node(7, 5)], 1, 2};
    EXPECT_THROW(Scatter_Packed(system.All(), s.Diagonal_Address.All(), far, Packed_Matrix{}), std::out_of_range);
}
