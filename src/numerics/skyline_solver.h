#pragma once
// Symmetric systems in profile (skyline) storage, factorised in place into
// L·D·Lᵀ by the active-column method.
//
// A matrix of N equations is one array A and its diagonal addresses
// Diagonals[0..N], Diagonals[0] = 0. Column j holds its rows from the first
// non-zero one down to the diagonal, in increasing row order, at
// A[Diagonals[j - 1] + 1 .. Diagonals[j]]; the diagonal comes last. A[0] is
// spare, so a List's All() serves as it stands. The factors take the same
// places: d(j) on the diagonal, L(j, r) = U(r, j) / d(r) above it.

#include <span>

#include "base/host.h"

/// The text shown when a factorisation fails.
inline constexpr const char* Zero_Pivot_Message = "Error division by zero in solver";

/// Factorises A in place, letting events run at every column. A pivot that is
/// exactly 0 or not finite, or a malformed profile, shows Zero_Pivot_Message
/// and gives false at once; the matrix must then be assembled again.
/// Diagonals[0] is set to 0.
[[nodiscard]] bool Skyline_Factorize(std::span<double> A, int N, std::span<int> Diagonals);

/// Which pivots a factorisation takes: of either sign (a symmetric matrix that
/// need not be definite), or only positive ones (a positive definite matrix).
enum class Pivots { Any_Sign, Positive };

/// Factorises as Skyline_Factorize, but a pivot of at most `fraction` of its
/// column's own diagonal also fails, in size or, for Positive, with its sign:
/// the system is then singular but for rounding, or not positive definite.
/// Gives 0 on success, the failing column without a message for a finite
/// weak pivot, and -1 after Zero_Pivot_Message otherwise.
[[nodiscard]] int Skyline_Factorize_Weak(std::span<double> A, int N, std::span<int> Diagonals, double fraction,
                                         Pivots pivots = Pivots::Any_Sign);

/// Solves with the factors of a successful Skyline_Factorize: V[1..N] holds the
/// right-hand side and receives the solution; V[0] is left alone.
void Skyline_Solve(std::span<const double> A, std::span<double> V, int N, std::span<const int> Diagonals);

/// A failed factorisation whose message has been shown.
struct Solver_Failure : Quiet_Failure {};

/// Skyline_Factorize for a caller that stops by exception: throws Solver_Failure.
void Factorize_Or_Throw(std::span<double> A, int N, std::span<int> Diagonals);
