#include "mechanics/crack_softening.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

struct Direction {
    double Cos = 1;
    double Sin = 0;
};

/// Of the in-plane principal axes of the stress, the one nearer to the committed
/// direction, so that each direction keeps its own history. A stress that is
/// alike in every in-plane direction, rounding aside, keeps the committed axes:
/// a closed crack's stress can be all noise.
Direction Principal_Direction(const Components& s, Direction old, double strength) {
    if (old.Cos == 0 && old.Sin == 0) old = {1, 0};
    double radius = std::hypot((s[1] - s[2]) / 2, s[3]);
    double scale = strength + std::abs(s[1]) + std::abs(s[2]) + std::abs(s[3]);
    if (radius <= 1e-10 * scale) return old;
    double theta = 0.5 * std::atan2(2 * s[3], s[1] - s[2]);
    Direction major{std::cos(theta), std::sin(theta)};
    Direction minor{-major.Sin, major.Cos};
    double along_major = major.Cos * old.Cos + major.Sin * old.Sin;
    double along_minor = minor.Cos * old.Cos + minor.Sin * old.Sin;
    Direction nearer = std::abs(along_minor) > std::abs(along_major) ? minor : major;
    double along = std::abs(along_minor) > std::abs(along_major) ? along_minor : along_major;
    if (along < 0) nearer = {-nearer.Cos, -nearer.Sin};
    return nearer;
}

/// The width at which the stress a − b·w that the creep law leaves meets the
/// crack's stress: from the closed width along the line to the envelope at the
/// widest opening, then along the envelope. At the closed width the crack
/// carries any compression.
double Solve_Width(const Crack_Softening& crack, double max_width, double a, double b) {
    double alfa = std::clamp(crack.Alfa, 0.0, 1.0);
    double ft = std::max(crack.Tensile_Strength, 0.0);
    double closed = alfa * max_width;
    std::array<Table_Point, 2> head{};
    std::size_t count = 0;
    if (closed < max_width) head[count++] = {closed, 0};
    head[count++] = {max_width, ft * Table_Value(crack.Softening, max_width)};
    return First_Crossing(std::span(head).first(count), Points_Beyond(crack.Softening, max_width), a, b, ft).X;
}

double Peak_Factor(std::span<const Table_Point> softening, double* peak_width) {
    double peak = softening.empty() ? 0 : softening.front().Y;
    *peak_width = softening.empty() ? 0 : softening.front().X;
    for (const Table_Point& p : softening)
        if (p.Y > peak) {
            peak = p.Y;
            *peak_width = p.X;
        }
    return peak;
}

}  // namespace

Table Isot_Softening(double s1_factor, double w1, double w2) {
    return {{0, 1}, {w1, s1_factor}, {w2, 0}};
}

Table Isom_Softening(std::span<const double> widths, std::span<const double> factors) {
    Table table;
    for (std::size_t j = 0; j < widths.size() && j < factors.size(); ++j)
        table.push_back({widths[j], factors[j]});
    return table;
}

Components Crack_Strain_Components(const Crack_State& state) {
    double c = state.Cos;
    double s = state.Sin;
    const auto& e = state.Strain;
    Components out{};
    out[1] = e[1] * c * c + e[2] * s * s;
    out[2] = e[1] * s * s + e[2] * c * c;
    out[3] = 2 * c * s * (e[1] - e[2]);
    out[4] = e[3];
    return out;
}

