#pragma once
// Thermal, maturity and hydration laws of a material, for one point and one
// time step. They keep no state and report nothing: the database reader has
// checked the data they divide by.

#include "model/material.h"

/// Absolute temperature [K] of a temperature in °C, as the laws take it.
constexpr double Kelvin(double temperature) { return temperature + 273; }

/// Heat capacity [kJ/m3K] at water contents w1, w2 [kg/m3] and temperatures T1, T2 [°C].
double Thermal_Capacity(const Material_Record& material, double w1, double w2, double t1, double t2);

/// Conductivity [W/mK] at water contents w1, w2 [kg/m3].
double Thermal_Conductivity(const Material_Record& material, double w1, double w2);

/// Equivalent age gained per hour at a mean temperature [°C].
double Arrhenius_Factor(const Material_Record& material, double temperature);

/// C-maturity gained per hour at a temperature [°C] with the C-method's C.
double C_Maturity_Rate(double c_value, double temperature);

struct Maturity_Advance {
    double Maturity = 0;    // equivalent age at the end of the step [h]
    double C_Maturity = 0;  // weighted maturity at the end of the step
};

/// Advances a point's maturities over a step of dt hours with start and end
/// temperatures [°C] and moisture potentials.
Maturity_Advance Maturity_Rate(const Material_Record& material, double dt, double t_start, double t_end, double h_start,
                               double h_end, double maturity_start, double c_maturity_start);

struct Hydration_Step {
    double Heat = 0;    // released in the step [kJ/m3]
    double Degree = 1;  // degree of hydration reached, before Max_Degree
};

/// What a point's hydration law last gave, by maturity: a step starts at the
/// maturity its last iteration ended at, and its iterations share the start,
/// so each law is evaluated once per iteration instead of twice.
struct Hydration_Memory {
    double Start_Maturity = std::numeric_limits<double>::quiet_NaN(), Start_Value = 0;
    double End_Maturity = std::numeric_limits<double>::quiet_NaN(), End_Value = 0;
};

/// Heat of hydration released between maturities m1 and m2 [h] in a step of
/// dt hours; with a memory, values at a maturity it holds are taken from it.
Hydration_Step Heat_Of_Hydration(const Material_Record& material, double dt, double m1, double m2,
                                 Hydration_Memory* memory = nullptr);
