#include "model/angle.h"

#include <cmath>

float Atan2(float dy, float dX) {
    constexpr float pi = 3.141592654f;
    if (dX != 0) {
        float a = static_cast<float>(std::atan(dy / dX));
        if (a > 0) return dy >= 0 ? a : a - pi;
        if (a < 0) return dy > 0 ? a + pi : a;
        return dX < 0 ? pi : 0.0f;
    }
    if (dy > 0) return 1.5707964f;
    if (dy < 0) return -1.570796327f;
    return 0;
}