namespace {

/// The crack strains in the axes n, with the creep law's closed stress s.
Crack_Result Solve_In(Direction n, const Crack_Softening& crack, const Crack_State& old, const Components& s,
                      const Packed_Matrix& tangent) {
    double c = n.Cos;
    double sn = n.Sin;
    std::array<double, 4> stress{};
    stress[1] = c * c * s[1] + sn * sn * s[2] + 2 * c * sn * s[3];
    stress[2] = sn * sn * s[1] + c * c * s[2] - 2 * c * sn * s[3];
    stress[3] = s[4];

    // The law's stiffness is isotropic, so its normal block reads the same in the principal axes.
    const Packed_Matrix& k = tangent;
    const double coupling[4][4] = {
        {0, 0, 0, 0}, {0, k[1], k[2], k[4]}, {0, k[2], k[5], k[7]}, {0, k[4], k[7], k[10]}};
    int directions = crack.Out_Of_Plane == Section::Plane_Stress ? 2 : 3;
    double band = crack.Band_Width;
    double alfa = std::clamp(crack.Alfa, 0.0, 1.0);

    Crack_Result result;
    result.State.Cos = c;
    result.State.Sin = sn;
    auto& strain = result.State.Strain;
    for (int i = 1; i <= directions; ++i) strain[i] = alfa * old.Max_Width[i] / band;

    // Each direction's equation is piecewise linear in its own width; Poisson's
    // coupling is weaker than the diagonal, so sweeping them settles.
    for (int sweep = 0; sweep < 200; ++sweep) {
        double change = 0;
        double size = 0;
        for (int i = 1; i <= directions; ++i) {
            double a = stress[i];
            for (int j = 1; j <= directions; ++j)
                if (j != i) a -= coupling[i][j] * strain[j];
            double width = Solve_Width(crack, old.Max_Width[i], a, coupling[i][i] / band);
            change = std::max(change, std::abs(width / band - strain[i]));
            strain[i] = width / band;
            size = std::max(size, strain[i]);
        }
        if (change <= 1e-13 * size + 1e-20) break;
    }

    double peak_width = 0;
    double peak = Peak_Factor(crack.Softening, &peak_width);
    for (int i = 1; i <= directions; ++i) {
        double width = strain[i] * band;
        double widest = std::max(old.Max_Width[i], width);
        result.State.Max_Width[i] = widest;
        result.Opening = std::max(result.Opening, width);
        if (widest > peak_width && peak > 0)
            result.Softening_Factor[i] = Table_Value(crack.Softening, widest) / peak;
    }
    result.Strain = Crack_Strain_Components(result.State);
    return result;
}

/// True when the state opens no direction beyond the width its unloading line closes at.
bool Closed(const Crack_State& state, double alfa, double band) {
    for (int i = 1; i <= 3; ++i) {
        double closed = alfa * state.Max_Width[i];
        if (state.Strain[i] * band > closed * (1 + 1e-9) + 1e-15) return false;
    }
    return true;
}

}  // namespace

Shut_Crack Shut_Crack_Of(const Crack_Softening& crack, const Crack_State& old, const Crack_State& axes,
                         const Packed_Matrix& tangent, Components& closed_strain) {
    Shut_Crack shut;
    closed_strain = Components{};
    if (!(crack.Band_Width > 0)) {
        shut.Opening_Stress = std::numeric_limits<double>::quiet_NaN();
        return shut;
    }
    bool history = Has_History(old);
    if (!history) {
        // A crack opens where a principal stress reaches the curve's start.
        shut.Opening_Stress = std::max(crack.Tensile_Strength, 0.0) * Table_Value(crack.Softening, 0);
        return shut;
    }
    // At its closed widths in the step's axes, a crack stays shut while each
    // normal stress there is no tension: Solve_In starts from these widths
    // and finds each direction's equation met at once.
    Crack_State closed;
    closed.Cos = axes.Cos;
    closed.Sin = axes.Sin;
    int directions = crack.Out_Of_Plane == Section::Plane_Stress ? 2 : 3;
    double alfa = std::clamp(crack.Alfa, 0.0, 1.0);
    for (int i = 1; i <= directions; ++i) closed.Strain[i] = alfa * old.Max_Width[i] / crack.Band_Width;
    closed_strain = Crack_Strain_Components(closed);
    Components relief = Packed_Times(tangent, closed_strain);
    // The law takes the step's strain less the crack strain's change.
    Components committed = Crack_Strain_Components(old);
    for (int k = 1; k <= 4; ++k) closed_strain[k] -= committed[k];
    double size = 0;
    for (int k = 1; k <= 4; ++k) size += std::abs(relief[k]);
    shut.Opening_Stress = -1e-9 * size;
    shut.Cos = axes.Cos;
    shut.Sin = axes.Sin;
    return shut;
}

