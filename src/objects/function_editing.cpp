#include "objects/function_editing.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "model/editor_state.h"
#include "model/settings.h"
#include "model/units.h"

namespace {

constexpr Function_Kind_Texts Kinds[] = {
    {"Temperature", "Temperature function ", "Temperature", "oC", "oF", "oC", "oF", "oC", "oF",
     "Average Temperature", "Temperature oC", "Temperature oF", "Temperature [oC]", "Temperature [oF]", 1},
    {"Radiation", "Radiation function ", "Radiation", "W/m2", "BtuIT/hft2", "W/m2", "BtuIT/hft2", "W/m2",
     "BtuIT/hft2", "Average radiation", "Radiation W/m2", "Radiation BtuIT/hft2", "Radiation [W/m2]",
     "Radiation [BtuIT/hft2]", 0},
    {"Flow", "Flow rate function ", "Flow rate", "m3/h", "yd3/h", "m3/h", "yd3/h", "m3/h", "yd3/h", "Average rate",
     "Flow rate m3/h", "Flow rate yd3/h", "Flow rate [m3/h]", "Flow rate [yd3/h]", 3},
    {"Displacement", "Displacement function ", "Displacement", "mm", "in", "mm", "in", "mm", "in",
     "Average displacement", "Displacement mm", "Displacement in", "Displacement [mm]", "Displacement [in]", 3},
    {"Spring", "Spring function ", "Stiffness", "[MPa] or [MPa/mm]", "[ksi] or [ksi/in]", "", "", "", "", "Average",
     "[N/mm] or [MPa]", "[lbf/in] or [ksi]", "Line Force [N/mm] or Line Stress [MPa]",
     "Line Force [lbf/in] or Line Stress [ksi]", 3},
    {"Moisture Potential", "Potential function ", "[-]", "", "", "", "", "", "", "Average Potential", "Potential [-]",
     "Potential [-]", "Moisture Potential [-]", "Moisture Potential [-]", 3},
    {"Water Pressure", "Water pressure function", "[m]", "", "", "", "", "", "", "Average Pressure", "Pressure [m]",
     "Pressure [yd]", "Water pressure [m]", "Water pressure [yd]", 3},
    {"Load", "Load Function ", "[-]", "", "", "", "", "", "", "Average Load", "Load", "Load", "Load [-]", "Load [-]",
     3},
};

/// The unit categories of the constant and of the other values; 0: none.
struct Value_Categories {
    int Constant = 0, Value = 0;
};

Value_Categories Categories_Of(std::string_view kind) {
    if (kind == "Temperature") return {3, 3};
    if (kind == "Radiation") return {17, 17};
    if (kind == "Flow") return {6, 6};
    if (kind == "Displacement") return {1, 1};
    if (kind == "Water Pressure") return {7, 7};
    if (kind == "Spring") {
        if (Point_Spring_Mode()) return {12, 11};
        if (Line_Spring_Mode()) return {19, 12};
    }
    return {};
}

bool Converted(std::string_view kind) {
    if (settings.SI_Units) return false;
    // A spring outside the support modes has no imperial units: it stays S.I.
    return kind != "Spring" || Point_Spring_Mode() || Line_Spring_Mode();
}

double Convert(bool to_imperial, std::string_view kind, Function_Field field, double x) {
    if (!Converted(kind)) return x;
    Value_Categories c = Categories_Of(kind);
    bool spring = kind == "Spring";
    switch (field) {
        case Function_Field::Constant: return c.Constant ? UnitConv(to_imperial, c.Constant, x) : x;
        case Function_Field::Value: return c.Value ? UnitConv(to_imperial, c.Value, x) : x;
        case Function_Field::Amplitude:
            if (kind == "Temperature") return to_imperial ? x * 1.8 : x / 1.8;  // a difference
            return c.Value ? UnitConv(to_imperial, c.Value, x) : x;
        case Function_Field::Abscissa: return spring ? UnitConv(to_imperial, 1, x) : x;
        case Function_Field::Frequency: return spring ? UnitConv(!to_imperial, 1, x) : x;  // per length
    }
    return x;
}

/// Rebuilds the points in the order of order (point numbers).
void Reorder(Time_Function& f, const std::vector<int>& order) {
    List<double> times(f.Num_Points), values(f.Num_Points);
    for (int i = 1; i <= f.Num_Points; ++i) {
        times[i] = f.Times[order[static_cast<std::size_t>(i - 1)]];
        values[i] = f.Values[order[static_cast<std::size_t>(i - 1)]];
    }
    f.Times = std::move(times);
    f.Values = std::move(values);
}

}  // namespace

