#pragma once

#include "model/material.h"

/// The value of a property at a temperature [°C] and a maturity: the maturity
/// argument is the equivalent age or the C-maturity, as the caller decides.
/// Beyond a table's ends it keeps the end values.
double Function_Value(const Property_Function& function, double temperature, double maturity);

/// Whether Function_Value reads its temperature argument, so that a caller
/// need not make one it would not read.
inline bool Reads_Temperature(const Property_Function& f) {
    return !f.Is_Constant && !f.Maturity_Based && f.Temperature_Based;
}