Crack_Result Crack_Update_In(const Shut_Crack& shut, const Crack_Softening& crack, const Crack_State& old,
                             const Components& closed_stress, const Packed_Matrix& tangent) {
    if (!(crack.Band_Width > 0)) throw std::invalid_argument("crack band width must be positive");
    return Solve_In({shut.Cos, shut.Sin}, crack, old, closed_stress, tangent);
}

bool Stays_Shut(const Shut_Crack& shut, Section out_of_plane, const Components& s) {
    double room = 1e-9 * (std::abs(s[1]) + std::abs(s[2]) + std::abs(s[3]) + std::abs(s[4]));
    double limit = shut.Opening_Stress - room;
    if (out_of_plane != Section::Plane_Stress && !(s[4] < limit)) return false;
    if (shut.Cos == 0 && shut.Sin == 0) {
        // No stress comes near overflowing the squares.
        double half = (s[1] - s[2]) / 2;
        return (s[1] + s[2]) / 2 + std::sqrt(half * half + s[3] * s[3]) < limit;
    }
    double c = shut.Cos, n = shut.Sin;
    double along = c * c * s[1] + n * n * s[2] + 2 * c * n * s[3];
    double across = n * n * s[1] + c * c * s[2] - 2 * c * n * s[3];
    return along < limit && across < limit;
}

Crack_Result Crack_Update(const Crack_Softening& crack, const Crack_State& old, const Components& committed_stress,
                          const Components& closed_stress, const Packed_Matrix& tangent, Crack_Axes opening) {
    if (!(crack.Band_Width > 0)) throw std::invalid_argument("crack band width must be positive");
    Direction committed{old.Cos, old.Sin};
    if (committed.Cos == 0 && committed.Sin == 0) committed = {1, 0};
    double strength = std::abs(crack.Tensile_Strength);
    double alfa = std::clamp(crack.Alfa, 0.0, 1.0);
    bool history = Has_History(old);
    // A crack with a history turns with the stress from step to step, not
    // within one: its axes for the step are those of the committed stress with
    // the committed crack strain closed, so that every iteration of the step
    // meets the same law. Turned with the iterate's stress, a crack's strain
    // feeds back on that stress and wide cracking never settles. A shut crack
    // keeps its axes; a crack that opens in this step takes those of the
    // step's first update, when given, else its stress's.
    Direction n = committed;
    if (!history) {
        n = opening.Given() ? Direction{opening.Cos, opening.Sin}
                            : Principal_Direction(closed_stress, committed, strength);
    } else if (!Closed(old, alfa, crack.Band_Width)) {
        Components relieved = Packed_Times(tangent, Crack_Strain_Components(old));
        for (int k = 1; k <= 4; ++k) relieved[k] += committed_stress[k];
        n = Principal_Direction(relieved, committed, strength);
    }
    return Solve_In(n, crack, old, closed_stress, tangent);
}

namespace {

/// The slope dσ/dw of the branch a direction is on at width w [MPa/mm]: the
/// line back to its closed width below the widest opening, else the envelope's
/// piece at w, flat beyond its ends.
double Branch_Slope(const Crack_Softening& crack, double max_width, double w) {
    double ft = std::max(crack.Tensile_Strength, 0.0);
    double alfa = std::clamp(crack.Alfa, 0.0, 1.0);
    if (w < max_width * (1 - 1e-9) && alfa < 1)
        return ft * Table_Value(crack.Softening, max_width) / ((1 - alfa) * max_width);
    std::span<const Table_Point> curve = crack.Softening;
    for (std::size_t j = 0; j + 1 < curve.size(); ++j)
        if (w >= curve[j].X && w < curve[j + 1].X && curve[j + 1].X > curve[j].X)
            return ft * (curve[j + 1].Y - curve[j].Y) / (curve[j + 1].X - curve[j].X);
    return 0;
}

}  // namespace

