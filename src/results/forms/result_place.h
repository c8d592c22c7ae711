#pragma once
// What the result windows share: their places in the main window's client
// area, what they ask of the main window, and the count of loaded headers.

class QWidget;

/// The main window's status fields 1 and 3 show the mouse position [mm] on the result picture.
void Show_Mouse_Position(double x, double y);
/// Releases and disables the main toolbar's "Compute": a result set could not be loaded.
void Disable_Compute();

/// Counts every loading of a result header, so that a movie knows when its results are gone.
int Results_Generation();
void Results_Loaded();

/// Places a result window at a point [twips] of the main window's client area.
void Place_Result_Window(QWidget& window, int left, int top);
/// Places the line-cut window directly below the result tabs, as wide as they
/// are and no lower than the client area.
void Place_Below_Tabs(QWidget& cut, const QWidget& tabs);
/// The main window's size [twips].
int Main_Width();
int Main_Height();
