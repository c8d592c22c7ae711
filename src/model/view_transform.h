#pragma once
// The shared world-to-picture transform of the design, mesh and result
// pictures: mm in the world, y up; picture units (pixels) on the picture, y down.

/// A rectangle of the world [mm].
struct World_Rectangle {
    double X_Min = 0, Y_Min = 0, X_Max = 0, Y_Max = 0;
    bool operator==(const World_Rectangle&) const = default;
};

/// What a fit shows: the zoom rectangle while zoomed, else the rectangular
/// grid's extent; an extent that is not positive gives the default grid.
World_Rectangle Fit_Region();

/// Sets the view so that the region fills a picture of width × height picture
/// units, centred, with the smaller of the two axis scales on both axes;
/// a margin keeps that many picture units clear on every side (none when
/// the picture is too small for it).
void Fit_View(const World_Rectangle& region, int width, int height, int margin = 0);

/// The picture coordinates, exact. Lines and polygons take these and are
/// clipped in doubles, so that a far point of a deep zoom keeps their direction.
double Picture_X(double x);
double Picture_Y(double y);

/// The whole picture coordinates, halves to even; the unrounded value is held
/// within ±1e8 first, so that a far point still gives a number.
int To_Pixel_X(double x);
int To_Pixel_Y(double y);

/// The world point under a picture point.
double World_X(double picture_x);
double World_Y(double picture_y);

/// Ends a zoom drag: the corners [picture units] become the zoom rectangle in
/// mm, ordered, and the view shows it. A rectangle without width or height
/// changes nothing but ends the wait: false.
bool Zoom_To_Rectangle(double x1, double y1, double x2, double y2);
