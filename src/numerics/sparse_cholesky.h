#pragma once
// The supernodal Cholesky factorisation of systems over a sparse pattern, with
// a fill-reducing ordering. The library orders the equations and lays out the
// factor once per pattern; each matrix then only costs its numbers, which we
// compute over the factor's supernode tree, its subtrees in parallel, as the
// solves are: the same digits on any number of threads.

#include <memory>
#include <span>

#include "numerics/matrix_pattern.h"

class Sparse_Cholesky {
public:
    /// How the equations are ordered: by nested dissection, whose factors of
    /// a plane mesh are the smaller, or by minimum degree, the quicker to find
    /// for a pattern analysed again and again.
    enum class Ordering { Nested_Dissection, Minimum_Degree };

    /// many_solves: a factor for many solves each, at some cost to its factorisation.
    explicit Sparse_Cholesky(bool many_solves = false, Ordering ordering = Ordering::Nested_Dissection);
    ~Sparse_Cholesky();
    Sparse_Cholesky(const Sparse_Cholesky&) = delete;
    Sparse_Cholesky& operator=(const Sparse_Cholesky&) = delete;

    /// Orders the equations and lays out the factors of the pattern, whose
    /// storage must outlive the factorisations made with it.
    void Analyse(const Pattern_View& pattern);
    bool Analysed() const;

    /// Factorises A, the values at the analysed pattern's addresses, leaving A
    /// as it is. True when every pivot is positive and greater than `fraction`
    /// of its column's diagonal (the factors are then valid); false when one
    /// is not, the library cannot go on, or a value is not finite.
    [[nodiscard]] bool Factorize(std::span<const double> A, double fraction);

    /// The equation (from 1) whose pivot was the first not to be positive in
    /// the last Factorize, in the order of the factor; 0 when none was.
    int Refused_Equation() const;

    /// Solves with the factors of a successful Factorize: V[1..N] holds the
    /// right-hand side and receives the solution; V[0] is left alone.
    void Solve(std::span<double> V) const;

    /// What the analysis found: entries of the factor and floating-point
    /// operations of one factorisation.
    double Factor_Entries() const;
    double Factor_Flops() const;

private:
    struct Library;
    std::unique_ptr<Library> lib_;
};
