#pragma once
// Placing a picture in its form and fitting the shared view to it. The
// picture then counts pixels, the units of the view. Neither redraws: the
// caller draws when it is ready.

class QWidget;
class Picture;

/// The design panel's picture: left 1800 and top 80 twips, the form's width
/// less 1900 by its height less 600 twips (50 when not positive); the view fits it.
void Fit_Design_View(QWidget& form, Picture& picture);

/// Fits the shared view to a design or mesh picture of width × height pixels,
/// with room kept on every side for the marks drawn around a point on the
/// region's edge, such as a tie at y = 0.
void Fit_Drawing_View(int width, int height);

/// The mesh and result pictures: left 360 and top 80 twips, the form's size
/// less 600 twips both ways (50 when not positive); the view fits it.
void Set_View_Scale(QWidget& form, Picture& picture);
