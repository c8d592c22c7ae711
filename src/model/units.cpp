#include "model/units.h"

#include <array>
#include <stdexcept>
#include <string>

#include "model/settings.h"

namespace {
// The literals of each formula; a quotient of two constants is formed first.
constexpr double Inch = 25.4, Pound = 0.45359237, Square_Inch = 645.16, Square_Yard = 0.83612736,
                 Cubic_Yard = 0.764554857984, Yard = 0.9144, Pound_Force = 4.4482216152605,
                 Kip = 4448.2216152605, Mile_Per_Hour = 0.44704, Btu = 1.05505585262;

constexpr Linear_Map Times(double factor) { return {0, factor, 1, 0}; }
constexpr Linear_Map Divided_By(double divisor) { return {0, 1, divisor, 0}; }

constexpr std::array<Unit_Category, Num_Unit_Categories> Categories = {{
    {"mm", "in", Times(0.03937), Times(Inch)},
    {"kg", "lb", Times(2.204623), Times(Pound)},
    {"\u00b0C", "\u00b0F", {0, 1.8, 1, 32}, {32, 1, 1.8, 0}},
    {"kPa", "psi", Times(Square_Inch / Kip), Times(Kip / Square_Inch)},
    {"m2", "yd2", Divided_By(Square_Yard), Times(Square_Yard)},
    {"m3", "yd3", Divided_By(Cubic_Yard), Times(Cubic_Yard)},
    {"m", "yd", Divided_By(Yard), Times(Yard)},
    {"N", "lbf", Divided_By(Pound_Force), Times(Pound_Force)},
    {"kN", "kip", Divided_By(Pound_Force), Times(Pound_Force)},
    {"kg/m3", "lb/yd3", Times(Cubic_Yard / Pound), Times(Pound / Cubic_Yard)},
    {"N/mm", "lbf/in", Times(Inch / Pound_Force), Times(Pound_Force / Inch)},
    {"MPa", "ksi", Times(Square_Inch / Kip), Times(Kip / Square_Inch)},
    {"m/s", "mph", Divided_By(Mile_Per_Hour), Times(Mile_Per_Hour)},
    {"W/m2K", "BtuIT/hft2oF", Times(334.450944 / 1899.100534716), Times(1899.100534716 / 334.450944)},
    {"W/mK", "BtuIT/hftoF", Times(1097.28 / 1899.100534716), Times(1899.100534716 / 1097.28)},
    {"kJ/m3K", "BtuIT/yd3oF", Times(Cubic_Yard / 1.899100534716), Times(1.899100534716 / Cubic_Yard)},
    {"W/m2", "BtuIT/hft2", Times(334.450944 / 1055.05585262), Times(1055.05585262 / 334.450944)},
    {"kJ", "BtuIT", Divided_By(Btu), Times(Btu)},
    {"N/mm3", "kip/in3", Times(16387.064 / Kip), Times(Kip / 16387.064)},
    {"per \u00b0C", "per \u00b0F", Divided_By(1.8), Times(1.8)},
    {"kJ/m3", "BtuIT/yd3", Times(Cubic_Yard / Btu), Times(Btu / Cubic_Yard)},
    {"K", "\u00b0F", {273.15, 1.8, 1, 32}, {32, 1, 1.8, 273.15}},
    {"per MPa per \u00b0C", "per ksi per \u00b0F", Times(Kip / 1161.288), Times(1161.288 / Kip)},
}};

bool Valid(int category) { return category >= 1 && category <= Num_Unit_Categories; }
}  // namespace

const Unit_Category& Unit_Category_Of(int category) {
    if (!Valid(category)) throw std::out_of_range("unit category " + std::to_string(category));
    return Categories[static_cast<std::size_t>(category - 1)];
}

double UnitConv(bool si_to_imperial, int category, double value) {
    if (!Valid(category)) return 0;
    const Unit_Category& c = Unit_Category_Of(category);
    return si_to_imperial ? c.To_Imperial(value) : c.To_SI(value);
}

double To_Display(int category, double value) {
    return settings.SI_Units || category == 0 ? value : UnitConv(true, category, value);
}

double From_Display(int category, double shown) {
    return settings.SI_Units || category == 0 ? shown : UnitConv(false, category, shown);
}

const Unit_System_Texts& System_Texts(bool si_units) {
    static constexpr Unit_System_Texts texts[2] = {
        {"Units: length in mm, angle in degrees", "Capacity liquid [kJ/m3K]:", "Transfer coeff. [W/m2K]:",
         "Diameter pipes [mm]:"},
        {"Units: length in inches, angle in degrees", "Capacity liquid [BtuIT/yd3oF]:",
         "Transfer coeff. [BtuIT/hft2oF]:", "Diameter pipes [in]:"},
    };
    return texts[si_units ? 0 : 1];
}

const char* Unit_Text(int category) {
    if (category == 0) return "";
    const Unit_Category& c = Unit_Category_Of(category);
    return settings.SI_Units ? c.SI_Unit : c.Imperial_Unit;
}

Time_Function Function_To_Imperial(const Time_Function& source, std::string_view kind, bool point_spring,
                                   bool line_spring) {
    Time_Function f = source;
    auto convert = [](int category, double& x) { x = UnitConv(true, category, x); };
    auto convert_values = [&](int constant_category, int value_category) {
        convert(constant_category, f.Constant);
        convert(value_category, f.Average);
        for (double& a : f.Amplitude) convert(value_category, a);
        for (double& v : f.Values) convert(value_category, v);
        convert(value_category, f.Cut_Off);
    };
    if (kind == "Temperature") {
        convert_values(3, 3);
        f.Amplitude = source.Amplitude;
        for (double& a : f.Amplitude) a *= 1.8;  // a temperature difference
    } else if (kind == "Radiation") {
        convert_values(17, 17);
    } else if (kind == "Flow") {
        convert_values(6, 6);
    } else if (kind == "Displacement") {
        convert_values(1, 1);
    } else if (kind == "Water Pressure") {
        convert_values(7, 7);
    } else if (kind == "Spring" && (point_spring || line_spring)) {
        // The abscissa is the support displacement [mm], not time.
        if (point_spring) convert_values(12, 11);
        else convert_values(19, 12);
        for (double& w : f.Frequency) w = UnitConv(false, 1, w);  // per mm to per inch
        for (double& p : f.Phase) convert(1, p);
        for (double& t : f.Times) convert(1, t);
    }
    return f;
}
