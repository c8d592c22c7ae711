#include "mechanics/rebar_laws.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// A side's monotonic curve, (strain, stress) as magnitudes, turned into the
/// stress reached over the plastic strain. A piece stiffer than the elastic
/// stiffness adds no plastic strain.
Table Yield_Curve(const Table& side, double stiffness) {
    Table curve;
    double plastic = 0;
    for (const Table_Point& p : side) {
        plastic = std::max(plastic, p.X - p.Y / stiffness);
        curve.push_back({plastic, p.Y});
    }
    return curve;
}

Table Positive_Side(std::span<const Table_Point> table) {
    Table side;
    for (const Table_Point& p : table)
        if (p.X > 0) side.push_back(p);
    return side;
}

Table Negative_Side(std::span<const Table_Point> table) {
    Table side;
    for (auto p = table.rbegin(); p != table.rend(); ++p)
        if (p->X < 0) side.push_back({-p->X, -p->Y});
    return side;
}

Table Pairs(std::span<const double> x, std::span<const double> y) {
    Table table;
    for (std::size_t j = 0; j < x.size() && j < y.size(); ++j) table.push_back({x[j], y[j]});
    return table;
}

/// Loading towards the side whose yield curve is given, all as magnitudes.
Envelope_Update One_Side(const Table& yield, double stiffness, double plastic_old, double strain) {
    double trial = stiffness * (strain - plastic_old);
    // Plastic strain of the other sign leaves this side at its first yield.
    double reached = std::max(plastic_old, 0.0);
    double strength = Table_Value(yield, reached);
    if (yield.empty() || trial <= strength) return {trial, plastic_old, stiffness};
    std::array<Table_Point, 2> head{{{plastic_old, strength}, {reached, strength}}};
    std::size_t count = reached > plastic_old ? 2 : 1;
    Crossing at = First_Crossing(std::span(head).first(count), Points_Beyond(yield, reached), stiffness * strain,
                                 stiffness);
    double h = at.Slope;
    // A vertical rise of the curve is elastic loading.
    double tangent = std::isinf(h) ? stiffness : stiffness * h / (stiffness + h);
    return {at.Y, at.X, tangent};
}

}  // namespace

Envelope_Law Envelope_From_Table(std::span<const Table_Point> table, double elastic_stiffness) {
    Table tension = Positive_Side(table);
    Table compression = Negative_Side(table);
    if (tension.empty()) tension = compression;
    if (compression.empty()) compression = tension;
    Envelope_Law law{elastic_stiffness, {}, {}};
    if (elastic_stiffness > 0) {
        law.Tension_Yield = Yield_Curve(tension, elastic_stiffness);
        law.Compression_Yield = Yield_Curve(compression, elastic_stiffness);
    }
    return law;
}

Envelope_Update Envelope_Stress(const Envelope_Law& law, double plastic_old, double strain) {
    double stiffness = law.Elastic_Stiffness;
    if (!(stiffness > 0)) return {0, plastic_old, 0};
    if (stiffness * (strain - plastic_old) >= 0)
        return One_Side(law.Tension_Yield, stiffness, plastic_old, strain);
    Envelope_Update mirrored = One_Side(law.Compression_Yield, stiffness, -plastic_old, -strain);
    return {-mirrored.Stress, -mirrored.Plastic, mirrored.Tangent};
}

Envelope_Law Steel_Envelope(std::span<const double> strains, std::span<const double> stresses,
                            double elastic_modulus) {
    return Envelope_From_Table(Pairs(strains, stresses), elastic_modulus);
}

Envelope_Law Bond_Envelope(std::span<const double> slips, std::span<const double> stresses,
                           double stiffness) {
    Table positive = Positive_Side(Pairs(slips, stresses));
    return Envelope_From_Table(positive, stiffness);
}

Bond_Update Bond_Slip_Update(const Envelope_Law& bond, const Bond_State& old, double slip,
                             double perimeter, double length) {
    Envelope_Update at = Envelope_Stress(bond, old.Plastic_Slip, slip);
    double surface = perimeter * length / 2;
    Bond_Update next;
    next.State.Plastic_Slip = at.Plastic;
    next.State.Max_Slip = std::max(old.Max_Slip, std::abs(slip));
    next.Bond_Stress = at.Stress;
    next.Force = at.Stress * surface;
    next.Stiffness = at.Tangent * surface;
    return next;
}

double Dowel_Stiffness(double dowel_stiffness, double diameter, double length) {
    return dowel_stiffness * diameter * length / 2;
}
