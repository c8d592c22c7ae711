#include "model/creep_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/property_function.h"
#include "model/thermal_laws.h"

namespace {
using Vector = Vector4;
using Packed = Packed_Matrix;

struct Shape {
    Packed D{};  // stiffness per unit modulus
    Packed C{};  // compliance times the modulus
};

Shape Shape_Matrices(double nu, bool plane_stress) {
    Shape s;
    if (plane_stress) {
        s.D[1] = s.D[5] = 1 / (1 - nu * nu);
        s.D[2] = nu * s.D[1];
        s.D[8] = 1 / (2 * (1 + nu));
        s.C[1] = s.C[5] = 1;
        s.C[2] = -nu;
        s.C[8] = 2 * (1 + nu);
    } else {
        s.D[1] = s.D[5] = s.D[10] = (1 - nu) / ((1 - 2 * nu) * (1 + nu));
        s.D[2] = s.D[4] = s.D[7] = nu * s.D[1] / (1 - nu);
        s.D[8] = 1 / (2 * (1 + nu));
        s.C[1] = s.C[5] = s.C[10] = 1;
        s.C[2] = s.C[4] = s.C[7] = -nu;
        s.C[8] = 2 * (1 + nu);
    }
    return s;
}

double Modulus(const Property_Function& f, double temperature, double maturity) {
    return std::max(Function_Value(f, temperature, maturity), Modulus_Floor);
}

// The step as the creep sees it: hotter concrete creeps faster, drier slower.
double Effective_Step(double dt, bool t_influence, float qr, bool h_influence, float ah, double tm, double hm) {
    double step = dt;
    if (t_influence) step *= std::exp(qr * (1.0 / 293 - 1 / Kelvin(tm)));
    if (h_influence) {
        double h = std::min(hm, 1.0);
        step *= ah + (1 - ah) * h * h;
    }
    return step;
}

// Where the mean state lies in the E-modulus table: rows lo and hi with weight w of hi.
struct Row_Position {
    int Lo = 1, Hi = 1;
    double Weight = 0;
};

Row_Position Locate_Row(const Property_Function& e, double tm, double mm) {
    Row_Position p;
    if (e.Is_Constant) return p;
    // The rows belong to the table's points, whatever its argument.
    double x = e.Temperature_Based ? tm : mm;
    float xf = Single_Of(x);
    int n = e.Num_Points;
    if (n < 1) return p;
    if (xf <= e.X_Values[1]) return p;
    if (xf >= e.X_Values[n]) {
        p.Lo = p.Hi = n;
        return p;
    }
    for (int i = 2; i <= n; ++i) {
        double a = e.X_Values[i - 1], b = e.X_Values[i];
        if (a <= xf && xf <= b) {
            p.Lo = i - 1;
            p.Hi = i;
            p.Weight = (x - a) / (b - a);
        }
    }
    return p;
}

// The strain the law works on: the free strain acts on xx, yy and zz.
Vector Mechanical_Strain(const Vector& strain_increment, double free_strain_increment) {
    Vector e{};
    for (int k : {1, 2, 4}) e[k] = strain_increment[k] - free_strain_increment;
    e[3] = strain_increment[3];
    return e;
}

// What every unit of a chain takes from the mean state over the step.
struct Chain_Mean {
    double Step = 0;
    double Modulus = 0;
    Row_Position Row;
};

Chain_Mean Chain_Mean_Of(const Material_Record& material, double dt, double tm, double hm, double mm) {
    const Maxwell_Record& x = material.Maxwell;
    return {Effective_Step(dt, x.T_Influence, x.QR, x.H_Influence, x.Ah, tm, hm), Modulus(material.E_Modulus, tm, mm),
            Locate_Row(material.E_Modulus, tm, mm)};
}

Unit_Factors Unit_Factors_Of(const Maxwell_Record& x, int j, const Chain_Mean& mean) {
    double tau = x.Retardation_Times[j];
    const Row_Position& row = mean.Row;
    double coefficient = (1 - row.Weight) * x.Coefficients(j, row.Lo) + row.Weight * x.Coefficients(j, row.Hi);
    double unit_modulus = mean.Modulus * coefficient;
    double lambda = std::exp(-mean.Step / tau);
    // A step of no length relaxes nothing: the unit answers with its modulus.
    double effective = mean.Step > 0 ? unit_modulus * tau * (1 - lambda) / mean.Step : unit_modulus;
    return {effective, lambda};
}

struct Chain_Sum {
    Vector Total{};
    double Stiffness = 0;
};

// s: the stress of the strain per unit modulus.
void Add_Unit(const Unit_Factors& f, const Vector& s, const Vector& unit_old, Vector& unit_new, Chain_Sum& sum) {
    sum.Stiffness += f.Effective;
    for (int k = 1; k <= 4; ++k) {
        unit_new[k] = f.Effective * s[k] + f.Lambda * unit_old[k];
        sum.Total[k] += unit_new[k];
    }
}

void Finish_Chain(const Chain_Sum& sum, const Packed& d, Vector& stress_new, Packed& stiffness) {
    for (int k = 1; k <= 4; ++k) stress_new[k] = sum.Total[k];
    for (int i = 1; i <= 10; ++i) stiffness[i] = sum.Stiffness * d[i];
}
}  // namespace

