#include "objects/function_plot.h"

#include <algorithm>
#include <cmath>

#include "model/project.h"
#include "model/settings.h"
#include "model/units.h"
#include "objects/function_editing.h"

namespace {

/// Points of f from t0 while t < t1, a step dt at a time, the last step
/// passing t1 by less than dt.
Plot_Points Sample(const Time_Function& f, double t0, double t1, double dt) {
    Plot_Points points{{t0, Time_Function_Value(f, t0)}};
    if (!(dt > 0) || !(t1 > t0)) return points;
    double t = t0;
    for (int i = 1; t < t1; ++i) {
        t = t0 + i * dt;  // by count, so that rounding never adds a step
        points.emplace_back(t, Time_Function_Value(f, t));
    }
    return points;
}

void Periodic_Span(const Time_Function& f, double& t_max, double& dt) {
    // A term of frequency 0 adds nothing and has no period.
    double f_min = 0, f_max = 0;
    int n = std::min({f.Num_Sines, f.Frequency.Count()});
    for (int k = 1; k <= n; ++k) {
        double w = std::abs(f.Frequency[k]);
        if (w == 0 || !std::isfinite(w)) continue;
        f_min = f_min == 0 ? w : std::min(f_min, w);
        f_max = std::max(f_max, w);
    }
    if (f_min == 0) {
        t_max = 24, dt = 0.75;
        return;
    }
    t_max = 24 / f_min;
    dt = std::max(24 / (32 * f_max), t_max / Max_Plot_Segments);
}

}  // namespace

bool Function_Extremes(const Time_Function& f, double& minimum, double& maximum) {
    if (f.Is_Constant) {
        minimum = maximum = f.Constant;
    } else if (f.Is_Periodic) {
        double swing = 0;
        int n = std::min(f.Num_Sines, f.Amplitude.Count());
        for (int k = 1; k <= n; ++k) swing += std::abs(f.Amplitude[k]);
        minimum = f.Average - swing, maximum = f.Average + swing;
    } else if (f.Is_Table) {
        int n = std::min({f.Num_Points, f.Times.Count(), f.Values.Count()});
        minimum = maximum = 0;  // a table without points evaluates to 0
        for (int i = 1; i <= n; ++i) {
            minimum = i == 1 ? f.Values[i] : std::min(minimum, f.Values[i]);
            maximum = i == 1 ? f.Values[i] : std::max(maximum, f.Values[i]);
        }
    } else {
        return false;
    }
    return true;
}

Function_Plot Plan_Function_Plot(const Time_Function& f, std::string_view kind) {
    Function_Plot plot;
    if (!Function_Extremes(f, plot.Vmin, plot.Vmax)) plot.Vmin = plot.Vmax = 0;
    if (f.Is_Constant && kind == "Flow") plot.Vmin = 0;
    if (plot.Vmax == plot.Vmin) {
        if (kind == "Moisture Potential") plot.Vmin = 0, plot.Vmax = 1;
        else plot.Vmin -= 1, plot.Vmax += 1;
    }
    if (f.Is_Constant) {
        plot.Has_Level = true, plot.Level = f.Constant;
        plot.Curve = {{plot.Tmin, f.Constant}, {plot.Tmax, f.Constant}};
    } else if (f.Is_Periodic) {
        double t_max = 24, dt = 0.75;
        Periodic_Span(f, t_max, dt);
        plot.Has_Abscissa = true, plot.Tmin = 0, plot.Tmax = t_max;
        plot.Has_Level = true, plot.Level = f.Average, plot.Level_Dashed = true;
        plot.Curve = Sample(f, 0, t_max, dt);
    } else if (f.Is_Table) {
        int n = std::min({f.Num_Points, f.Times.Count(), f.Values.Count()});
        plot.Has_Abscissa = true;
        plot.Tmin = n >= 1 ? f.Times[1] : 0;
        plot.Tmax = n >= 1 ? f.Times[n] : 0;
        if (plot.Tmax <= plot.Tmin) plot.Tmax = plot.Tmin + 1;
        if (n >= 1) plot.Curve = Sample(f, plot.Tmin, plot.Tmax, (plot.Tmax - plot.Tmin) / 250);
    }
    return plot;
}

