#pragma once
// The material record, as the material database fills it. A record starts
// empty (numbers 0, flags false, strings empty, tables without points); a
// field that a material's lines do not reach keeps that value.

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/list.h"
#include "model/model_name.h"
#include "model/time_function.h"

/// A table indexed (i, j) from 0 to its sizes, bounds-checked.
template <class T>
class Array_2D {
public:
    Array_2D() = default;
    Array_2D(int last_i, int last_j) { Reset(last_i, last_j); }
    void Reset(int last_i, int last_j) {
        if (last_i < 0 || last_j < 0) throw std::length_error("Array_2D: negative size");
        ni_ = last_i + 1;
        nj_ = last_j + 1;
        items_.assign(static_cast<std::size_t>(ni_) * static_cast<std::size_t>(nj_), T{});
    }
    int Last_I() const { return ni_ - 1; }
    int Last_J() const { return nj_ - 1; }
    T& operator()(int i, int j) { return items_[Index(i, j)]; }
    const T& operator()(int i, int j) const { return items_[Index(i, j)]; }
    bool operator==(const Array_2D&) const = default;

private:
    std::size_t Index(int i, int j) const {
        if (i < 0 || i >= ni_ || j < 0 || j >= nj_) throw std::out_of_range("Array_2D: index outside");
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(nj_) + static_cast<std::size_t>(j);
    }
    int ni_ = 0, nj_ = 0;
    std::vector<T> items_;
};

/// A table indexed (i, j, k) from 0 to its sizes, bounds-checked.
template <class T>
class Array_3D {
public:
    Array_3D() = default;
    void Reset(int last_i, int last_j, int last_k) {
        if (last_i < 0 || last_j < 0 || last_k < 0) throw std::length_error("Array_3D: negative size");
        ni_ = last_i + 1;
        nj_ = last_j + 1;
        nk_ = last_k + 1;
        items_.assign(static_cast<std::size_t>(ni_) * static_cast<std::size_t>(nj_) * static_cast<std::size_t>(nk_),
                      T{});
    }
    T& operator()(int i, int j, int k) { return items_[Index(i, j, k)]; }
    const T& operator()(int i, int j, int k) const { return items_[Index(i, j, k)]; }
    bool operator==(const Array_3D&) const = default;

private:
    std::size_t Index(int i, int j, int k) const {
        if (i < 0 || i >= ni_ || j < 0 || j >= nj_ || k < 0 || k >= nk_)
            throw std::out_of_range("Array_3D: index outside");
        return (static_cast<std::size_t>(i) * static_cast<std::size_t>(nj_) + static_cast<std::size_t>(j)) *
                   static_cast<std::size_t>(nk_) +
               static_cast<std::size_t>(k);
    }
    int ni_ = 0, nj_ = 0, nk_ = 0;
    std::vector<T> items_;
};

/// One material property: a constant, or a table over temperature or maturity.
struct Property_Function {
    bool Is_Constant = false;
    bool Maturity_Based = false;     // over maturity [h], or C-maturity for a C-method material
    bool Temperature_Based = false;  // over temperature [°C]
    int Num_Points = 0;              // table points, at least 2; 0 for a constant
    List<float> X_Values;            // strictly increasing
    List<float> Y_Values;            // a constant's value is entry 1

    bool operator==(const Property_Function&) const = default;
};

/// Softening or damage model of a mechanical material.
struct Crack_Model {
    bool Softening = false;  // "ISOM" or "ISOT"
    double S1_Factor = 0;    // "ISOT": s1 = ft × this
    double W1 = 0;           // [mm]
    double W2 = 0;           // [mm]
    double Alfa = 0;
    double Lch = 0;          // [mm]
    double Ct = 0;
    double Acr = 0;
    double Bcr = 0;
    double EPFL_W1 = 0;      // [mm]
    double EPFL_W2 = 0;      // [mm]
    double Aft = 0;
    double Beta = 0;
    double Ccr = 0;
    bool EPFL = false;
    int Num_Points = 0;          // "ISOM" table, 2 to 21
    List<double> Stress_Factors; // tensile strength factor [-]
    List<double> Crack_Widths;   // [mm], strictly increasing
    bool Has_Variation = false;
    double Variation_Ft = 0;
    int Lvol_Option = 0;         // 1 = Lvol is used
    double Lvol = 0;             // [mm]
    double Variation_Lvol = 0;
    double Alfa_Vol = 0;

