#pragma once
// Refining the mesh: a picked element side is divided into parts, and with it
// every element of the strip of quadrilaterals that the side crosses, in both
// directions, so the mesh stays conforming. The mesh borders and interfaces on
// the divided sides are cut at the new nodes.

#include <optional>
#include <string>

#include "base/list.h"
#include "model/records.h"

struct Project_State;

/// The ratio options of the splitting specifications, in the order of their buttons.
enum class Ratio_Option {
    Equal,
    Doubling,             // 1 : 2 : 4 ...
    Doubling_Both_Ends,   // 1 : 2 : 4 .. 4 : 2 : 1
    Geometric,            // 1 : a : a2 ...
    Geometric_Both_Ends,  // 1 : a : a2 .. a2 : a : 1
    User_Defined,
    At_Mouse,             // into two at the mouse
};

/// The relative lengths of n parts by the option; `user` holds those of
/// "User defined" (1 to n). At_Mouse gives the halves, which the mouse may move.
List<double> Ratio_Weights(Ratio_Option option, int n, double a, const List<double>& user);

/// The cumulative fractions of the weights: entry i is where the i-th part
/// ends along the side, the last 1.
List<double> Cumulative_Fractions(const List<double>& weights);

struct Element_Side {
    int Element = 0;
    int Side = 0;  // 1 to 4; side k runs from corner k to corner k+1
};

/// The first element side (elements in order, sides 1 to 4) beside which the
/// point (x, y) [mm] lies: across it at most `tolerance` picture units at
/// `scale` picture units per mm, along it strictly between its ends.
std::optional<Element_Side> Element_Side_At(const Project_State& p, double x, double y, double scale,
                                            double tolerance);

/// The distance along side `side` of `element` [mm] of the point (x, y) and the side's length.
struct Side_Position {
    double Along = 0;
    double Length = 0;
};
Side_Position Position_On_Side(const Project_State& p, Element_Side side, double x, double y);

/// Splits the strip through the step's element side into its parts, with the
/// mesh borders and interfaces on the divided sides. Returns "" when done;
/// otherwise why the step cannot be made, and the mesh is as it was.
std::string Split_Strip(Project_State& p, const Split_Record& step);
