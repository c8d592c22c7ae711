#pragma once
// Banded contours. A field known at the four corners of an element is cut into
// the polygons of ten colour bands: the element is cut into four triangles
// about its centre, which takes the mean of the corners, and on each triangle
// the field is linear, so a band is the part of the triangle between two
// levels. A side is always cut at the same points, from whichever element it
// is reached, so the fills of neighbours meet without seams where the field
// is continuous.

#include <array>
#include <span>
#include <string>
#include <vector>

constexpr int Num_Contour_Bands = 10;

struct Band_Point {
    double X = 0, Y = 0;
    bool operator==(const Band_Point&) const = default;
};

struct Band_Polygon {
    int Band = 1;  // 1 to Num_Contour_Bands
    std::vector<Band_Point> Points;
};

/// The eleven band limits from the start of the first band to the end of the last.
std::array<double, Num_Contour_Bands + 1> Band_Limits(double scale_min, double scale_max);

/// Whether the scale spreads its bands: limits that are numbers and rise by more
/// than the rounding of the single values they are read from.
bool Scale_Spreads(double scale_min, double scale_max);

/// The band of a value; values beyond the scale take the end bands, and a
/// scale that does not spread gives every value band 1.
int Band_Of(double value, double scale_min, double scale_max);

/// The band polygons of a triangle with the field's values at its corners.
std::vector<Band_Polygon> Triangle_Bands(const std::array<Band_Point, 3>& corners, const std::array<double, 3>& values,
                                         double scale_min, double scale_max);

/// The band polygons of a quadrilateral, corners in order around it.
std::vector<Band_Polygon> Element_Bands(const std::array<Band_Point, 4>& corners, const std::array<double, 4>& values,
                                        double scale_min, double scale_max);

/// Cuts element after element into the polygons that Element_Bands gives,
/// keeping its storage from one to the next, as a picture of many elements wants.
class Element_Band_Cutter {
public:
    /// The element's band polygons, valid until the next cut.
    std::span<const Band_Polygon> Cut(const std::array<Band_Point, 4>& corners, const std::array<double, 4>& values,
                                      double scale_min, double scale_max);

private:
    std::vector<Band_Polygon> bands_;
};

/// The texts of the eleven limits, with as many digits as tell each limit
/// from its neighbours; very large or small scales in scientific notation.
std::array<std::string, Num_Contour_Bands + 1> Limit_Texts(double scale_min, double scale_max);

/// A value as a legend shows it beside limits of that scale.
std::string Legend_Number(double value, double scale_min, double scale_max);

/// Every number of a contour legend: the eleven limits (or the one of a scale
/// that does not spread) and the step's extremes. Limits and extremes in fixed
/// notation share their decimals, which follow from the scale alone: at least
/// three significant digits of a band, so that every storage reads alike.
struct Legend_Texts {
    std::array<std::string, Num_Contour_Bands + 1> Limits;
    std::string Maximum, Minimum;
};
Legend_Texts Legend_Numbers(double scale_min, double scale_max, double shown_min, double shown_max);
