#include "compute/factor_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/host.h"
#include "base/parallel.h"
#include "numerics/skyline_solver.h"

constexpr int Fits_Part = 1024;  // columns

bool Factor_Cache::Fits(std::span<const double> A, const Pattern_View& p) const {
    if (!valid_ || !solver_.Same_Pattern(p) || A.size() < matrix_.size()) return false;
    // Equal bits are equal entries, and memcmp finds them fastest; a matrix
    // that is not the same in every bit may still be equal entry for entry.
    if (std::memcmp(matrix_.data(), A.data(), matrix_.size() * sizeof(double)) == 0) return true;
    double allowed = Reuse_Part(p);
    if (allowed == 0) return std::equal(matrix_.begin(), matrix_.end(), A.begin());
    const std::vector<double>& old = matrix_;
    auto diagonal = [&](int equation) { return old[static_cast<std::size_t>(p.Diagonals[equation])]; };
    // The columns in parallel: a square root for every entry.
    struct Misfit {
        bool Found = false;
    };
    Misfit misfit = Parallel_Reduce<Misfit>(
        1, p.Size(),
        [&](Misfit& part, int j) {
            if (part.Found) return;
            double dj = diagonal(j);
            if (!(dj > 0)) {
                part.Found = true;
                return;
            }
            for (int k = p.Diagonals[j - 1] + 1; k <= p.Diagonals[j]; ++k) {
                auto at = static_cast<std::size_t>(k);
                int i = p.Rows[at];
                double limit = allowed * std::sqrt(diagonal(i) * dj);
                if (!(std::abs(A[at] - old[at]) <= limit)) {  // also NaN
                    part.Found = true;
                    return;
                }
            }
        },
        [](Misfit& earlier, const Misfit& later) { earlier.Found = earlier.Found || later.Found; }, Fits_Part);
    return !misfit.Found;
}

int Factor_Cache::Try_Factorize(std::span<const double> A, const Pattern_View& pattern, double fraction,
                                Pivots pivots) {
    if (Fits(A, pattern)) {
        ++saved_;
        return 0;
    }
    auto length = static_cast<std::size_t>(pattern.Length()) + 1;
    // assign() keeps the capacity, so after the first step nothing is allocated.
    valid_ = false;
    matrix_.assign(A.begin(), A.begin() + static_cast<std::ptrdiff_t>(length));
    ++made_;
    sparse_ = pattern.Sparse();
    int verdict;
    if (sparse_) {
        factors_.clear();
        verdict = solver_.Factorize(matrix_, pattern, fraction, pivots);
    } else {
        factors_.assign(matrix_.begin(), matrix_.end());
        verdict = solver_.Factorize(factors_, pattern, fraction, pivots);
    }
    valid_ = verdict == 0;
    return verdict;
}

Factor_Cache& Factor_Cache::Factorize(std::span<const double> A, const Pattern_View& pattern) {
    int verdict = Try_Factorize(A, pattern, 0);
    if (verdict != 0) {
        // A zero pivot comes back as its equation, without the message.
        if (verdict > 0) Msg_Box(Zero_Pivot_Message, Msg_Buttons::OK, Msg_Icon::Critical);
        throw Solver_Failure();
    }
    return *this;
}

void Factor_Cache::Solve(std::span<double> V) const {
    ++solves_;
    solver_.Solve(sparse_ ? matrix_ : factors_, V);
}
