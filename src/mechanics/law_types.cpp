#include "mechanics/law_types.h"

Packed_Matrix Elastic_Shape(Section section, double nu) {
    Packed_Matrix d{};
    if (section == Section::Plane_Stress) {
        d[1] = d[5] = 1 / (1 - nu * nu);
        d[2] = nu * d[1];
    } else {
        d[1] = d[5] = d[10] = (1 - nu) / ((1 - 2 * nu) * (1 + nu));
        d[2] = d[4] = d[7] = nu * d[1] / (1 - nu);
    }
    d[8] = 1 / (2 * (1 + nu));
    return d;
}

Packed_Matrix Compliance_Shape(Section section, double nu) {
    Packed_Matrix c{};
    c[1] = c[5] = 1;
    c[2] = -nu;
    if (section != Section::Plane_Stress) {
        c[10] = 1;
        c[4] = c[7] = -nu;
    }
    c[8] = 2 * (1 + nu);
    return c;
}

Packed_Matrix Elastic_D(Section section, double e_modulus, double nu) {
    return Scaled(Elastic_Shape(section, nu), e_modulus);
}

Components Packed_Times(const Packed_Matrix& m, const Components& v) {
    auto at = [&](int i, int j) { return m[Packed_Index(i, j)]; };
    Components out{};
    for (int i = 1; i <= 4; ++i)
        out[i] = at(i, 1) * v[1] + at(i, 2) * v[2] + at(i, 3) * v[3] + at(i, 4) * v[4];
    return out;
}

Packed_Matrix Scaled(const Packed_Matrix& m, double factor) {
    Packed_Matrix out{};
    for (int i = 1; i <= 10; ++i) out[i] = factor * m[i];
    return out;
}

Components Mechanical_Strain_Increment(const Components& total, double free_strain) {
    Components e = total;
    e[1] -= free_strain;
    e[2] -= free_strain;
    e[4] -= free_strain;
    return e;
}
