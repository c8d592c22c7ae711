#include "materials/view_selection.h"

#include <cmath>
#include <exception>
#include <string>

#include "base/number_text.h"
#include "materials/material_views.h"
#include "model/settings.h"
#include "model/units.h"

namespace {
/// A dilatation law that is a table, or a constant other than 0.
bool Has_Law(const Property_Function& f) { return !f.Is_Constant || (f.Y_Values.Count() >= 1 && f.Y_Values[1] != 0); }
}  // namespace

void Update_Tabs(const Material_Record& m, Viewer_Tabs& tabs, Tab_Enabling& enabled) {
    if (m.Is_Interface || m.Is_Rebar) tabs.Class = 4;
    if (tabs.Class == 4) return;
    enabled.Class[0] = m.Has_Thermal;
    enabled.Class[1] = m.Has_Hygral;
    enabled.Class[2] = m.Has_Maturity;
    if (m.Has_Hygral) enabled.Hygral[2] = m.Hygral.Saturated_Flow;
    if (m.Has_Maturity) {
        enabled.Maturity[0] = true;
        enabled.Maturity[1] = m.Has_C_Method;
        if (!m.Has_C_Method) tabs.Maturity = 0;
    }
    if (!m.Has_Mechanical) {
        enabled.Class[3] = false;
        if (tabs.Class == 3) tabs.Class = 0;
    } else {
        enabled.Dilation = {Has_Law(m.Thermal_Dilatation), Has_Law(m.Autogenous_Dilatation),
                            Has_Law(m.Hygral_Dilatation)};
        enabled.Mechanical[0] = enabled.Dilation[0] || enabled.Dilation[1] || enabled.Dilation[2];
        int previous = tabs.Mechanical;
        enabled.Class[3] = true;
        const std::string& model = m.Mechanical_Model;
        bool burger = model == "Burger Model";
        if (model != "Maxwell Chain" && !burger) {
            enabled.Mechanical[2] = false;
            enabled.Mechanical[1] = true;
        } else {
            enabled.Mechanical[1] = false;
            enabled.Mechanical[2] = true;
            enabled.Viscoelastic[0] = !burger;
            enabled.Viscoelastic[1] = burger;
            enabled.Viscoelastic[2] = burger ? m.Burger.Crack.Softening : m.Maxwell.Crack.Softening;
        }
        if (!enabled.Mechanical[previous]) {
            if (previous == 2) tabs.Mechanical = 1;
            else if (previous == 1) tabs.Mechanical = 2;
        }
    }
    enabled.Thermal[0] = m.Capacity.Value > 0;
    enabled.Thermal[1] = m.Conductivity > 0;
    bool hydration = m.Hydration.Hydration_Model != "NO H";
    enabled.Thermal[2] = enabled.Thermal[3] = hydration;
}

Material_View Current_View(const Material_Record& m, const Viewer_Tabs& tabs, Viewer_Inputs& inputs) {
    try {
        switch (tabs.Class) {
        case 0: return Thermal_View(m, tabs.Thermal, inputs);
        case 1: return Hygral_View(m, tabs.Hygral, inputs);
        case 2: return Maturity_View(m, tabs.Maturity, inputs);
        case 3:
            switch (tabs.Mechanical) {
            case 0: return Dilation_View(m, tabs.Dilation, inputs);
            case 1:
            case 3:
            case 4: return Strength_View(m, tabs, inputs);
            case 2: return Creep_View(m, tabs.Viscoelastic, inputs);
            default: return {};
            }
        case 4: return General_View(m);
        default: return {};
        }
    } catch (const std::exception&) {
        // The viewer shows no message of its own: a view that fails shows nothing.
        return {};
    }
}

std::string Take_Input(Viewer_Inputs& inputs, Input_Mode mode, int box, const std::string& text) {
    bool si = settings.SI_Units;
    double v = Check_Number(text);
    if (box == 0) {
        int category = mode == Input_Mode::Plain ? 3 : 12;
        if (!si) v = UnitConv(false, category, v);
        double& stored = mode == Input_Mode::Plain ? inputs.Start_Temperature : inputs.Creep_Stress;
        if (mode != Input_Mode::Plain && v <= 0) v = 1.0;
        // A typed value past the largest number in S.I. keeps the one before.
        if (std::isfinite(v)) stored = v;
        v = stored;
        return Format_Number(si ? v : UnitConv(true, category, v), 6, 1);
    }
    if (mode == Input_Mode::Plain) {
        inputs.Moisture_Potential = v;
        return Format_Number(v, 6, 2);
    }
    if (v < 0) v = 0;
    (mode == Input_Mode::Burger ? inputs.Burger_Loading_Maturity : inputs.Maxwell_Loading_Maturity) = v;
    return Format_Number(v, 6, 0);
}
