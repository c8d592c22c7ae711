#pragma once
// The laws of a reinforcement bar element: the steel along it, the bond at
// each of its ends and the dowel action across it.

#include <span>

#include "mechanics/piecewise_linear.h"

/// A one-dimensional elastic–plastic law whose monotonic curve is a table:
/// loading follows the table, unloading runs with the elastic stiffness, and
/// the stress reached depends on the plastic strain only.
struct Envelope_Law {
    double Elastic_Stiffness = 0;
    Table Tension_Yield;      // stress over plastic strain on the positive side
    Table Compression_Yield;  // the same for the negative side, as magnitudes
};

/// From a table over both signs: a side it lacks is the other one mirrored.
Envelope_Law Envelope_From_Table(std::span<const Table_Point> table, double elastic_stiffness);

struct Envelope_Update {
    double Stress = 0;
    double Plastic = 0;
    double Tangent = 0;  // may be zero or negative on a falling branch
};

/// Stress for a strain, from the committed plastic strain. No stiffness, no stress.
Envelope_Update Envelope_Stress(const Envelope_Law& law, double plastic_old, double strain);

// Steel. Mapping from the records: Steel_Envelope(Steel_Strain, Steel_Stress
// over points 1 to Num_Steel_Points, the bar's Elastic_Modulus); the state is
// Plastic_Strain_Old, the strain the bar's axial strain since it was placed,
// less the steel's Thermal_Dilatation (Y_Values entry 1) times the host's
// temperature change since then. The result goes to Axial_Stress [MPa],
// Plastic_Strain and Tangent_Modulus; the force is the stress × Area.
Envelope_Law Steel_Envelope(std::span<const double> strains, std::span<const double> stresses,
                            double elastic_modulus);

// Bond at a bar end. Mapping from the records: Bond_Envelope(Bond_Slip,
// Bond_Stress over points 1 to Num_Bond_Points, the segment's bond stiffness
// Bond_Stress(2) / Bond_Slip(2)); the state is the segment's Plastic_Slip_Old
// and Max_Slip_Old, the slip its Slip (bar less host, along the bar). Perimeter
// and Length are the bar element's.
Envelope_Law Bond_Envelope(std::span<const double> slips, std::span<const double> stresses,
                           double stiffness);

struct Bond_State {
    double Plastic_Slip = 0;  // [mm]
    double Max_Slip = 0;      // largest |slip| [mm]

    bool operator==(const Bond_State&) const = default;
};

struct Bond_Update {
    Bond_State State;
    double Bond_Stress = 0;  // [MPa]
    double Force = 0;        // [N] on the end's share of the bar's surface
    double Stiffness = 0;    // [N/mm]
};

/// The same both ways, on Perimeter × Length / 2.
Bond_Update Bond_Slip_Update(const Envelope_Law& bond, const Bond_State& old, double slip,
                             double perimeter, double length);

/// Across the bar [N/mm]: Dowel_Stiffness [N/mm³] on Diameter × Length / 2.
double Dowel_Stiffness(double dowel_stiffness, double diameter, double length);
