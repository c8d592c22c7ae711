#pragma once
// The factors of the last matrix factorised, kept so that a system assembled
// unchanged is not factorised again. Kept factors are used only when the matrix
// and its pattern are equal to those they came from, entry for entry.

#include <span>
#include <vector>

#include "numerics/system_solver.h"

class Factor_Cache {
public:
    /// Factorises A over the pattern unless it is the matrix the kept factors
    /// came from; A itself is left as assembled. A failed factorisation has
    /// shown its message and throws Solver_Failure.
    Factor_Cache& Factorize(std::span<const double> A, const Pattern_View& pattern);
    /// Solves with the factors of the last Factorize: V[1..N] becomes the solution.
    void Solve(std::span<double> V) const;
    /// How many factorisations were made and how many were saved.
    long Made() const { return made_; }
    long Saved() const { return saved_; }
    long Solves() const { return solves_; }

private:
    bool Matches(std::span<const double> A, const Pattern_View& pattern) const;

    std::vector<double> matrix_;   // as assembled
    std::vector<double> factors_;  // of a profile; a sparse matrix keeps its factors in the solver
    std::vector<int> diagonals_, rows_;
    System_Solver solver_;
    bool valid_ = false;
    long made_ = 0, saved_ = 0;
    mutable long solves_ = 0;
};