Packed_Matrix Crack_Tangent(const Crack_Softening& crack, const Crack_State& old, const Crack_State& now,
                            const Packed_Matrix& tangent, Crack_Stiffness stiffness) {
    double band = crack.Band_Width;
    if (!(band > 0)) return tangent;
    double alfa = std::clamp(crack.Alfa, 0.0, 1.0);
    int directions = crack.Out_Of_Plane == Section::Plane_Stress ? 2 : 3;
    double c = now.Cos, n = now.Sin;
    // Unit crack strain of each direction in xx, yy, xy (engineering), zz, and its crack's own stiffness.
    std::array<Components, 3> axis{};
    std::array<double, 3> crack_stiffness{};
    int open = 0;
    for (int i = 1; i <= directions; ++i) {
        double closed = alfa * old.Max_Width[i] / band;
        if (!(now.Strain[i] > closed * (1 + 1e-9) + 1e-15)) continue;
        Components a{};
        if (i == 1) a = {0, c * c, n * n, 2 * c * n, 0, 0};
        if (i == 2) a = {0, n * n, c * c, -2 * c * n, 0, 0};
        if (i == 3) a = {0, 0, 0, 0, 1, 0};
        Components da = Packed_Times(tangent, a);
        double own = 0;
        for (int k = 1; k <= 4; ++k) own += a[k] * da[k];
        if (!(own > 0)) continue;
        double slope = Branch_Slope(crack, old.Max_Width[i], now.Strain[i] * band) * band;
        double least = stiffness == Crack_Stiffness::Slope ? -Steepest_Fall * own : Least_Crack_Stiffness * own;
        // A slope near zero either way is taken as the least positive one:
        // a crack that carries nothing more must not make the matrix singular.
        if (std::abs(slope) < Least_Crack_Stiffness * own) slope = Least_Crack_Stiffness * own;
        axis[static_cast<std::size_t>(open)] = a;
        crack_stiffness[static_cast<std::size_t>(open)] = std::max(slope, least);
        ++open;
    }
    if (open == 0) return tangent;
    // D − D A (Aᵀ D A + S)⁻¹ Aᵀ D, the law and the cracks in series.
    std::array<Components, 3> da{};
    double m[3][3] = {};
    for (int i = 0; i < open; ++i) {
        da[static_cast<std::size_t>(i)] = Packed_Times(tangent, axis[static_cast<std::size_t>(i)]);
        for (int j = 0; j < open; ++j) {
            double sum = 0;
            for (int k = 1; k <= 4; ++k) sum += axis[static_cast<std::size_t>(j)][k] * da[static_cast<std::size_t>(i)][k];
            m[i][j] = sum;
        }
        m[i][i] += crack_stiffness[static_cast<std::size_t>(i)];
    }
    // The inverse of the small symmetric matrix, by Gauss–Jordan; a falling
    // slope no steeper than a tenth of the law's keeps its pivots positive.
    double inv[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int p = 0; p < open; ++p) {
        double pivot = m[p][p];
        if (!(pivot > 0)) return tangent;
        for (int j = 0; j < open; ++j) {
            m[p][j] /= pivot;
            inv[p][j] /= pivot;
        }
        for (int r = 0; r < open; ++r) {
            if (r == p) continue;
            double f = m[r][p];
            for (int j = 0; j < open; ++j) {
                m[r][j] -= f * m[p][j];
                inv[r][j] -= f * inv[p][j];
            }
        }
    }
    Packed_Matrix matrix = tangent;
    for (int r = 1; r <= 4; ++r)
        for (int q = r; q <= 4; ++q) {
            double sum = 0;
            for (int i = 0; i < open; ++i)
                for (int j = 0; j < open; ++j)
                    sum += da[static_cast<std::size_t>(i)][r] * inv[i][j] * da[static_cast<std::size_t>(j)][q];
            matrix[Packed_Index(r, q)] -= sum;
        }
    return matrix;
}
