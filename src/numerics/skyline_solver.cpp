#include "numerics/skyline_solver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "numerics/solver_lanes.h"

namespace {

#if defined(SOLVER_LANES)
// The sum is taken in the same order whatever the clone, so every machine
// gives the same digits.
SOLVER_INLINE double Dot(const double* x, const double* y, int n) {
    Lanes s0 = {0, 0, 0, 0}, s1 = s0, s2 = s0, s3 = s0;
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        s0 += CONST_LANES(x + i) * CONST_LANES(y + i);
        s1 += CONST_LANES(x + i + 4) * CONST_LANES(y + i + 4);
        s2 += CONST_LANES(x + i + 8) * CONST_LANES(y + i + 8);
        s3 += CONST_LANES(x + i + 12) * CONST_LANES(y + i + 12);
    }
    for (; i + 4 <= n; i += 4) s0 += CONST_LANES(x + i) * CONST_LANES(y + i);
    Lanes s = (s0 + s1) + (s2 + s3);
    double sum = (s[0] + s[1]) + (s[2] + s[3]);
    for (; i < n; ++i) sum += x[i] * y[i];
    return sum;
}

// y -= c · x
SOLVER_INLINE void Subtract_Scaled(double* y, const double* x, double c, int n) {
    Lanes cv = {c, c, c, c};
    int i = 0;
    for (; i + 4 <= n; i += 4) LANES(y + i) -= cv * CONST_LANES(x + i);
    for (; i < n; ++i) y[i] -= c * x[i];
}
#else
SOLVER_INLINE double Dot(const double* x, const double* y, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += x[i] * y[i];
    return sum;
}

SOLVER_INLINE void Subtract_Scaled(double* y, const double* x, double c, int n) {
    for (int i = 0; i < n; ++i) y[i] -= c * x[i];
}
#endif

bool Valid_Profile(std::span<const double> A, int N, std::span<const int> d) {
    if (N < 0 || d.size() < static_cast<std::size_t>(N) + 1) return false;
    for (int j = 1; j <= N; ++j) {
        int h = d[j] - d[j - 1];
        if (h < 1 || h > j) return false;
    }
    return static_cast<std::size_t>(d[N]) < A.size();
}

// Returns the column whose pivot failed, or 0. A pivot fails when it is not
// finite or at most `fraction` of the column's diagonal before elimination.
SOLVER_CLONES int Factor_Columns(double* a, const int* d, int N, double fraction, Pivots pivots, Host& host) {
    for (int j = 1; j <= N; ++j) {
        host.Do_Events();
        int h = d[j] - d[j - 1];
        int f = j - h + 1;
        double* col = a + d[j] - j;  // col[r] is the entry (r, j)
        double limit = fraction * std::abs(col[j]);
        if (h >= 3) {
            for (int i = f + 1; i < j; ++i) {
                int k = std::min(d[i] - d[i - 1] - 1, i - f);
                if (k > 0) col[i] -= Dot(a + d[i] - k, col + i - k, k);
            }
        }
        if (h >= 2) {
            double diagonal = col[j];
            for (int r = f; r < j; ++r) {
                double u = col[r];
                col[r] = u / a[d[r]];
                diagonal -= u * col[r];
            }
            col[j] = diagonal;
        }
        // Every pivot is tested as soon as it is complete, the last one too, so
        // that a singular system never reaches the solve.
        double size = pivots == Pivots::Positive ? col[j] : std::abs(col[j]);
        if (!(size > limit) || col[j] == 0 || !std::isfinite(col[j])) return j;
    }
    return 0;
}

SOLVER_CLONES void Solve_Passes(const double* a, double* v, const int* d, int N) {
    for (int j = 2; j <= N; ++j) {
        int h = d[j] - d[j - 1];
        if (h >= 2) v[j] -= Dot(a + d[j] - h + 1, v + j - h + 1, h - 1);
    }
    for (int j = 1; j <= N; ++j) v[j] /= a[d[j]];
    for (int j = N; j >= 2; --j) {
        int h = d[j] - d[j - 1];
        if (h >= 2) Subtract_Scaled(v + j - h + 1, a + d[j] - h + 1, v[j], h - 1);
    }
}

void Report_Failure() { Msg_Box(Zero_Pivot_Message, Msg_Buttons::OK, Msg_Icon::Critical); }

}  // namespace

bool Skyline_Factorize(std::span<double> A, int N, std::span<int> Diagonals) {
    if (!Diagonals.empty()) Diagonals[0] = 0;
    if (!Valid_Profile(A, N, Diagonals)) {
        Report_Failure();
        return false;
    }
    if (Factor_Columns(A.data(), Diagonals.data(), N, 0, Pivots::Any_Sign, The_Host()) != 0) {
        Report_Failure();
        return false;
    }
    return true;
}

int Skyline_Factorize_Weak(std::span<double> A, int N, std::span<int> Diagonals, double fraction, Pivots pivots) {
    if (!Diagonals.empty()) Diagonals[0] = 0;
    if (!Valid_Profile(A, N, Diagonals)) {
        Report_Failure();
        return -1;
    }
    int j = Factor_Columns(A.data(), Diagonals.data(), N, fraction, pivots, The_Host());
    if (j == 0) return 0;
    if (std::isfinite(A[static_cast<std::size_t>(Diagonals[j])])) return j;
    Report_Failure();
    return -1;
}

void Skyline_Solve(std::span<const double> A, std::span<double> V, int N, std::span<const int> Diagonals) {
    if (N <= 0) return;
    if (V.size() <= static_cast<std::size_t>(N) || Diagonals.size() <= static_cast<std::size_t>(N) ||
        Diagonals[0] != 0 || static_cast<std::size_t>(Diagonals[N]) >= A.size())
        throw std::out_of_range("Skyline_Solve: arrays smaller than the system");
    Solve_Passes(A.data(), V.data(), Diagonals.data(), N);
}

void Factorize_Or_Throw(std::span<double> A, int N, std::span<int> Diagonals) {
    if (!Skyline_Factorize(A, N, Diagonals)) throw Solver_Failure();
}
