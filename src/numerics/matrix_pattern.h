#pragma once
// Where the entries of a symmetric system are kept. Both kinds hold the upper
// triangle column by column: column j at the addresses Diagonals[j - 1] + 1 to
// Diagonals[j], its diagonal last, so a diagonal is found the same way in
// either and a matrix is one array A[0..Diagonals[N]] with A[0] spare.
//
// A profile holds every row from the column's first non-zero one down to the
// diagonal. A sparse pattern holds only the rows that something couples to the
// column, listed at the same addresses in Rows, in increasing order.

#include <span>

#include "base/list.h"
#include "numerics/node_numbering.h"

struct Pattern_View {
    std::span<const int> Diagonals;  // 0 to N
    std::span<const int> Rows;       // 0 to Diagonals[N]; empty for a profile

    Pattern_View() = default;
    /// A profile.
    Pattern_View(std::span<const int> diagonals) : Diagonals(diagonals) {}
    Pattern_View(std::span<int> diagonals) : Diagonals(diagonals) {}
    Pattern_View(std::span<const int> diagonals, std::span<const int> rows) : Diagonals(diagonals), Rows(rows) {}

    bool Sparse() const { return !Rows.empty(); }
    int Size() const { return Diagonals.empty() ? 0 : static_cast<int>(Diagonals.size()) - 1; }
    int Length() const { return Diagonals.empty() ? 0 : Diagonals.back(); }
    /// The first row that column j holds.
    int First_Row(int j) const { return Sparse() ? Rows[Diagonals[j - 1] + 1] : j - (Diagonals[j] - Diagonals[j - 1]) + 1; }
};

/// The address of the entry (a, b), in either order. An entry that the pattern
/// does not hold throws std::out_of_range: every write into a system goes
/// through here.
int Entry_Address(const Pattern_View& pattern, int a, int b);

/// A sparse pattern with its own storage; View() is what the solvers take.
struct Sparse_Pattern {
    List<int> Diagonals;  // 0 to N
    List<int> Rows;       // 1 to Diagonals[N]

    Pattern_View View() const { return {Diagonals.All(), Rows.All()}; }
};

/// The sparse pattern of N equations that holds every pair of equations of
/// each group, and every diagonal. An equation outside 1..N throws.
Sparse_Pattern Pattern_Of_Groups(int N, const Node_Groups& equation_groups);

/// The column heights of the smallest profile that holds the pattern.
List<int> Profile_Heights(const Pattern_View& pattern);
