#pragma once
// The line cut: the straight line drawn on the result picture, cut with every
// element present at the shown time into one piece per element crossed, with
// the shown quantity and, for stresses, the tensile strength at the crossings.

#include <string>
#include <utility>
#include <vector>

/// Rebuilds results.Linecut_Pieces, Linecut_Ft_Pieces, Num_Linecut_Pieces and
/// Linecut_Length from the cut line results.Cut_X, Cut_Y (picture units, turned
/// into mm with the view in force) and the step last read. A quantity whose
/// values along a cut mean nothing (reactions, interfaces, bars) keeps no piece.
void Determine_Intersections();

/// How a quantity is named and its range written along a cut.
struct Cut_Title {
    std::string Title;  // the graph's value-axis title
    int Width = 8;      // of the maximum and minimum texts
    int Decimals = 2;
};

/// The graph's title of a quantity code in the system of units in force;
/// false for a code that has none (the graph then shows no title).
bool Linecut_Graph_Title(int code, Cut_Title& title);

/// The value axis' end texts, maximum first, trimmed: in the title's format,
/// or with the decimals that tell them apart where that shows two ends alike.
std::pair<std::string, std::string> Range_Texts(const Cut_Title& title, double v_min, double v_max);

/// Whether a cut shows the tensile strength beside the quantity (codes 13 to 18).
inline bool Cut_Shows_Strength(int code) { return code >= 13 && code <= 18; }

/// The lines of the line-cut data file: the variable, the column line and one
/// line per piece, each running in the direction of increasing X.
std::vector<std::string> Linecut_Data_Lines();
