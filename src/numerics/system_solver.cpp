#include "numerics/system_solver.h"

#include <algorithm>
#include <utility>
#include <stdexcept>

#include "numerics/skyline_profile.h"
#include "numerics/skyline_solver.h"

Solver_Switch Sparse_From;

void Set_System_Pattern(int N, const Node_Groups& groups, int sparse_from, List<int>& diagonals, List<int>& rows) {
    if (N >= sparse_from) {
        Sparse_Pattern p = Pattern_Of_Groups(N, groups);
        diagonals = std::move(p.Diagonals);
        rows = std::move(p.Rows);
        return;
    }
    List<int> heights(N);
    for (int& h : heights) h = 1;
    for (int g = 1; g <= groups.Count(); ++g) Cover_Equations(heights, groups[g]);
    diagonals = Diagonal_Addresses(heights);
    rows.Reset(0);
}

bool System_Solver::Same_Pattern(const Pattern_View& p) const {
    return std::equal(diagonals_.begin(), diagonals_.end(), p.Diagonals.begin(), p.Diagonals.end()) &&
           std::equal(rows_.begin(), rows_.end(), p.Rows.begin(), p.Rows.end());
}

int System_Solver::Factorize(std::span<double> A, const Pattern_View& pattern, double fraction, Pivots pivots) {
    int n = pattern.Size();
    sparse_factors_ = false;
    if (!pattern.Sparse()) {
        diagonals_.assign(pattern.Diagonals.begin(), pattern.Diagonals.end());
        rows_.clear();
        return Skyline_Factorize_Weak(A, n, diagonals_, fraction, pivots);
    }
    if (!sparse_.Analysed() || !Same_Pattern(pattern)) {
        diagonals_.assign(pattern.Diagonals.begin(), pattern.Diagonals.end());
        rows_.assign(pattern.Rows.begin(), pattern.Rows.end());
        sparse_.Analyse({diagonals_, rows_});
    }
    if (sparse_.Factorize(A, fraction)) {
        sparse_factors_ = true;
        return 0;
    }
    if (pivots == Pivots::Positive) return 1;
    // Rare, and the run usually ends here: the profile costs memory and time,
    // but it names the pivot as the skyline does.
    List<int> d = Diagonal_Addresses(Profile_Heights(pattern));
    profile_diagonals_.assign(d.All().begin(), d.All().end());
    profile_.assign(static_cast<std::size_t>(d[n]) + 1, 0.0);
    Pattern_View profile{std::span<const int>(profile_diagonals_)};
    for (int j = 1; j <= n; ++j)
        for (int a = pattern.Diagonals[j - 1] + 1; a <= pattern.Diagonals[j]; ++a)
            profile_[static_cast<std::size_t>(Entry_Address(profile, pattern.Rows[a], j))] = A[a];
    return Skyline_Factorize_Weak(profile_, n, profile_diagonals_, fraction, pivots);
}

void System_Solver::Solve(std::span<const double> A, std::span<double> V) const {
    if (sparse_factors_) {
        sparse_.Solve(V);
    } else if (!rows_.empty()) {
        Skyline_Solve(profile_, V, static_cast<int>(profile_diagonals_.size()) - 1, profile_diagonals_);
    } else {
        Skyline_Solve(A, V, static_cast<int>(diagonals_.size()) - 1, diagonals_);
    }
}
