#include "conditions/convection.h"

#include <cmath>

double Free_Surface_Convection(double wind_speed) {
    if (wind_speed < 5) return 5.6 + 4 * wind_speed;
    return 7.2 * std::pow(wind_speed, 0.78);
}

double Covered_Convection(double wind_speed, const std::vector<Cover_Layer>& layers) {
    double resistance = 1 / Free_Surface_Convection(wind_speed);
    for (const Cover_Layer& layer : layers)
        resistance += layer.Thickness * 0.001 / Cover_Materials.at(layer.Material - 1).Conductivity;
    return 1 / resistance;
}
