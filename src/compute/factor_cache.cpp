#include "compute/factor_cache.h"

#include <algorithm>

#include "numerics/skyline_solver.h"

bool Factor_Cache::Matches(std::span<const double> A, int N, std::span<const int> diagonals) const {
    if (!valid_ || diagonals_.size() != static_cast<std::size_t>(N) + 1) return false;
    if (!std::equal(diagonals_.begin(), diagonals_.end(), diagonals.begin())) return false;
    return std::equal(matrix_.begin(), matrix_.end(), A.begin());
}

std::span<const double> Factor_Cache::Factorize(std::span<const double> A, int N, std::span<int> diagonals) {
    diagonals[0] = 0;
    auto length = static_cast<std::size_t>(diagonals[static_cast<std::size_t>(N)]) + 1;
    if (Matches(A, N, diagonals)) {
        ++saved_;
        return {factors_.data(), length};
    }
    // assign() keeps the capacity, so after the first step nothing is allocated.
    valid_ = false;
    matrix_.assign(A.begin(), A.begin() + static_cast<std::ptrdiff_t>(length));
    diagonals_.assign(diagonals.begin(), diagonals.begin() + N + 1);
    factors_.assign(matrix_.begin(), matrix_.end());
    ++made_;
    Factorize_Or_Throw(factors_, N, diagonals);
    valid_ = true;
    return factors_;
}
