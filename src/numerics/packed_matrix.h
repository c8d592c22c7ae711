#pragma once
// Small fixed arrays numbered from 1, as List is: entry 0 exists and stays spare.

#include <array>

/// A symmetric 4 × 4 matrix as its upper triangle by rows in entries 1 to 10:
/// (1,1) (1,2) (1,3) (1,4) (2,2) (2,3) (2,4) (3,3) (3,4) (4,4).
using Packed_Matrix = std::array<double, 11>;
/// Four components in entries 1 to 4: corner values, or xx, yy, xy, zz.
using Vector4 = std::array<double, 5>;

/// The entry of (i, j), either order, for i and j from 1 to 4.
constexpr int Packed_Index(int i, int j) {
    if (i > j) {
        int t = i;
        i = j;
        j = t;
    }
    // The rows before row i hold 4, 3, 2 entries.
    return (i - 1) * (10 - i) / 2 + j - i + 1;
}

/// out = M · v. out and v must be distinct arrays. Inline: the element loops call it per iteration.
inline void Matrix_Times_Vector4(Vector4& out, const Packed_Matrix& M, const Vector4& v) {
    out[1] = M[1] * v[1] + M[2] * v[2] + M[3] * v[3] + M[4] * v[4];
    out[2] = M[2] * v[1] + M[5] * v[2] + M[6] * v[3] + M[7] * v[4];
    out[3] = M[3] * v[1] + M[6] * v[2] + M[8] * v[3] + M[9] * v[4];
    out[4] = M[4] * v[1] + M[7] * v[2] + M[9] * v[3] + M[10] * v[4];
}

/// m += w · a aᵀ, the product of the values of two shape functions.
void Add_Outer_Product(Packed_Matrix& m, const Vector4& a, double w);

/// m += w · (ax axᵀ + ay ayᵀ), the product of two gradients.
void Add_Gradient_Product(Packed_Matrix& m, const Vector4& ax, const Vector4& ay, double w);
