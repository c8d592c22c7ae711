// Sets the skyline against the sparse Cholesky on the same matrices: square
// grids of n × n bilinear elements, numbered in reverse Cuthill–McKee order as
// a run numbers them, once with one equation per node (a heat step's capacity
// and conductivity) and once with two (plane-stress stiffness, the bottom edge
// held). Per size: the entries each keeps, the best factorisation and solve
// times, their ratio, and the largest difference of the two solutions; then
// the sparse factorisation on one thread and on eight, side by side in the same
// run. The run's switch between them, Sparse_From, comes from here, the heat
// one with whole runs.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/parallel.h"
#include "numerics/node_numbering.h"
#include "numerics/quadrilateral.h"
#include "numerics/skyline_profile.h"
#include "numerics/system_solver.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds_Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr double Side = 0.1;  // [m]

struct Grid {
    int n = 0;       // elements per side
    int dofs = 1;    // equations per node
    int Num_Nodes() const { return (n + 1) * (n + 1); }
    int Node(int i, int j) const { return j * (n + 1) + i + 1; }
    std::array<int, 4> Corners(int i, int j) const {
        return {Node(i, j), Node(i + 1, j), Node(i + 1, j + 1), Node(i, j + 1)};
    }
};

struct Problem {
    Node_Groups elements;      // of equations
    List<int> node_equation;   // first equation of each node
    int N = 0;
    std::vector<double> upper;  // the element matrix, upper triangle by rows
    std::vector<int> held;      // equations held by a stiff spring
};

std::vector<double> Heat_Element() {
    Quad square{{0, 0, Side, Side, 0}, {0, 0, 0, Side, Side}};
    Packed_Matrix capacity{}, conductivity{};
    for (int k = 1; k <= 4; ++k) {
        Quad_Point p = Evaluate_At_Gauss_Point(square, k);
        Add_Outer_Product(capacity, p.N, p.Det_J * 2400);
        Add_Gradient_Product(conductivity, p.dN_dX, p.dN_dY, p.Det_J * 2.4);
    }
    std::vector<double> upper;
    for (int k = 1; k <= 10; ++k) upper.push_back(capacity[k] + 0.45 * conductivity[k]);
    return upper;
}

std::vector<double> Stiffness_Element() {
    Quad square{{0, 0, Side, Side, 0}, {0, 0, 0, Side, Side}};
    const double E = 30000, nu = 0.2, c = E / (1 - nu * nu);
    const double D[3][3] = {{c, c * nu, 0}, {c * nu, c, 0}, {0, 0, c * (1 - nu) / 2}};
    double k[8][8] = {};
    for (int g = 1; g <= 4; ++g) {
        Quad_Point p = Evaluate_At_Gauss_Point(square, g);
        double B[3][8] = {};
        for (int a = 0; a < 4; ++a) {
            B[0][2 * a] = B[2][2 * a + 1] = p.dN_dX[a + 1];
            B[1][2 * a + 1] = B[2][2 * a] = p.dN_dY[a + 1];
        }
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                for (int r = 0; r < 3; ++r)
                    for (int s = 0; s < 3; ++s) k[i][j] += B[r][i] * D[r][s] * B[s][j] * p.Det_J;
    }
    std::vector<double> upper;
    for (int i = 0; i < 8; ++i)
        for (int j = i; j < 8; ++j) upper.push_back(k[i][j]);
    return upper;
}

Problem Make_Problem(const Grid& grid) {
    Problem p;
    Node_Groups nodes;
    for (int j = 0; j < grid.n; ++j)
        for (int i = 0; i < grid.n; ++i) nodes.Add(grid.Corners(i, j));
    List<int> order = Reverse_Cuthill_McKee(Build_Adjacency(grid.Num_Nodes(), nodes));
    p.N = grid.dofs * grid.Num_Nodes();
    std::vector<int> equations;
    for (int g = 1; g <= nodes.Count(); ++g) {
        equations.clear();
        for (int node : nodes[g])
            for (int d = 1; d <= grid.dofs; ++d) equations.push_back(grid.dofs * (order[node] - 1) + d);
        p.elements.Add(equations);
    }
    p.upper = grid.dofs == 1 ? Heat_Element() : Stiffness_Element();
    if (grid.dofs == 2)
        for (int i = 0; i <= grid.n; ++i)
            for (int d = 1; d <= 2; ++d) p.held.push_back(2 * (order[grid.Node(i, 0)] - 1) + d);
    return p;
}

