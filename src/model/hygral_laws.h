#pragma once
// Hygral laws: evaporable water content over the moisture potential h (0 dry,
// 1 saturated, above 1 water under pressure) and the diffusion coefficient.

#include "model/material.h"

/// Evaporable water [kg/m3] of a hardening concrete from its water-cement ratio,
/// cement content [kg/m3], degree of hydration, temperature [°C], the water held
/// by its air voids [kg/m3] and its limit potential, at potential h.
double Sorption_Isotherm(double wc, double cement, double doh, double temperature, double air_water, double h_limit,
                         double h);

/// Evaporable water [kg/m3] read from a sorption table by trilinear
/// interpolation; beyond an axis's last point it extrapolates.
double Table_Interpolate(double doh, double temperature, double h, const Sorption_Table_Record& table);

/// Moisture diffusion coefficient [m2/h] at potential h.
double Moisture_Diffusion_Coefficient(const Material_Record& material, double h);
