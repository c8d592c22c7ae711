#pragma once
// The surface heat-transfer coefficient of the convection wizard: from the
// wind speed for a free surface, and through layers of formwork and
// insulation for a covered one.

#include <array>
#include <vector>

struct Cover_Material {
    const char* Name;
    double Conductivity;  // [W/mK]
};

/// The cover materials, numbered 1 to 4 in the wizard.
inline constexpr std::array<Cover_Material, 4> Cover_Materials{{
    {"Plywood", 0.17},
    {"Plastic foil", 0.17},
    {"Polystyrene", 0.035},
    {"Steel", 52},
}};

/// Wind speed [m/s] of Beaufort numbers 0 to 12.
inline constexpr std::array<double, 13> Beaufort_Speeds{0.2, 1.5, 3.3, 5.4, 7.9, 10.7, 13.8,
                                                        17.1, 20.7, 24.4, 28.4, 32.6, 50};

struct Cover_Layer {
    int Material = 1;        // 1 to 4
    double Thickness = 18;   // [mm]
};

/// The free-surface coefficient [W/m2K] at a wind speed [m/s]; the two laws
/// meet near 5 m/s, where the second takes over.
double Free_Surface_Convection(double wind_speed);

/// The coefficient [W/m2K] of a surface under the layers, in series with the
/// free-surface film; no layers give the free-surface value.
double Covered_Convection(double wind_speed, const std::vector<Cover_Layer>& layers);
