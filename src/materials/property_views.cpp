// The maturity law, and the property tables: dilatations, stiffness and strengths.

#include <algorithm>

#include "base/number_text.h"
#include "materials/material_views.h"
#include "model/settings.h"
#include "model/thermal_laws.h"
#include "model/units.h"

namespace {
void Temperature_Input(Material_View& view, const Viewer_Inputs& inputs) {
    Use_Input(view, 0, SI_Shown() ? "Temperature:" : "Temperature [oF]", FN(Shown(3, inputs.Start_Temperature), 6, 1),
              settings.Color_Accepted);
}
}  // namespace

Property_Function Convert_Property(const Property_Function& source, int category) {
    Property_Function copy = source;
    if (copy.Is_Constant) {
        copy.Y_Values[1] = Single_Of(UnitConv(true, category, copy.Y_Values[1]));
        return copy;
    }
    if (copy.Temperature_Based)
        for (float& x : copy.X_Values) x = Single_Of(UnitConv(true, 3, x));
    for (float& y : copy.Y_Values) y = Single_Of(UnitConv(true, category, y));
    return copy;
}

Property_Function Shown_Arguments(const Property_Function& source) {
    Property_Function copy = source;
    if (!SI_Shown() && !copy.Is_Constant && copy.Temperature_Based && !copy.Maturity_Based)
        for (float& x : copy.X_Values) x = Single_Of(UnitConv(true, 3, x));
    return copy;
}

Material_View Property_Time_View(const Property_Function& table, const Material_Record& material,
                                 const Property_Texts& texts, const Viewer_Inputs& inputs) {
    Material_View view;
    if (table.Is_Constant) {
        Write_Lines(view, texts.Before + FN(table.Y_Values[1], texts.Width, texts.Decimals) + texts.Unit,
                    "(Independent of temperature and maturity)");
        return view;
    }
    int n = std::min({table.Num_Points, table.X_Values.Count(), table.Y_Values.Count()});
    Property_Plot plot;
    plot.Y_Title = texts.Title;
    for (int i = 1; i <= n; ++i) {
        plot.X.push_back(table.X_Values[i]);
        plot.Y.push_back(table.Y_Values[i]);
    }
    Range_From_Points(plot);
    if (!table.Maturity_Based) {
        plot.X_Title = SI_Shown() ? "Temperature [C]" : "Temperature [oF]";
        Finish_Curve(view, std::move(plot));
        return view;
    }
    plot.X_Title = "Real time [hours]";
    // A C-method table holds C-maturities: shown again as the hours at 20 °C they came from.
    if (material.Has_Maturity && material.Has_C_Method) {
        double r20 = C_Rate_20(material.C_Value);
        for (double& x : plot.X) x /= r20;
    }
    if (!plot.X.empty()) {
        plot.X_Min = plot.X.front();
        plot.X_Max = plot.X.back();
    }
    // The curve does not depend on the temperature: the box shows it, disabled.
    view.Inputs_Shown = true;
    view.Variables_Title_Shown = false;
    Use_Input(view, 0, SI_Shown() ? "Temperature [C]:" : "Temperature [oF]:", FN(Shown(3, inputs.Start_Temperature), 6, 2),
              settings.Color_Accepted);
    view.Inputs[0].Caption_Shown = false;
    view.Inputs[0].Enabled = false;
    Finish_Curve(view, std::move(plot));
    return view;
}

