#include "mechanics/principal_stress.h"

#include <cmath>

namespace {

float Radius(float sxx, float syy, float sxy) {
    float half_difference = (sxx - syy) / 2;
    return std::sqrt(half_difference * half_difference + sxy * sxy);
}

}  // namespace

float Principal_Stress_Max(float sxx, float syy, float sxy) {
    return (sxx + syy) / 2 + Radius(sxx, syy, sxy);
}

float Principal_Stress_Min(float sxx, float syy, float sxy) {
    return (sxx + syy) / 2 - Radius(sxx, syy, sxy);
}
