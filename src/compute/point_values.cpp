#include "compute/point_values.h"

#include <cmath>
#include <exception>

#include "base/number_text.h"
#include "mechanics/principal_stress.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"

namespace {

template <class Coordinate>
double Local(int element, double xi, double eta, Coordinate coordinate) {
    if (element < 1) return 0;
    const Element_Record& e = project.Elements[element];
    std::array<double, 4> q{};
    for (int k = 1; k <= 4; ++k) q[static_cast<std::size_t>(k - 1)] = coordinate(project.Nodes[e.Corner[k]]);
    return q[0] + xi * (q[1] - q[0]) + eta * (q[3] - q[0]) + xi * eta * (q[2] - q[1] - q[3] + q[0]);
}

/// The x (0) or y (1) freedom of a corner in the displacement record.
int Freedom(const Element_Record& e, int corner, int direction) {
    int dof = e.Dof_Nodes[static_cast<std::size_t>(2 * corner - 1 + direction)];
    return dof > 0 ? dof : 2 * e.Corner[static_cast<std::size_t>(corner)] - 1 + direction;
}

const char* Unit_Label(int quantity) {
    bool si = settings.SI_Units;
    switch (quantity) {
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

}  // namespace

double Element_Local_X(int element, double xi, double eta) {
    return Local(element, xi, eta, [](const Node_Record& n) { return n.X; });
}

double Element_Local_Y(int element, double xi, double eta) {
    return Local(element, xi, eta, [](const Node_Record& n) { return n.Y; });
}

float Bilinear(const std::array<float, 4>& q, double xi, double eta) {
    return static_cast<float>(q[0] + xi * (q[1] - q[0]) + eta * (q[3] - q[0]) + xi * eta * (q[2] - q[1] - q[3] + q[0]));
}

std::array<float, 4> Corner_Quantity_Values(int quantity, int element) {
    const Element_Record& e = project.Elements[element];
    const List<float>& nodal = results.Nodal_Values;
    std::array<float, 4> q{};
    for (int k = 1; k <= 4; ++k) {
        float& v = q[static_cast<std::size_t>(k - 1)];
        auto corner = [&](int component) { return results.Corner_Values[element](component, k); };
        switch (quantity) {
            case 1:
            case 4: v = nodal[e.Corner[static_cast<std::size_t>(k)]]; break;
            case 2:
            case 3:
            case 5:
            case 9:
            case 10:
            case 22:
            case 40: v = corner(1); break;
            case 11: v = nodal[Freedom(e, k, 0)]; break;
            case 12: v = nodal[Freedom(e, k, 1)]; break;
            case 13: v = Principal_Stress_Max(corner(1), corner(2), corner(3)); break;
            case 14: v = Principal_Stress_Min(corner(1), corner(2), corner(3)); break;
            case 15:
            case 19: v = corner(4); break;
            case 16: v = corner(1); break;
            case 17: v = corner(2); break;
            case 18: v = corner(3); break;
            case 20: v = static_cast<float>(std::hypot(nodal[Freedom(e, k, 0)], nodal[Freedom(e, k, 1)])); break;
            default: v = 0; break;
        }
    }
    return q;
}

std::array<float, 4> Corner_Tensile_Strength(int element) {
    std::array<float, 4> ft{};
    for (int k = 1; k <= 4; ++k) ft[static_cast<std::size_t>(k - 1)] = results.Corner_Ft[element](1, k);
    return ft;
}

std::string Value_At_Point(int element, double xi, double eta, float& value, float& ft) {
    value = 0;
    ft = 0;
    int quantity = results.Result_Quantity;
    if (quantity <= 0 || element <= 0) return "";
    try {
        value = Bilinear(Corner_Quantity_Values(quantity, element), xi, eta);
        if (quantity >= 13 && quantity <= 19) {
            ft = Bilinear(Corner_Tensile_Strength(element), xi, eta);
            if (quantity == 19) {
                value = ft <= 0 || value <= 0 ? 0.0f : value / ft;
                return Format_Number(value, 10, 2);
            }
            return Format_Number(value, 10, 2) + "  (ft= " + Format_Number(ft, 6, 2) +
                   (settings.SI_Units ? "] Mpa" : "] ksi");
        }
        bool three = quantity == 11 || quantity == 12 || quantity == 20 || quantity == 21;
        return Format_Number(value, 10, three ? 3 : 2) + Unit_Label(quantity);
    } catch (const std::exception&) {
        // A step without data for the element: nothing to read out.
        return "";
    }
}
