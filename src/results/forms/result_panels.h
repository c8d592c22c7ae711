#pragma once
// The result windows as the main window sees them: the "Results" command that
// opens the results of a run and shows the result panel with its tabs, their
// preparation at start-up, hiding them, reading the header again after a
// switch of units, and what the result windows ask of the main window.

#include <functional>
#include <string>

class QWidget;

/// What the "Results" command found.
enum class Results_Open {
    Shown,          // the panel and the tabs show the first storage
    Files_Missing,  // the result files could not be opened
    Header_Failed,  // the header could not be read or holds no storage
};

/// The "Results" command after the main toolbar's own steps: opens the result
/// files of set 1, reads the header, shows the temperature of the first
/// storage in the result panel and the tabs, and reads the cooling-circuit
/// results. The caller shows the message of a failure.
Results_Open Show_Result_Panels();

/// At start-up: makes the result tabs, with "Principals" and "Cooling" hidden.
void Prepare_Result_Panels();

/// Hides the result panel, the tabs and the lists opened from the panel.
void Hide_Result_Panels();

/// After a switch of units while results are on hand: reads the header again
/// in the new units and shows the current tab again.
void Reread_Result_Header();

/// The widget whose child windows the result panel and the tabs become; with
/// none they are windows of their own beside the main window.
void Set_Result_Panel_Host(QWidget* client);
QWidget* Result_Panel_Host();

/// What the result windows ask of the main window; an empty slot does nothing.
struct Result_Panel_Links {
    /// The mouse position on the result picture, as status fields 1 and 3 show it.
    std::function<void(const std::string& x, const std::string& y)> Show_Mouse_Position;
    /// The drawing-aids window, not modal: a right click on the result picture.
    std::function<void()> Show_Drawing_Aids;
    /// Releases and disables the main toolbar's "Compute": a result set could not be loaded.
    std::function<void()> Disable_Compute;
};
Result_Panel_Links& Result_Links();

/// Counts every loading of a result header, so that a movie knows when its results are gone.
int Results_Generation();
void Results_Loaded();

/// Places a result window at a point [twips] of the main window's client area.
void Place_Result_Window(QWidget& window, int left, int top);
/// The main window's size [twips].
int Main_Width();
int Main_Height();
