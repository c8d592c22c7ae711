// Capacity, conductivity, heat of hydration and the adiabatic temperature rise.

#include <cmath>

#include "base/number_text.h"
#include "materials/material_views.h"
#include "model/settings.h"
#include "model/thermal_laws.h"
#include "model/units.h"

namespace {
/// A property linear in the evaporable water: a line from its dry value, else its value as text.
Material_View Water_Law(bool water_dependent, double dry, double value, double reference_water, int category,
                        const std::string& name, const std::string& si_title_unit, const std::string& title_unit,
                        const std::string& si_text_unit) {
    Material_View view;
    if (!water_dependent) {
        Write_Lines(view, name + " " + FN(Shown(category, value), 8, 2) + (SI_Shown() ? si_text_unit : title_unit),
                    "(Independent of water content)");
        return view;
    }
    Property_Plot plot;
    plot.X = {0, Shown(10, reference_water)};
    plot.Y = {Shown(category, dry), Shown(category, value)};
    plot.X_Min = 0;
    plot.X_Max = plot.X[1];
    plot.Y_Min = plot.Y[0];
    plot.Y_Max = plot.Y[1];
    plot.Y_Title = name + (SI_Shown() ? si_title_unit : title_unit);
    plot.X_Title = SI_Shown() ? "Evaporable Water Content [kg/m3]" : "Evaporable Water Content [lb/yd3]";
    Finish_Curve(view, std::move(plot));
    return view;
}

Material_View Source_View(const Material_Record& m) {
    Material_View view;
    const Hydration_Record& h = m.Hydration;
    const std::string& model = h.Hydration_Model;
    if (model == "CONS") {
        Write_Lines(view,
                    "Heat rate = " + FN(Shown(21, h.Heat), 8, 2) + (SI_Shown() ? " [kW/m3]" : " [BtuIT/syd3]"),
                    "(The heat rate is constant !)");
        return view;
    }
    bool core = model == "CORE";
    if (!core && model != "DANI") return view;
    Property_Plot plot;
    plot.Y_Title = SI_Shown() ? "Heat of hydration [kJ/m3]" : "Heat of hydration [BtuIT/yd3]";
    plot.X_Title = "Maturity [h]";
    plot.X_Min = 0;
    plot.X_Max = 96;
    plot.Y_Min = 0;
    plot.Y_Max = Shown(21, h.Heat);
    // The heat released from maturity 0, summed a quarter hour at a time as the law gives it.
    double heat = 0;
    plot.X.push_back(0);
    plot.Y.push_back(0);
    for (int i = 2; i <= 385; ++i) {
        double m1 = (i - 2) * 0.25, m2 = (i - 1) * 0.25;
        heat += Heat_Of_Hydration(m, 0, m1, m2).Heat;
        plot.X.push_back(m2);
        plot.Y.push_back(Shown(21, heat));
    }
    Finish_Curve(view, std::move(plot));
    view.Parameters_Shown = true;
    view.Formula = core ? " H*a*(M-d)/(1+a*(M-d))" : " H*Exp(-(a/M)^b)";
    view.Parameters[0] = "H = " + FN(Shown(21, h.Heat), 6, 0) + (SI_Shown() ? " [kJ/m3]" : " [BtuIT/yd3]");
    if (core) {
        view.Parameters[1] = "d = " + FN(h.Dormant_Period, 6, 2) + " [hours]";
        view.Parameters[2] = "a = " + FN(h.Rate_Constant, 6, 3) + " [1/hours]";
    } else {
        view.Parameters[1] = "a = " + FN(h.Time_Constant, 6, 2) + " [hours]";
        view.Parameters[2] = "b = " + FN(h.Shape_Exponent, 6, 3) + " [-]";
    }
    return view;
}
}  // namespace

std::vector<double> Adiabatic_Temperatures(const Material_Record& m, double start, double potential,
                                           double water) {
    std::vector<double> y(673);
    y[0] = start;
    double maturity = 0;
    for (int i = 1; i < 673; ++i) {
        double t0 = y[i - 1], trial = t0, next_maturity = maturity;
        // The step's end temperature sets its maturity rate: trials until it settles, a bounded number.
        for (int k = 0; k < Adiabatic_Trials; ++k) {
            next_maturity = Maturity_Rate(m, 0.25, t0, trial, potential, potential, maturity, 0).Maturity;
            double q = Heat_Of_Hydration(m, 0.25, maturity, next_maturity).Heat;
            double c = Thermal_Capacity(m, water, water, t0, t0);
            y[i] = t0 + q / c;
            if (!(std::fabs(trial - y[i]) > 0.05)) break;
            trial = y[i];
        }
        maturity = next_maturity;
    }
    return y;
}

Material_View Thermal_View(const Material_Record& m, int tab, const Viewer_Inputs& inputs) {
    switch (tab) {
    case 0:
        return Water_Law(m.Capacity.Water_Dependent, m.Capacity.Dry_Value, m.Capacity.Value,
                         m.Capacity.Reference_Water, 16, "Thermal Capacity", " [kJ/m3K]", " [BtuIT/yd3oF]",
                         " [kJ/m3K]");
    case 1:
        return Water_Law(m.Conductivity_Water_Dependent, m.Conductivity_Dry, m.Conductivity,
                         m.Conductivity_Reference_Water, 15, "Thermal Conductivity", " [W/mK]", " [BtuIT/hftoF]",
                         " [W/m/K]");
    case 2:
        return Source_View(m);
    case 3:
        break;
    default:
        return {};
    }
    Material_View view;
    view.Inputs_Shown = true;
    Use_Input(view, 0, SI_Shown() ? "Starting temperature [C]:" : "Starting temperature [oF]:",
              FN(Shown(3, inputs.Start_Temperature), 6, 1), settings.Color_Accepted);
    if (m.Has_Moisture_Factor)
        Use_Input(view, 1, "Moisture potential [-]:", FN(inputs.Moisture_Potential, 6, 3), settings.Color_Accepted);
    // A starting temperature the laws cannot take from draws no curve; its box stays, to be corrected.
    try {
        Property_Plot plot;
        plot.Y = Adiabatic_Temperatures(m, inputs.Start_Temperature, inputs.Moisture_Potential, inputs.Evaporable_Water);
        for (int i = 0; i < 673; ++i) plot.X.push_back(i * 0.25);
        for (double& t : plot.Y) t = Shown(3, t);
        plot.Y_Title = SI_Shown() ? "Temperature [C]" : "Temperature [oF]";
        plot.X_Title = "Real time [hours]";
        plot.Y_Min = plot.Y.front();
        plot.Y_Max = plot.Y.back();
        plot.X_Min = 0;
        plot.X_Max = 168;
        Finish_Curve(view, std::move(plot));
    } catch (const std::exception&) {
        view.Shown = Shown_Picture::None;
    }
    return view;
}