double Chain_Step_Factors(const Material_Record& material, double dt, double t1, double t2, double h1, double h2,
                          double m1, double m2, std::span<Unit_Factors> units) {
    const Maxwell_Record& x = material.Maxwell;
    if (static_cast<int>(units.size()) <= x.Num_Units)
        throw std::length_error("Chain_Step_Factors: fewer unit factors than chain units");
    double tm = (t1 + t2) / 2, mm = (m1 + m2) / 2, hm = (h1 + h2) / 2;
    Chain_Mean mean = Chain_Mean_Of(material, dt, tm, hm, mm);
    for (int j = 1; j <= x.Num_Units; ++j) units[static_cast<std::size_t>(j)] = Unit_Factors_Of(x, j, mean);
    return Function_Value(material.Poisson_Ratio, t2, m2);
}

void Chain_Curve(double nu, std::span<const Unit_Factors> units, bool plane_stress, Vector4& stress_new,
                 const Vector4& strain_increment, double free_strain_increment, Packed_Matrix& stiffness,
                 std::span<const Vector4> unit_stress_old, std::span<Vector4> unit_stress_new, Vector4* no_strain) {
    if (units.size() > unit_stress_old.size() || units.size() > unit_stress_new.size())
        throw std::length_error("Chain_Curve: fewer unit stresses than unit factors");
    std::fill(stiffness.begin(), stiffness.end(), 0.0);
    Shape shape = Shape_Matrices(nu, plane_stress);
    Vector s;
    Matrix_Times_Vector4(s, shape.D, Mechanical_Strain(strain_increment, free_strain_increment));
    Chain_Sum sum;
    for (std::size_t j = 1; j < units.size(); ++j) Add_Unit(units[j], s, unit_stress_old[j], unit_stress_new[j], sum);
    if (no_strain) {
        // The same sums from a zero strain, so that the numbers are those of a call of their own.
        Vector s0;
        Matrix_Times_Vector4(s0, shape.D, Mechanical_Strain(Vector{}, 0));
        Chain_Sum sum0;
        Vector unit0;
        for (std::size_t j = 1; j < units.size(); ++j) Add_Unit(units[j], s0, unit_stress_old[j], unit0, sum0);
        for (int k = 1; k <= 4; ++k) (*no_strain)[k] = sum0.Total[k];
    }
    Finish_Chain(sum, shape.D, stress_new, stiffness);
}