std::vector<double> Assemble(const Problem& p, const Pattern_View& pattern) {
    std::vector<double> a(static_cast<std::size_t>(pattern.Length()) + 1, 0.0);
    for (int g = 1; g <= p.elements.Count(); ++g) Scatter_Symmetric(a, pattern, p.elements[g], p.upper);
    for (int q : p.held) a[static_cast<std::size_t>(pattern.Diagonals[q])] *= 1e3;
    return a;
}

struct Timing {
    double factor = 1e30, solve = 1e30;
    std::vector<double> x;
};

/// Best of repeated factorisations and solves, at least a quarter of a second in all.
Timing Time(const std::vector<double>& assembled, const Pattern_View& pattern, const std::vector<double>& b) {
    Timing t;
    System_Solver solver;
    std::vector<double> a;
    double spent = 0;
    for (int rep = 0; rep < 3 || spent < 0.25; ++rep) {
        a = assembled;
        auto start = Clock::now();
        if (solver.Factorize(a, pattern) != 0) std::exit(1);
        double f = Seconds_Since(start);
        t.x = b;
        start = Clock::now();
        solver.Solve(a, t.x);
        double s = Seconds_Since(start);
        t.factor = std::min(t.factor, f);
        t.solve = std::min(t.solve, s);
        spent += f + s;
    }
    return t;
}

void Compare(int n, int dofs) {
    Grid grid{n, dofs};
    Problem p = Make_Problem(grid);
    List<int> profile_d, profile_rows, sparse_d, sparse_rows;
    Set_System_Pattern(p.N, p.elements, INT_MAX, profile_d, profile_rows);
    Set_System_Pattern(p.N, p.elements, 0, sparse_d, sparse_rows);
    Pattern_View profile{profile_d.All()}, sparse{sparse_d.All(), sparse_rows.All()};

    std::vector<double> b(static_cast<std::size_t>(p.N) + 1, 0.0);
    for (int i = 1; i <= p.N; ++i) b[static_cast<std::size_t>(i)] = std::sin(0.37 * i);
    Timing sky = Time(Assemble(p, profile), profile, b);
    Timing sp = Time(Assemble(p, sparse), sparse, b);
    double on[2] = {};
    for (int k : {0, 1}) {
        Set_Parallel_Threads(k == 0 ? 1 : 8);
        on[k] = Time(Assemble(p, sparse), sparse, b).factor;
    }
    Set_Parallel_Threads(0);
    System_Solver analysed;
    std::vector<double> a = Assemble(p, sparse);
    if (analysed.Factorize(a, sparse) != 0) std::exit(1);

    double difference = 0, largest = 0;
    for (int i = 1; i <= p.N; ++i) {
        difference = std::max(difference, std::abs(sky.x[i] - sp.x[i]));
        largest = std::max(largest, std::abs(sky.x[i]));
    }
    double sky_3 = sky.factor + 3 * sky.solve, sp_3 = sp.factor + 3 * sp.solve;
    double work = 0;
    for (int j = 1; j <= p.N; ++j) work += std::pow(double(profile_d[j] - profile_d[j - 1]), 2);
    std::printf("%5d %4s %8d %8d %9.1f %11.2f %10.2f %9.3f %9.3f %7.2f %9.3f %9.3f %10.2f %9.1e %9.3f %9.3f %7.2f\n",
                n, dofs == 1 ? "heat" : "mech", n * n, p.N, work / 1e6, profile.Length() / 1e6,
                analysed.Sparse().Factor_Entries() / 1e6, sky.factor * 1e3, sp.factor * 1e3, sky.factor / sp.factor,
                sky.solve * 1e3, sp.solve * 1e3, sky_3 / sp_3, difference / largest, on[0] * 1e3, on[1] * 1e3,
                on[0] / on[1]);
}

}  // namespace

int main() {
    std::printf("skyline (sky) and sparse Cholesky (sp) on the same matrices; best times; f+3s is a factorisation\n");
    std::printf("with three solves; difference is the largest over the largest value of the solution;\n"
                "sp f1 and sp f8: the sparse factorisation on one thread and on eight\n");
    std::printf("%5s %4s %8s %8s %9s %11s %10s %9s %9s %7s %9s %9s %10s %9s %9s %9s %7s\n", "n", "kind", "elements", "eq",
                "work M", "profile M", "factor M", "sky f ms", "sp f ms", "f ratio", "sky s ms", "sp s ms",
                "f+3s ratio", "diff", "sp f1 ms", "sp f8 ms", "f1/f8");
    for (int dofs : {1, 2})
        for (int n : {10, 20, 30, 35, 40, 45, 50, 60, 65, 70, 75, 80, 100, 125, 158}) Compare(n, dofs);
    std::printf("a run solves sparse from %d heat and %d mechanical equations on\n", Sparse_From.Heat_Equations,
                Sparse_From.Mech_Equations);
    return 0;
}