    bool operator==(const Crack_Model&) const = default;
};

struct Capacity_Record {
    bool Water_Dependent = false;  // linear in the evaporable water content
    float Dry_Value = 0;           // [kJ/m3K] at no evaporable water
    float Value = 0;               // [kJ/m3K], or the value at Reference_Water
    float Reference_Water = 0;     // [kg/m3]
    bool Has_Latent_Table = false;
    int Num_Latent_Points = 0;     // at most 19
    List<double> Latent_Capacity;    // added at a peak [kJ/m3K]
    List<double> Latent_Temperature; // of each peak [°C]

    bool operator==(const Capacity_Record&) const = default;
};

struct Hydration_Record {
    Hydration_Model_Name Hydration_Model;  // "CONS", "CORE", "DANI", "PIWI" or "NO H"
    float Heat = 0;               // CONS [kW/m3]; CORE, DANI [kJ/m3]; PIWI capacity × largest rise
    float Dormant_Period = 0;     // CORE d [h]
    float Rate_Constant = 0;      // CORE a [1/h]
    float Time_Constant = 0;      // DANI a [h]
    float Shape_Exponent = 0;     // DANI b
    Time_Function Adiabatic_Curve;  // PIWI rise [°C] over maturity [h]
    double Max_Degree = 1;        // final degree of hydration
    bool Humidity_Dependent = false;

    bool operator==(const Hydration_Record&) const = default;
};

struct Sorption_Table_Record {
    int Num_Doh = 0;
    int Num_Temperatures = 0;
    int Num_Potentials = 0;
    List<double> Doh_Axis;
    List<double> Temperature_Axis;  // [°C]
    List<double> Potential_Axis;
    Array_3D<double> Water_Content;  // [kg/m3] at (doh, temperature, potential)

    bool operator==(const Sorption_Table_Record&) const = default;
};

struct Factor_Table_Record {
    int Num_Points = 0;
    List<double> X_Values;
    List<double> Factors;

    bool operator==(const Factor_Table_Record&) const = default;
};

struct Hygral_Record {
    double Water_Cement_Ratio = 0;
    double Cement_Content = 0;     // [kg/m3]
    double Air_Content = 0;        // [%]
    double H_Limit = 0;            // potential at which sorption reaches saturation
    bool Use_Computed_Temperature = false;
    double Fixed_Temperature = 0;  // [°C]
    bool Use_Computed_Doh = false;
    double Default_Doh = 0;
    double Diffusion_D0 = 0;       // Bazant Do or Mensi A1 [m2/h]
    double Diffusion_P2 = 0;       // Bazant ht or Mensi A2
    double Bazant_A = 0;
    bool Bazant = false;           // else Mensi's law
    double Consumption_Factor = 0;
    bool Saturated_Flow = false;
    double Saturated_Permeability = 0;  // [m/h]
    bool Has_Sorption_Table = false;
    Sorption_Table_Record Sorption_Table;
    int Damage_Table_Option = 0;
    Factor_Table_Record Damage_Table;

    bool operator==(const Hygral_Record&) const = default;
};

/// The most units a Maxwell chain can have.
constexpr int Max_Chain_Units = 50;

struct Maxwell_Record {
    bool T_Influence = false;
    bool H_Influence = false;
    float QR = 0;   // [K]
    float Ah = 0;
    int Num_Units = 0;
    List<double> Retardation_Times;  // [h]
    Array_2D<double> Coefficients;   // (unit, row of the E-modulus table)
    Crack_Model Crack;
    bool Transient_Creep = false;
    double Transient_A = 0;  // [1/MPaK]
    double Transient_B = 0;  // [1/MPa]
    bool Transient_B_By_Humidity = false;
    double Transient_B_Below_70 = 0;
    double Transient_B_70_80 = 0;
    double Transient_B_80_90 = 0;
    double Transient_B_Above_90 = 0;
    bool Nonlinear_Creep = false;
    double Nonlinear_Tension = 0;
    double Nonlinear_Compression = 0;

