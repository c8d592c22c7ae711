#include "design/drawing_aids.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>

#include "base/host.h"
#include "base/number_text.h"
#include "base/sequential_file.h"
#include "model/settings.h"
#include "model/units.h"
#include "model/value_limits.h"

namespace {

constexpr int Length = 1;             // the unit category of lengths
constexpr double Max_Grid_Steps = 100;
constexpr double Max_Polar_Steps = 360;

double Shown(double mm) { return Lengths_In_Inches() ? UnitConv(true, Length, mm) : mm; }
double Stored(double shown) { return Lengths_In_Inches() ? UnitConv(false, Length, shown) : shown; }
/// A typed length that the design can hold: within 1000 km once in mm, as the run wants its nodes.
bool Within_Reach(double shown) { return Usable_Coordinate(Stored(shown)); }
/// A length box of a tab: its index, typed value and the setting it goes to [mm].
struct Length_Field {
    int Box;
    double Typed;
    double* Setting;
};

/// Stores each typed length in mm; a box that still shows its setting as written leaves it, for the two unit
/// factors of inches are not each other's inverse, and an Apply would move every length of its tab a little.
void Store_Lengths(std::span<const std::string> texts, std::span<const std::string> written,
                   std::initializer_list<Length_Field> lengths) {
    for (const Length_Field& l : lengths)
        if (texts[l.Box] != written[l.Box]) *l.Setting = Stored(l.Typed);
}

/// A failed check: its message, and the boxes that show the stored values again.
bool Refuse(const std::string& message, Msg_Icon icon, std::vector<int>& write_back, std::vector<int> boxes) {
    Msg_Box(message, Msg_Buttons::OK, icon);
    write_back = std::move(boxes);
    return false;
}

/// A length box of a grid tab: its index, typed value and name.
struct Typed_Length {
    int Box;
    double Typed;
    const char* Name;
};

/// A grid beyond 1000 km lies outside any structure, and a step that wide snaps every point to 0.
bool Lengths_Within_Reach(std::initializer_list<Typed_Length> lengths, std::vector<int>& write_back) {
    for (const Typed_Length& l : lengths)
        if (!Within_Reach(l.Typed))
            return Refuse(std::string(l.Name) + " lies beyond 1000 km.", Msg_Icon::Critical, write_back, {l.Box});
    return true;
}

}  // namespace

bool Lengths_In_Inches() { return !settings.SI_Units; }

