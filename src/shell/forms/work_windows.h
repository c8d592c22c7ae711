#pragma once
// The windows of the workflow beyond the design panel: the mesh generator,
// the run windows, the result panels and the tools. The main window hides,
// places and shows them, and runs their commands, through these slots; each is
// set where its window is made. A window slot left empty is passed by; a command
// whose slot is empty is a fault (Needed).

#include <functional>
#include <string>

#include "base/change_events.h"

class QWidget;

/// What the "Results" command found.
enum class Results_Outcome {
    Shown,          // the result panels show the first storage
    Files_Missing,  // the result files could not be opened
    Header_Failed,  // the header could not be read or holds no storage
};

struct Work_Windows {
    // Child windows of the main window, each made at first use.
    std::function<QWidget*()> frmGenMesh, frmelem, frmResA, frmresB, frmLineCut, frmRun, frmDiag;
    // The drawing-aid panel, a window of its own.
    std::function<QWidget*()> frmGraf;

    // The commands' own steps, after the main toolbar has set its buttons.
    std::function<void()> Show_Mesh_Panel;          // rebuild and show the mesh
    std::function<void()> Show_Run_Settings;        // fill and show the run settings
    std::function<void()> Show_Run_Window;          // prepare the run and show the run window
    std::function<Results_Outcome()> Show_Results;  // open the results and show the first storage
    std::function<void()> Prepare_Result_Panels;    // at start-up, after the first drawing
    std::function<void()> Close_Evolution_Windows;  // the result panel goes: the plots that read its results too
    std::function<void()> Show_Material_Viewer;     // "MDV"
    std::function<void()> Unload_At_Exit;           // the viewer and the overview go before the program ends
    std::function<void()> Hide_Tools;               // the function editor and the overview go with the work windows

    // Dialogs of the design panel.
    std::function<void()> Show_Out_Of_Plane;        // modal
    std::function<void()> Show_Drawing_Aids;        // fill and show the drawing-aid panel
};

Work_Windows& Work();

/// Adds a step after those a chain of steps already has.
inline void Chain(std::function<void()>& chain, std::function<void()> step) {
    chain = [before = std::move(chain), step = std::move(step)] {
        if (before) before();
        step();
    };
}

/// The slot of a command that cannot be done without its window.
template <class Slot>
const Slot& Needed(const Slot& slot, const char* window) {
    if (!slot) throw No_Listener(std::string("No window is open for ") + window);
    return slot;
}
