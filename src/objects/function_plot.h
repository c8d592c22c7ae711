#pragma once
// What the plots of time functions show, without drawing: the value range,
// the abscissa range and the sampled curve of a function, and the curves of a
// thermal border's periods over its whole time span. Every value is as shown
// (already converted for display); every curve point is Time_Function_Value.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/records.h"
#include "model/time_function.h"

using Plot_Points = std::vector<std::pair<double, double>>;  // (abscissa, value)

struct Function_Plot {
    double Vmin = 0, Vmax = 0;   // widened when flat
    bool Has_Abscissa = false;   // the periodic and the table forms label their time span
    double Tmin = 0, Tmax = 1;
    Plot_Points Curve;
    bool Has_Level = false;      // the constant's line, or the dashed average
    double Level = 0;
    bool Level_Dashed = false;
};

/// The most segments a curve is given, however fine its shortest period.
inline constexpr int Max_Plot_Segments = 20000;

/// The plot of shown, a function as shown (Function_As_Shown), of the kind word.
Function_Plot Plan_Function_Plot(const Time_Function& shown, std::string_view kind);

/// The value range of a function by its form, cut-off ignored; false for no form.
bool Function_Extremes(const Time_Function& f, double& minimum, double& maximum);

/// The quantities of the border overview, as its option buttons number them.
enum class Overview_Option { Temperature = 0, Convection = 1, Radiation = 3, Es = 4, Ea = 5, Er = 6 };

struct Border_Overview_Plot {
    std::string Caption;
    bool Has_Periods = false;        // without, only the frame and the captions show
    double Tmin = 0, Tmax = 1;
    double Vmin = -1, Vmax = 1;
    std::vector<double> Boundaries;  // ends of the periods but the last
    std::vector<Plot_Points> Curves; // a line or curve per period that draws one
};

/// The overview of border's thermal periods for option; number is the border's.
Border_Overview_Plot Plan_Border_Overview(const Border_Record& border, int number, int option);
