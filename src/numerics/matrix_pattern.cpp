#include "numerics/matrix_pattern.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Outside(int lo, int hi) {
    throw std::out_of_range("entry (" + std::to_string(lo) + ", " + std::to_string(hi) + ") outside the pattern");
}

}  // namespace

int Entry_Address(const Pattern_View& p, int a, int b) {
    int lo = std::min(a, b), hi = std::max(a, b);
    if (lo < 1 || hi > p.Size()) Outside(lo, hi);
    int first = p.Diagonals[hi - 1] + 1, diagonal = p.Diagonals[hi];
    if (!p.Sparse()) {
        if (lo <= hi - (diagonal - first + 1)) Outside(lo, hi);
        return diagonal - hi + lo;
    }
    const int* begin = p.Rows.data() + first;
    const int* end = p.Rows.data() + diagonal + 1;
    const int* at = std::lower_bound(begin, end, lo);
    if (at == end || *at != lo) Outside(lo, hi);
    return static_cast<int>(at - p.Rows.data());
}

Sparse_Pattern Pattern_Of_Groups(int N, const Node_Groups& groups) {
    // Every pair (lo, hi) of a group as row lo of column hi, diagonals included;
    // counted first so that the rows are laid out in one array.
    std::vector<int> count(static_cast<std::size_t>(N) + 2, 1);
    count[0] = 0;
    for (int g = 1; g <= groups.Count(); ++g) {
        for (int q : groups[g])
            if (q < 1 || q > N)
                throw std::out_of_range("equation " + std::to_string(q) + " of group " + std::to_string(g) +
                                        " outside 1.." + std::to_string(N));
        for (int q : groups[g]) count[static_cast<std::size_t>(q)] += static_cast<int>(groups[g].size());
    }
    std::vector<long long> start(static_cast<std::size_t>(N) + 2, 0);
    for (int j = 1; j <= N; ++j) start[j + 1] = start[j] + count[j];
    std::vector<int> rows(static_cast<std::size_t>(start[N + 1]));
    std::vector<long long> fill(start.begin(), start.end());
    for (int j = 1; j <= N; ++j) rows[fill[j]++] = j;
    for (int g = 1; g <= groups.Count(); ++g)
        for (int hi : groups[g])
            for (int lo : groups[g])
                if (lo < hi) rows[fill[hi]++] = lo;

    Sparse_Pattern p;
    p.Diagonals.Reset(N);
    std::size_t length = 0;
    for (int j = 1; j <= N; ++j) {
        auto column = rows.begin() + start[j];
        auto column_end = rows.begin() + fill[j];
        std::sort(column, column_end);
        column_end = std::unique(column, column_end);
        // Compacted in place: the columns before this one end no later than it starts.
        std::copy(column, column_end, rows.begin() + static_cast<std::ptrdiff_t>(length));
        length += static_cast<std::size_t>(column_end - column);
        if (length > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw std::length_error("Pattern_Of_Groups: pattern too large");
        p.Diagonals[j] = static_cast<int>(length);
    }
    p.Rows.Reset(static_cast<int>(length));
    std::copy(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(length), p.Rows.All().begin() + 1);
    return p;
}

List<int> Profile_Heights(const Pattern_View& pattern) {
    int n = pattern.Size();
    List<int> heights(n);
    for (int j = 1; j <= n; ++j) heights[j] = j - pattern.First_Row(j) + 1;
    return heights;
}
