#include "compute/factor_cache.h"

#include <algorithm>
#include <cstring>

#include "base/host.h"
#include "numerics/skyline_solver.h"

bool Factor_Cache::Matches(std::span<const double> A, const Pattern_View& p) const {
    if (!valid_) return false;
    if (!std::equal(diagonals_.begin(), diagonals_.end(), p.Diagonals.begin(), p.Diagonals.end())) return false;
    if (!std::equal(rows_.begin(), rows_.end(), p.Rows.begin(), p.Rows.end())) return false;
    // Equal bits are equal entries, and memcmp finds them fastest; a matrix
    // that is not the same in every bit may still be equal entry for entry.
    if (A.size() >= matrix_.size() && std::memcmp(matrix_.data(), A.data(), matrix_.size() * sizeof(double)) == 0)
        return true;
    return std::equal(matrix_.begin(), matrix_.end(), A.begin());
}

Factor_Cache& Factor_Cache::Factorize(std::span<const double> A, const Pattern_View& pattern) {
    auto length = static_cast<std::size_t>(pattern.Length()) + 1;
    if (Matches(A, pattern)) {
        ++saved_;
        return *this;
    }
    // assign() keeps the capacity, so after the first step nothing is allocated.
    valid_ = false;
    matrix_.assign(A.begin(), A.begin() + static_cast<std::ptrdiff_t>(length));
    diagonals_.assign(pattern.Diagonals.begin(), pattern.Diagonals.end());
    rows_.assign(pattern.Rows.begin(), pattern.Rows.end());
    ++made_;
    Pattern_View own{diagonals_, rows_};
    int verdict;
    if (pattern.Sparse()) {
        factors_.clear();
        verdict = solver_.Factorize(matrix_, own);
    } else {
        factors_.assign(matrix_.begin(), matrix_.end());
        verdict = solver_.Factorize(factors_, own);
    }
    if (verdict != 0) {
        // A zero pivot comes back as its equation, without the message.
        if (verdict > 0) Msg_Box(Zero_Pivot_Message, Msg_Buttons::OK, Msg_Icon::Critical);
        throw Solver_Failure();
    }
    valid_ = true;
    return *this;
}

void Factor_Cache::Solve(std::span<double> V) const {
    ++solves_;
    solver_.Solve(rows_.empty() ? factors_ : matrix_, V);
}
