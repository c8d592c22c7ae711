#pragma once
// The result windows as the main window sees them: the "Results" command that
// opens the results of a run and shows the result panel with its tabs, their
// preparation at start-up, reading the header again after a switch of units,
// and what the result windows ask of the main window.

#include "shell/forms/work_windows.h"

class QWidget;

/// Gives the main window the result windows and the steps of its "Results"
/// command, and the units dialog the reading of the header in new units.
void Connect_Result_Windows();

/// The "Results" command after the main toolbar's own steps: opens the result
/// files of set 1, reads the header, shows the temperature of the first
/// storage in the result panel and the tabs, and reads the cooling-circuit
/// results. The caller shows the message of a failure.
Results_Outcome Show_Result_Panels();

/// At start-up: makes the result tabs, with "Principals" and "Cooling" hidden.
void Prepare_Result_Panels();

/// After a switch of units while results are on hand: reads the header again
/// in the new units and shows the current tab again.
void Reread_Result_Header();
/// Reread_Result_Header while the main toolbar offers the results.
void Reread_Offered_Result_Header();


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
