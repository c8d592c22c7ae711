#include "numerics/packed_matrix.h"

static_assert(Packed_Index(1, 1) == 1 && Packed_Index(1, 4) == 4 && Packed_Index(2, 2) == 5 &&
              Packed_Index(3, 2) == 6 && Packed_Index(3, 3) == 8 && Packed_Index(4, 4) == 10);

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
