// Times the skyline factorisation on square grids of bilinear elements,
// numbered in reverse Cuthill–McKee order, and sets it against a dense
// Cholesky solve of the same system on the smaller grids.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "numerics/quadrilateral.h"
#include "numerics/skyline_profile.h"
#include "numerics/skyline_solver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds_Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Grid_System {
    int n = 0;  // elements per side
    int Num_Nodes() const { return (n + 1) * (n + 1); }
    int Node(int i, int j) const { return j * (n + 1) + i + 1; }
    Node_Groups Elements() const {
        Node_Groups g;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) g.Add({Node(i, j), Node(i + 1, j), Node(i + 1, j + 1), Node(i, j + 1)});
        return g;
    }
};

// Capacity plus a weighted conductivity of unit squares, as a heat step has it.
std::vector<double> Assemble(const Grid_System& grid, const Node_Groups& elements, const Equation_Structure& s) {
    Quad square{{0, 0, 1, 1, 0}, {0, 0, 0, 1, 1}};
    Packed_Matrix capacity{}, conductivity{};
    for (int k = 1; k <= 4; ++k) {
        Quad_Point p = Evaluate_At_Gauss_Point(square, k);
        Add_Outer_Product(capacity, p.N, p.Det_J);
        Add_Gradient_Product(conductivity, p.dN_dX, p.dN_dY, p.Det_J);
    }
    std::vector<double> system(static_cast<std::size_t>(s.Skyline_Length) + 1, 0.0);
    for (int e = 1; e <= elements.Count(); ++e) {
        Corner_Equations eq{};
        for (int c = 1; c <= 4; ++c) eq[c] = s.Node_Equation[elements[e][c - 1]];
        Scatter_Packed(system, s.Diagonal_Address.All(), eq, capacity, 0.9, conductivity);
    }
    return system;
}

double Factor_Flops(std::span<const int> d, int N) {
    double flops = 0;
    for (int j = 1; j <= N; ++j) {
        int h = d[j] - d[j - 1], f = j - h + 1;
        for (int i = f + 1; i < j; ++i) flops += 2.0 * std::min(d[i] - d[i - 1] - 1, i - f);
        flops += 3.0 * (h - 1);
    }
    return flops;
}

std::vector<double> Profile_Times(const std::vector<double>& a, std::span<const int> d, int N,
                                  const std::vector<double>& x) {
    std::vector<double> y(x.size(), 0.0);
    for (int j = 1; j <= N; ++j) {
        int f = j - (d[j] - d[j - 1]) + 1;
        for (int r = f; r <= j; ++r) {
            double v = a[d[j] - j + r];
            y[r] += v * x[j];
            if (r != j) y[j] += v * x[r];
        }
    }
    return y;
}

// L·Lᵀ over the full matrix, row-major, then the two triangular solves.
void Dense_Cholesky_Solve(std::vector<double>& m, std::vector<double>& b, int N) {
    for (int j = 0; j < N; ++j) {
        double* rj = &m[static_cast<std::size_t>(j) * N];
        for (int k = 0; k < j; ++k) rj[j] -= rj[k] * rj[k];
        rj[j] = std::sqrt(rj[j]);
        for (int i = j + 1; i < N; ++i) {
            double* ri = &m[static_cast<std::size_t>(i) * N];
            double s = ri[j];
            for (int k = 0; k < j; ++k) s -= ri[k] * rj[k];
            ri[j] = s / rj[j];
        }
    }
    for (int i = 0; i < N; ++i) {
        const double* ri = &m[static_cast<std::size_t>(i) * N];
        for (int k = 0; k < i; ++k) b[i] -= ri[k] * b[k];
        b[i] /= ri[i];
    }
    for (int i = N - 1; i >= 0; --i) {
        b[i] /= m[static_cast<std::size_t>(i) * N + i];
        for (int k = 0; k < i; ++k) b[k] -= m[static_cast<std::size_t>(i) * N + k] * b[i];
    }
}

}  // namespace

int main() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    std::printf("vector code: %s\n", __builtin_cpu_supports("avx2") ? "avx2" : "default");
#endif
    std::printf("%5s %9s %10s %7s %10s %11s %8s %10s %9s %12s %12s\n", "n", "equations", "profile", "height",
                "number ms", "factor ms", "GFlop/s", "solve ms", "residual", "dense ms", "dense/sky");

    const int sizes[] = {10, 20, 30, 40, 50, 75, 100, 125, 150};
    for (int n : sizes) {
        Grid_System grid{n};
        Node_Groups elements = grid.Elements();
        auto t0 = Clock::now();
        Equation_Structure s = Number_Equations(grid.Num_Nodes(), elements);
        double number_time = Seconds_Since(t0);
        int N = grid.Num_Nodes();
        std::vector<double> assembled = Assemble(grid, elements, s);
        std::vector<int> d(s.Diagonal_Address.All().begin(), s.Diagonal_Address.All().end());

        std::vector<double> x(static_cast<std::size_t>(N) + 1, 0.0);
        for (int i = 1; i <= N; ++i) x[i] = std::sin(0.37 * i);
        std::vector<double> b = Profile_Times(assembled, d, N, x);

        // Best of repeated runs, at least a quarter of a second in all.
        std::vector<double> a;
        double factor_time = 1e30, solve_time = 1e30, spent = 0;
        std::vector<double> v;
        for (int rep = 0; rep < 3 || spent < 0.25; ++rep) {
            a = assembled;
            auto t = Clock::now();
            if (!Skyline_Factorize(a, N, d)) return 1;
            double ft = Seconds_Since(t);
            v = b;
            t = Clock::now();
            Skyline_Solve(a, v, N, d);
            double st = Seconds_Since(t);
            factor_time = std::min(factor_time, ft);
            solve_time = std::min(solve_time, st);
            spent += ft + st;
        }
        double error = 0;
        for (int i = 1; i <= N; ++i) error = std::max(error, std::abs(v[i] - x[i]));

        char dense_text[2][16] = {"", ""};
        if (n <= 40) {
            std::vector<double> full(static_cast<std::size_t>(N) * N, 0.0);
            for (int j = 1; j <= N; ++j)
                for (int r = j - (d[j] - d[j - 1]) + 1; r <= j; ++r)
                    full[static_cast<std::size_t>(r - 1) * N + (j - 1)] = full[static_cast<std::size_t>(j - 1) * N + (r - 1)] =
                        assembled[d[j] - j + r];
            std::vector<double> rhs(b.begin() + 1, b.end());
            auto t = Clock::now();
            Dense_Cholesky_Solve(full, rhs, N);
            double dense_time = Seconds_Since(t);
            for (int i = 1; i <= N; ++i) error = std::max(error, std::abs(rhs[i - 1] - x[i]));
            std::snprintf(dense_text[0], sizeof dense_text[0], "%.2f", dense_time * 1e3);
            std::snprintf(dense_text[1], sizeof dense_text[1], "%.0f", dense_time / (factor_time + solve_time));
        }

        std::printf("%5d %9d %10d %7.1f %10.2f %11.3f %8.2f %10.3f %9.1e %12s %12s\n", n, N, s.Skyline_Length,
                    double(s.Skyline_Length) / N, number_time * 1e3, factor_time * 1e3,
                    Factor_Flops(d, N) / factor_time * 1e-9, solve_time * 1e3, error, dense_text[0], dense_text[1]);
    }
    return 0;
}
