#include "numerics/skyline_profile.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

List<int> Column_Heights(const Node_Adjacency& adjacency, const List<int>& node_equation) {
    int n = adjacency.Num_Nodes();
    List<int> heights(n);
    for (int i = 1; i <= n; ++i) {
        int q = node_equation[i];
        int band = 0;
        for (int m : adjacency.Of(i)) band = std::max(band, q - node_equation[m]);
        heights[q] = band + 1;
    }
    return heights;
}

void Cover_Equations(List<int>& heights, std::span<const int> equations) {
    if (equations.empty()) return;
    auto [lo, hi] = std::minmax_element(equations.begin(), equations.end());
    if (*lo < 1 || *hi > heights.Count())
        throw std::out_of_range("Cover_Equations: equation outside 1.." + std::to_string(heights.Count()));
    for (int q : equations) heights[q] = std::max(heights[q], q - *lo + 1);
}

List<int> Diagonal_Addresses(const List<int>& heights) {
    int n = heights.Count();
    List<int> diagonals(n);
    for (int q = 1; q <= n; ++q) {
        if (heights[q] < 1 || heights[q] > q)
            throw std::out_of_range("Diagonal_Addresses: height " + std::to_string(heights[q]) +
                                    " of column " + std::to_string(q));
        diagonals[q] = diagonals[q - 1] + heights[q];
    }
    return diagonals;
}

Equation_Structure Number_Equations(int num_nodes, const Node_Groups& groups) {
    Node_Adjacency adjacency = Build_Adjacency(num_nodes, groups);
    Equation_Structure s;
    s.Node_Equation = Reverse_Cuthill_McKee(adjacency);
    s.Diagonal_Address = Diagonal_Addresses(Column_Heights(adjacency, s.Node_Equation));
    s.Skyline_Length = s.Diagonal_Address[num_nodes];
    return s;
}

void Symmetric_Entry_Addresses(std::size_t length, const Pattern_View& pattern, std::span<const int> equations,
                               std::span<int> at) {
    std::size_t n = equations.size();
    if (at.size() != n * (n + 1) / 2) throw std::invalid_argument("Scatter_Symmetric: matrix size");
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i; j < n; ++j) {
            int a = Entry_Address(pattern, equations[i], equations[j]);
            if (static_cast<std::size_t>(a) >= length)
                throw std::out_of_range("Scatter_Symmetric: matrix shorter than its profile");
            at[k++] = a;
        }
}

void Scatter_Symmetric(std::span<double> system, const Pattern_View& pattern, std::span<const int> equations,
                       std::span<const double> upper) {
    thread_local std::vector<int> at;  // no allocation after the first matrix
    at.resize(upper.size());
    Symmetric_Entry_Addresses(system.size(), pattern, equations, at);
    for (std::size_t k = 0; k < upper.size(); ++k) system[static_cast<std::size_t>(at[k])] += upper[k];
}

Packed_Addresses Packed_Entry_Addresses(std::size_t length, const Pattern_View& pattern,
                                        const Corner_Equations& equations) {
    Packed_Addresses at{};
    std::size_t k = 1;
    for (std::size_t i = 1; i <= 4; ++i)
        for (std::size_t j = i; j <= 4; ++j) {
            int a = Entry_Address(pattern, equations[i], equations[j]);
            if (static_cast<std::size_t>(a) >= length)
                throw std::out_of_range("Scatter_Packed: matrix shorter than its profile");
            at[k++] = a;
        }
    return at;
}

void Scatter_Packed(std::span<double> system, const Pattern_View& pattern, const Corner_Equations& equations,
                    const Packed_Matrix& m) {
    Add_Packed(system, Packed_Entry_Addresses(system.size(), pattern, equations), m);
}

void Scatter_Packed(std::span<double> system, const Pattern_View& pattern, const Corner_Equations& equations,
                    const Packed_Matrix& a, double w, const Packed_Matrix& b) {
    Packed_Matrix sum{};
    for (int k = 1; k <= 10; ++k) sum[k] = a[k] + w * b[k];
    Scatter_Packed(system, pattern, equations, sum);
}