const Function_Kind_Texts* Kind_Texts(std::string_view kind) {
    for (const auto& k : Kinds)
        if (kind == k.Word) return &k;
    return nullptr;
}

bool Point_Spring_Mode() { return In_Mode(Object_Mode_Kind::Support_P); }
bool Line_Spring_Mode() { return In_Mode(Object_Mode_Kind::Support_L); }

bool Function_Shown_In_SI(std::string_view kind) { return !Converted(kind); }

double Function_Shown(std::string_view kind, Function_Field field, double si) {
    return Convert(true, kind, field, si);
}

double Function_Stored(std::string_view kind, Function_Field field, double shown) {
    return Convert(false, kind, field, shown);
}

Time_Function Function_As_Shown(const Time_Function& f, std::string_view kind) {
    if (!Converted(kind)) return f;
    return Function_To_Imperial(f, kind, Point_Spring_Mode(), Line_Spring_Mode());
}

int Add_Sine_Term(Time_Function& f) {
    int n = f.Num_Sines + 1;
    f.Amplitude.Resize(n), f.Frequency.Resize(n), f.Phase.Resize(n);
    f.Amplitude[n] = 3, f.Frequency[n] = 1, f.Phase[n] = 0;
    f.Num_Sines = n;
    return n;
}

bool Delete_Sine_Term(Time_Function& f, int k) {
    if (k < 1 || k > f.Num_Sines || f.Num_Sines < 2) return false;
    f.Amplitude.Remove(k), f.Frequency.Remove(k), f.Phase.Remove(k);
    --f.Num_Sines;
    return true;
}

namespace {
/// The points' numbers in time order; points of equal time keep their order.
std::vector<int> Time_Order(const Time_Function& f) {
    std::vector<int> order(static_cast<std::size_t>(f.Num_Points));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&f](int a, int b) { return f.Times[a] < f.Times[b]; });
    return order;
}
}  // namespace

void Sort_Points(Time_Function& f) { Reorder(f, Time_Order(f)); }

int Set_Point_Time(Time_Function& f, int r, double t) {
    if (r < 1 || r > f.Num_Points) return r;
    f.Times[r] = t;
    std::vector<int> order = Time_Order(f);
    Reorder(f, order);
    return static_cast<int>(std::find(order.begin(), order.end(), r) - order.begin()) + 1;
}

int Add_Point(Time_Function& f, double t, bool* added) {
    if (added) *added = false;
    for (int i = 1; i <= f.Num_Points; ++i)
        if (f.Times[i] == t) return i;
    int n = ++f.Num_Points;
    f.Times.Resize(n), f.Values.Resize(n);
    f.Times[n] = t, f.Values[n] = 0;
    Sort_Points(f);
    if (added) *added = true;
    for (int i = 1; i <= f.Num_Points; ++i)
        if (f.Times[i] == t) return i;
    return n;
}

bool Delete_Point(Time_Function& f, int r) {
    if (r < 1 || r > f.Num_Points) return false;
    f.Times.Remove(r), f.Values.Remove(r);
    --f.Num_Points;
    return true;
}

void Keep_Two_Points(Time_Function& f) {
    f.Num_Points = std::min(f.Num_Points, 2);
    f.Times.Resize(f.Num_Points), f.Values.Resize(f.Num_Points);
}

void Replace_Points(Time_Function& f, const List<double>& times, const List<double>& values) {
    f.Num_Points = times.Count();
    f.Times = times;
    f.Values = values;
    Sort_Points(f);
}
