#pragma once
// The windows of the workflow beyond the design panel: the mesh generator,
// the run windows, the result panels and the tools. The main window lays out
// the child windows it asks for here, and asks for the workflow's commands by
// announcing them; the window that can do a command listens for it from where
// its folder connects its windows. A command that some window must do is
// Required: without a listener it is a fault.
//
//     Connection("run windows").push_back(Subscribe<Run_Settings_Wanted>([](const Run_Settings_Wanted&) { ... }));
//     Require(Run_Settings_Wanted{});                                      // the main window
//     Connection("run windows").push_back(Give_Work_Window<frmRun>(Work_Window::Run_Settings));
//     if (QWidget* run = Work_Window_Of(Work_Window::Run_Settings)) run->hide();   // the main window

#include <vector>

#include "base/change_events.h"
#include "ui/form.h"

class QWidget;

/// What the "Results" command found.
enum class Results_Outcome {
    Shown,          // the result panels show the first storage
    Files_Missing,  // the result files could not be opened
    Header_Failed,  // the header could not be read or holds no storage
};

/// The child windows of the main window that it hides, places and sizes.
enum class Work_Window {
    Mesh_Panel,    // the mesh generator
    Elements,      // the element list beside it
    Result_Panel,  // the contour plot of the results
    Result_Tabs,   // the result quantities' tabs
    Line_Cut,
    Run_Settings,
    Run,
    Drawing_Aids,  // a window of its own
};

/// The main window asks for one of its child windows; the folder that holds it
/// gives it, made at first use.
struct Work_Window_Wanted {
    Work_Window Which;
    QWidget** Window;
};

/// The child window, made at first use; null while no folder gives it.
QWidget* Work_Window_Of(Work_Window which);

/// A folder gives its window F as the child window which, for as long as the subscription holds.
template <class F>
[[nodiscard]] Subscription Give_Work_Window(Work_Window which) {
    return Subscribe<Work_Window_Wanted>([which](const Work_Window_Wanted& wanted) {
        if (wanted.Which == which) *wanted.Window = &Load_Form<F>();
    });
}

// ------------------------------------------------------------------ the commands

/// Rebuild and show the mesh; without a listener the stage builds its mesh itself.
struct Mesh_Panel_Wanted {};
/// Fill and show the run settings.
struct Run_Settings_Wanted {
    static constexpr const char* What = "the run settings";
};
/// Prepare the run and show the run window.
struct Run_Window_Wanted {
    static constexpr const char* What = "the run";
    bool* Shown;  // false when the run was refused before its window opened
};
/// Open the results and show the first storage; the listener says how it went.
struct Results_Wanted {
    static constexpr const char* What = "the results";
    Results_Outcome* Outcome;
};
/// "MDV": the material viewer.
struct Material_Viewer_Wanted {
    static constexpr const char* What = "the material database";
};
/// The out-of-plane dialog, modal.
struct Out_Of_Plane_Wanted {
    static constexpr const char* What = "the out-of-plane data";
};
/// Fill and show the drawing-aid panel.
struct Drawing_Aids_Wanted {
    static constexpr const char* What = "the drawing aids";
};

// ------------------------------------------------------------------ what the main window did

/// At start-up, after the first drawing: the result panels make themselves ready.
struct Main_Window_Started {};
/// The result panel goes: the plots that read its results go too.
struct Result_Panel_Hidden {};
/// The work windows were hidden: the function editor, the overview and a circuit's data go with them.
struct Work_Windows_Hidden {};
/// The program ends: the viewer and the overview go first.
struct Program_Ending {};

/// The subscriptions of one connector of windows, emptied for it to fill
/// anew; they hold until it connects again or Reset_Connections.
std::vector<Subscription>& Connection(const char* connector);
/// Forgets every window and connection (a test's clean start).
void Reset_Connections();