namespace {

/// The period's function of the kind as shown, or null when its number names none.
const Time_Function* Period_Function(Function_Kind kind, int number, Time_Function& shown) {
    const List<Time_Function>& functions = project.Functions(kind);
    if (number < 1 || number > functions.Count() || number > project.Num_Functions(kind)) return nullptr;
    const char* word = kind == Function_Kind::Temperature ? "Temperature" : "Radiation";
    shown = settings.SI_Units ? functions[number] : Function_To_Imperial(functions[number], word, false, false);
    return &shown;
}

const char* Overview_Caption(int option) {
    switch (option) {
        case 0: return "Temperature functions at border: ";
        case 1: return "Convection coefficient at border: ";
        case 3: return "Radiation functions at border: ";
        case 4: return "Emmissivity coefficient 'es' at border: ";
        case 5: return "Emmissivity coefficient 'ea' at border: ";
        case 6: return "Emmissivity coefficient 'er' at border: ";
    }
    return "";
}

}  // namespace

Border_Overview_Plot Plan_Border_Overview(const Border_Record& border, int number, int option) {
    Border_Overview_Plot plot;
    plot.Caption = Overview_Caption(option) + std::to_string(number);
    int periods = std::min(border.Num_Thermal_Periods, border.Thermal_Periods.Count());
    if (periods < 1) {
        plot.Vmin = 0, plot.Vmax = 0;
    } else {
        plot.Has_Periods = true;
        plot.Tmin = border.Thermal_Periods[1].From;
        plot.Tmax = border.Thermal_Periods[periods].Until;
        if (!(plot.Tmax > plot.Tmin)) plot.Tmax = plot.Tmin + 1;
    }
    for (int k = 1; k < periods; ++k) plot.Boundaries.push_back(border.Thermal_Periods[k].Until);

    bool ranged = false;
    auto widen = [&](double low, double high) {
        plot.Vmin = ranged ? std::min(plot.Vmin, low) : low;
        plot.Vmax = ranged ? std::max(plot.Vmax, high) : high;
        ranged = true;
    };
    bool curves = option == 0 || option == 3;
    for (int p = 1; p <= periods; ++p) {
        const Thermal_Period& period = border.Thermal_Periods[p];
        double level = 0;
        bool drawn = false;
        if (curves) {
            Time_Function shown;
            const Time_Function* f =
                option == 0 ? Period_Function(Function_Kind::Temperature, period.Temperature_Function, shown)
                            : Period_Function(Function_Kind::Radiation, period.Radiation_Function, shown);
            double low = 0, high = 0;
            if (!f || !Function_Extremes(*f, low, high)) continue;  // no function: no curve, no range
            widen(low, high);
            // The step is measured from the start of the first period.
            double dt = (period.Until - plot.Tmin) / 100;
            if (dt > 0 && period.Until > period.From) plot.Curves.push_back(Sample(*f, period.From, period.Until, dt));
            continue;
        }
        if (option == 1) {
            level = settings.SI_Units ? period.Convection : UnitConv(true, 14, period.Convection);
            widen(0, level);
            drawn = period.Has_Convection;
        } else if (option >= 4 && option <= 6) {
            level = option == 4 ? period.Es : option == 5 ? period.Ea : period.Er;
            widen(0, 1);
            drawn = period.Has_Radiation;
        }
        if (drawn) plot.Curves.push_back({{period.From, level}, {period.Until, level}});
    }
    if (!ranged) plot.Vmin = plot.Vmax = 0;
    if (plot.Vmax == plot.Vmin) plot.Vmin -= 1, plot.Vmax += 1;
    return plot;
}
