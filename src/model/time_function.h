#pragma once
// A function of time: a constant, a daily periodic signal or a piecewise
// linear table, optionally bounded from below. All three forms are held at
// once; the flags say which is in force.

#include "base/list.h"

struct Time_Function {
    bool Is_Constant = false;
    bool Is_Periodic = false;
    bool Is_Table = false;
    bool Has_Cut_Off = false;
    double Cut_Off = 0;
    double Constant = 0;
    int Num_Sines = 0;
    double Average = 0;
    List<double> Frequency;  // cycles per day
    List<double> Amplitude;
    List<double> Phase;      // hours
    int Num_Points = 0;
    List<double> Times;      // hours, increasing
    List<double> Values;

    bool operator==(const Time_Function&) const = default;
};

/// The value of the function at a time [h].
double Time_Function_Value(const Time_Function& f, double time);
