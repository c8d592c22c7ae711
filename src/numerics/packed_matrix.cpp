#include "numerics/packed_matrix.h"

static_assert(Packed_Index(1, 1) == 1 && Packed_Index(1, 4) == 4 && Packed_Index(2, 2) == 5 &&
              Packed_Index(3, 2) == 6 && Packed_Index(3, 3) == 8 && Packed_Index(4, 4) == 10);

void Matrix_Times_Vector4(Vector4& out, const Packed_Matrix& M, const Vector4& v) {
    out[1] = M[1] * v[1] + M[2] * v[2] + M[3] * v[3] + M[4] * v[4];
    out[2] = M[2] * v[1] + M[5] * v[2] + M[6] * v[3] + M[7] * v[4];
    out[3] = M[3] * v[1] + M[6] * v[2] + M[8] * v[3] + M[9] * v[4];
    out[4] = M[4] * v[1] + M[7] * v[2] + M[9] * v[3] + M[10] * v[4];
}

void Add_Outer_Product(Packed_Matrix& m, const Vector4& a, double w) {
    int k = 0;
    for (int i = 1; i <= 4; ++i)
        for (int j = i; j <= 4; ++j) m[++k] += a[i] * a[j] * w;
}

void Add_Gradient_Product(Packed_Matrix& m, const Vector4& ax, const Vector4& ay, double w) {
    int k = 0;
    for (int i = 1; i <= 4; ++i)
        for (int j = i; j <= 4; ++j) m[++k] += (ax[i] * ax[j] + ay[i] * ay[j]) * w;
}
