#pragma once
// One way to factorise and solve a system, whatever keeps it: a profile by the
// skyline method in place, a sparse pattern by the supernodal Cholesky. Both
// give the skyline's verdicts and messages: a pivot that is zero or not finite
// shows Zero_Pivot_Message, and a weak one names its equation.

#include <span>
#include <vector>

#include "numerics/matrix_pattern.h"
#include "numerics/skyline_solver.h"
#include "numerics/sparse_cholesky.h"

/// Systems of at least this many equations are kept sparse and solved by the
/// sparse Cholesky; smaller ones keep a profile for the skyline, which is
/// faster there. bench_solver sets one against the other on the same
/// matrices: with two equations a node the supernodes are larger, and the
/// sparse factors win sooner. A heat run solves many times per factorisation,
/// and the sparse solves run in parallel, so whole heat runs (bench_sizes)
/// put its switch lower than single factorisations would.
struct Solver_Switch {
    int Heat_Equations = 1600;  // one a node: about 40 × 40 elements
    int Mech_Equations = 2600;  // two a node: about 35 × 35 elements
};
extern Solver_Switch Sparse_From;

/// The pattern of N equations that holds every pair of equations of each group:
/// a profile below `sparse_from` equations (rows then empty), else sparse.
void Set_System_Pattern(int N, const Node_Groups& equation_groups, int sparse_from, List<int>& diagonals,
                        List<int>& rows);

class System_Solver {
public:
    /// many_solves: sparse factors laid out for many solves each (Sparse_Cholesky).
    explicit System_Solver(bool many_solves = false) : sparse_(many_solves) {}

    /// Factorises A over the pattern: 0 on success; the equation of a pivot of
    /// at most `fraction` of its column's diagonal, without a message; or -1
    /// after Zero_Pivot_Message. A profile is overwritten by its factors. A
    /// sparse matrix is left as it is, its pattern analysed when it is new
    /// here; should the Cholesky fail, the verdict is the skyline's on the
    /// profile of the same matrix, so that a failure reads alike in both.
    /// With Pivots::Positive a matrix that is not positive definite gives a
    /// positive verdict without a message, 1 when the sparse Cholesky says so.
    [[nodiscard]] int Factorize(std::span<double> A, const Pattern_View& pattern, double fraction = 0,
                                Pivots pivots = Pivots::Any_Sign);

    /// Solves with the factors of the last successful Factorize: A is the
    /// array given to it, V[1..N] the right-hand side that becomes the solution.
    void Solve(std::span<const double> A, std::span<double> V) const;

    /// The sparse factors, once a sparse pattern has been analysed.
    const Sparse_Cholesky& Sparse() const { return sparse_; }

    /// Whether the pattern is the one last given to Factorize.
    bool Same_Pattern(const Pattern_View& pattern) const;

private:

    Sparse_Cholesky sparse_;
    std::vector<int> diagonals_, rows_;  // the pattern analysed, or the profile last factorised
    bool sparse_factors_ = false;        // else the factors are a profile's
    std::vector<double> profile_;        // a sparse matrix on its profile, when the Cholesky failed
    std::vector<int> profile_diagonals_;
};
