#pragma once
// The profile of a system matrix and the one scatter of element matrices into
// a profile or a sparse pattern (storage as in matrix_pattern.h).

#include <array>
#include <span>

#include "base/list.h"
#include "numerics/matrix_pattern.h"
#include "numerics/node_numbering.h"
#include "numerics/packed_matrix.h"

/// Equation numbers of corners 1 to 4 in entries 1 to 4.
using Corner_Equations = std::array<int, 5>;

/// Column heights, diagonal included, of the profile that holds the entries of
/// every pair of neighbours: heights[q] for equations q = 1 to Num_Nodes.
List<int> Column_Heights(const Node_Adjacency& adjacency, const List<int>& node_equation);

/// Raises heights, which start at 1 (the diagonal), so that every pair of the
/// given equations lies in the profile.
void Cover_Equations(List<int>& heights, std::span<const int> equations);

/// Diagonal addresses 0 to N from column heights 1 to N; entry 0 is 0.
List<int> Diagonal_Addresses(const List<int>& heights);

/// The numbering and profile of a system with one equation per node.
struct Equation_Structure {
    List<int> Node_Equation;     // per node, 1 to N
    List<int> Diagonal_Address;  // per equation, 0 to N
    int Skyline_Length = 0;      // Diagonal_Address[N]
};

/// Numbers the nodes in reverse Cuthill–McKee order over the given groups and
/// builds the profile that holds every pair of nodes of a group.
Equation_Structure Number_Equations(int num_nodes, const Node_Groups& groups);

/// Adds a symmetric matrix over the given equations into a system matrix; the
/// matrix is its upper triangle by rows, n (n + 1) / 2 entries for n equations.
/// An entry outside the pattern throws std::out_of_range.
void Scatter_Symmetric(std::span<double> system, const Pattern_View& pattern, std::span<const int> equations,
                       std::span<const double> upper);
/// Where Scatter_Symmetric puts each entry of the upper triangle, into `at`
/// (as long as the triangle), for a system of `length` entries; throws as it does.
void Symmetric_Entry_Addresses(std::size_t length, const Pattern_View& pattern, std::span<const int> equations,
                               std::span<int> at);

/// Where the entries 1 to 10 of a packed element matrix go in a system of
/// `length` entries; entry 0 is spare. Throws std::out_of_range as the scatter does.
using Packed_Addresses = std::array<int, 11>;
Packed_Addresses Packed_Entry_Addresses(std::size_t length, const Pattern_View& pattern,
                                        const Corner_Equations& equations);

/// Adds m at the addresses, entry by entry in order: the scatter once its addresses are found.
inline void Add_Packed(std::span<double> system, const Packed_Addresses& at, const Packed_Matrix& m) {
    for (int k = 1; k <= 10; ++k) system[static_cast<std::size_t>(at[static_cast<std::size_t>(k)])] += m[static_cast<std::size_t>(k)];
}

/// Adds a packed element matrix m over its corners' equations.
void Scatter_Packed(std::span<double> system, const Pattern_View& pattern, const Corner_Equations& equations,
                    const Packed_Matrix& m);

/// Adds a(k) + w · b(k), as a capacity and a weighted conductivity in one pass.
void Scatter_Packed(std::span<double> system, const Pattern_View& pattern, const Corner_Equations& equations,
                    const Packed_Matrix& a, double w, const Packed_Matrix& b);
