#pragma once
// The line cut: the straight line drawn on the result picture, cut with every
// element present at the shown time into one piece per element crossed, with
// the shown quantity and, for stresses, the tensile strength at the crossings.

#include <string>
#include <utility>
#include <vector>

struct Graph_Title;

/// Rebuilds results.Linecut_Pieces, Linecut_Ft_Pieces, Num_Linecut_Pieces and
/// Linecut_Length from the cut line results.Cut_X, Cut_Y (picture units, turned
/// into mm with the view in force) and the step last read. A quantity whose
/// values along a cut mean nothing (reactions, interfaces, bars) keeps no piece.
void Determine_Intersections();

/// Keeps the drawn cut line in mm, so that Follow_Cut_To_View keeps it on the
/// same line of the section whatever view the picture is fitted to next.
void Hold_Cut_In_World();
/// The held cut's picture units in the view now in force; a cut whose picture
/// units were set since it was held is left as it is.
void Follow_Cut_To_View();

/// An axis' end texts, maximum first, unpadded: in the title's format, or with
/// the decimals that tell them apart where that shows two ends alike, or in
/// exponent form where neither fits.
std::pair<std::string, std::string> Range_Texts(const Graph_Title& title, double v_min, double v_max);

/// The lines of the line-cut data file: the variable, the column line and one
/// line per piece, each running in the direction of increasing X.
std::vector<std::string> Linecut_Data_Lines();
