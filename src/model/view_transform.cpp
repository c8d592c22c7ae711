#include "model/view_transform.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "model/settings.h"

namespace {

constexpr double Picture_Limit = 1e8;
constexpr World_Rectangle Default_Grid{0, 0, 2000, 1500};

double Hold(double v) { return std::clamp(v, -Picture_Limit, Picture_Limit); }

bool Has_Extent(const World_Rectangle& r) {
    return std::isfinite(r.X_Min) && std::isfinite(r.X_Max) && std::isfinite(r.Y_Min) && std::isfinite(r.Y_Max) &&
           r.X_Max > r.X_Min && r.Y_Max > r.Y_Min;
}

}  // namespace

World_Rectangle Fit_Region() {
    if (view.Zoom_Active) {
        World_Rectangle zoom{view.Zoom_X1, view.Zoom_Y1, view.Zoom_X2, view.Zoom_Y2};
        if (Has_Extent(zoom)) return zoom;
    }
    World_Rectangle grid{view.Grid_X_Min, view.Grid_Y_Min, view.Grid_X_Max, view.Grid_Y_Max};
    return Has_Extent(grid) ? grid : Default_Grid;
}

void Fit_View(const World_Rectangle& region, int width, int height, int margin) {
    const World_Rectangle& r = Has_Extent(region) ? region : Default_Grid;
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (margin < 0 || 2 * margin >= std::min(width, height)) margin = 0;
    double scale = std::min((width - 2 * margin) / (r.X_Max - r.X_Min), (height - 2 * margin) / (r.Y_Max - r.Y_Min));
    view.View_Scale_X = scale;
    view.View_Scale_Y = scale;
    view.View_X0 = (r.X_Min + r.X_Max) / 2 - width / (2 * scale);
    view.View_Y0 = (r.Y_Min + r.Y_Max) / 2 - height / (2 * scale);
    view.View_Height_Pixels = height;
}

double Picture_X(double x) { return (x - view.View_X0) * view.View_Scale_X; }

double Picture_Y(double y) { return view.View_Height_Pixels - (y - view.View_Y0) * view.View_Scale_Y; }

int To_Pixel_X(double x) { return Round_To_Int(Hold(Picture_X(x))); }

int To_Pixel_Y(double y) {
    return view.View_Height_Pixels - Round_To_Int(Hold((y - view.View_Y0) * view.View_Scale_Y));
}

double World_X(double picture_x) { return picture_x / view.View_Scale_X + view.View_X0; }

double World_Y(double picture_y) { return (view.View_Height_Pixels - picture_y) / view.View_Scale_Y + view.View_Y0; }

bool Zoom_To_Rectangle(double x1, double y1, double x2, double y2) {
    view.Zoom_Pending = false;
    double wx1 = World_X(x1), wx2 = World_X(x2), wy1 = World_Y(y1), wy2 = World_Y(y2);
    if (wx1 == wx2 || wy1 == wy2) return false;
    view.Zoom_X1 = std::min(wx1, wx2), view.Zoom_X2 = std::max(wx1, wx2);
    view.Zoom_Y1 = std::min(wy1, wy2), view.Zoom_Y2 = std::max(wy1, wy2);
    view.Zoom_Active = true;
    return true;
}
