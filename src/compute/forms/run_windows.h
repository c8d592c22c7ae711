#pragma once
// The run windows as the rest of the program reaches them: the main window's
// "Runset" and "Compute" commands, the run's progress lines and diagnostics,
// and the host's question at the iteration limit.

class QWidget;

/// Hands the run's hooks (progress lines, diagnostics), the iteration
/// question and the main window's slots of the run windows to these windows.
void Connect_Run_Windows();

/// "Runset": fills the run settings (Set_Run, Set_Mix) and shows them.
void Show_Run_Settings();

/// "Compute", once the other windows are hidden: lays the prescribed data on
/// the mesh, asks for the result file name, prepares the run window and shows
/// it. False when it stopped on the way (after its message). The run starts
/// only from the window's button.
bool Show_Run_Window();
