#include "mechanics/law_types.h"

Packed4 Elastic_Shape(Section section, double nu) {
    Packed4 d{};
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

Packed4 Compliance_Shape(Section section, double nu) {
    Packed4 c{};
    c[1] = c[5] = 1;
    c[2] = -nu;
    if (section != Section::Plane_Stress) {
        c[10] = 1;
        c[4] = c[7] = -nu;
    }
    c[8] = 2 * (1 + nu);
    return c;
}

Packed4 Elastic_D(Section section, double e_modulus, double nu) {
    return Scaled(Elastic_Shape(section, nu), e_modulus);
}

Components Packed_Times(const Packed4& m, const Components& v) {
    // Entry of (i, j) for each row, read from the upper triangle.
    static constexpr int at[5][5] = {
        {0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}, {0, 2, 5, 6, 7}, {0, 3, 6, 8, 9}, {0, 4, 7, 9, 10}};
    Components out{};
    for (int i = 1; i <= 4; ++i)
        out[i] = m[at[i][1]] * v[1] + m[at[i][2]] * v[2] + m[at[i][3]] * v[3] + m[at[i][4]] * v[4];
    return out;
}

Packed4 Scaled(const Packed4& m, double factor) {
    Packed4 out{};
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