void Creep_Curve(const Material_Record& material, bool plane_stress, double dt, double t1, double t2, double h1,
                 double h2, double m1, double m2, const Vector4& stress_old, Vector4& stress_new,
                 const Vector4& strain_increment, double free_strain_increment, Packed_Matrix& stiffness,
                 std::span<const Vector4> unit_stress_old, std::span<Vector4> unit_stress_new, double eb_old,
                 double& eb_new, double tau_b_old, double& tau_b_new, const Vector4& kelvin_old, Vector4& kelvin_new) {
    std::fill(stiffness.begin(), stiffness.end(), 0.0);
    Vector e = Mechanical_Strain(strain_increment, free_strain_increment);
    double nu = Function_Value(material.Poisson_Ratio, t2, m2);
    Shape shape = Shape_Matrices(nu, plane_stress);
    Vector s;
    Matrix_Times_Vector4(s, shape.D, e);
    // The caller may pass one array for both old and new stress.
    const Vector old = stress_old;

    Mechanical_Kind model = material.Mechanical_Model.Of();
    double tm = (t1 + t2) / 2, mm = (m1 + m2) / 2, hm = (h1 + h2) / 2;
    if (model == Mechanical_Kind::Linear_Elastic) {
        double modulus = Modulus(material.E_Modulus, t2, m2);
        for (int i = 1; i <= 10; ++i) stiffness[i] = modulus * shape.D[i];
        for (int k = 1; k <= 4; ++k) stress_new[k] = old[k] + modulus * s[k];
    } else if (model == Mechanical_Kind::Burger_Model) {
        const Burger_Record& b = material.Burger;
        double step = Effective_Step(dt, b.T_Influence, b.QR, b.H_Influence, b.Ah, tm, hm);
        double ea = Modulus(material.E_Modulus, tm, mm);
        double tau_a = Function_Value(b.Tau_A, tm, mm);
        double tau_b = Function_Value(b.Tau_B, tm, mm);
        double eb = Modulus(b.E_Mod_B, tm, mm);
        eb_new = eb;
        tau_b_new = tau_b;
        double a = std::exp(-step / tau_b);
        double ca = 1 / ea, cm = 0, ck = 0;
        if (step != 0) {
            cm = step / (2 * ea * tau_a);
            ck = (1 - (1 - a) * tau_b / step) / eb;
        }
        double c = ca + cm + ck;
        Packed k_matrix{};
        for (int i = 1; i <= 10; ++i) stiffness[i] = k_matrix[i] = shape.D[i] / c;
        // The Kelvin variable scales with E_B tau_B between steps.
        Vector q{}, strain{};
        for (int k = 1; k <= 4; ++k) {
            q[k] = kelvin_old[k] * (eb_old * tau_b_old) / (eb * tau_b);
            strain[k] = e[k] - (1 - a) * tau_b * q[k];
        }
        Vector elastic;
        Matrix_Times_Vector4(elastic, k_matrix, strain);
        Vector change{};
        for (int k = 1; k <= 4; ++k) {
            stress_new[k] = elastic[k] + ((ca - cm + ck) / c) * old[k];
            change[k] = stress_new[k] - old[k];
        }
        double w = step > 0 ? (1 - a) / (step * eb) : 1 / (tau_b * eb);
        for (double& x : change) x *= w;
        Vector creep;
        Matrix_Times_Vector4(creep, shape.C, change);
        for (int k = 1; k <= 4; ++k) kelvin_new[k] = a * q[k] + creep[k];
    } else if (model == Mechanical_Kind::Maxwell_Chain) {
        const Maxwell_Record& x = material.Maxwell;
        int units = x.Num_Units;
        if (static_cast<int>(unit_stress_old.size()) <= units || static_cast<int>(unit_stress_new.size()) <= units)
            throw std::length_error("Creep_Curve: fewer unit stresses than chain units");
        Chain_Mean mean = Chain_Mean_Of(material, dt, tm, hm, mm);
        Chain_Sum sum;
        for (int j = 1; j <= units; ++j)
            Add_Unit(Unit_Factors_Of(x, j, mean), s, unit_stress_old[j], unit_stress_new[j], sum);
        Finish_Chain(sum, shape.D, stress_new, stiffness);
    }
    // Other models have no stiffness: the stress is left as it was.
}
