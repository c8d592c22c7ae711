#include "compute/point_values.h"

#include <array>

#include "base/number_text.h"
#include "compute/result_quantities.h"
#include "model/project_state.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "numerics/quadrilateral.h"

namespace {

using Corners = std::array<float, 5>;

double Interpolate_Coordinate(const Project_State& project, int element, double xi, double eta, bool x) {
    if (element <= 0) return 0;
    const auto& corner = project.Elements[element].Corner;
    Vector4 q{};
    for (int k = 1; k <= 4; ++k) q[static_cast<std::size_t>(k)] = x ? project.Nodes[corner[k]].X : project.Nodes[corner[k]].Y;
    return Bilinear(q, xi, eta);
}

/// The values of the quantity's channel at corner k of an element, from the plot arrays.
Place_Values Corner_Place(const Channel_Row& channel, const Element_Record& e, int element, int k) {
    Place_Values v{};
    auto dof = [&](int n) { return results.Nodal_Values[e.Dof_Nodes[static_cast<std::size_t>(n)]]; };
    switch (channel.Place) {
        case Value_Place::Nodes: v[1] = results.Nodal_Values[e.Corner[k]]; break;
        case Value_Place::Node_Dofs:
            v[1] = dof(2 * k - 1);
            v[2] = dof(2 * k);
            break;
        case Value_Place::Corners: {
            const Corner_Block& block = results.Corner_Values[element];
            for (int c = 1; c <= channel.Components; ++c) v[static_cast<std::size_t>(c)] = block(c, k);
            break;
        }
        default: break;  // supports, interfaces and bars have no values at the corners
    }
    return v;
}

Corners Corner_Values_Of(const Project_State& project, int code, int element) {
    Corners q{};
    const Result_Quantity_Row* row = Quantity_Row(code);
    const Channel_Row* channel = row ? Channel_Of(row->Source.Channel) : nullptr;
    if (!channel) return q;
    const Element_Record& e = project.Elements[element];
    for (int k = 1; k <= 4; ++k)
        q[static_cast<std::size_t>(k)] = static_cast<float>(Source_Value(row->Source, Corner_Place(*channel, e, element, k)));
    return q;
}

bool Shown_With_Strength(const Result_Quantity_Row* row) { return row && (row->Strength_Lines || row->Ratio_To_Ft); }

}  // namespace

double Element_Local_X(const Project_State& project, int element, double xi, double eta) {
    return Interpolate_Coordinate(project, element, xi, eta, true);
}
double Element_Local_Y(const Project_State& project, int element, double xi, double eta) {
    return Interpolate_Coordinate(project, element, xi, eta, false);
}

bool Quantity_At_Point(const Project_State& project, int code, int element, double xi, double eta, float& value,
                       float& tensile_strength) {
    value = 0;
    tensile_strength = 0;
    if (code <= 0 || element <= 0) return false;
    float x = static_cast<float>(xi), y = static_cast<float>(eta);
    value = Bilinear(Corner_Values_Of(project, code, element), x, y);
    const Result_Quantity_Row* row = Quantity_Row(code);
    if (Shown_With_Strength(row)) {
        Corners ft{};
        for (int k = 1; k <= 4; ++k) ft[static_cast<std::size_t>(k)] = results.Corner_Ft[element](1, k);
        tensile_strength = Bilinear(ft, x, y);
        if (row->Ratio_To_Ft) value = Ratio_To_Ft(value, tensile_strength);
    }
    return true;
}

std::string Value_At_Point(const Project_State& project, int element, double xi, double eta, float& value,
                           float& tensile_strength) {
    int code = results.Result_Quantity;
    try {
        if (!Quantity_At_Point(project, code, element, xi, eta, value, tensile_strength)) return {};
        const Result_Quantity_Row* row = Quantity_Row(code);
        if (!row) return Format_Number(value, 10, 2);
        if (row->Ratio_To_Ft) return Format_Number(value, 10, 2);
        if (row->Strength_Lines)
            return Format_Number(value, 10, 2) + "  (ft= " + Format_Number(tensile_strength, 6, 2) +
                   (settings.SI_Units ? "] Mpa" : "] ksi");
        return Format_Number(value, 10, row->Point_Decimals) + In_Units(row->Point_Unit);
    } catch (const std::exception&) {
        value = tensile_strength = 0;
        return {};
    }
}

std::array<float, 4> Corner_Quantity_Values(const Project_State& project, int quantity, int element) {
    Corners q = Corner_Values_Of(project, quantity, element);
    return {q[1], q[2], q[3], q[4]};
}

std::array<float, 4> Corner_Tensile_Strength(int element) {
    const Corner_Block& ft = results.Corner_Ft[element];
    return {ft(1, 1), ft(1, 2), ft(1, 3), ft(1, 4)};
}
