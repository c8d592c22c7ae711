#pragma once
// What the engine asks of the windows beyond the Host: each hook is set by the
// windows layer when its form exists, and a call to an unset hook does nothing,
// so the engine runs the same without windows.

#include <functional>
#include <string>

template <class... Args>
struct Hook {
    std::function<void(Args...)> Action;
    void operator()(Args... args) const {
        if (Action) Action(args...);
    }
    void operator=(std::function<void(Args...)> f) { Action = std::move(f); }
};

struct Window_Hooks {
    Hook<const std::string&> Set_Main_Caption;         // the main window's caption
    Hook<bool, bool> Enable_Object_Modes;              // "Interfaces", "Reinforcement" modes
    Hook<> Redraw_Design;                              // the design picture
    Hook<> Redraw_Mesh;                                // the mesh generator's picture
    Hook<> Set_Femlabels;                              // node and element counts of the mesh form
    Hook<> Set_Mesh_Toolbar;                           // the mesh generator's toolbar
    Hook<> Initialize_SSGraf;                          // the drawing-aid tabs
    Hook<> Fit_Design_View;                            // the design panel into the main window, its view to the drawing
    Hook<bool> Set_Element_Type_Option;                // the element-type options
    Hook<> New_Project;                                // the Project menu's New
    Hook<bool> Enable_Main_Toolbar;                    // during a run
    Hook<> Show_Results_Button;                        // at the end of a run
    Hook<const std::string&> Set_Run_Step_Label;       // the run window's "Step s of N"
    Hook<const std::string&> Set_Run_Storage_Label;    // "Number of data storages: n"
    Hook<const std::string&> Set_Run_Iteration_Label;  // "Number of iterations: n"
    Hook<int> Update_Diagnostics;                      // the run window's curves up to a diagnostic index
    Hook<> Units_Changed;                              // the unit labels of open forms
    Hook<const std::string&> Set_Units_Text;           // the main window's units text
    Hook<int> Set_Units_Icon;                          // image of the "Units" button: 3 S.I., 4 imperial
    // The circuit dialog's capacity, transfer and diameter labels; the dialog is made when it does not exist.
    Hook<const std::string&, const std::string&, const std::string&> Set_Circuit_Unit_Labels;
    Hook<> Reread_Results_Header;                      // only while the main toolbar shows "Results"
};

Window_Hooks& Windows();
