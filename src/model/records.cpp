#include "model/records.h"

void Copy_Macro_Values(const Macro_Record& macro, Element_Record& element) {
    element.Init_Temperature = macro.Init_Temperature;
    element.Init_Moisture_Potential = macro.Init_Moisture_Potential;
    element.Init_Maturity = macro.Init_Maturity;
    element.Thickness = macro.Thickness;
    element.Present_From = macro.Present_From;
    element.Present_Until = macro.Present_Until;
    element.Dead_Weight_Time = macro.Dead_Weight_Time;
    element.Init_Moisture_Content = macro.Init_Moisture_Content;
}
