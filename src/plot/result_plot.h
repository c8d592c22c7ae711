#pragma once
// The result pictures, drawn from the arrays of the stored step read last:
// banded contours with their legend, the deformed mesh, the support
// reactions, and diagrams along the interfaces and the bars. Each names the
// quantity and the time shown in its title. Only the elements present at the
// shown time are drawn. The section fills the picture below the title and
// left of the legend, so the legend never covers it; zoomed, it runs under
// neither.

#include <QRectF>
#include <QString>
#include <string>
#include <vector>

class Picture;
struct Result_Quantity_Row;

/// What the result panel shows over its picture; the plots draw it again.
struct Result_Marks {
    bool Undeformed_Mesh = false;  // the undeformed mesh under the deformed one
    bool Cut_Line = false;         // the cut line, dotted, from results.Cut_X/Cut_Y
    bool History_Points = false;   // the evolution points with their numbers
};

/// Fits the view to the part of the picture that the section takes.
void Fit_Result_View(Picture& picture);

/// Draws the shown step of the quantity of that code into the picture.
void Plot_Result(Picture& picture, int kind, const Result_Marks& marks = {});

/// The legend of banded contours beside the section: ten colour boxes, their
/// eleven limits, the unit, and the step's smallest and largest value.
void Draw_Legend(Picture& picture, const Result_Quantity_Row& row, double scale_min, double scale_max, double shown_min,
                 double shown_max);

/// The mesh with every node moved by its displacement times 33.333 / Scale_Max(20)
/// picture units; the caller first mends the scale (Mend_Deformed_Scale).
void Plot_Deformed_Mesh(Picture& picture, const Result_Marks& marks = {});

/// A value as a picture printed it, at its place [picture units].
struct Shown_Label {
    QRectF Place;
    QString Text;
};
/// The contour limits, reactions and evolution-point numbers that the last
/// result picture printed, in the order printed (limits the two ends first,
/// reactions the largest first); one that would have covered one of these is
/// left out.
const std::vector<Shown_Label>& Labels_Shown();

/// The length a legend's scale bar stands for: three decimals, or exponent form
/// for lengths too small or too large to read so.
std::string Scale_Bar_Text(double length);

/// The shown quantity's diagrams along the interfaces; the shear stresses when
/// the shown quantity is drawn otherwise.
void Plot_Interface_Stresses(Picture& picture, const Result_Marks& marks = {});

/// The shown quantity's diagrams along the bars; the normal stresses when the
/// shown quantity is drawn otherwise.
void Plot_Rebar_Results(Picture& picture, const Result_Marks& marks = {});
