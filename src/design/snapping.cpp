#include "design/snapping.h"

#include <cmath>

#include "base/number_text.h"
#include "base/rounding.h"
#include "model/editor_state.h"
#include "model/settings.h"
#include "model/units.h"

namespace {
constexpr double Degrees_Per_Radian = 57.29577951;
constexpr int Max_Polar_Steps = 360;
}  // namespace

double Round_To_Multiple(double value, double step) {
    if (!(step > 0)) return value;
    double rounded = Round_Half_Even(value / step) * step;
    return std::isfinite(rounded) ? rounded : value;
}

bool Snap_To_Polar_Grid(float& x, float& y) {
    const View_State& v = view;
    if (!(v.Polar_Angle_Step > 0)) return false;
    double steps = Round_Half_Even((v.Polar_End_Angle - v.Polar_Start_Angle) / v.Polar_Angle_Step);
    if (!(steps <= Max_Polar_Steps)) return false;
    float best = 1e28f;
    float px = x, py = y;
    for (double radius : {v.Polar_Outer_Radius, v.Polar_Inner_Radius})
        for (int i = 0; i <= steps; ++i) {
            double a = (v.Polar_Start_Angle + i * v.Polar_Angle_Step) / Degrees_Per_Radian;
            double cx = v.Polar_X_Center + radius * std::cos(a), cy = v.Polar_Y_Center + radius * std::sin(a);
            float d = static_cast<float>((cy - py) * (cy - py) + (cx - px) * (cx - px));
            if (d < best) {
                best = d;
                x = static_cast<float>(cx);
                y = static_cast<float>(cy);
            }
        }
    return true;
}

void Snap_Point(float& x, float& y) {
    const View_State& v = view;
    x = static_cast<float>(Round_To_Multiple(x, v.Snap_Size));
    y = static_cast<float>(Round_To_Multiple(y, v.Snap_Size));
    editor.Snap_X = x;
    editor.Snap_Y = y;
    if (v.Snap_On_Grid == 1) {
        if (v.Rect_Grid_On) {
            x = static_cast<float>(Round_To_Multiple(x, v.Grid_X_Step));
            y = static_cast<float>(Round_To_Multiple(y, v.Grid_Y_Step));
        } else if (v.Polar_Grid_On) {
            Snap_To_Polar_Grid(x, y);
        }
    }
    editor.Mouse_X = Round_Half_Even(x * 10.0) / 10.0;
    editor.Mouse_Y = Round_Half_Even(y * 10.0) / 10.0;
}

std::string Mouse_Text(double mm) {
    if (!settings.SI_Units) return Number_Text(UnitConv(true, 1, mm), 2);
    std::string text = Number_Text(mm, 1);
    if (text.size() > 2 && text.back() == '0') text.resize(text.size() - 2);
    if (text == "-0") text = "0";
    return text;
}
