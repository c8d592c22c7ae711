#pragma once
// The views of the material viewer, one per law family. Each reads the
// material and the viewer's inputs and returns what the window shows; a view
// whose numbers fail throws, and then nothing of it is shown. Shown values are
// in the unit system in force; the laws compute in S.I.

#include "materials/material_view.h"
#include "model/material.h"

/// A copy of a property with its values (and a temperature table's arguments)
/// in imperial units of the category.
Property_Function Convert_Property(const Property_Function& source, int category);
/// A copy whose temperature arguments are shown in the unit system in force.
Property_Function Shown_Arguments(const Property_Function& source);

/// A property as a constant's text line or a curve over temperature or real time.
struct Property_Texts {
    std::string Title;   // the curve's y-axis title
    std::string Before;  // in front of a constant's value
    std::string Unit;    // after it
    int Width = 12, Decimals = 2;
};
Material_View Property_Time_View(const Property_Function& table, const Material_Record& material,
                                 const Property_Texts& texts, const Viewer_Inputs& inputs);

/// The adiabatic temperature [°C] every quarter hour from 0 to 168 h, from a start [°C]
/// under a moisture potential, the capacity taken at that evaporable water [kg/m3].
std::vector<double> Adiabatic_Temperatures(const Material_Record& material, double start, double potential,
                                           double water);

Material_View Thermal_View(const Material_Record& material, int tab, const Viewer_Inputs& inputs);
Material_View Maturity_View(const Material_Record& material, int tab, const Viewer_Inputs& inputs);
Material_View Dilation_View(const Material_Record& material, int tab, const Viewer_Inputs& inputs);
Material_View Strength_View(const Material_Record& material, const Viewer_Tabs& tabs, const Viewer_Inputs& inputs);
Material_View Softening_View(const Crack_Model& crack);
/// The damage parameters; the creep models print them in their own formats.
Material_View EPFL_View(const Crack_Model& crack, bool creep_formats);
Material_View Creep_View(const Material_Record& material, int tab, const Viewer_Inputs& inputs);
/// The isotherm view writes a temperature and degree of hydration that the material fixes into the inputs.
Material_View Hygral_View(const Material_Record& material, int tab, Viewer_Inputs& inputs);
/// The interface or reinforcement sheet, or the dead weight of any other material.
Material_View General_View(const Material_Record& material);

Creep_Grid Maxwell_Grid(const Material_Record& material);
Creep_Grid Burger_Grid(const Material_Record& material);

/// The most corrections of one step of the Burger curve.
inline constexpr int Burger_Corrections = 100;
/// The most trials of one step of the adiabatic curve.
inline constexpr int Adiabatic_Trials = 50;
