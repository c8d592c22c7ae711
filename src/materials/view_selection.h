#pragma once
// Which tabs a material offers, and which view the current tabs ask for.

#include <array>
#include <string>

#include "materials/material_view.h"
#include "model/material.h"

struct Tab_Enabling {
    std::array<bool, 5> Class{true, true, true, true, true};
    std::array<bool, 4> Thermal{true, true, true, true};
    std::array<bool, 3> Hygral{true, true, true};
    std::array<bool, 2> Maturity{true, true};
    std::array<bool, 5> Mechanical{true, true, true, true, true};
    std::array<bool, 3> Dilation{true, true, true};
    std::array<bool, 4> Viscoelastic{true, true, true, true};
};

/// Brings the tabs up to date for a material: enables what it has data for and
/// moves off a tab it cannot show. On "General" the enabling stays as it was.
void Update_Tabs(const Material_Record& material, Viewer_Tabs& tabs, Tab_Enabling& enabled);

/// The view of the current tabs. A view that fails shows nothing.
Material_View Current_View(const Material_Record& material, const Viewer_Tabs& tabs, Viewer_Inputs& inputs);

/// Enter in input box 0 or 1 of the mode shown: the typed text is stored in the
/// inputs (S.I.) within its bounds; returns the text the box shows then.
std::string Take_Input(Viewer_Inputs& inputs, Input_Mode mode, int box, const std::string& text);
