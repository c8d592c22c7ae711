#pragma once
// The factors of the last matrix factorised, kept so that a system assembled
// unchanged is not factorised again. A kept copy is used only when the matrix
// and its profile are equal to those it came from, entry for entry.

#include <span>
#include <vector>

class Factor_Cache {
public:
    /// The factors of A to solve with: kept ones when A is the matrix they came
    /// from, else new ones (A itself is left as assembled). A failed
    /// factorisation has shown its message and throws Solver_Failure.
    std::span<const double> Factorize(std::span<const double> A, int N, std::span<int> diagonals);
    /// How many factorisations were made and how many were saved.
    long Made() const { return made_; }
    long Saved() const { return saved_; }

private:
    bool Matches(std::span<const double> A, int N, std::span<const int> diagonals) const;

    std::vector<double> matrix_;   // as assembled
    std::vector<double> factors_;
    std::vector<int> diagonals_;
    bool valid_ = false;
    long made_ = 0, saved_ = 0;
};