Material_View Maturity_View(const Material_Record& m, int tab, const Viewer_Inputs& inputs) {
    Material_View view;
    // Without a maturity law there is none to draw: not one with Q/R 0 about 0 K.
    if (!m.Has_Maturity || (tab != 0 && tab != 1)) return view;
    double t = inputs.Start_Temperature, h = inputs.Moisture_Potential;
    Maturity_Advance end = Maturity_Rate(m, 672, t, t, h, h, 0, 0);
    Property_Plot plot;
    plot.X_Title = "Real time [h] ";
    plot.X = {0, 672};
    plot.Y = {0, tab == 0 ? end.Maturity : end.C_Maturity};
    plot.X_Min = 0;
    plot.X_Max = 672;
    plot.Y_Min = 0;
    plot.Y_Max = plot.Y[1];
    view.Parameters_Shown = true;
    view.Inputs_Shown = true;
    if (tab == 0) {
        plot.Y_Title = "Maturity [h]";
        // Q/R is an activation scale in kelvin, whichever units are shown.
        view.Parameters[0] = "Q/R = " + FN(m.Activation_QR, 5, 0) + " [K]";
        int next = 1;
        if (m.Has_dQR) view.Parameters[next++] = "dQ/R = " + FN(m.Activation_dQR, 5, 0) + " [-]";
        view.Parameters[next] = SI_Shown() ? "T reference = " + FN(m.Reference_Temperature, 5, 0) + " [K]"
                                     : "T reference = " + FN(UnitConv(true, 22, m.Reference_Temperature), 5, 0) +
                                           " [oF]";
        std::string formula = " dM/dt = ";
        bool moisture = m.Has_Moisture_Factor;
        if (moisture) {
            view.Parameters[3] = "Ac = " + FN(m.Moisture_Ac, 7, 2);
            view.Parameters[4] = "Bc = " + FN(m.Moisture_Bc, 7, 2);
            formula += "(1/(1+(Ac-Ac*H)^Bc) * ";
        }
        formula += m.Has_dQR ? "Exp(Q/R +dQ/R*(20-T))*" : "Exp(Q/R*";
        formula += "(1/Tref-1/T))";
        view.Formula = formula;
        Temperature_Input(view, inputs);
        Use_Input(view, 1, "Moisture Pot.:", FN(h, 6, 2), settings.Color_Accepted);
        view.Inputs[1].Caption_Shown = view.Inputs[1].Enabled = moisture;
    } else {
        plot.Y_Title = "Maturity [Ch] (Dutch method)";
        view.Formula = " dM/dt = 10 * (C^(0.1*T-1.245) - C^(-2.245)) / Log(C)";
        view.Parameters[0] = "C = " + FN(m.C_Value, 6, 2);
        Temperature_Input(view, inputs);
    }
    Finish_Curve(view, std::move(plot));
    return view;
}

Material_View Dilation_View(const Material_Record& m, int tab, const Viewer_Inputs& inputs) {
    Property_Texts texts;
    texts.Width = 12;
    texts.Decimals = -4;
    Property_Function table;
    switch (tab) {
    case 0:
        texts.Title = SI_Shown() ? "Thermal dilatancy coefficient [1/C]" : "Thermal dilatancy coefficient [1/oF]";
        texts.Before = "Thermal dilatancy coefficient ";
        texts.Unit = SI_Shown() ? " [1/C]" : " [1/oF]";
        table = SI_Shown() ? m.Thermal_Dilatation : Convert_Property(m.Thermal_Dilatation, 20);
        break;
    case 1:
        texts.Title = "Autogeneous dilatation  [-]";
        texts.Before = "Autogeneous dilatation ";
        texts.Unit = " [-]";
        table = Shown_Arguments(m.Autogenous_Dilatation);
        break;
    case 2:
        texts.Title = "Hygral dilatation coefficient [-]";
        texts.Before = "Hygral dilatation coefficient ";
        texts.Unit = " [-]";
        table = Shown_Arguments(m.Hygral_Dilatation);
        break;
    default:
        return {};
    }
    return Property_Time_View(table, m, texts, inputs);
}

Material_View Strength_View(const Material_Record& m, const Viewer_Tabs& tabs, const Viewer_Inputs& inputs) {
    auto stress_view = [&](const Property_Function& f, const char* title, const char* before, int width) {
        Property_Texts texts;
        texts.Title = std::string(title) + (SI_Shown() ? " [MPa]" : " [ksi]");
        texts.Before = before;
        texts.Unit = SI_Shown() ? " [MPa]" : " [ksi]";
        texts.Width = width;
        texts.Decimals = 2;
        return Property_Time_View(SI_Shown() ? f : Convert_Property(f, 12), m, texts, inputs);
    };
    if (tabs.Mechanical == 1) {
        switch (tabs.Elastic) {
        case 0: return stress_view(m.E_Modulus, "E-modulus", "E-modulus ", 12);
        case 1: return Softening_View(m.Crack);
        case 2: return EPFL_View(m.Crack, false);
        default: return {};
        }
    }
    if (tabs.Mechanical == 3) {
        Property_Texts texts{"Poisson ratio [-]", "Poisson ratio ", " [-]", 6, 2};
        return Property_Time_View(Shown_Arguments(m.Poisson_Ratio), m, texts, inputs);
    }
    if (tabs.Mechanical == 4) {
        if (tabs.Strength == 0) return stress_view(m.Tensile_Strength, "Tensile strength", "Tensile strength ", 8);
        if (tabs.Strength == 1)
            return stress_view(m.Compressive_Strength, "Compressive strength", "Compressive strength ", 8);
    }
    return {};
}