std::string General_Text(double value, int digits) {
    std::string text = File_Number_Text(value, digits);
    if (number_text.Decimal_Comma) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::array<std::string, 6> Rect_Grid_Texts() {
    const View_State& v = view;
    std::array<std::string, 6> t;
    double values[] = {v.Grid_X_Min, v.Grid_X_Max, v.Grid_X_Step, v.Grid_Y_Min, v.Grid_Y_Max, v.Grid_Y_Step};
    for (int k = 0; k < 6; ++k) t[k] = General_Text(Shown(values[k]));
    return t;
}

std::array<std::string, 7> Polar_Grid_Texts() {
    const View_State& v = view;
    return {General_Text(Shown(v.Polar_X_Center)),    General_Text(Shown(v.Polar_Y_Center)),
            General_Text(Shown(v.Polar_Outer_Radius)), General_Text(v.Polar_Start_Angle),
            General_Text(v.Polar_End_Angle),           General_Text(v.Polar_Angle_Step),
            General_Text(Shown(v.Polar_Inner_Radius))};
}

std::array<std::string, 2> Snap_Texts() {
    return {General_Text(Shown(view.Snap_Size)), General_Text(view.Pick_Tolerance, 7)};
}

Visible_Checks Visible_Settings() {
    const View_State& v = view;
    return {v.Nodes_Shown,     v.Macros_Shown,     v.Borders_Shown, v.Circuits_Shown, false,
            v.Rect_Grid_Shown, v.Polar_Grid_Shown, v.Frame_Shown,   v.Axes_Shown};
}

bool Apply_Visible(const Visible_Checks& c) {
    View_State& v = view;
    v.Nodes_Shown = c[0];
    v.Macros_Shown = c[1];
    v.Borders_Shown = c[2];
    v.Circuits_Shown = c[3];
    v.Frame_Shown = c[7];
    v.Axes_Shown = c[8];
    v.Rect_Grid_On = v.Polar_Grid_On = false;
    v.Rect_Grid_Shown = c[5];
    if (c[5]) v.Rect_Grid_On = v.Snap_On_Grid == 1;
    v.Polar_Grid_Shown = c[6];
    if (c[6]) v.Polar_Grid_On = v.Snap_On_Grid == 1;
    if (!c[5] && !c[6]) v.Snap_On_Grid = 0;
    return c[5] || c[6];
}

void Derive_Grid_Snap() {
    View_State& v = view;
    v.Rect_Grid_On = v.Polar_Grid_On = false;
    if (v.Snap_On_Grid != 1) return;
    if (v.Rect_Grid_Shown)
        v.Rect_Grid_On = true;
    else if (v.Polar_Grid_Shown)
        v.Polar_Grid_On = true;
}

bool Apply_Rect_Grid(const std::array<std::string, 6>& t, std::vector<int>& write_back) {
    write_back.clear();
    double xmin = Check_Number(t[0]), xmax = Check_Number(t[1]);
    if (xmax <= xmin) return Refuse("X_max < X_min", Msg_Icon::Critical, write_back, {0, 1});
    double xinc = Check_Number(t[2]);
    if (xinc <= 0) return Refuse("X_increment =< 0", Msg_Icon::Critical, write_back, {2});
    if (!Lengths_Within_Reach({{0, xmin, "X_min"}, {1, xmax, "X_max"}, {2, xinc, "X_increment"}}, write_back))
        return false;
    if ((xmax - xmin) / xinc > Max_Grid_Steps)
        return Refuse("X_increment is te klein", Msg_Icon::Information, write_back, {});
    double ymin = Check_Number(t[3]), ymax = Check_Number(t[4]);
    if (ymax <= ymin) return Refuse("Y_max < Y_min", Msg_Icon::Critical, write_back, {3, 4});
    double yinc = Check_Number(t[5]);
    if (yinc <= 0) return Refuse("Y_increment =< 0", Msg_Icon::Critical, write_back, {5});
    if (!Lengths_Within_Reach({{3, ymin, "Y_min"}, {4, ymax, "Y_max"}, {5, yinc, "Y_increment"}}, write_back))
        return false;
    if ((ymax - ymin) / yinc > Max_Grid_Steps)
        return Refuse("Y_increment is te klein", Msg_Icon::Information, write_back, {});

    View_State& v = view;
    Store_Lengths(t, Rect_Grid_Texts(),
                  {{0, xmin, &v.Grid_X_Min}, {1, xmax, &v.Grid_X_Max}, {2, xinc, &v.Grid_X_Step},
                   {3, ymin, &v.Grid_Y_Min}, {4, ymax, &v.Grid_Y_Max}, {5, yinc, &v.Grid_Y_Step}});
    v.Rect_Grid_Shown = true;
    v.Polar_Grid_Shown = false;
    Derive_Grid_Snap();
    return true;
}

bool Apply_Polar_Grid(const std::array<std::string, 7>& t, std::vector<int>& write_back) {
    write_back.clear();
    double x = Check_Number(t[0]), y = Check_Number(t[1]);
    double outer = Check_Number(t[2]);
    if (outer <= 0) return Refuse("Outer radius =< 0", Msg_Icon::Critical, write_back, {2});
    double inner = Check_Number(t[6]);
    if (inner <= 0) return Refuse("Inner radius =< 0", Msg_Icon::Critical, write_back, {6});
    if (!Lengths_Within_Reach(
            {{0, x, "X center"}, {1, y, "Y center"}, {2, outer, "Outer radius"}, {6, inner, "Inner radius"}},
            write_back))
        return false;
    double start = Check_Number(t[3]), end = Check_Number(t[4]);
    if (end <= start) return Refuse("Eindhoek < Starthoek", Msg_Icon::Critical, write_back, {3, 4});
    double step = Check_Number(t[5]);
    if (step <= 0) return Refuse("Increment =< 0", Msg_Icon::Critical, write_back, {5});
    // The cosine of an angle far past a turn says nothing of the direction meant; a whole ring may start anywhere.
    if (!Usable_Angle(start))
        return Refuse("Start angle lies beyond a whole turn (360 degrees).", Msg_Icon::Critical, write_back, {3});
    if (!Usable_Angle(end - start))
        return Refuse("End angle lies more than a whole turn (360 degrees) past the start angle.", Msg_Icon::Critical,
                      write_back, {4});
    // Every mouse move tests each point of the grid.
    if ((end - start) / step > Max_Polar_Steps)
        return Refuse("Increment is te klein", Msg_Icon::Information, write_back, {});

    View_State& v = view;
    Store_Lengths(t, Polar_Grid_Texts(),
                  {{0, x, &v.Polar_X_Center}, {1, y, &v.Polar_Y_Center}, {2, outer, &v.Polar_Outer_Radius},
                   {6, inner, &v.Polar_Inner_Radius}});
    v.Polar_Start_Angle = start;
    v.Polar_End_Angle = end;
    v.Polar_Angle_Step = step;
    v.Rect_Grid_Shown = false;
    v.Polar_Grid_Shown = true;
    v.Snap_On_Grid = 1;
    Derive_Grid_Snap();
    return true;
}

bool Apply_Snap(const std::array<std::string, 2>& t, bool snap_on_grid, std::vector<int>& write_back) {
    write_back.clear();
    double snap = Check_Number(t[0]);
    if (snap <= 0) return Refuse("Snap grootte =< 0", Msg_Icon::Critical, write_back, {0});
    if (!Lengths_Within_Reach({{0, snap, "Snap size"}}, write_back)) return false;
    double radius = Check_Number(t[1]);
    if (radius <= 0) return Refuse("Aktiestraal van de muis =< 0", Msg_Icon::Critical, write_back, {1});
    // The radius is kept as a single: past its largest value it would be infinite, which no project file holds.
    if (radius > std::numeric_limits<float>::max())
        return Refuse("The action radius of the mouse is too large to be kept.", Msg_Icon::Critical, write_back, {1});

    View_State& v = view;
    Store_Lengths(t, Snap_Texts(), {{0, snap, &v.Snap_Size}});
    v.Pick_Tolerance = static_cast<float>(radius);
    v.Snap_On_Grid = snap_on_grid ? 1 : 0;
    Derive_Grid_Snap();
    return true;
}
