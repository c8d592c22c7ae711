// The desorption isotherm, the diffusion coefficient and the saturated permeability.

#include <algorithm>

#include "base/number_text.h"
#include "materials/material_views.h"
#include "model/hygral_laws.h"
#include "model/settings.h"
#include "model/units.h"

namespace {
/// A curve over the moisture potential whose top is its largest value, so that a falling law stays in its frame.
void Finish_Potential_Curve(Material_View& view, Property_Plot plot, double from) {
    plot.X_Min = from;
    plot.X_Max = from + 1;
    plot.Y_Min = 0;
    plot.Y_Max = *std::max_element(plot.Y.begin(), plot.Y.end());
    plot.X_Title = "Moisture potential [-]";
    Finish_Curve(view, std::move(plot));
}

Material_View Diffusion_View(const Material_Record& m) {
    const Hygral_Record& g = m.Hygral;
    Material_View view;
    view.Parameters_Shown = true;
    std::string d0 = SI_Shown() ? " [m2/h] = " + FN(g.Diffusion_D0, 12, -4)
                          : " [yd2/h] = " + FN(UnitConv(true, 5, g.Diffusion_D0), 12, -4);
    if (g.Bazant) {
        view.Parameters[0] = "Do" + d0;
        view.Parameters[1] = "a [-] = " + FN(g.Bazant_A, 6, 3);
        view.Parameters[2] = "ht [-] = " + FN(g.Diffusion_P2, 6, 3);
        view.Formula = "Do * (a + (1 - a)/(1. + ((1-h)/(1-ht))^4)) -> Bazant";
    } else {
        view.Parameters[0] = "A1" + d0;
        view.Parameters[1] = "A2 [-] = " + FN(g.Diffusion_P2, 6, 3);
        view.Formula = " A1 * Exp( A2 * h) -> Mensi's law";
    }
    Property_Plot plot;
    for (int i = 1; i <= 101; ++i) {
        double h = (i - 1) * 0.01;
        plot.X.push_back(h);
        plot.Y.push_back(Shown(5, Moisture_Diffusion_Coefficient(m, h)));
    }
    plot.Y_Title = SI_Shown() ? "Diffusion coefficient [m2/h]" : "Diffusion coefficient [yd2/h]";
    Finish_Potential_Curve(view, std::move(plot), 0);
    return view;
}

Material_View Isotherm_View(const Material_Record& m, Viewer_Inputs& inputs) {
    const Hygral_Record& g = m.Hygral;
    Material_View view;
    view.Parameters_Shown = true;
    view.Parameters[0] = "W/C = " + FN(g.Water_Cement_Ratio, 5, 3);
    view.Parameters[1] = SI_Shown() ? "C [kg/m3] = " + FN(g.Cement_Content, 4, 0)
                              : "C [lb/yd3] = " + FN(UnitConv(true, 10, g.Cement_Content), 4, 0);
    view.Parameters[2] = "Air [%] = " + FN(g.Air_Content, 5, 2);
    view.Parameters[3] = "H limit [-] = " + FN(g.H_Limit, 5, 3);
    view.Parameters[4] = "Consump.fact. = " + FN(g.Consumption_Factor, 5, 3);
    if (!g.Use_Computed_Temperature) inputs.Start_Temperature = g.Fixed_Temperature;
    if (!g.Use_Computed_Doh) inputs.Moisture_Potential = g.Default_Doh;
    double t = inputs.Start_Temperature, doh = inputs.Moisture_Potential, limit = g.H_Limit;
    Property_Plot plot;
    for (int i = 1; i <= 101; ++i) {
        double h = (i - 1) / 100.0 + (limit - 1);
        double w = g.Has_Sorption_Table
                       ? Table_Interpolate(doh, t, h, g.Sorption_Table)
                       : Sorption_Isotherm(g.Water_Cement_Ratio, g.Cement_Content, doh, t, 10 * g.Air_Content, limit, h);
        plot.X.push_back(h);
        plot.Y.push_back(Shown(10, w));
    }
    plot.Y_Title = SI_Shown() ? "Evaporable Water Content [kg/m3]" : "Evaporable Water Content [lb/yd3]";
    Finish_Potential_Curve(view, std::move(plot), limit - 1);

    view.Inputs_Shown = true;
    const char* unit = SI_Shown() ? "[C] =" : "[oF] =";
    if (g.Use_Computed_Temperature)
        Use_Input(view, 0, std::string("Temperature ") + unit, FN(Shown(3, t), 6, 2), settings.Color_Accepted);
    else
        Use_Input(view, 0, std::string("Fixed temperature ") + unit, FN(Shown(3, g.Fixed_Temperature), 6, 2),
                  settings.Color_Curve);
    if (g.Use_Computed_Doh)
        Use_Input(view, 1, "D.o.h. [-] =", FN(doh, 6, 2), settings.Color_Accepted);
    else
        Use_Input(view, 1, "Default D.o.h. [-] =", FN(g.Default_Doh, 6, 2), settings.Color_Curve);
    return view;
}
}  // namespace

Material_View Hygral_View(const Material_Record& m, int tab, Viewer_Inputs& inputs) {
    // Without hygral data there is nothing to show, and the shared inputs stay as typed.
    if (!m.Has_Hygral) return {};
    switch (tab) {
    case 0: return Isotherm_View(m, inputs);
    case 1: return Diffusion_View(m);
    case 2: {
        Material_View view;
        double k = m.Hygral.Saturated_Permeability;
        Write_Lines(view,
                    SI_Shown() ? "Saturated permeability = " + FN(k, 12, -4) + "  [m/h]"
                         : "Saturated permeability = " + FN(UnitConv(true, 7, k), 12, -4) + "  [yd/h]",
                    "(independent from temperature and maturity)");
        return view;
    }
    default: return {};
    }
}
