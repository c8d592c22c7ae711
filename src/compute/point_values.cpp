#include "compute/point_values.h"

#include <array>
#include <cmath>

#include "base/number_text.h"
#include "mechanics/mechanics.h"
#include "model/settings.h"
#include "model/project.h"
#include "model/results_state.h"

namespace {

using Corners = std::array<float, 5>;

/// q1 + ξ (q2 − q1) + η (q4 − q1) + ξη (q3 − q2 − q4 + q1), in single precision.
float Interpolate(const Corners& q, double xi, double eta) {
    float x = static_cast<float>(xi), y = static_cast<float>(eta);
    return q[1] + x * (q[2] - q[1]) + y * (q[4] - q[1]) + x * y * (q[3] - q[2] - q[4] + q[1]);
}

double Interpolate_Coordinate(int element, double xi, double eta, bool x) {
    if (element <= 0) return 0;
    const auto& corner = project.Elements[element].Corner;
    std::array<double, 5> q{};
    for (int k = 1; k <= 4; ++k) q[static_cast<std::size_t>(k)] = x ? project.Nodes[corner[k]].X : project.Nodes[corner[k]].Y;
    return q[1] + xi * (q[2] - q[1]) + eta * (q[4] - q[1]) + xi * eta * (q[3] - q[2] - q[4] + q[1]);
}

/// The unit label of a code, with its leading blank.
const char* Unit_Label(int code) {
    bool si = settings.SI_Units;
    switch (code) {
        case 1: return si ? " oC" : " oF";
        case 2: return " hours";
        case 3: return " oChours";
        case 4: return " [-]";
        case 5: return si ? " kg/m3" : " lb/yd3";
        case 9:
        case 10: return si ? " MPa" : " ksi";
        case 11:
        case 12:
        case 20: return si ? " mm" : " in";
        case 40: return " ";
        default: return "";
    }
}

Corners Corner_Values_Of(int code, int element) {
    const Element_Record& e = project.Elements[element];
    const Corner_Block& block = results.Corner_Values[element];
    Corners q{};
    for (int k = 1; k <= 4; ++k) {
        std::size_t i = static_cast<std::size_t>(k);
        auto dof = [&](int n) { return results.Nodal_Values[e.Dof_Nodes[static_cast<std::size_t>(n)]]; };
        switch (code) {
            case 1:
            case 4: q[i] = results.Nodal_Values[e.Corner[k]]; break;
            case 2:
            case 3:
            case 5:
            case 9:
            case 10:
            case 22:
            case 40: q[i] = block(1, k); break;
            case 11: q[i] = dof(2 * k - 1); break;
            case 12: q[i] = dof(2 * k); break;
            case 13: q[i] = Principal_Stress_Max(block(1, k), block(2, k), block(3, k)); break;
            case 14: q[i] = Principal_Stress_Min(block(1, k), block(2, k), block(3, k)); break;
            case 15:
            case 19: q[i] = block(4, k); break;
            case 16: q[i] = block(1, k); break;
            case 17: q[i] = block(2, k); break;
            case 18: q[i] = block(3, k); break;
            case 20: q[i] = std::sqrt(dof(2 * k - 1) * dof(2 * k - 1) + dof(2 * k) * dof(2 * k)); break;
            default: q[i] = 0;
        }
    }
    return q;
}

}  // namespace

double Element_Local_X(int element, double xi, double eta) { return Interpolate_Coordinate(element, xi, eta, true); }
double Element_Local_Y(int element, double xi, double eta) { return Interpolate_Coordinate(element, xi, eta, false); }

bool Quantity_At_Point(int code, int element, double xi, double eta, float& value, float& tensile_strength) {
    value = 0;
    tensile_strength = 0;
    if (code <= 0 || element <= 0) return false;
    value = Interpolate(Corner_Values_Of(code, element), xi, eta);
    if (code >= 13 && code <= 19) {
        Corners ft{};
        for (int k = 1; k <= 4; ++k) ft[static_cast<std::size_t>(k)] = results.Corner_Ft[element](1, k);
        tensile_strength = Interpolate(ft, xi, eta);
        if (code == 19) value = tensile_strength <= 0 || value <= 0 ? 0 : value / tensile_strength;
    }
    return true;
}

std::string Value_At_Point(int element, double xi, double eta, float& value, float& tensile_strength) {
    int code = results.Result_Quantity;
    try {
        if (!Quantity_At_Point(code, element, xi, eta, value, tensile_strength)) return {};
        if (code == 19) return Format_Number(value, 10, 2);
        if (code >= 13 && code <= 18)
            return Format_Number(value, 10, 2) + "  (ft= " + Format_Number(tensile_strength, 6, 2) +
                   (settings.SI_Units ? "] Mpa" : "] ksi");
        bool three_decimals = code == 11 || code == 12 || code == 20 || code == 21;
        return Format_Number(value, 10, three_decimals ? 3 : 2) + Unit_Label(code);
    } catch (const std::exception&) {
        value = tensile_strength = 0;
        return {};
    }
}

std::array<float, 4> Corner_Quantity_Values(int quantity, int element) {
    Corners q = Corner_Values_Of(quantity, element);
    return {q[1], q[2], q[3], q[4]};
}

std::array<float, 4> Corner_Tensile_Strength(int element) {
    const Corner_Block& ft = results.Corner_Ft[element];
    return {ft(1, 1), ft(1, 2), ft(1, 3), ft(1, 4)};
}
