#pragma once
// A function of time in hours: a constant, a daily periodic signal or a
// piecewise linear table, optionally bounded from below. All three forms are
// held at once; the flags say which one is in force.

#include "base/list.h"

struct Time_Function {
    bool Is_Constant = false;
    bool Is_Periodic = false;
    bool Is_Table = false;
    bool Has_Cut_Off = false;
    double Cut_Off = 0;     // lower bound of the value, when Has_Cut_Off
    double Constant = 0;
    int Num_Sines = 0;
    double Average = 0;
    List<double> Frequency;  // cycles per day, entries 1 to Num_Sines
    List<double> Amplitude;
    List<double> Phase;      // time shift [h]
    int Num_Points = 0;
    List<double> Times;      // [h], increasing, entries 1 to Num_Points
    List<double> Values;

    bool operator==(const Time_Function&) const = default;
};

/// The value of f at time t [h]. Allocates nothing.
double Time_Function_Value(const Time_Function& f, double t);

/// The eight kinds of function, in the order the project file keeps them.
enum class Function_Kind { Temperature, Radiation, Flow, Displacement, Spring, Moisture, Water_Pressure, Load };
constexpr int Num_Function_Kinds = 8;
