#include "numerics/quadrilateral.h"

#include <algorithm>
#include <limits>

Vector4 Shape_Functions(double xi, double eta) {
    return {0, (1 - xi) * (1 - eta) / 4, (1 + xi) * (1 - eta) / 4, (1 + xi) * (1 + eta) / 4,
            (1 - xi) * (1 + eta) / 4};
}

Local_Derivatives Shape_Derivatives(double xi, double eta) {
    return {{0, -(1 - eta) / 4, (1 - eta) / 4, (1 + eta) / 4, -(1 + eta) / 4},
            {0, -(1 - xi) / 4, -(1 + xi) / 4, (1 + xi) / 4, (1 - xi) / 4}};
}

Jacobian Quad_Jacobian(const Quad& q, double xi, double eta) {
    const Vector4& x = q.X;
    const Vector4& y = q.Y;
    Jacobian j;
    j.dX_dXi = ((x[2] - x[1]) * (1 - eta) + (x[3] - x[4]) * (1 + eta)) / 4;
    j.dY_dXi = ((y[2] - y[1]) * (1 - eta) + (y[3] - y[4]) * (1 + eta)) / 4;
    j.dX_dEta = ((x[4] - x[1]) * (1 - xi) + (x[3] - x[2]) * (1 + xi)) / 4;
    j.dY_dEta = ((y[4] - y[1]) * (1 - xi) + (y[3] - y[2]) * (1 + xi)) / 4;
    j.Det = j.dX_dXi * j.dY_dEta - j.dY_dXi * j.dX_dEta;
    return j;
}

Quad_Point Evaluate_Quad(const Quad& quad, double xi, double eta) {
    Quad_Point p;
    p.N = Shape_Functions(xi, eta);
    Local_Derivatives d = Shape_Derivatives(xi, eta);
    Jacobian j = Quad_Jacobian(quad, xi, eta);
    p.Det_J = j.Det;
    double inverse = 1 / j.Det;
    for (int i = 1; i <= 4; ++i) {
        p.dN_dX[i] = (j.dY_dEta * d.dN_dXi[i] - j.dY_dXi * d.dN_dEta[i]) * inverse;
        p.dN_dY[i] = (j.dX_dXi * d.dN_dEta[i] - j.dX_dEta * d.dN_dXi[i]) * inverse;
        p.X += p.N[i] * quad.X[i];
        p.Y += p.N[i] * quad.Y[i];
    }
    return p;
}

Quad_Point Evaluate_At_Gauss_Point(const Quad& quad, int k) { return Evaluate_Quad(quad, Gauss_Xi.at(k), Gauss_Eta.at(k)); }

bool Jacobian_Positive(const Quad& quad) {
    for (int k = 1; k <= 4; ++k)
        if (!(Quad_Jacobian(quad, Gauss_Xi[k], Gauss_Eta[k]).Det > 0)) return false;
    return true;
}

Edge_Matrix Edge_Terms(double length, double coefficient) {
    double diagonal = length * coefficient / 3;
    return {0, diagonal, diagonal / 2, diagonal};
}

Edge_Matrix Edge_Terms(double length, double coefficient, double r1, double r2) {
    double lc = length * coefficient;
    return {0, lc * (r1 / 4 + r2 / 12), lc * (r1 + r2) / 12, lc * (r1 / 12 + r2 / 4)};
}

Vector4 Corner_Weights(double xi, double eta) {
    return {0, (1 - xi) * (1 - eta), xi * (1 - eta), xi * eta, (1 - xi) * eta};
}

std::optional<Local_Point> Locate_In_Quad(const Quad& quad, double x, double y) {
    const Vector4& X = quad.X;
    const Vector4& Y = quad.Y;
    if (x < std::min({X[1], X[2], X[3], X[4]}) || x > std::max({X[1], X[2], X[3], X[4]}) ||
        y < std::min({Y[1], Y[2], Y[3], Y[4]}) || y > std::max({Y[1], Y[2], Y[3], Y[4]}))
        return std::nullopt;

    // The point is P1 + ξ a + η b + ξη c; eliminating ξ leaves A η² + B η + C = 0.
    double dx = x - X[1], dy = y - Y[1];
    double ax = X[2] - X[1], ay = Y[2] - Y[1];
    double bx = X[4] - X[1], by = Y[4] - Y[1];
    double cx = X[3] - X[2] - X[4] + X[1], cy = Y[3] - Y[2] - Y[4] + Y[1];
    double A = cx * by - bx * cy;
    double B = dx * cy - dy * cx - bx * ay + by * ax;
    double C = dx * ay - dy * ax;

    double D = B * B - 4 * A * C;
    if (D < 0) return std::nullopt;
    // Both roots without cancellation, also when A is tiny against B.
    double q = -(B + std::copysign(std::sqrt(D), B == 0 ? 1.0 : B)) / 2;
    if (q == 0) return std::nullopt;
    std::array<double, 2> roots = {C / q, A != 0 ? q / A : std::numeric_limits<double>::quiet_NaN()};

    constexpr double tolerance = 1e-9;
    auto inside = [&](double t) { return t >= -tolerance && t <= 1 + tolerance; };
    for (double eta : roots) {
        if (!inside(eta)) continue;  // NaN too
        // ξ from whichever direction the element spans more at this η.
        double along_x = ax + eta * cx, along_y = ay + eta * cy;
        double xi;
        if (std::abs(along_x) >= std::abs(along_y)) {
            if (along_x == 0) continue;
            xi = (dx - eta * bx) / along_x;
        } else {
            xi = (dy - eta * by) / along_y;
        }
        if (inside(xi)) return Local_Point{std::clamp(xi, 0.0, 1.0), std::clamp(eta, 0.0, 1.0)};
    }
    return std::nullopt;
}

Located_Point Locate_Point(int num_elements, const std::function<Quad(int)>& element, double x, double y) {
    for (int e = 1; e <= num_elements; ++e)
        if (auto p = Locate_In_Quad(element(e), x, y)) return {e, p->Xi, p->Eta};
    return {};
}

double Quad_Area(const Quad& quad) {
    double sum = 0;
    for (int k = 1; k <= 4; ++k) {
        int next = k % 4 + 1;
        sum += quad.X[k] * quad.Y[next] - quad.X[next] * quad.Y[k];
    }
    return sum / 2;
}

bool Quad_Has_Area(const Quad& quad, double tolerance) {
    double extent = 0;
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b) {
            double dx = quad.X[a] - quad.X[b], dy = quad.Y[a] - quad.Y[b];
            if (std::abs(dx) < tolerance && std::abs(dy) < tolerance) return false;
            extent = std::max(extent, std::hypot(dx, dy));
        }
    double area = std::abs(Quad_Area(quad));
    return std::isfinite(area) && area > 1e-9 * extent * extent;
}
