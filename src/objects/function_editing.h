#pragma once
// What the time-function editor knows without a widget: the captions and
// units of each kind, the conversion of each field for display, and the
// rules by which sine terms and points are added, removed and ordered.

#include <string>
#include <string_view>

#include "model/time_function.h"

/// The texts of a kind in the editor and its plot, S.I. and imperial.
struct Function_Kind_Texts {
    const char* Word;                 // Function_Kind: "Temperature"
    const char* Title;                // before the number: "Temperature function "
    const char* Value_Caption;        // beside the constant
    const char* Unit_SI, *Unit_Imperial;            // of the constant
    const char* Term_Unit_SI, *Term_Unit_Imperial;  // of the amplitude
    const char* Average_Unit_SI, *Average_Unit_Imperial;
    const char* Average_Caption;
    const char* Column_SI, *Column_Imperial;        // header of the value column
    const char* Axis_SI, *Axis_Imperial;            // the plot's value title
    int Decimals;
};

/// The texts of a kind word, or null for a word that names no kind.
const Function_Kind_Texts* Kind_Texts(std::string_view kind);

/// A field of a function as the unit table groups them.
enum class Function_Field {
    Constant,
    Value,      // average, cut-off and point values
    Amplitude,  // a difference: no offset
    Abscissa,   // times and phases: a displacement for a spring function
    Frequency,  // per day, or per displacement for a spring function
};

/// Whether the design panel's mode gives a spring function its point or line units.
bool Point_Spring_Mode();
bool Line_Spring_Mode();
/// Whether the kind is shown as stored: in S.I. display, and for a spring
/// function outside the support modes, which has no imperial units.
bool Function_Shown_In_SI(std::string_view kind);

/// An S.I. value of a field as the editor shows it in the system in force.
double Function_Shown(std::string_view kind, Function_Field field, double si);
/// A shown or typed value of a field as S.I.
double Function_Stored(std::string_view kind, Function_Field field, double shown);
/// The function with every field as shown, for the plots.
Time_Function Function_As_Shown(const Time_Function& f, std::string_view kind);

/// Adds a sine term (amplitude 3, frequency 1, phase 0) and returns its number.
int Add_Sine_Term(Time_Function& f);
/// Removes term k while more than one remains; false when nothing was removed.
bool Delete_Sine_Term(Time_Function& f, int k);

/// Orders the points by time; points of equal time keep their order.
void Sort_Points(Time_Function& f);
/// Sets the time of point r and orders the points again; returns the number
/// that point has then.
int Set_Point_Time(Time_Function& f, int r, double t);
/// A new point at time t with value 0, in time order; when a point has that
/// time already nothing is added. Returns the number of the point at t.
int Add_Point(Time_Function& f, double t, bool* added = nullptr);
/// Removes point r; false when r is no point.
bool Delete_Point(Time_Function& f, int r);
/// Keeps the first two points.
void Keep_Two_Points(Time_Function& f);
/// Replaces the points by those given (S.I.), ordered by time.
void Replace_Points(Time_Function& f, const List<double>& times, const List<double>& values);

inline constexpr const char* Two_Points_Message = "At least 2 points must be present in the function";
/// A typed time or value that the run would refuse.
inline constexpr const char* Function_Value_Limit_Message =
    "The values of a function must lie within 1E20 in S.I. units.";