    bool operator==(const Maxwell_Record&) const = default;
};

struct Burger_Record {
    bool T_Influence = false;
    bool H_Influence = false;
    float QR = 0;
    float Ah = 0;
    Property_Function Tau_A;    // [h]
    Property_Function Tau_B;    // [h]
    Property_Function E_Mod_B;  // [MPa]
    Crack_Model Crack;
    bool Transient_Creep = false;
    double Transient_A = 0;
    double Transient_B = 0;
    bool Transient_B_By_Humidity = false;
    double Transient_B_Below_70 = 0;
    double Transient_B_70_80 = 0;
    double Transient_B_80_90 = 0;
    double Transient_B_Above_90 = 0;

    bool operator==(const Burger_Record&) const = default;
};

struct Soil_Record {
    bool No_T = false;
    bool Is_Linear = false;
    int Num_Points = 0;
    List<double> Y_Values;
    List<double> X_Values;
    double Value = 0;

    bool operator==(const Soil_Record&) const = default;
};

struct Rebar_Data {
    int Num_Steel_Points = 0;
    List<double> Steel_Strain;
    List<double> Steel_Stress;   // [MPa]
    int Num_Bond_Points = 0;
    List<double> Bond_Slip;      // [mm]
    List<double> Bond_Stress;    // [MPa]
    double Dowel_Stiffness = 0;  // [N/mm3]
    double Unloading_Factor = 0;

    bool operator==(const Rebar_Data&) const = default;
};

struct Material_Record {
    std::string Name;            // the name line as written
    double Dead_Weight = 0;      // [kg/m3]
    Capacity_Record Capacity;
    bool Conductivity_Water_Dependent = false;
    float Conductivity_Dry = 0;  // [W/mK]
    float Conductivity = 0;      // [W/mK]
    float Conductivity_Reference_Water = 0;  // [kg/m3]
    bool Arrhenius_Active = false;  // else maturity is real time
    float Activation_QR = 0;        // Q/R [K]
    bool Has_dQR = false;
    float Activation_dQR = 0;       // added to Q/R per degree below 20 °C
    float Reference_Temperature = 0;  // Tref [K]
    bool Has_C_Method = false;
    float C_Value = 0;
    bool Has_Moisture_Factor = false;
    float Moisture_Ac = 0;
    float Moisture_Bc = 0;
    Hydration_Record Hydration;
    Hygral_Record Hygral;
    Property_Function Thermal_Dilatation;   // [1/°C]; a bar's steel value is Y_Values(1)
    Property_Function Hygral_Dilatation;
    Property_Function Autogenous_Dilatation;
    Property_Function E_Modulus;            // [MPa]; the E-modulus A of a Burger model
    Property_Function Poisson_Ratio;
    Property_Function Tensile_Strength;     // [MPa]
    Property_Function Compressive_Strength; // [MPa]
    Crack_Model Crack;                      // of "Linear Elastic"
    Maxwell_Record Maxwell;
    Burger_Record Burger;
    Soil_Record Soil;
    bool Has_Thermal = false;
    bool Has_Hygral = false;
    bool Has_Maturity = false;
    bool Has_Mechanical = false;
    Mechanical_Model_Name Mechanical_Model;  // the model line as written
    bool Has_Statistics = false;
    double Variation = 0;
    bool Is_Interface = false;
    int Interface_Type = 0;        // 1 = A, 2 = B, 3 = C
    std::array<double, 101> Interface_Props{};
    bool Is_Rebar = false;
    Rebar_Data Rebar;

    bool operator==(const Material_Record&) const = default;
};

/// A value rounded to single precision, as the single fields compare; values
/// beyond its range become infinite rather than undefined.
inline float Single_Of(double x) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (x > largest) return std::numeric_limits<float>::infinity();
    if (x < -largest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);
}
