#pragma once
// The factors of the last matrix factorised, kept so that a system that comes
// out the same, or near enough, is not factorised again. Each system has its
// rule: heat and moisture reuse factors only for a matrix equal to the one
// they came from, entry for entry; the mechanical iteration, which drives its
// own out-of-balance forces to zero whatever the factors, also for a matrix
// within a small part of the diagonals of it.

#include <span>
#include <vector>

#include "numerics/system_solver.h"

class Factor_Cache {
public:
    /// reuse_part 0: equal matrices only. Else a matrix whose every entry (i, j)
    /// lies within reuse_part × √(di·dj) of the factorised one, di and dj the
    /// factorised diagonals, keeps the factors.
    /// many_solves: for a system solved many times for each factorisation.
    explicit Factor_Cache(double reuse_part = 0, bool many_solves = false)
        : reuse_part_(reuse_part), solver_(many_solves) {}

    /// Whether the kept factors serve A over the pattern, by the rule.
    bool Fits(std::span<const double> A, const Pattern_View& pattern) const;

    /// Factorises A over the pattern unless the kept factors fit it; A itself
    /// is left as assembled. A failed factorisation has shown its message and
    /// throws Solver_Failure.
    Factor_Cache& Factorize(std::span<const double> A, const Pattern_View& pattern);

    /// The same without a message of its own: 0 when the factors fit or were
    /// made; the equation of a pivot of at most `fraction` of its column's
    /// diagonal; or -1 after Zero_Pivot_Message. The factors are then gone.
    /// Pivots::Positive takes a matrix only when it is positive definite.
    [[nodiscard]] int Try_Factorize(std::span<const double> A, const Pattern_View& pattern, double fraction,
                                    Pivots pivots = Pivots::Any_Sign);

    /// Takes the kept factors for a system known to be the one they came from.
    void Reuse() { ++saved_; }
    bool Holds_Factors() const { return valid_; }
    /// The part the rule allows over the pattern: 0 for a profile, which
    /// serves small systems, whose factorisation costs no more than the solves
    /// that factors off by a few per cent add.
    double Reuse_Part(const Pattern_View& pattern) const { return pattern.Sparse() ? reuse_part_ : 0; }
    /// Drops the factors: the next Factorize makes them.
    void Forget() { valid_ = false; }

    /// Solves with the kept factors: V[1..N] becomes the solution.
    void Solve(std::span<double> V) const;

    /// How many factorisations were made and how many were saved.
    long Made() const { return made_; }
    long Saved() const { return saved_; }
    long Solves() const { return solves_; }

private:
    double reuse_part_;
    std::vector<double> matrix_;   // as assembled
    std::vector<double> factors_;  // of a profile; a sparse matrix keeps its factors in the solver
    System_Solver solver_;         // keeps the pattern factorised over
    bool sparse_ = false;
    bool valid_ = false;
    long made_ = 0, saved_ = 0;
    mutable long solves_ = 0;
};
